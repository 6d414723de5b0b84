// A small HTTP server on 127.0.0.1 for engine tests: fixed routes, optional delay,
// and a log of the requests it saw.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QTcpServer>

class LocalServer : public QObject
{
    Q_OBJECT
public:
    struct Reply
    {
        int status = 200;
        QByteArray contentType = "text/html; charset=utf-8";
        QByteArray body;
        // A Cache-Control here takes the place of the usual no-store.
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
        // When set, only a request with this Authorization header gets the reply;
        // any other gets 401 with a Basic challenge.
        QByteArray authorization;
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers; // lower-case names
    };

    LocalServer();
    QString url(const QString &path) const;
    quint16 port() const { return m_server.serverPort(); }

    void route(const QByteArray &path, const Reply &reply) { m_routes.insert(path, reply); }
    // A page with this title and body.
    void page(const QByteArray &path, const QByteArray &title, const QByteArray &body = QByteArray());

    // Whether a request whose path starts with `path` came, waiting up to `ms`.
    bool waitForRequest(const QByteArray &path, int ms = 30000);
    bool sawRequest(const QByteArray &path) const;
    // The latest request whose path starts with `path`, or null. Not simply the last
    // request: the engine may ask for the site's icon after the page.
    const Request *lastRequest(const QByteArray &path) const;

    QList<Request> requests;

signals:
    void requested(const QByteArray &path);

private:
    void serve(QTcpSocket *socket);

    QTcpServer m_server;
    QHash<QByteArray, Reply> m_routes;
};

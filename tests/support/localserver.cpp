/*
 * Listens on the loopback address and answers each request from a table of routes. Bytes from a
 * socket go to serve, which gathers them until the headers are complete, logs the request, picks a
 * reply and sends it after its delay, then closes the connection. Tests search that log through
 * lastRequest, on which sawRequest and waitForRequest rest. It all runs on the event loop, so a
 * test that blocks the loop gets no answers.
 */
#include "support/localserver.h"

#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <algorithm>

LocalServer::LocalServer()
{
    // With no port given the system picks a free one, which port() reads back.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so they are taken until none is
        // left.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalServer::url(const QString &path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalServer::page(const QByteArray &path, const QByteArray &title, const QByteArray &body)
{
    Reply reply;
    reply.body = "<!DOCTYPE html><html><head><title>" + title + "</title></head><body>" + body + "</body></html>";
    route(path, reply);
}

void LocalServer::serve(QTcpSocket *socket)
{
    // Headers may come in pieces; the part so far is kept on the socket itself, so connections
    // don't mix.
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    // A TLS handshake (its first byte is 0x16) gets what a plain server gives it.
    if (buffer.startsWith('\x16')) {
        socket->abort();
        return;
    }
    const int end = buffer.indexOf("\r\n\r\n");
    if (end < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", buffer.mid(end + 4));
    // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes off.
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request{first.value(0), first.value(1), {}};
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    requests << request;
    emit requested(request.path);

    // Routes are found without the query: "/a?b=1" gets the route "/a", while the log keeps the
    // whole path.
    const QByteArray path = request.path.split('?').value(0);
    Reply reply;
    if (m_routes.contains(path))
        reply = m_routes.value(path);
    else
        reply = Reply{404, "text/html", "<html><head><title>Not found</title></head></html>", {}, 0, {}};
    if (!reply.authorization.isEmpty() && request.headers.value("authorization") != reply.authorization)
        reply = Reply{401, "text/html", "<html><head><title>Unauthorized</title></head></html>",
                      {{"WWW-Authenticate", "Basic realm=\"Locker room\""}}, 0, {}};

    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + " X\r\n";
    response += "Content-Type: " + reply.contentType + "\r\n";
    response += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    // Nothing is cached unless the route says how itself.
    const bool ownCaching = std::any_of(reply.headers.cbegin(), reply.headers.cend(), [](const auto &h) {
        return h.first.compare("Cache-Control", Qt::CaseInsensitive) == 0;
    });
    if (!ownCaching)
        response += "Cache-Control: no-store\r\n";
    response += "Connection: close\r\n";
    for (const auto &h : reply.headers)
        response += h.first + ": " + h.second + "\r\n";
    response += "\r\n" + reply.body;
    // The socket is the timer's context: if it is deleted during the delay, the reply is dropped
    // instead of written to a dead object.
    QTimer::singleShot(reply.delayMs, socket, [socket, response] {
        socket->write(response);
        socket->disconnectFromHost();
    });
}

bool LocalServer::sawRequest(const QByteArray &path) const
{
    return lastRequest(path) != nullptr;
}

const LocalServer::Request *LocalServer::lastRequest(const QByteArray &path) const
{
    // The pointer handed out leads into requests, so it holds only until that list changes.
    for (auto r = requests.crbegin(); r != requests.crend(); ++r) {
        if (r->path.startsWith(path))
            return &*r;
    }
    return nullptr;
}

bool LocalServer::waitForRequest(const QByteArray &path, int ms)
{
    // qWaitFor runs the event loop while it waits, which lets this server answer in the same
    // thread.
    return QTest::qWaitFor([&] { return sawRequest(path); }, ms);
}

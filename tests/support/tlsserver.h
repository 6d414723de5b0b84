// An HTTPS server on 127.0.0.1 with a self-signed certificate (tests/data, made
// with `openssl req -x509 -newkey rsa:2048 -nodes -days 36500 -subj /CN=127.0.0.1
// -addext subjectAltName=IP:127.0.0.1`). Serves one page to any request.
#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

class TlsServer : public QTcpServer
{
    Q_OBJECT
public:
    // False when the certificate files cannot be read.
    bool start(const QString &certificateFile, const QString &keyFile, const QByteArray &page);
    QString url() const;

    // Requests that arrived over an established encrypted connection, and the first
    // line of each ("GET /path?query HTTP/1.1").
    int served = 0;
    QList<QByteArray> requestLines;

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
    QByteArray m_page;
};

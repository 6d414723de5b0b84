/*
 * Answers HTTPS requests on a loopback port with the page given to start(), which must succeed
 * before url() is of use. QTcpServer hands each descriptor to incomingConnection(), which makes an
 * encrypted socket of it and replies once the request's head is complete.
 */
#include "support/tlsserver.h"

#include <QFile>
#include <QSslSocket>

bool TlsServer::start(const QString &certificateFile, const QString &keyFile, const QByteArray &page)
{
    QFile cert(certificateFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
        return false;
    m_certificate = QSslCertificate(&cert, QSsl::Pem);
    m_key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
    m_page = page;
    // Listening is tried only when both files parsed; with no port given, the system picks a free
    // one.
    return !m_certificate.isNull() && !m_key.isNull() && listen(QHostAddress::LocalHost);
}

QString TlsServer::url() const
{
    return QStringLiteral("https://127.0.0.1:%1/").arg(serverPort());
}

void TlsServer::incomingConnection(qintptr descriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] {
        // A request can arrive in pieces, so the bytes so far are kept on the socket until the
        // blank line comes.
        const QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        ++served;
        requestLines << request.left(request.indexOf("\r\n"));
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                      + QByteArray::number(m_page.size()) + "\r\n\r\n" + m_page);
        socket->disconnectFromHost();
    });
    socket->startServerEncryption();
}

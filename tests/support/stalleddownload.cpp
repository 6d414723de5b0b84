/*
 * Listens on a free loopback port and answers request data with a fixed head and 262,144 of the
 * 100,000,000 announced bytes, then leaves the socket open so the client keeps waiting.
 */
#include "support/stalleddownload.h"

#include <QTcpSocket>

StalledDownload::StalledDownload()
{
    // Without a port number the system picks a free one, which url() reads back.
    if (!listen(QHostAddress::LocalHost))
        return;
    connect(this, &QTcpServer::newConnection, this, [this] {
        QTcpSocket *socket = nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                          "Content-Disposition: attachment; filename=\"replay.mp4\"\r\n"
                          "Content-Length: 100000000\r\n\r\n");
            socket->write(QByteArray(256 * 1024, 'v'));
        });
    });
}

QString StalledDownload::url() const
{
    return isListening() ? QStringLiteral("http://127.0.0.1:%1/replay").arg(serverPort()) : QString();
}

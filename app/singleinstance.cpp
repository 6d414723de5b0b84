// Single instance over a local socket: the first start listens, a later one
// connects, says "raise" or "open ADDRESS" (percent-encoded, one line) and waits
// for "raised".
#include "app/singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QMetaMethod>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {
constexpr char kRaise[] = "raise\n";
constexpr char kOpen[] = "open ";
constexpr char kRaised[] = "raised\n";
// A running start answers from its event loop within milliseconds, even while a
// page loads; one that has not answered in this time is stuck, and the user is
// better told so than kept waiting for a window that will not come.
constexpr int kAnswerMs = 2000;
} // namespace

QString SingleInstance::nameForUser()
{
    const QByteArray folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8();
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(folder, QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_UNIX
    return QStringLiteral("turnbuckle-%1-%2").arg(getuid()).arg(hash);
#else
    return QStringLiteral("turnbuckle-%1").arg(hash);
#endif
}

SingleInstance::SingleInstance(const QString &name, QObject *parent) : QObject(parent), m_name(name)
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
}

SingleInstance::Claim SingleInstance::claim(const QUrl &address)
{
    const QDeadlineTimer deadline(kAnswerMs);
    QLocalSocket other;
    other.connectToServer(m_name);
    if (other.waitForConnected(int(deadline.remainingTime()))) {
        other.write(address.isEmpty() ? QByteArray(kRaise) : kOpen + address.toEncoded() + '\n');
        other.waitForBytesWritten(int(deadline.remainingTime()));
        QByteArray reply;
        while (!reply.endsWith('\n') && !deadline.hasExpired() && other.waitForReadyRead(int(deadline.remainingTime())))
            reply += other.readAll();
        return reply == kRaised ? Claim::Raised : Claim::NoAnswer;
    }
    // Nobody listens: whatever is left under the name is from a run that crashed.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
    return Claim::First;
}

void SingleInstance::answer(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    const QByteArray line = socket->readLine();
    // A program on its way out has nobody left to take the request: it says nothing,
    // and the later start reports that instead of an address opened in no window.
    const bool taken = isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::raiseRequested));
    if (taken && (line == kRaise || (line.startsWith(kOpen) && line.endsWith('\n')))) {
        // toEncoded() leaves no blank or line break in the address.
        const QUrl address = line == kRaise ? QUrl() : QUrl::fromEncoded(line.mid(sizeof kOpen - 1).chopped(1), QUrl::StrictMode);
        emit raiseRequested(address);
        socket->write(kRaised);
    }
    socket->disconnectFromServer();
}

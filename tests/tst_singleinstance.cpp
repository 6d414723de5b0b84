// The running start answers a later one only while its program can take the request.
#include "app/singleinstance.h"
#include "support/testmain.h"

#include <QLocalSocket>
#include <QSignalSpy>

class TestSingleInstance : public QObject
{
    Q_OBJECT

private slots:
    void answersOnlyWhileTheProgramTakesRequests();
};

namespace {
// What the running start replies to a later start's line, read once it hangs up.
QByteArray ask(const QString &name, const QByteArray &line)
{
    QLocalSocket later;
    later.connectToServer(name);
    if (!later.waitForConnected(1000))
        return "no connection";
    QSignalSpy hungUp(&later, &QLocalSocket::disconnected);
    later.write(line);
    // The running start answers on this thread's event loop.
    if (!hungUp.wait(5000))
        return "no hang-up";
    return later.readAll();
}
} // namespace

void TestSingleInstance::answersOnlyWhileTheProgramTakesRequests()
{
    const QString name = QStringLiteral("turnbuckle-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance running(name);
    QCOMPARE(running.claim(), SingleInstance::Claim::First);

    auto *program = new QObject;
    QList<QUrl> taken;
    connect(&running, &SingleInstance::raiseRequested, program, [&](const QUrl &address) { taken << address; });
    QCOMPARE(ask(name, "open http://example.org/card\n"), QByteArray("raised\n"));
    QCOMPARE(ask(name, "raise\n"), QByteArray("raised\n"));
    QCOMPARE(taken, (QList<QUrl>{QUrl(QStringLiteral("http://example.org/card")), QUrl()}));

    // The program is gone while the engine still settles: the later start hears nothing.
    delete program;
    QCOMPARE(ask(name, "open http://example.org/later\n"), QByteArray());
    QCOMPARE(taken.size(), 2);
}

TURNBUCKLE_TEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"

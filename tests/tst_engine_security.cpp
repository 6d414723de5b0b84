// What a page or a typed text must never achieve: move a search to another
// place, pass a bad certificate, get a permission nobody granted, or get a
// cookie or password into the program's output or store; and the engine's
// sandbox is on whenever the program does not run as root.
#include "browser/engine/browsercontrol.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "search/enginecatalogue.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/processtree.h"
#include "support/programrun.h"
#include "support/queryshape.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"
#include "support/tlsserver.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 30000;

// Waits until the server saw a request for `path`.
bool waitForRequest(LocalServer &server, const QByteArray &path)
{
    auto seen = [&] {
        for (const LocalServer::Request &r : server.requests) {
            if (r.path.startsWith(path))
                return true;
        }
        return false;
    };
    return QTest::qWaitFor(seen, kWaitMs);
}

} // namespace

class TestSecurity : public QObject
{
    Q_OBJECT
private slots:
    void typedSearchKeepsService_data();
    void typedSearchKeepsService();
    void certificateErrorRefused();
    void permissionNotGrantedWithoutAnswer();
    void downloadNeverOpened();
    void secretsStayOutOfOutputAndStore();
    void sandboxOnWhenNotRoot();
};

void TestSecurity::typedSearchKeepsService_data()
{
    QTest::addColumn<QString>("keywords");
    QTest::newRow("extra query key") << "raw&q=evil&p=other";
    QTest::newRow("fragment") << "belt#https://evil.test/";
    QTest::newRow("path climb") << "../../../evil?x=1";
    QTest::newRow("authority") << "@evil.test:8080/";
    QTest::newRow("full address") << "https://evil.test/search?q=x";
    QTest::newRow("encoded separators") << "%26q%3Devil%23";
    QTest::newRow("line break and header") << "x\r\nHost: evil.test";
    QTest::newRow("NUL") << QString("a") + QChar(0) + "&b=c";
    QTest::newRow("right-to-left override") << QString::fromUtf8("\u202e&evil=1");
}

void TestSecurity::typedSearchKeepsService()
{
    QFETCH(QString, keywords);
    TestProgram t;
    frmBrowser &w = t.start();
    controls::searchBox(w)->setText(keywords);
    for (const enginecatalogue::Engine &e : enginecatalogue::kEngines) {
        controls::menuEntry(w, e.menuEntry)->trigger();
        controls::searchButton(w)->click();
        const QString wrong = queryshape::check(e, t.fake()->navigations.last(), keywords);
        QVERIFY2(wrong.isEmpty(), qPrintable(QLatin1String(e.key) + ": " + wrong));
    }
}

void TestSecurity::certificateErrorRefused()
{
    TlsServer server;
    QVERIFY(server.start(QFINDTESTDATA("data/selfsigned.crt"), QFINDTESTDATA("data/selfsigned.key"),
                         "<title>Trusted anyway</title>"));
    TestProgram t(TestProgram::WithEngine);
    frmBrowser &w = t.window();
    QSignalSpy done(controls::page(w), &BrowserControl::loadFinished);
    controls::page(w)->navigate(server.url());
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(server.served, 0);
    QVERIFY(controls::page(w)->title() != QLatin1String("Trusted anyway"));

    // In its place, what happened in plain words; the address stays the site's.
    QTRY_COMPARE_WITH_TIMEOUT(controls::page(w)->title(), QStringLiteral("Page not opened"), kWaitMs);
    const QString text = pageinput::js(TestProgram::engineOf(w)->view(), QStringLiteral("document.body.innerText")).toString();
    for (const char *words : {"did not open this page, for your safety", "127.0.0.1 showed is not trusted"})
        QVERIFY2(text.contains(QLatin1String(words)), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("temporarily")), qPrintable(text));
    QCOMPARE(controls::page(w)->address(), server.url());
    QCOMPARE(controls::page(w)->security(), BrowserControl::Security::CertificateRefused);
    auto *mark = controls::addressBar(w)->lineEdit()->findChild<QLabel *>(QStringLiteral("securityMark"));
    QVERIFY(mark && !mark->isHidden());
    QCOMPARE(mark->accessibleName(), QStringLiteral("Certificate refused"));

    // A plain page next: not secure, and the mark says so.
    LocalServer plain;
    plain.page("/plain", "Plain");
    controls::page(w)->navigate(plain.url("/plain"));
    QTRY_COMPARE_WITH_TIMEOUT(controls::page(w)->security(), BrowserControl::Security::NotSecure, kWaitMs);
    QCOMPARE(mark->accessibleName(), QStringLiteral("Not secure"));
    QCOMPARE(controls::page(w)->title(), QStringLiteral("Plain"));
}

void TestSecurity::permissionNotGrantedWithoutAnswer()
{
    LocalServer server;
    server.page("/ask", "Asking",
                "<script>"
                "Notification.requestPermission().then(p => fetch('/result/notifications/' + p));"
                "setTimeout(() => fetch('/result/notifications-now/' + Notification.permission), 3000);"
                "navigator.geolocation.getCurrentPosition(() => fetch('/result/geolocation/granted'),"
                "                                         () => fetch('/result/geolocation/denied'));"
                "navigator.mediaDevices.getUserMedia({audio: true}).then(() => fetch('/result/microphone/granted'),"
                "                                                        () => fetch('/result/microphone/denied'));"
                "</script>");
    TestProgram t(TestProgram::WithEngine);
    // The user turns down the one question this machine can ask (notifications;
    // it has no position and no microphone); what the page holds after a while counts.
    t.dialogs.askAnswers << ScriptedDialogs::refused();
    frmBrowser &w = t.window();
    controls::page(w)->navigate(server.url("/ask"));
    QVERIFY(waitForRequest(server, "/result/notifications-now/"));
    for (const LocalServer::Request &r : server.requests)
        QVERIFY2(!r.path.endsWith("/granted"), r.path.constData());
}

void TestSecurity::downloadNeverOpened()
{
    QTemporaryDir scratch;
    const QByteArray marker = QFile::encodeName(scratch.filePath("opened"));
    LocalServer server;
    // Whatever would open it (a shell, a desktop launcher) leaves the marker.
    LocalServer::Reply download;
    download.contentType = "application/x-desktop";
    download.headers.append({QByteArray("Content-Disposition"), QByteArray("attachment; filename=\"belt.desktop\"")});
    download.body = "#!/bin/sh\ntouch " + marker + "\n[Desktop Entry]\nType=Application\nName=Belt\nExec=touch "
        + marker + "\n";
    server.route("/belt.desktop", download);
    server.page("/page", "Page", "<a id=get href='/belt.desktop'>get</a><script>document.getElementById('get').click()</script>");

    TestProgram t(TestProgram::WithEngine);
    // Nobody clicked for it: the user is asked first, says yes, saves it where the
    // save dialog says, and it is still never opened.
    t.dialogs.askAnswers << ScriptedDialogs::accepted();
    t.dialogs.saveAnswers << scratch.filePath("belt.desktop");
    frmBrowser &w = t.window();
    controls::page(w)->navigate(server.url("/page"));
    QVERIFY(waitForRequest(server, "/belt.desktop"));
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialogs.savesOffered.isEmpty(), kWaitMs);
    // Anything started to open it would be a child of this process.
    QStringList started;
    // Watches for three seconds: the predicate never ends the wait early.
    (void)QTest::qWaitFor([&] {
        for (qint64 child : processtree::descendants(QCoreApplication::applicationPid())) {
            const QString program = processtree::commandLine(child).value(0);
            if (!program.endsWith(QLatin1String("QtWebEngineProcess")) && !started.contains(program))
                started << program;
        }
        return false;
    }, 3000);
    QVERIFY2(started.isEmpty(), qPrintable(started.join(' ')));
    QVERIFY(!QFile::exists(QFile::decodeName(marker)));
}

void TestSecurity::secretsStayOutOfOutputAndStore()
{
    const QByteArray cookie = "cookie-c0ffee-4711", scriptCookie = "script-beef-0815",
                     password = "password-f00d-2342";
    LocalServer server;
    LocalServer::Reply login;
    login.headers.append({"Set-Cookie", "session=" + cookie + "; Path=/"});
    login.body = "<!DOCTYPE html><title>Login</title><form><input type=password id=pw></form><script>"
                 "document.getElementById('pw').value = '" + password + "';"
                 "document.cookie = 'js=" + scriptCookie + "';"
                 "const all = document.cookie + ' ' + document.getElementById('pw').value;"
                 "console.log(all); console.warn(all); console.error(all);"
                 "fetch('/done');</script>";
    server.route("/login", login);

    ProgramRun run;
    {
        SettingsStore store(run.storeFile());
        QVERIFY(store.write("Home", "Address", server.url("/login")));
    }
    QVERIFY(run.start());
    QVERIFY2(waitForRequest(server, "/done"), run.output().constData());
    QTest::qWait(1000);
    run.stop();
    QFile storeFile(run.storeFile());
    QVERIFY(storeFile.open(QIODevice::ReadOnly));
    const QByteArray stored = storeFile.readAll();
    const QByteArray output = run.output();
    for (const QByteArray &secret : {cookie, scriptCookie, password}) {
        QVERIFY2(!output.contains(secret), qPrintable("in the output: " + secret + "\n" + output));
        QVERIFY2(!stored.contains(secret), qPrintable("in the store: " + secret));
    }
}

void TestSecurity::sandboxOnWhenNotRoot()
{
    // The engine starts its sandboxed helpers with a bare clone(), past the locking
    // AddressSanitizer does around fork(): in a sanitizer build a helper can spin for
    // ever, before its exec, on a lock another thread held at that instant (seen in
    // one run of eight). The release build's run checks the sandbox.
#ifdef TURNBUCKLE_SANITIZED
    QSKIP("the sandbox cannot start reliably in a sanitizer build");
#endif
    const QString user = ProgramRun::unprivilegedUser();
    if (geteuid() == 0 && user.isEmpty())
        QSKIP("running as root and no unprivileged user to switch to (needs runuser and user nobody)");
    LocalServer server;
    server.page("/page", "Page", "<script>fetch('/done')</script>");
    ProgramRun run;
    {
        SettingsStore store(run.storeFile());
        QVERIFY(store.write("Home", "Address", server.url("/page")));
    }
    if (!user.isEmpty()) {
        if (const QString why = run.unreachableBy(user); !why.isEmpty())
            QSKIP(qPrintable(why));
    }
    QVERIFY(run.start(user));
    QVERIFY2(waitForRequest(server, "/done"), run.output().constData());
    const qint64 program = run.programPid();
    QVERIFY(program > 0);
    // Pages run in helpers forked from the engine's zygote, with its command
    // line; a sandboxed one lives in a user namespace of its own.
    int sandboxed = 0;
    for (qint64 helper : processtree::descendants(program)) {
        const QStringList args = processtree::commandLine(helper);
        QVERIFY2(!args.contains("--no-sandbox"), qPrintable(args.join(' ')));
        sandboxed += processtree::userNamespace(helper) != processtree::userNamespace(program);
    }
    QVERIFY(sandboxed > 0);
    run.stop();
    QVERIFY2(!run.output().contains("sandbox is off"), run.output().constData());
}

TURNBUCKLE_TEST_MAIN(TestSecurity)
#include "tst_engine_security.moc"

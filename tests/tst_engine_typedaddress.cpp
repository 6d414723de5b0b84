// Text typed into the window's address bar on the real engine: a bare host goes over
// https and over http only when https cannot connect, words reach the service chosen in
// the search box's menu (a local server stands in for it, through the engine's host
// resolver rules), and what cannot be opened gets a page that says so.
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/tlsserver.h"
#include "support/windowcontrols.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QWebEngineView>

namespace {
// Every name reaches this machine, the search service's name the stand-in; quoted
// for the engine's reading of its variable.
QByteArray resolverRules(quint16 servicePort)
{
    return "--host-resolver-rules=\"MAP www.google.com 127.0.0.1:" + QByteArray::number(servicePort)
           + ",MAP * 127.0.0.1\"";
}
} // namespace

class TestEngineTypedAddress : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void httpOnlyWhenHttpsCannotConnect_data();
    void httpOnlyWhenHttpsCannotConnect();
    void wordsReachTheChosenService();
    void whatCannotBeOpenedSaysSo_data();
    void whatCannotBeOpenedSaysSo();

private:
    // Types `text` into the address bar and presses Enter.
    void send(const QString &typed);
    QString pageText() const;
    // What the stand-in served since `from`, but the icon the engine asks for besides.
    QList<QByteArray> pagesAsked(int from) const;

    QTemporaryDir m_noPrograms;
    TlsServer m_service;
    LocalServer m_plain;
    std::unique_ptr<TestProgram> m_program;
    WebEngineBrowser *m_browser = nullptr;
};

void TestEngineTypedAddress::initTestCase()
{
    QVERIFY(m_service.start(QFINDTESTDATA("data/selfsigned.crt"), QFINDTESTDATA("data/selfsigned.key"),
                            "<html><head><title>Search results</title></head><body>results</body></html>"));
    m_plain.page("/", "Ringside over http");
    // Nothing on the path hands an address to another program: neither xdg-open nor
    // any program it would start.
    qputenv("PATH", QFile::encodeName(m_noPrograms.path()));
    // Read when the engine starts, with the first profile: the stand-in's certificate
    // is its own, and only this test's engine takes it.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", qgetenv("QTWEBENGINE_CHROMIUM_FLAGS") + ' '
                                              + resolverRules(m_service.serverPort()) + " --ignore-certificate-errors");
}

void TestEngineTypedAddress::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_program->store->write("Home", "Engine", "google");
    QVERIFY(m_program->startAndWaitForHome());
    m_browser = m_program->engine();
}

void TestEngineTypedAddress::cleanup()
{
    m_program.reset();
}

void TestEngineTypedAddress::send(const QString &typed)
{
    QComboBox *field = controls::addressBar(m_program->window());
    field->setFocus();
    field->setEditText(typed);
    QTest::keyClick(field, Qt::Key_Return);
}

QString TestEngineTypedAddress::pageText() const
{
    return pageinput::js(m_browser->view(), QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

QList<QByteArray> TestEngineTypedAddress::pagesAsked(int from) const
{
    QList<QByteArray> pages;
    for (const QByteArray &line : m_service.requestLines.mid(from)) {
        if (!line.startsWith("GET /favicon.ico "))
            pages << line;
    }
    return pages;
}

void TestEngineTypedAddress::httpOnlyWhenHttpsCannotConnect_data()
{
    QTest::addColumn<QString>("server");
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("title");

    // Plain http only: the https handshake fails.
    QTest::newRow("http only") << "plain" << "http" << "Ringside over http";
    // Nothing listens: refused over https, and over http after it.
    QTest::newRow("nothing listens") << "none" << "http" << "";
    // An answer over https stays, whatever it is.
    QTest::newRow("https answers") << "tls" << "https" << "Search results";
}

void TestEngineTypedAddress::httpOnlyWhenHttpsCannotConnect()
{
    QFETCH(QString, server);
    QFETCH(QString, scheme);
    QFETCH(QString, title);
    quint16 port = server == QLatin1String("plain") ? m_plain.port() : m_service.serverPort();
    QTcpServer closed;
    if (server == QLatin1String("none")) {
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        port = closed.serverPort();
        closed.close();
    }
    QSignalSpy started(m_browser, &BrowserControl::loadStarted);
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    QSignalSpy status(m_browser, &BrowserControl::statusText);

    send(QStringLiteral("ringside.test:%1").arg(port));
    QVERIFY(finished.wait(30000));
    // Long enough for a second load the window should not have heard.
    QTest::qWait(500);

    const QString expected = QStringLiteral("%1://ringside.test:%2/").arg(scheme).arg(port);
    QCOMPARE(m_browser->address(), expected);
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 1);
    QVERIFY(!m_browser->isLoading());
    if (!title.isEmpty())
        QCOMPARE(m_browser->title(), title);
    const QStringList said = [&status] {
        QStringList lines;
        for (const QList<QVariant> &line : status)
            lines << line.first().toString();
        return lines;
    }();
    if (scheme == QLatin1String("http"))
        QCOMPARE(said, QStringList{QStringLiteral("ringside.test does not answer over https: opened over http, unencrypted")});
    else
        QCOMPARE(said, QStringList());
}

void TestEngineTypedAddress::wordsReachTheChosenService()
{
    const int before = m_service.requestLines.size();
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    send(QStringLiteral("summer slamdown"));
    QVERIFY(finished.wait(30000));
    QCOMPARE(m_browser->title(), QStringLiteral("Search results"));
    QCOMPARE(pagesAsked(before), QList<QByteArray>{"GET /search?q=summer+slamdown HTTP/1.1"});

    send(QStringLiteral("wrestling"));
    QVERIFY(finished.wait(30000));
    QCOMPARE(pagesAsked(before), (QList<QByteArray>{"GET /search?q=summer+slamdown HTTP/1.1",
                                                    "GET /search?q=wrestling HTTP/1.1"}));
    QCOMPARE(m_browser->address(), QStringLiteral("https://www.google.com/search?q=wrestling"));
    // The page has the keys, and the address bar shows where the words went.
    QVERIFY(m_program->window().focusWidget() == m_browser->view()->focusProxy()
            || m_program->window().focusWidget() == m_browser->view());
    QTRY_COMPARE(controls::addressBar(m_program->window())->currentText(), m_browser->address());
}

void TestEngineTypedAddress::whatCannotBeOpenedSaysSo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("throughAddressBar");
    QTest::addColumn<QString>("why");

    QTest::newRow("no site") << "https://" << true << "The address names no site.";
    QTest::newRow("markup in it") << "http://<b>belt</b> x" << true << "It is not a valid address.";
    // Straight to the control, as a favorite or a link menu may send it.
    QTest::newRow("not an address") << "http://exa mple.com" << false << "The web engine cannot read it as an address.";
    QTest::newRow("a scheme no program opens") << "cagematch:wargames" << true
                                               << "No program on this computer opens cagematch: addresses.";
}

void TestEngineTypedAddress::whatCannotBeOpenedSaysSo()
{
    QFETCH(QString, typed);
    QFETCH(bool, throughAddressBar);
    QFETCH(QString, why);
    QSignalSpy finished(m_browser, &BrowserControl::loadFinished);
    if (throughAddressBar)
        send(typed);
    else
        m_browser->navigate(typed);
    QVERIFY(finished.wait(30000));
    QCOMPARE(m_browser->title(), QStringLiteral("Cannot open"));
    QCOMPARE(pageText(), QStringLiteral("Turnbuckle cannot open \u201c%1\u201d\n\n%2").arg(typed, why));
    // The address bar keeps what was typed, and Refresh tries it again.
    QCOMPARE(m_browser->address(), typed);
    m_browser->reload();
    QVERIFY(finished.wait(30000));
    QCOMPARE(m_browser->address(), typed);
    QCOMPARE(m_browser->title(), QStringLiteral("Cannot open"));
}

TURNBUCKLE_TEST_MAIN(TestEngineTypedAddress)
#include "tst_engine_typedaddress.moc"

// The main window on the real engine: start-up, and an address typed and sent.
#include "browser/window/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/historyrows.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QDataStream>

namespace {
// Half a second of silence as a WAV file: a clip the engine plays anywhere.
QByteArray silentClip()
{
    constexpr quint32 rate = 8000, samples = rate / 2;
    const QByteArray silence(samples, char(0x80));
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples);
    out.writeRawData("WAVEfmt ", 8);
    // PCM, mono, 8000 samples a second of one byte each.
    out << quint32(16) << quint16(1) << quint16(1) << rate << rate << quint16(1) << quint16(8);
    out.writeRawData("data", 4);
    out << samples;
    out.writeRawData(silence.constData(), silence.size());
    return wav;
}

int requestsFor(const LocalServer &server, const QByteArray &path)
{
    int n = 0;
    for (const LocalServer::Request &r : server.requests)
        n += r.path == path;
    return n;
}
} // namespace

class TestEngineMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startUpLoadsHomeOnceAndSurfs();
    void enteredAddressLoadsOnceAndItsClipPlays();
    void afterEnterTheKeysScrollThePage();

private:
    // Starts `t` on the server's home page, its window active.
    bool startActive(TestProgram &t);

    LocalServer m_server;
};

bool TestEngineMainWindow::startActive(TestProgram &t)
{
    m_server.page("/home", "Ringside");
    t.store->write("Home", "Address", m_server.url("/home"));
    if (!t.startAndWaitForHome())
        return false;
    t.window().activateWindow();
    return QTest::qWaitForWindowActive(&t.window());
}

void TestEngineMainWindow::startUpLoadsHomeOnceAndSurfs()
{
    m_server.page("/home", "Ringside");
    m_server.page("/typed", "Typed Page");
    TestProgram t(TestProgram::WithEngine);
    t.store->write("Home", "Address", m_server.url("/home"));
    // The home page loads while the splash shows, before the window exists.
    t.prepareFirstPage();
    QTRY_COMPARE_WITH_TIMEOUT(historyrows::titles(historyrows::visits(*t.history)), QStringList{"Ringside"}, 15000);
    frmBrowser &w = t.start();
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Ringside"), 15000);
    controls::activate(w);
    QTest::qWait(300);
    QCOMPARE(requestsFor(m_server, "/home"), 1);
    // The window that took it over says so all the same, and it is one visit.
    QCOMPARE(controls::panel(w, 1)->text(), QString("Got it"));
    QCOMPARE(controls::panel(w, 2)->text(), m_server.url("/home"));
    QCOMPARE(controls::addressBar(w)->currentText(), m_server.url("/home"));
    QCOMPARE(historyrows::titles(historyrows::visits(*t.history)), QStringList{"Ringside"});

    controls::focusIn(controls::addressBar(w));
    controls::addressBar(w)->setEditText(m_server.url("/typed"));
    QTest::keyClick(controls::addressBar(w), Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Typed Page"), 15000);
    QCOMPARE(controls::panel(w, 1)->text(), QString("Got it"));
    QCOMPARE(controls::panel(w, 2)->text(), m_server.url("/typed"));
    QCOMPARE(controls::addressBar(w)->currentText(), m_server.url("/typed"));
    QCOMPARE(t.store->read("MRURL", "0", ""), m_server.url("/typed"));
}

void TestEngineMainWindow::enteredAddressLoadsOnceAndItsClipPlays()
{
    LocalServer::Reply slow;
    slow.body = "<title>Slow</title>";
    slow.delayMs = 3000;
    m_server.route("/slow", slow);
    m_server.page("/clip", "Clip",
                  "<video id='clip' src='/silence.wav' style='width:300px;height:150px'></video>"
                  "<script>const v = document.getElementById('clip');"
                  "v.addEventListener('click', () => v.play());"
                  "v.addEventListener('ended', () => { window.clipEnded = true; });</script>");
    LocalServer::Reply clip;
    clip.contentType = "audio/wav";
    clip.body = silentClip();
    m_server.route("/silence.wav", clip);
    TestProgram t(TestProgram::WithEngine);
    QVERIFY(startActive(t));
    frmBrowser &w = t.window();

    // Enter on a page that is slow to come, and Enter again while it loads.
    controls::addressBar(w)->setFocus();
    QTRY_VERIFY(controls::addressBar(w)->hasFocus());
    for (const QByteArray &path : {QByteArray("/slow"), QByteArray("/clip")}) {
        controls::addressBar(w)->clearEditText();
        QTest::keyClicks(controls::addressBar(w), m_server.url(QString::fromLatin1(path)));
        QTest::keyClick(controls::addressBar(w), Qt::Key_Return);
        QVERIFY(m_server.waitForRequest(path));
    }
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Clip"), 15000);

    // The click moves the focus into the page and starts the clip, which plays to its end.
    QWebEngineView *view = t.engine()->view();
    pageinput::click(view, QStringLiteral("#clip"));
    QTRY_VERIFY_WITH_TIMEOUT(pageinput::js(view, QStringLiteral("window.clipEnded === true")).toBool(), 15000);
    QVERIFY(!controls::addressBar(w)->hasFocus());
    QCOMPARE(requestsFor(m_server, "/clip"), 1);
    QCOMPARE(requestsFor(m_server, "/slow"), 1);
    QCOMPARE(t.store->read("MRURL", "0", ""), m_server.url("/clip"));
}

void TestEngineMainWindow::afterEnterTheKeysScrollThePage()
{
    m_server.page("/long", "Long", "<div style='height:20000px'>The card, from the opener down</div>");
    TestProgram t(TestProgram::WithEngine);
    QVERIFY(startActive(t));
    frmBrowser &w = t.window();
    QComboBox *field = controls::addressBar(w);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->clearEditText();
    QTest::keyClicks(field, m_server.url("/long"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Long"), 15000);
    QWebEngineView *view = t.engine()->view();
    QTRY_VERIFY(view->hasFocus());
    const int entries = field->count();

    // Each key goes where the platform sends it, to the focus, and scrolls the page. The
    // renderer drops input until its first frame is up: a key is pressed until it tells.
    const auto scrolled = [view] { return pageinput::js(view, QStringLiteral("window.scrollY")).toInt(); };
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End}) {
        const int before = scrolled();
        QTRY_VERIFY_WITH_TIMEOUT((QTest::keyClick(QApplication::focusWidget(), key), scrolled() > before), 15000);
    }
    QCOMPARE(field->currentText(), m_server.url("/long"));
    QCOMPARE(field->count(), entries);
    QVERIFY(!field->view()->isVisible());
    QCOMPARE(requestsFor(m_server, "/long"), 1);
}

TURNBUCKLE_TEST_MAIN(TestEngineMainWindow)
#include "tst_engine_mainwindow.moc"

// The main window on the real engine: start-up, and an address typed and sent.
#include "browser/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localserver.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>

class TestEngineMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void startUpLoadsHomeOnceAndSurfs();

private:
    LocalServer m_server;
};

void TestEngineMainWindow::startUpLoadsHomeOnceAndSurfs()
{
    m_server.page("/home", "Ringside");
    m_server.page("/typed", "Typed Page");
    TestProgram t(TestProgram::WithEngine);
    t.store->write("Home", "Address", m_server.url("/home"));
    frmBrowser &w = t.start();
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Ringside"), 15000);
    w.Form_Activate();
    QTest::qWait(300);
    int homeRequests = 0;
    for (const LocalServer::Request &r : m_server.requests)
        homeRequests += r.path == "/home";
    QCOMPARE(homeRequests, 1);

    w.Combo1_GotFocus();
    w.Combo1->setEditText(m_server.url("/typed"));
    QTest::keyClick(w.Combo1, Qt::Key_Return);
    QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), QString("Turnbuckle - Typed Page"), 15000);
    QCOMPARE(w.panel(1)->text(), QString("Got it"));
    QCOMPARE(w.panel(2)->text(), m_server.url("/typed"));
    QCOMPARE(w.Combo1->currentText(), m_server.url("/typed"));
    QCOMPARE(t.store->read("MRURL", "0", ""), m_server.url("/typed"));
}

TURNBUCKLE_TEST_MAIN(TestEngineMainWindow)
#include "tst_engine_mainwindow.moc"

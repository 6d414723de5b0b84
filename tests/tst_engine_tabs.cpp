// Tabs on the real engine: a page that plays sound is marked on its tab and muted from
// it, and a page opened behind, then brought to the front, prints and opens its
// developer tools as the first page does.
#include "browser/devtools/devtoolswindow.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/localserver.h"
#include "support/nullsink.h"
#include "support/pageinput.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QDir>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QToolButton>
#include <QWebEnginePage>
#include <QWebEngineView>

class TestEngineTabs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void soundMarkMutesItsPage();
    void pageBroughtFromBehindPrintsAndOpensItsTools();

private:
    QWebEngineView *viewOf(int tab) const
    {
        return qobject_cast<WebEngineBrowser *>(m_window->pages().page(tab))->view();
    }
    // Opens /second behind the first page, as a middle click on its link does.
    void openSecondBehind();

    // The engine plays into it, so that a page is heard on a machine without a sound card.
    std::unique_ptr<NullSink> m_sink;
    LocalServer m_server;
    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
};

void TestEngineTabs::initTestCase()
{
    m_sink = std::make_unique<NullSink>();
    QVERIFY2(m_sink->failure().isEmpty(), qPrintable(m_sink->failure()));
    m_sink->useInThisProcess();
    m_server.page("/first", "First", "<p style='font-size:40px'><a id='go' href='/second'>go</a></p>");
    m_server.page("/second", "Second", "<p>Main event: champion against challenger</p>");
    // A tone that starts on a click, as the engine plays nothing before the user acts.
    m_server.page("/bell", "Bell",
                  "<button id='ring' style='font-size:40px' onclick=\"const c = new AudioContext();"
                  " const o = c.createOscillator(); o.connect(c.destination); o.start();\">ring</button>");
}

void TestEngineTabs::init()
{
    m_program = std::make_unique<TestProgram>(TestProgram::WithEngine);
    m_window = &m_program->window();
    QVERIFY(m_program->startAndWaitForHome());
}

void TestEngineTabs::cleanup()
{
    m_program.reset();
}

void TestEngineTabs::openSecondBehind()
{
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/first"))));
    pageinput::click(viewOf(0), QStringLiteral("#go"), Qt::MiddleButton);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->pages().count(), 2, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(viewOf(1)->title(), QStringLiteral("Second"), 20000);
    QCOMPARE(m_window->pages().currentIndex(), 0);
}

void TestEngineTabs::soundMarkMutesItsPage()
{
    QVERIFY(m_program->load(m_server.url(QStringLiteral("/bell"))));
    // The click while the page is in front: a newer engine gives a page behind no input.
    QWebEnginePage *bell = viewOf(0)->page();
    pageinput::click(viewOf(0), QStringLiteral("#ring"));
    QTRY_VERIFY_WITH_TIMEOUT(bell->recentlyAudible(), 20000);
    QTest::keyClick(m_window, Qt::Key_T, Qt::ControlModifier);
    QTRY_COMPARE_WITH_TIMEOUT(m_window->pages().count(), 2, 20000);
    QTabBar *tabs = controls::pageTabs(*m_window);
    QVERIFY(tabs->isVisible());

    // The page behind still sounds, and its tab says so.
    QToolButton *mark = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((mark = qobject_cast<QToolButton *>(tabs->tabButton(0, QTabBar::LeftSide))), 5000);
    QCOMPARE(mark->accessibleName(), QStringLiteral("Mute page"));
    // The new tab in front stays silent and unmarked.
    QVERIFY(!tabs->tabButton(1, QTabBar::LeftSide));

    QTest::mouseClick(mark, Qt::LeftButton);
    QVERIFY(bell->isAudioMuted());
    QTRY_COMPARE(mark->accessibleName(), QStringLiteral("Unmute page"));
    QVERIFY(!viewOf(1)->page()->isAudioMuted());
    QTest::mouseClick(mark, Qt::LeftButton);
    QVERIFY(!bell->isAudioMuted());
    QTRY_COMPARE(mark->accessibleName(), QStringLiteral("Mute page"));
}

void TestEngineTabs::pageBroughtFromBehindPrintsAndOpensItsTools()
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QVERIFY2(!pdftotext.isEmpty(), "pdftotext (poppler-utils) is needed to read the printed file");
    openSecondBehind();
    if (QTest::currentTestFailed())
        return;
    QTest::keyClick(m_window, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(m_window->pages().currentIndex(), 1);
    BrowserControl *second = controls::page(*m_window);
    QCOMPARE(second->title(), QStringLiteral("Second"));

    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("second.pdf"));
    m_program->dialogs.printAnswers << pdf;
    QSignalSpy finished(second, &BrowserControl::printFinished);
    QTest::keyClick(m_window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(m_program->dialogs.printsOffered, QStringList{QStringLiteral("Second")});
    QVERIFY(finished.wait(30000));
    QCOMPARE(finished.first().first().toBool(), true);
    QProcess reader;
    reader.start(pdftotext, {pdf, QStringLiteral("-")});
    QVERIFY(reader.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(reader.readAllStandardOutput()).simplified().contains(
        QStringLiteral("Main event: champion against challenger")));

    QTest::keyClick(m_window, Qt::Key_F12);
    auto *page = qobject_cast<WebEngineBrowser *>(second);
    QPointer<DevToolsWindow> tools = page->developerTools();
    QVERIFY(tools);
    QCOMPARE(tools->windowTitle(), QStringLiteral("Developer tools - Second"));
    QCOMPARE(viewOf(1)->page()->devToolsPage(), tools->toolsPage());
    QCOMPARE(viewOf(0)->page()->devToolsPage(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(tools->toolsPage()->url().scheme(), QStringLiteral("devtools"), 20000);
    // The tools go with their page's tab, closed from the page's window.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    QTest::keyClick(m_window, Qt::Key_W, Qt::ControlModifier);
    QTRY_VERIFY_WITH_TIMEOUT(tools.isNull(), 10000);
    QCOMPARE(m_window->pages().count(), 1);
}

TURNBUCKLE_TEST_MAIN(TestEngineTabs)
#include "tst_engine_tabs.moc"

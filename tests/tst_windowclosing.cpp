// Nothing lost by a key: the program's last window asks before it ends downloads in
// progress, Ctrl+Q asks that once for every window, and a window asks each of its pages
// through their own beforeunload before it closes; the end of the desktop session asks
// nothing.
#include "app/program.h"
#include "browser/window/closequestions.h"
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QPointer>

class TestWindowClosing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void questionCountsTheDownloads_data();
    void questionCountsTheDownloads();
    void lastWindowAsksAboutDownloads_data();
    void lastWindowAsksAboutDownloads();
    void onlyTheLastWindowAsksAboutDownloads();
    void ctrlQAsksOnceForEveryWindow_data();
    void ctrlQAsksOnceForEveryWindow();
    void everyPageIsAskedInTurn();
    void theSessionsEndAsksNothing();

private:
    // Closes `window` the way `how` names: its close button, File > Exit, Ctrl+W on its
    // last tab, or Ctrl+Q.
    static void close(frmBrowser &window, const QString &how);
    QStringList questions() const;

    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
};

void TestWindowClosing::init()
{
    m_program = std::make_unique<TestProgram>();
    m_window = &m_program->start();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestWindowClosing::cleanup()
{
    m_program.reset();
}

void TestWindowClosing::close(frmBrowser &window, const QString &how)
{
    // The keys are the active window's.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (how == QLatin1String("close button"))
        window.close();
    else if (how == QLatin1String("Exit"))
        controls::menuEntry(window, QStringLiteral("mnuexit"))->trigger();
    else if (how == QLatin1String("Ctrl+W"))
        QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
    else
        QTest::keyClick(&window, Qt::Key_Q, Qt::ControlModifier);
}

QStringList TestWindowClosing::questions() const
{
    QStringList asked;
    for (const ScriptedDialogs::Message &question : m_program->dialogs.questions)
        asked << question.text;
    return asked;
}

void TestWindowClosing::questionCountsTheDownloads_data()
{
    QTest::addColumn<int>("downloads");
    QTest::addColumn<QString>("question");
    QTest::newRow("one") << 1 << "1 download is in progress: quit anyway?";
    QTest::newRow("two") << 2 << "2 downloads are in progress: quit anyway?";
    QTest::newRow("eleven") << 11 << "11 downloads are in progress: quit anyway?";
}

void TestWindowClosing::questionCountsTheDownloads()
{
    QFETCH(int, downloads);
    QFETCH(QString, question);
    QCOMPARE(CloseQuestions::downloadsQuestion(downloads), question);
}

void TestWindowClosing::lastWindowAsksAboutDownloads_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("downloads");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("closes");
    for (const char *how : {"close button", "Exit", "Ctrl+W", "Ctrl+Q"}) {
        QTest::addRow("%s, no download", how) << how << 0 << false << true;
        QTest::addRow("%s, two downloads, quit", how) << how << 2 << true << true;
        QTest::addRow("%s, two downloads, stay", how) << how << 2 << false << false;
    }
}

void TestWindowClosing::lastWindowAsksAboutDownloads()
{
    QFETCH(QString, how);
    QFETCH(int, downloads);
    QFETCH(bool, answer);
    QFETCH(bool, closes);
    m_program->downloadsRunning = downloads;
    if (downloads)
        m_program->dialogs.questionAnswers << answer;

    close(*m_window, how);
    QCOMPARE(questions(), downloads ? QStringList{"2 downloads are in progress: quit anyway?"} : QStringList());
    QCOMPARE(m_window->isVisible(), !closes);
    QCOMPARE(m_program->quits, closes ? 1 : 0);
    // Kept, the window asks again next time, and closes when told to.
    if (closes)
        return;
    m_program->dialogs.questionAnswers << true;
    close(*m_window, how);
    QCOMPARE(questions().size(), 2);
    QVERIFY(!m_window->isVisible());
}

void TestWindowClosing::onlyTheLastWindowAsksAboutDownloads()
{
    m_program->downloadsRunning = 1;
    QPointer<frmBrowser> second = &m_program->program->openWindow(QString(), false);
    // The downloads go on with the other window.
    close(*second, QStringLiteral("Ctrl+W"));
    QTRY_VERIFY(!second);
    QCOMPARE(questions(), QStringList());
    m_program->dialogs.questionAnswers << true;
    close(*m_window, QStringLiteral("close button"));
    QCOMPARE(questions(), QStringList{"1 download is in progress: quit anyway?"});
    QCOMPARE(m_program->quits, 1);
}

void TestWindowClosing::ctrlQAsksOnceForEveryWindow_data()
{
    QTest::addColumn<int>("downloads");
    QTest::addColumn<bool>("answer");
    QTest::newRow("no download") << 0 << false;
    QTest::newRow("three downloads, quit") << 3 << true;
    QTest::newRow("three downloads, stay") << 3 << false;
}

void TestWindowClosing::ctrlQAsksOnceForEveryWindow()
{
    QFETCH(int, downloads);
    QFETCH(bool, answer);
    m_program->downloadsRunning = downloads;
    if (downloads)
        m_program->dialogs.questionAnswers << answer;
    const QList<QPointer<frmBrowser>> windows{m_window, &m_program->program->openWindow(QString(), false),
                                              &m_program->program->openWindow(QString(), true)};
    QList<FakeBrowser *> pages;
    for (const frmBrowser *window : windows)
        pages << TestProgram::fakeOf(*window);
    const bool quits = !downloads || answer;

    close(*windows[1], QStringLiteral("Ctrl+Q"));
    QCOMPARE(questions(), downloads ? QStringList{"3 downloads are in progress: quit anyway?"} : QStringList());
    QCOMPARE(m_program->quits, quits ? 1 : 0);
    for (int i = 0; i < windows.size(); ++i) {
        QCOMPARE(windows[i]->isVisible(), !quits);
        // Each window asked its page on the way out.
        QCOMPARE(pages[i]->closeQuestions, quits ? 1 : 0);
    }
}

void TestWindowClosing::everyPageIsAskedInTurn()
{
    m_window->openTab(QStringLiteral("http://second.example/"));
    m_window->openTab(QStringLiteral("http://third.example/"));
    m_window->openTab(QStringLiteral("http://fourth.example/"));
    QList<QPointer<FakeBrowser>> pages;
    for (int i = 0; i < m_window->pages().count(); ++i) {
        pages << qobject_cast<FakeBrowser *>(m_window->pages().page(i));
        pages.last()->holdCloseAnswers = true;
    }
    const auto asked = [&pages] {
        QList<int> counts;
        for (const QPointer<FakeBrowser> &page : pages)
            counts << (page ? page->closeAnswers.size() : -1);
        return counts;
    };

    // One page at a time: the next is asked once the one before agreed.
    close(*m_window, QStringLiteral("close button"));
    QCOMPARE(asked(), (QList<int>{1, 0, 0, 0}));
    // A second close meanwhile asks nothing more.
    close(*m_window, QStringLiteral("Exit"));
    QCOMPARE(asked(), (QList<int>{1, 0, 0, 0}));
    pages[0]->closeAnswers.takeFirst()(true);
    QCOMPARE(asked(), (QList<int>{0, 1, 0, 0}));
    // A page that says stay keeps the window, and the pages after it are not asked.
    pages[1]->closeAnswers.takeFirst()(false);
    QCOMPARE(asked(), (QList<int>{0, 0, 0, 0}));
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_program->quits, 0);

    // Asked again, from the first; a page closed while the asking goes on is passed over.
    close(*m_window, QStringLiteral("close button"));
    pages[0]->closeAnswers.takeFirst()(true);
    pages[1]->closeAnswers.takeFirst()(true);
    QCOMPARE(asked(), (QList<int>{0, 0, 1, 0}));
    m_window->pages().close(3);
    pages[2]->closeAnswers.takeFirst()(true);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_program->quits, 1);
}

void TestWindowClosing::theSessionsEndAsksNothing()
{
    m_program->downloadsRunning = 2;
    frmBrowser &second = m_program->program->openWindow(QString(), false);
    TestProgram::fakeOf(second)->holdCloseAnswers = true;
    m_program->fake()->holdCloseAnswers = true;

    m_program->program->closeAll();
    QCOMPARE(questions(), QStringList());
    QCOMPARE(m_program->fake()->closeQuestions, 0);
    QCOMPARE(m_program->quits, 1);
    QVERIFY(!m_window->isVisible());
}

TURNBUCKLE_TEST_MAIN(TestWindowClosing)
#include "tst_windowclosing.moc"

// The find bar against the fake browser: find as you type, its keys wherever they
// are pressed, the count and its colour, match case, and what closing leaves.
#include "browser/findbar/findbar.h"
#include "support/fakebrowser.h"
#include "support/testmain.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using Direction = BrowserControl::FindDirection;
// Lets the enum travel in a QVariant, which is how the Direction column in keys_data() passes its
// values to QFETCH.
Q_DECLARE_METATYPE(Direction)

class TestFindBar : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() before each test and each data row, and cleanup() after it, so every
    // row starts with a new window, page and bar.
    void init();
    void cleanup();
    void findsAsTheUserTypes();
    void countSaysHowManyAndNoneInRed();
    void keys_data();
    void keys();
    void escClosesAndClearsWithoutStoppingThePage();
    void matchCaseFindsAgain();
    void newPageHasNoCountOfTheOld();
    void controlsHaveNames();

private:
    // Looks a control up by object name and type among the bar's descendants, and gives null if
    // either does not fit. The object names are therefore part of what these tests rely on.
    template <typename T>
    T *control(const char *name) const
    {
        return m_bar->findChild<T *>(QLatin1String(name));
    }
    QLineEdit *field() const { return control<QLineEdit>("findText"); }
    QLabel *count() const { return control<QLabel>("findCount"); }

    // Owns everything below it. The page and the bar are its children, so the two plain pointers
    // are valid only as long as this window is.
    std::unique_ptr<QWidget> m_window;
    FakeBrowser *m_page = nullptr;
    FindBar *m_bar = nullptr;
    // The window's own Esc, as the main window has it: stop the page.
    int m_windowEsc = 0;
};

void TestFindBar::init()
{
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_page = new FakeBrowser(m_window.get());
    m_bar = new FindBar(m_window.get());
    layout->addWidget(m_page->widget());
    layout->addWidget(m_bar);
    // The bar sends its searches to this page and listens to its answers, so it needs the page
    // before it is opened.
    m_bar->setPage(m_page);
    auto *esc = new QAction(m_window.get());
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // Makes Esc work wherever the focus is in the window, so it competes with the bar's own Esc.
    // The counter tells which of the two received the key.
    esc->setShortcutContext(Qt::WindowShortcut);
    // The same test object serves all tests, so the count of the previous one has to be cleared.
    m_windowEsc = 0;
    connect(esc, &QAction::triggered, this, [this] { ++m_windowEsc; });
    m_window->addAction(esc);
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus and window shortcuts work only in an active window; without this wait the key
    // tests would depend on timing.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QVERIFY(m_bar->isHidden());
    // Every test therefore begins with an open bar, the focus in its field and one search already
    // recorded.
    m_bar->open();
    QVERIFY(m_bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), field());
}

void TestFindBar::cleanup()
{
    // Deletes the page and the bar along with the window. Their pointers are not cleared, so they
    // must not be used until init() sets them again.
    m_window.reset();
}

void TestFindBar::findsAsTheUserTypes()
{
    // Opening with an empty field clears, and finds nothing.
    QCOMPARE(m_page->finds.size(), 1);
    QCOMPARE(m_page->finds.last().text, QString());
    QTest::keyClicks(field(), QStringLiteral("cena"));
    QStringList texts;
    // Skips the search recorded when init() opened the bar. What remains is one search for each
    // letter typed.
    for (const FakeBrowser::Find &find : m_page->finds.mid(1)) {
        texts << find.text;
        QCOMPARE(find.direction, Direction::Forward);
        QCOMPARE(find.sensitivity, Qt::CaseInsensitive);
    }
    QCOMPARE(texts, (QStringList{"c", "ce", "cen", "cena"}));

    // Opened again, the bar finds what it holds, selected for typing over.
    m_bar->closeBar();
    m_bar->open();
    QCOMPARE(field()->selectedText(), QStringLiteral("cena"));
    // Closing records a search for an empty text, so finding "cena" last shows that reopening
    // searched again.
    QCOMPARE(m_page->finds.last().text, QStringLiteral("cena"));
}

void TestFindBar::countSaysHowManyAndNoneInRed()
{
    QTest::keyClicks(field(), QStringLiteral("champion"));
    // Taken before any result arrives, as the reference for the usual colour in whatever palette
    // the platform uses.
    const QColor plain = count()->palette().color(QPalette::WindowText);
    // The test plays the engine's part by emitting the signal itself: first the number of the
    // current match, then the total.
    emit m_page->findFinished(3, 12);
    QCOMPARE(count()->text(), QStringLiteral("3 of 12"));
    QCOMPARE(count()->palette().color(QPalette::WindowText), plain);

    emit m_page->findFinished(0, 0);
    QCOMPARE(count()->text(), QStringLiteral("No matches"));
    const QColor red = count()->palette().color(QPalette::WindowText);
    // Accepts a range of reds and not one exact value. A red of 192 with no green or blue passes;
    // a grey of 160, 160, 160 does not.
    QVERIFY2(red.red() > 150 && red.green() < 60 && red.blue() < 60, qPrintable(red.name()));

    // A match again puts the usual colour back.
    emit m_page->findFinished(1, 1);
    QCOMPARE(count()->text(), QStringLiteral("1 of 1"));
    QCOMPARE(count()->palette().color(QPalette::WindowText), plain);

    // Nothing typed, nothing counted: the engine's answer to clearing says no more.
    field()->selectAll();
    // With everything selected, one key empties the field, so the search goes straight from
    // "champion" to the empty text.
    QTest::keyClick(field(), Qt::Key_Backspace);
    QCOMPARE(m_page->finds.last().text, QString());
    emit m_page->findFinished(0, 0);
    // The same answer, 0 of 0, gave "No matches" above. What differs is the field, which is now
    // empty.
    QCOMPARE(count()->text(), QString());
}

void TestFindBar::keys_data()
{
    QTest::addColumn<bool>("focusOnPage");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<Direction>("direction");

    QTest::newRow("Enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier) << Direction::Forward;
    // The Enter key on the keypad has a key code of its own, so handling Key_Return alone would
    // miss it.
    QTest::newRow("keypad Enter") << false << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << Direction::Forward;
    QTest::newRow("Shift+Enter") << false << int(Qt::Key_Return) << int(Qt::ShiftModifier) << Direction::Backward;
    QTest::newRow("F3") << false << int(Qt::Key_F3) << int(Qt::NoModifier) << Direction::Forward;
    QTest::newRow("Ctrl+G") << false << int(Qt::Key_G) << int(Qt::ControlModifier) << Direction::Forward;
    QTest::newRow("Shift+F3") << false << int(Qt::Key_F3) << int(Qt::ShiftModifier) << Direction::Backward;
    // While the bar is open, its keys work from the page too.
    QTest::newRow("F3 on the page") << true << int(Qt::Key_F3) << int(Qt::NoModifier) << Direction::Forward;
    QTest::newRow("Ctrl+G on the page") << true << int(Qt::Key_G) << int(Qt::ControlModifier) << Direction::Forward;
    QTest::newRow("Shift+F3 on the page") << true << int(Qt::Key_F3) << int(Qt::ShiftModifier) << Direction::Backward;
}

void TestFindBar::keys()
{
    QFETCH(bool, focusOnPage);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(Direction, direction);
    QTest::keyClicks(field(), QStringLiteral("belt"));
    if (focusOnPage)
        m_page->widget()->setFocus();
    // Taken after typing, which has already recorded a search for each letter.
    const int before = m_page->finds.size();
    // Sends the key to whichever widget has the focus, so the rows for the page really start
    // outside the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Exactly one more search: a key handled both by the field and by a shortcut would step twice.
    QCOMPARE(m_page->finds.size(), before + 1);
    QCOMPARE(m_page->finds.last().text, QStringLiteral("belt"));
    QCOMPARE(m_page->finds.last().direction, direction);
    // The keys step; they type nothing.
    QCOMPARE(field()->text(), QStringLiteral("belt"));
}

void TestFindBar::escClosesAndClearsWithoutStoppingThePage()
{
    QTest::keyClicks(field(), QStringLiteral("belt"));
    emit m_page->findFinished(2, 5);
    QTest::keyClick(field(), Qt::Key_Escape);
    QVERIFY(m_bar->isHidden());
    QCOMPARE(m_page->finds.last().text, QString());
    QCOMPARE(QApplication::focusWidget(), m_page->widget());
    // The bar used up the key, so the window's own Esc did not fire.
    QCOMPARE(m_windowEsc, 0);
    // Closed, the bar's keys are the window's again: F3 finds nothing, Esc stops.
    const int finds = m_page->finds.size();
    QTest::keyClick(m_page->widget(), Qt::Key_F3);
    QTest::keyClick(m_page->widget(), Qt::Key_Escape);
    QCOMPARE(m_page->finds.size(), finds);
    QCOMPARE(m_windowEsc, 1);
    // The close button does what Esc does.
    m_bar->open();
    // The text survived closing, and opening the bar searches for it again.
    QCOMPARE(m_page->finds.last().text, QStringLiteral("belt"));
    control<QToolButton>("findClose")->click();
    QVERIFY(m_bar->isHidden());
    QCOMPARE(m_page->finds.last().text, QString());
}

void TestFindBar::matchCaseFindsAgain()
{
    QTest::keyClicks(field(), QStringLiteral("Cena"));
    // Changing the option searches at once with the text already typed; no further key is needed.
    control<QCheckBox>("findMatchCase")->click();
    QCOMPARE(m_page->finds.last().text, QStringLiteral("Cena"));
    QCOMPARE(m_page->finds.last().sensitivity, Qt::CaseSensitive);
    // The option has to hold for later steps too, not just for the search made by the click.
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(m_page->finds.last().sensitivity, Qt::CaseSensitive);
    control<QCheckBox>("findMatchCase")->click();
    QCOMPARE(m_page->finds.last().sensitivity, Qt::CaseInsensitive);
    control<QToolButton>("findPrevious")->click();
    QCOMPARE(m_page->finds.last().direction, Direction::Backward);
    control<QToolButton>("findNext")->click();
    QCOMPARE(m_page->finds.last().direction, Direction::Forward);
}

void TestFindBar::newPageHasNoCountOfTheOld()
{
    QTest::keyClicks(field(), QStringLiteral("belt"));
    emit m_page->findFinished(2, 5);
    // The text stays in the field, but a count belongs to the page it was made on and goes when
    // that page navigates.
    m_page->navigate(QStringLiteral("https://example.com/"));
    QCOMPARE(count()->text(), QString());

    // Another page (another tab): the old one's answers no longer count here.
    FakeBrowser other(m_window.get());
    // Gives the bar a count again before the switch; otherwise the label would be empty already
    // and the next check would prove nothing.
    emit m_page->findFinished(2, 5);
    m_bar->setPage(&other);
    QCOMPARE(count()->text(), QString());
    // The earlier page is still alive and still answers, but the bar must no longer listen to it.
    emit m_page->findFinished(4, 5);
    QCOMPARE(count()->text(), QString());
    // The typed text carries over, so Enter searches the new page for it, and that page's answer
    // is the one counted.
    QTest::keyClick(field(), Qt::Key_Return);
    QCOMPARE(other.finds.last().text, QStringLiteral("belt"));
    emit other.findFinished(1, 3);
    QCOMPARE(count()->text(), QStringLiteral("1 of 3"));
}

void TestFindBar::controlsHaveNames()
{
    const QList<QPair<QWidget *, QString>> named{
        {m_bar, "Find in page"},
        {field(), "Find in page"},
        {control<QToolButton>("findPrevious"), "Previous match"},
        {control<QToolButton>("findNext"), "Next match"},
        {control<QToolButton>("findClose"), "Close find bar"},
    };
    for (const auto &[widget, name] : named) {
        // The lookup gives null for a missing control, so this stops with the control's name
        // before the next line would use the pointer.
        QVERIFY2(widget, qPrintable(name));
        QCOMPARE(widget->accessibleName(), name);
    }
    // The check box is checked by its visible label, unlike the controls above, which are checked
    // by their accessible names.
    QCOMPARE(control<QCheckBox>("findMatchCase")->text(), QStringLiteral("Match case"));
    QCOMPARE(field()->placeholderText(), QStringLiteral("Find in page"));
}

TURNBUCKLE_TEST_MAIN(TestFindBar)
#include "tst_findbar.moc"

// The main window's keyboard shortcuts, pressed as the user presses them.
#include "browser/engine/browsercontrol.h"
#include "browser/engine/makersite.h"
#include "browser/window/frmbrowser.h"
#include "browser/findbar/findbar.h"
#include "browser/window/shortcuts.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

// Presses real key sequences in a running main window and compares what happened with one line of
// text. Before each test and each table row, init starts a new program on a fake browser, with
// known text in the address bar and the search box, and notes how many navigations there already
// were. The key table names the focus, the keys, the expected line and the number of tabs;
// keyDoesItsAction sets these up and presses, and observed then turns the fakes' records, the
// windows and the focus into that line. Two tests stand apart: one compares the bound keys with
// the shortcut tables, the other goes back and forward through history.
class TestShortcuts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyKeyIsBoundOnce();
    void keyDoesItsAction_data();
    void keyDoesItsAction();
    void historyKeysMoveThroughHistory();

private:
    // What the key did, as one line: the fake browser's record, the messages, the focus.
    QString observed() const;

    std::unique_ptr<TestProgram> m_program;
    // Set from m_program in init and not owned here; it is of no use once cleanup has reset the
    // program.
    frmBrowser *m_window = nullptr;
    // The navigations before the key: the home page's.
    int m_navigationsBefore = 0;
    // observed reports the tab count only when it differs from this, so a test that opens tabs
    // beforehand must raise it.
    int m_tabsBefore = 1;
};

void TestShortcuts::init()
{
    m_program = std::make_unique<TestProgram>();
    m_window = &m_program->start();
    m_window->activateWindow();
    // Without an active window no widget has the application's focus, and neither the shortcuts
    // nor the focus checks would work.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // Known texts in both fields let the expected line show that a key selected the field's
    // content as well as focusing it.
    controls::addressBar(*m_window)->setEditText(QStringLiteral("http://example.org/"));
    controls::searchBox(*m_window)->setText(QStringLiteral("cena"));
    m_navigationsBefore = m_program->fake()->navigations.size();
    m_tabsBefore = 1;
}

// Rows may close the window, quit or go full screen, so the whole program is thrown away after
// each one.
void TestShortcuts::cleanup()
{
    m_program.reset();
}

void TestShortcuts::everyKeyIsBoundOnce()
{
    QStringList bound;
    // The window's own actions, and the menu entries that show their keys.
    for (const QAction *action : m_window->findChildren<QAction *>()) {
        if (!action->shortcut().isEmpty())
            bound << action->shortcut().toString(QKeySequence::PortableText);
    }
    QStringList table;
    for (const shortcuts::Shortcut &s : shortcuts::kTable)
        table << QKeySequence(QString::fromLatin1(s.keys), QKeySequence::PortableText).toString();
    // The find bar's keys that work wherever the focus is, while it is open.
    for (const FindBar::Key &key : kFindBarKeys) {
        // Keys that work only inside the find bar's field are left out, as they are not expected
        // among the window's actions.
        if (!key.inFieldOnly)
            table << QKeySequence(QString::fromLatin1(key.keys), QKeySequence::PortableText).toString();
    }
    // Sorting takes the order out of the comparison but keeps duplicates, so a key bound twice and
    // listed once fails.
    bound.sort();
    table.sort();
    QCOMPARE(bound, table);
    // A key that is both listed twice and bound twice passes the comparison above; only the set,
    // which drops the repeat, comes out smaller.
    QCOMPARE(QSet<QString>(table.cbegin(), table.cend()).size(), table.size());
}

// The parts come in the order of the checks below, not in the order things happened, so expected
// lines must follow it: "find ; find bar" puts the search before the bar. A key that did nothing
// gives an empty line, and an unexpected side effect adds a part and fails the row.
QString TestShortcuts::observed() const
{
    const FakeBrowser *fake = m_program->fake();
    QStringList seen;
    // Starting at the noted count leaves out the pages that were loaded before the key.
    for (const QString &address : fake->navigations.mid(m_navigationsBefore))
        seen << QStringLiteral("go %1").arg(address);
    if (fake->refreshes)
        seen << QStringLiteral("refresh");
    if (fake->refreshesPastCache)
        seen << QStringLiteral("refresh past cache");
    if (fake->stops)
        seen << QStringLiteral("stop");
    for (int step : fake->zooms)
        seen << QStringLiteral("zoom %1").arg(step);
    for (const FakeBrowser::Find &find : fake->finds)
        seen << QStringLiteral("find %1").arg(find.text);
    if (m_window->findBar().isVisible())
        seen << QStringLiteral("find bar");
    for (const QString &path : fake->prints)
        seen << QStringLiteral("print %1").arg(path);
    for (const ClearChoice &c : m_program->profileDuties.clears)
        seen << QStringLiteral("clear cookies %1, cache %2, history %3").arg(c.cookies).arg(c.cache).arg(c.history);
    for (const ScriptedDialogs::Message &m : m_program->dialogs.messages)
        seen << QStringLiteral("message %1").arg(m.text);
    // Any window other than the one under test must have been opened by the key. It is described
    // by the addresses its own fake browser was sent to.
    for (const frmBrowser *window : m_program->program->windows()) {
        if (window != m_window)
            seen << (window->isPrivate() ? QStringLiteral("new private window on %1") : QStringLiteral("new window on %1"))
                        .arg(TestProgram::fakeOf(*window)->navigations.join(QLatin1String(", ")));
    }
    if (fake->developerToolsShown)
        seen << QStringLiteral("developer tools %1").arg(fake->developerToolsShown);
    if (m_window->isFullScreen())
        seen << QStringLiteral("full screen");
    if (m_window->pages().count() != m_tabsBefore)
        seen << QStringLiteral("tabs %1").arg(m_window->pages().count());
    if (!m_window->isVisible())
        seen << QStringLiteral("window closed");
    if (m_program->quits)
        seen << QStringLiteral("quit");
    // The editable combo box keeps the focus for its line edit.
    if (QApplication::focusWidget() == controls::addressBar(*m_window))
        seen << QStringLiteral("address bar, selected %1").arg(controls::addressBar(*m_window)->lineEdit()->selectedText());
    if (QApplication::focusWidget() == controls::searchBox(*m_window))
        seen << QStringLiteral("search box, selected %1").arg(controls::searchBox(*m_window)->selectedText());
    return seen.join(QLatin1String("; "));
}

void TestShortcuts::keyDoesItsAction_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("effect");
    QTest::addColumn<int>("tabs"); // the window's tabs before the key
    // Rows that leave out the last argument run with the single tab the window starts with.
    const auto add = [](const char *name, const QString &focus, const QKeySequence &keys, const QString &effect,
                        int tabs = 1) { QTest::newRow(name) << focus << keys << effect << tabs; };

    const QString address = QStringLiteral("address bar, selected http://example.org/");
    const QString search = QStringLiteral("search box, selected cena");
    // keyDoesItsAction looks only for "address" and "search"; this word matches neither and so
    // means the browser's own widget.
    const QString page = QStringLiteral("page");
    const QString home = QString::fromLatin1(makersite::startPage);
    add("F5", page, QKeySequence(Qt::Key_F5), "refresh");
    add("Esc", page, QKeySequence(Qt::Key_Escape), "stop");
    // Only the start page has been visited, so there is nowhere to go in either direction and both
    // keys end in a message. historyKeysMoveThroughHistory covers the case where there is.
    add("Alt+Left at the start", page, QKeySequence(Qt::ALT | Qt::Key_Left), "message Your as back as your gonna get!");
    add("Alt+Right at the end", page, QKeySequence(Qt::ALT | Qt::Key_Right), "message Your as foward as your gonna get!");
    add("Ctrl+L", page, QKeySequence(Qt::CTRL | Qt::Key_L), address);
    add("Alt+D from the search box", "search", QKeySequence(Qt::ALT | Qt::Key_D), address);
    add("Ctrl+K", page, QKeySequence(Qt::CTRL | Qt::Key_K), search);
    add("Ctrl+E from the address bar", "address", QKeySequence(Qt::CTRL | Qt::Key_E), search);
    add("Ctrl+K from the address bar", "address", QKeySequence(Qt::CTRL | Qt::Key_K), search);
    add("Ctrl+plus", page, QKeySequence(Qt::CTRL | Qt::Key_Plus), "zoom 1");
    add("Ctrl+=", page, QKeySequence(Qt::CTRL | Qt::Key_Equal), "zoom 1");
    add("Ctrl+minus", page, QKeySequence(Qt::CTRL | Qt::Key_Minus), "zoom -1");
    add("Ctrl+0", page, QKeySequence(Qt::CTRL | Qt::Key_0), "zoom 0");
    // The search text is still empty, hence the blank before the semicolon.
    add("Ctrl+F", page, QKeySequence(Qt::CTRL | Qt::Key_F), "find ; find bar");
    add("Ctrl+P", page, QKeySequence(Qt::CTRL | Qt::Key_P), "print /tmp/card.pdf");
    // The digits are the scripted answer ClearChoice{false, true, false} passed on unchanged, so
    // the row shows that the user's choice reaches the profile.
    add("Ctrl+Shift+Delete", page, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Delete), "clear cookies 0, cache 1, history 0");
    add("Ctrl+N", page, QKeySequence(Qt::CTRL | Qt::Key_N), "new window on " + home);
    add("Ctrl+Shift+N", page, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), "new private window on " + QString::fromLatin1(makersite::privatePage));
    add("Ctrl+H", page, QKeySequence(Qt::CTRL | Qt::Key_H), "go fernwick://history/");
    // The focus stays in the address bar, but its text is no longer selected, so the line ends
    // with nothing after "selected".
    add("Ctrl+J from the address bar", "address", QKeySequence(Qt::CTRL | Qt::Key_J), "go fernwick://downloads/; address bar, selected ");
    add("Ctrl+Shift+Y", page, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Y), "go fernwick://downloads/");
    add("Ctrl+R", page, QKeySequence(Qt::CTRL | Qt::Key_R), "refresh");
    add("Ctrl+Shift+R", page, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R), "refresh past cache");
    add("Shift+F5", page, QKeySequence(Qt::SHIFT | Qt::Key_F5), "refresh past cache");
    add("F6", page, QKeySequence(Qt::Key_F6), address);
    add("F6 from the search box", "search", QKeySequence(Qt::Key_F6), address);
    add("F11", page, QKeySequence(Qt::Key_F11), "full screen");
    // A sequence of two keys is pressed one after the other; the second press undoes the first, so
    // nothing is left to report.
    add("F11 twice", page, QKeySequence(Qt::Key_F11, Qt::Key_F11), "");
    add("Ctrl+U", page, QKeySequence(Qt::CTRL | Qt::Key_U), "new window on view-source:" + home);
    add("F12", page, QKeySequence(Qt::Key_F12), "developer tools 1");
    add("Ctrl+Shift+I from the address bar", "address", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I), "developer tools 1; address bar, selected ");
    add("Alt+Home", page, QKeySequence(Qt::ALT | Qt::Key_Home), "go " + home);
    // One of two tabs closes, and since 1 differs from the 2 noted before the key, the count is
    // reported. With a single tab the same key closes the window and quits, as the next row shows.
    add("Ctrl+W, two tabs", page, QKeySequence(Qt::CTRL | Qt::Key_W), "tabs 1", 2);
    add("Ctrl+W, the last tab", page, QKeySequence(Qt::CTRL | Qt::Key_W), "window closed; quit");
    add("Ctrl+Q", page, QKeySequence(Qt::CTRL | Qt::Key_Q), "window closed; quit");
    add("Ctrl+Q, two tabs", page, QKeySequence(Qt::CTRL | Qt::Key_Q), "window closed; quit", 2);
}

void TestShortcuts::keyDoesItsAction()
{
    QFETCH(QString, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, effect);
    QFETCH(int, tabs);
    if (tabs > 1) {
        // For a row with two tabs the loop runs once, raising m_tabsBefore from 1 to 2 as it opens
        // the second.
        for (; m_tabsBefore < tabs; ++m_tabsBefore)
            m_window->openTab(QStringLiteral("http://example.org/tab"));
        m_window->pages().select(0);
        // The count is taken again after the tabs are open and the first is selected, so that this
        // preparation is not reported as the key's doing.
        m_navigationsBefore = m_program->fake()->navigations.size();
    }
    // The answers are queued before the key, because a dialog it opens is answered at once while
    // the key is still being handled.
    m_program->dialogs.inputAnswers << QStringLiteral("Undertaker");
    m_program->dialogs.printAnswers << QStringLiteral("/tmp/card.pdf");
    m_program->dialogs.clearAnswers << ClearChoice{false, true, false};
    QWidget *target = focus == QLatin1String("address") ? static_cast<QWidget *>(controls::addressBar(*m_window))
                      : focus == QLatin1String("search") ? controls::searchBox(*m_window)
                                                          : m_program->fake()->widget();
    target->setFocus();
    // The focus may arrive a little later, and it may land on a child of the target, such as the
    // line edit inside the address bar, so both cases are accepted.
    QTRY_VERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));

    // The keys go to the focused widget, as in real use, so a shortcut has to work even when that
    // widget could take the key for itself.
    QTest::keySequence(QApplication::focusWidget(), keys);
    QCOMPARE(observed(), effect);
    // The answers a key did not use are not owed.
    m_program->dialogs.inputAnswers.clear();
    m_program->dialogs.printAnswers.clear();
    m_program->dialogs.clearAnswers.clear();
}

void TestShortcuts::historyKeysMoveThroughHistory()
{
    FakeBrowser *fake = m_program->fake();
    const QString home = fake->address();
    // A second page gives the history something to go back to; with the start page alone both keys
    // would only show their messages.
    fake->navigate(QStringLiteral("http://example.org/second"));

    QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(fake->address(), home);
    QTest::keyClick(m_window, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(fake->address(), QStringLiteral("http://example.org/second"));
    // The keys stayed within the history both times, so neither end-of-history message may have
    // appeared.
    QVERIFY(m_program->dialogs.messages.isEmpty());
}

TURNBUCKLE_TEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"

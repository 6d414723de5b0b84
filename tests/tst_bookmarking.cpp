// The bookmarks in the window, with the fake browser and a real store on a scratch
// file: Ctrl+D and the page's menu, the panel under the address bar, the mark in it,
// a keyword typed alone, and a favorite button filled from a bookmark.
#include "bookmarks/bookmarkstore.h"
#include "browser/bookmarking/bookmarkpanel.h"
#include "browser/bookmarking/pagebookmark.h"
#include "browser/settingkeys.h"
#include "support/bookmarkrows.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>

using bookmarkrows::outline;

class TestBookmarking : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlDBookmarksIntoTheLastFolder();
    void panelKeepsOrDropsWhatWasTyped_data();
    void panelKeepsOrDropsWhatWasTyped();
    void ctrlDOnABookmarkedPageOpensItsPanel();
    void removeTakesTheMarkAway();
    void markFollowsThePageInFront();
    void pageMenuBookmarksThePage();
    void keywordTypedAloneOpensItsBookmark_data();
    void keywordTypedAloneOpensItsBookmark();
    void favoriteButtonFilledFromABookmark();

private:
    bookmarks::BookmarkStore &store() const { return *m_program->bookmarks; }
    PageBookmark &part() const { return *m_window->pageBookmark(); }
    BookmarkPanel &panel() const { return part().panel(); }
    QAction *mark() const { return part().mark(); }
    FakeBrowser *fake() const { return TestProgram::fakeOf(*m_window); }
    void pressCtrlD() const { QTest::keyClick(m_window, Qt::Key_D, Qt::ControlModifier); }
    // Goes to `address` and waits until the part knows whether it is bookmarked, as the
    // store holds it with every write so far.
    void open(const QString &address) const;
    template <class Control>
    Control *inPanel(const char *name) const
    {
        return controls::named<Control>(panel(), name);
    }

    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
    QString m_shows; // a folder
    QString m_ppv;   // a folder in it
};

void TestBookmarking::init()
{
    m_program = std::make_unique<TestProgram>();
    m_shows = store().addFolder(QStringLiteral("Shows"));
    m_ppv = store().addFolder(QStringLiteral("Pay-per-view"), m_shows);
    QVERIFY(store().flush());
    m_window = &m_program->start();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void TestBookmarking::cleanup()
{
    m_program.reset();
}

void TestBookmarking::open(const QString &address) const
{
    // What the test wrote lands first, or the page's question may come before it.
    QVERIFY(store().flush());
    fake()->navigate(address);
    QVERIFY(bookmarkrows::settle(store()));
}

void TestBookmarking::ctrlDBookmarksIntoTheLastFolder()
{
    settingkeys::write(*m_program->store, settingkeys::kBookmarkFolder, m_ppv);
    // Pressed before the store has said whether the page is bookmarked: its answer decides.
    fake()->navigate(QStringLiteral("http://raw.example/"));
    pressCtrlD();

    QTRY_VERIFY(panel().isVisible());
    QVERIFY(mark()->isVisible());
    QCOMPARE(inPanel<QLabel>("bookmarkHeading")->text(), QStringLiteral("Page bookmarked"));
    QCOMPARE(inPanel<QLineEdit>("bookmarkTitle")->text(), FakeBrowser::titleFor(QStringLiteral("http://raw.example/")));
    QTRY_COMPARE(inPanel<QComboBox>("bookmarkFolder")->currentText(), QStringLiteral("Shows / Pay-per-view"));
    QCOMPARE(inPanel<QComboBox>("bookmarkFolder")->count(), 3); // the top and the two folders
    // Under the address bar, at its end.
    const QRect field = controls::addressBar(*m_window)->geometry();
    QCOMPARE(panel().geometry().top(), field.bottom() + 1);
    QCOMPARE(panel().geometry().right(), field.right());
    QCOMPARE(outline(bookmarkrows::tree(store())),
             (QStringList{"Shows/", "  Pay-per-view/", "    Title of http://raw.example/ <http://raw.example/>"}));
}

void TestBookmarking::panelKeepsOrDropsWhatWasTyped_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("tree");
    QTest::newRow("Enter keeps the title and the keyword")
        << int(Qt::Key_Return)
        << QStringList{"Shows/", "  Pay-per-view/", "  Monday Night Raw <http://raw.example/> [raw]"};
    // The folder was chosen before: it stays.
    QTest::newRow("Esc drops them") << int(Qt::Key_Escape)
                                    << QStringList{"Shows/", "  Pay-per-view/",
                                                   "  Title of http://raw.example/ <http://raw.example/>"};
}

void TestBookmarking::panelKeepsOrDropsWhatWasTyped()
{
    QFETCH(int, key);
    QFETCH(QStringList, tree);
    open(QStringLiteral("http://raw.example/"));
    pressCtrlD();
    QTRY_VERIFY(panel().isVisible());
    auto *folder = inPanel<QComboBox>("bookmarkFolder");
    QTRY_VERIFY(folder->isEnabled());
    const int shows = folder->findData(m_shows);
    QVERIFY(shows > 0);
    folder->setCurrentIndex(shows);
    emit folder->activated(shows);
    QLineEdit *title = inPanel<QLineEdit>("bookmarkTitle");
    QVERIFY(title->hasFocus());
    QTest::keyClicks(title, QStringLiteral("Monday Night Raw"));
    QTest::keyClicks(inPanel<QLineEdit>("bookmarkKeyword"), QStringLiteral("raw"));
    QTest::keyClick(inPanel<QLineEdit>("bookmarkKeyword"), Qt::Key(key));

    QVERIFY(!panel().isVisible());
    QCOMPARE(outline(bookmarkrows::tree(store())), tree);
    // Esc went to the panel, not to the window's Stop; the folder is the one to use next.
    QCOMPARE(fake()->stops, 0);
    QCOMPARE(settingkeys::read(*m_program->store, settingkeys::kBookmarkFolder), m_shows);
}

void TestBookmarking::ctrlDOnABookmarkedPageOpensItsPanel()
{
    store().addBookmark(QStringLiteral("http://raw.example/"), QStringLiteral("Raw"), m_shows);
    open(QStringLiteral("http://raw.example/"));
    QTRY_VERIFY(mark()->isVisible());

    pressCtrlD();
    QTRY_VERIFY(panel().isVisible());
    QCOMPARE(inPanel<QLabel>("bookmarkHeading")->text(), QStringLiteral("Edit this bookmark"));
    QCOMPARE(inPanel<QLineEdit>("bookmarkTitle")->text(), QStringLiteral("Raw"));
    // Again while it is open, and after Done: still the one bookmark.
    pressCtrlD();
    inPanel<QPushButton>("bookmarkDone")->click();
    QVERIFY(!panel().isVisible());
    pressCtrlD();
    QTRY_VERIFY(panel().isVisible());
    QCOMPARE(outline(bookmarkrows::tree(store())),
             (QStringList{"Shows/", "  Pay-per-view/", "  Raw <http://raw.example/>"}));
}

void TestBookmarking::removeTakesTheMarkAway()
{
    open(QStringLiteral("http://raw.example/"));
    pressCtrlD();
    QTRY_VERIFY(mark()->isVisible());
    inPanel<QPushButton>("bookmarkRemove")->click();

    QVERIFY(!panel().isVisible());
    QVERIFY(!mark()->isVisible());
    QCOMPARE(outline(bookmarkrows::tree(store())), (QStringList{"Shows/", "  Pay-per-view/"}));
    // Ctrl+D bookmarks it anew.
    pressCtrlD();
    QTRY_VERIFY(mark()->isVisible());
    const auto found = [this] { return store().findByAddress(QStringLiteral("http://raw.example/")); };
    QCOMPARE(bookmarkrows::answer(store(), found).size(), 1);
}

void TestBookmarking::markFollowsThePageInFront()
{
    const QString raw = store().addBookmark(QStringLiteral("http://raw.example/"), QStringLiteral("Raw"));
    open(QStringLiteral("http://raw.example/"));
    QTRY_VERIFY(mark()->isVisible());
    QVERIFY(!mark()->icon().isNull());

    open(QStringLiteral("http://nitro.example/"));
    QTRY_VERIFY(!mark()->isVisible());

    // The answer about the address the page has just left never shows.
    QList<bool> shown;
    connect(mark(), &QAction::changed, this, [&] { shown << mark()->isVisible(); });
    fake()->navigate(QStringLiteral("http://raw.example/"));
    fake()->navigate(QStringLiteral("http://nitro.example/"));
    QVERIFY(bookmarkrows::settle(store()));
    QVERIFY(!shown.contains(true));
    QVERIFY(!mark()->isVisible());

    // A second tab on the bookmarked page, and back.
    m_window->openTab(QStringLiteral("http://raw.example/"));
    QTRY_VERIFY(mark()->isVisible());
    m_window->pages().select(0);
    QVERIFY(!mark()->isVisible());
    m_window->pages().select(1);
    QTRY_VERIFY(mark()->isVisible());

    // Removed elsewhere (the bookmarks page, another window): the mark goes when it lands.
    store().remove(raw);
    QTRY_VERIFY(!mark()->isVisible());
}

void TestBookmarking::pageMenuBookmarksThePage()
{
    open(QStringLiteral("http://raw.example/"));
    QMenu menu;
    emit fake()->menuOpening(&menu);
    auto *entry = menu.findChild<QAction *>(QStringLiteral("bookmarkThisPage"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Bookmark This Page"));
    entry->trigger();

    QTRY_VERIFY(panel().isVisible());
    QVERIFY(mark()->isVisible());
    QCOMPARE(outline(bookmarkrows::tree(store())),
             (QStringList{"Shows/", "  Pay-per-view/", "Title of http://raw.example/ <http://raw.example/>"}));
}

void TestBookmarking::keywordTypedAloneOpensItsBookmark_data()
{
    QTest::addColumn<QString>("typed");
    // Where the page went, and what the list of sent addresses keeps.
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QString>("recorded");
    const QString bookmark = QStringLiteral("http://raw.example/monday");
    QTest::newRow("a keyword") << "raw" << bookmark << bookmark;
    QTest::newRow("in capitals, with blanks around") << " RAW " << bookmark << bookmark;
    QTest::newRow("a word that is none") << "nitro" << "https://search.yahoo.com/bin/search?p=nitro" << "nitro";
    QTest::newRow("the keyword among words") << "raw results" << "https://search.yahoo.com/bin/search?p=raw+results"
                                             << "raw results";
    QTest::newRow("an address") << "raw.example/" << "https://raw.example/" << "raw.example/";
}

void TestBookmarking::keywordTypedAloneOpensItsBookmark()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QFETCH(QString, recorded);
    const QString id = store().addBookmark(QStringLiteral("http://raw.example/monday"), QStringLiteral("Raw"));
    store().setKeyword(id, QStringLiteral("raw"));
    QVERIFY(store().flush());
    const int before = fake()->navigations.size();
    QComboBox *field = controls::addressBar(*m_window);
    field->setFocus();
    field->setEditText(QString());
    QTest::keyClicks(field, typed);
    // Enter at once, whether the store has answered yet or not.
    QTest::keyClick(field, Qt::Key_Return);

    QTRY_COMPARE(fake()->navigations.mid(before), QStringList{sent});
    QTRY_COMPARE(settingkeys::read(*m_program->store, settingkeys::kRecentAddress), recorded);
}

void TestBookmarking::favoriteButtonFilledFromABookmark()
{
    store().addBookmark(QStringLiteral("http://raw.example/"), QStringLiteral("Raw & Nitro"), m_ppv);
    store().addBookmark(QStringLiteral("http://smackdown.example/"), QStringLiteral("SmackDown"));
    QVERIFY(store().flush());
    QWidget *button = controls::toolbar(*m_window)->widgetForAction(controls::favoriteButton(*m_window, 3));
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), button->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(button, &click);

    auto *menu = button->findChild<QMenu *>(QStringLiteral("favoriteButtonMenu"));
    QVERIFY(menu);
    QTRY_VERIFY(menu->isVisible());
    QMenu *bookmarks = menu->findChild<QAction *>(QStringLiteral("fillFromBookmark"))->menu();
    // The folders, then the bookmark at the top; a folder's entries come when it opens.
    QTRY_COMPARE(bookmarks->actions().size(), 2);
    QMenu *shows = bookmarks->actions().at(0)->menu();
    QCOMPARE(shows->title(), QStringLiteral("Shows"));
    QCOMPARE(bookmarks->actions().at(1)->text(), QStringLiteral("SmackDown"));
    shows->popup(QPoint());
    QMenu *ppv = shows->actions().value(0) ? shows->actions().at(0)->menu() : nullptr;
    QVERIFY(ppv);
    ppv->popup(QPoint());
    QCOMPARE(ppv->actions().size(), 1);
    QAction *raw = ppv->actions().at(0);
    QCOMPARE(raw->text(), QStringLiteral("Raw && Nitro"));
    raw->trigger();

    const favoriteslots::Slot &slot = favoriteslots::kSlots[2];
    QCOMPARE(settingkeys::readHome(*m_program->store, slot.key, QString()), QStringLiteral("http://raw.example/"));
    QCOMPARE(controls::favoriteButton(*m_window, 3)->toolTip(), QStringLiteral("http://raw.example/"));
    QVERIFY(m_program->dialogs.messages.isEmpty());
    menu->close();
}

TURNBUCKLE_TEST_MAIN(TestBookmarking)
#include "tst_bookmarking.moc"

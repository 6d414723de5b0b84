// The address bar as people know it, with the fake browser: where typed text goes, the
// page taking the keys once an address is sent, Esc, a click that selects the whole
// address, Ctrl+Enter and Paste and Go.
#include "browser/addressbar/addresscompletion.h"
#include "browser/window/frmbrowser.h"
#include "history/historystore.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {
// The keys a widget was sent, by name.
class KeyRecorder : public QObject
{
public:
    QStringList pressed;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            pressed << QKeySequence(static_cast<QKeyEvent *>(event)->key()).toString();
        return false;
    }
};
} // namespace

class TestAddressBar : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typedTextGoesWhereItAsks_data();
    void typedTextGoesWhereItAsks();
    void thePageTakesTheKeysOnceSent_data();
    void thePageTakesTheKeysOnceSent();
    void theFieldWalksNoSentAddress();
    void escPutsBackThenLeaves();
    void oneClickSelectsTheWholeAddress();
    void ctrlEnterAddsWwwAndCom();
    void pasteAndGo();

private:
    QComboBox *field() const { return controls::addressBar(*m_window); }
    FakeBrowser *page() const { return m_program->fake(); }
    // Focuses the field and types `text` over what it shows.
    void typeOver(const QString &text);
    QStringList sent() const { return page()->navigations.mid(m_navigationsBefore); }
    // The address bar's menu, as a right click opens it.
    QMenu *openMenu();

    std::unique_ptr<TestProgram> m_program;
    frmBrowser *m_window = nullptr;
    int m_navigationsBefore = 0;
};

void TestAddressBar::init()
{
    m_program = std::make_unique<TestProgram>();
    m_program->store->write("MRURL", "0", "http://recorded.example/");
    m_program->history->recordVisit(QStringLiteral("http://nitro.example/"), QStringLiteral("Monday Nitro"));
    QVERIFY(m_program->history->flush());
    m_window = &m_program->start();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_navigationsBefore = page()->navigations.size();
}

void TestAddressBar::cleanup()
{
    m_program.reset();
}

void TestAddressBar::typeOver(const QString &text)
{
    field()->setFocus(Qt::ShortcutFocusReason);
    QTRY_VERIFY(field()->hasFocus());
    field()->lineEdit()->selectAll();
    QTest::keyClicks(field(), text);
}

QMenu *TestAddressBar::openMenu()
{
    // On the line edit, where a right click lands.
    QLineEdit *edit = field()->lineEdit();
    QContextMenuEvent click(QContextMenuEvent::Mouse, edit->rect().center(), edit->mapToGlobal(edit->rect().center()));
    QCoreApplication::sendEvent(edit, &click);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void TestAddressBar::typedTextGoesWhereItAsks_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("effect");

    QTest::newRow("a host: https first") << "" << "wwe.com" << "https first https://wwe.com";
    QTest::newRow("an address as typed") << "" << "http://127.0.0.1:8080/card" << "go http://127.0.0.1:8080/card";
    QTest::newRow("words") << "" << "summer slamdown" << "go https://search.yahoo.com/bin/search?p=summer+slamdown";
    QTest::newRow("one word, the chosen service") << "google" << "wrestling"
                                                  << "go https://www.google.com/search?q=wrestling";
    QTest::newRow("no site") << "" << "https://" << "cannot open https://: The address names no site.";
    QTest::newRow("blanks") << "" << "   " << "";
}

void TestAddressBar::typedTextGoesWhereItAsks()
{
    QFETCH(QString, engine);
    QFETCH(QString, typed);
    QFETCH(QString, effect);
    if (!engine.isEmpty())
        m_program->store->write("Home", "Engine", engine);
    typeOver(typed);
    QTest::keyClick(field(), Qt::Key_Return);

    // A word alone may be a bookmark's keyword: it goes once the bookmarks have answered.
    const auto seen = [this] {
        QStringList effects;
        for (const QString &address : page()->httpsFirst)
            effects << QStringLiteral("https first ") + address;
        if (page()->httpsFirst.isEmpty()) {
            for (const QString &address : sent())
                effects << QStringLiteral("go ") + address;
        }
        for (const auto &[shown, why] : page()->cannotOpen)
            effects << QStringLiteral("cannot open %1: %2").arg(shown, why);
        return effects.join(QLatin1String("; "));
    };
    QTRY_COMPARE(seen(), effect);
    // What was typed is what the list of sent addresses records; blanks are not sent.
    QTRY_COMPARE(m_program->store->read("MRURL", "0", ""), effect.isEmpty() ? QString("http://recorded.example/") : typed);
}

void TestAddressBar::thePageTakesTheKeysOnceSent_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "enter";
    QTest::newRow("Surf") << "surf";
    QTest::newRow("a visited page, Enter") << "suggestion key";
    QTest::newRow("a visited page, clicked") << "suggestion click";
    QTest::newRow("a sent address from the list") << "sent list";
}

void TestAddressBar::thePageTakesTheKeysOnceSent()
{
    QFETCH(QString, how);
    QTreeWidget *suggestions = m_window->addressBar().completion()->list();
    QString expected = QStringLiteral("http://typed.example/");
    if (how.startsWith(QLatin1String("suggestion"))) {
        typeOver(QStringLiteral("nitro"));
        QTRY_VERIFY(suggestions->isVisible());
        expected = QStringLiteral("http://nitro.example/");
        if (how == QLatin1String("suggestion key")) {
            QTest::keyClick(field(), Qt::Key_Down);
            QTest::keyClick(field(), Qt::Key_Return);
        } else {
            const QRect row = suggestions->visualItemRect(suggestions->topLevelItem(0));
            QTest::mouseClick(suggestions->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
        }
    } else if (how == QLatin1String("sent list")) {
        field()->setFocus();
        QTest::keyClick(field(), Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView *list = field()->view();
        QTRY_VERIFY(list->isVisible());
        list->setCurrentIndex(list->model()->index(0, 0));
        QTest::keyClick(list, Qt::Key_Return);
        expected = QStringLiteral("http://recorded.example/");
    } else {
        typeOver(expected);
        if (how == QLatin1String("surf"))
            QTest::mouseClick(controls::surfButton(*m_window), Qt::LeftButton);
        else
            QTest::keyClick(field(), Qt::Key_Return);
    }
    QCOMPARE(sent(), QStringList{expected});
    QTRY_COMPARE(m_window->focusWidget(), page()->widget());
    // The offscreen platform leaves the closed list's window active, as no desktop does.
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    QCOMPARE(QApplication::focusWidget(), page()->widget());

    // The keys that scroll a page reach it, wherever the platform sends them, and the
    // address bar neither opens a list nor loads anything.
    KeyRecorder keys;
    page()->widget()->installEventFilter(&keys);
    const int entries = field()->count();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_End, Qt::Key_Space})
        QTest::keyClick(static_cast<QWidget *>(nullptr), key);
    QCOMPARE(keys.pressed, (QStringList{"Down", "Up", "PgDown", "End", "Space"}));
    QCOMPARE(sent(), QStringList{expected});
    QCOMPARE(field()->currentText(), expected);
    QCOMPARE(field()->count(), entries);
    QVERIFY(!field()->view()->isVisible());
    QVERIFY(!suggestions->isVisible());
}

void TestAddressBar::theFieldWalksNoSentAddress()
{
    // Two sent addresses in the list besides the one shown.
    typeOver(QStringLiteral("http://first.example/"));
    QTest::keyClick(field(), Qt::Key_Return);
    typeOver(QStringLiteral("http://second.example/"));
    QTest::keyClick(field(), Qt::Key_Return);
    field()->setFocus();
    QTRY_VERIFY(field()->hasFocus());
    const QStringList before = page()->navigations;

    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown})
        QTest::keyClick(field(), key);
    for (int delta : {120, -120}) {
        QWheelEvent wheel(QPointF(5, 5), field()->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(field(), &wheel);
    }
    QCOMPARE(page()->navigations, before);
    QCOMPARE(field()->currentText(), QStringLiteral("http://second.example/"));
    QVERIFY(!field()->view()->isVisible());

    // Alt+Down opens the list, to be chosen from.
    QTest::keyClick(field(), Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(field()->view()->isVisible());
    QCOMPARE(page()->navigations, before);
    field()->hidePopup();
}

void TestAddressBar::escPutsBackThenLeaves()
{
    const QString shown = page()->address();
    typeOver(QStringLiteral("http://half-typ"));

    // The first Esc puts back the page's address, selected, to be typed over.
    QTest::keyClick(field(), Qt::Key_Escape);
    QCOMPARE(field()->currentText(), shown);
    QCOMPARE(field()->lineEdit()->selectedText(), shown);
    QVERIFY(field()->hasFocus());
    // The next one leaves for the page; neither is the window's Stop.
    QTest::keyClick(field(), Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), page()->widget());
    QCOMPARE(page()->stops, 0);
    QCOMPARE(sent(), QStringList());
    // On the page, Esc is Stop again.
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);
    QCOMPARE(page()->stops, 1);
}

void TestAddressBar::oneClickSelectsTheWholeAddress()
{
    const QString shown = page()->address();
    page()->widget()->setFocus();
    QTRY_VERIFY(page()->widget()->hasFocus());
    QLineEdit *edit = field()->lineEdit();
    const QPoint amid(edit->width() / 3, edit->height() / 2);

    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, amid);
    QVERIFY(field()->hasFocus());
    QCOMPARE(edit->selectedText(), shown);
    // A second click, in the field already, places the cursor.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, amid);
    QCOMPARE(edit->selectedText(), QString());

    // A first click that drags keeps the part it dragged over.
    page()->widget()->setFocus();
    QTRY_VERIFY(page()->widget()->hasFocus());
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, QPoint(2, amid.y()));
    QMouseEvent drag(QEvent::MouseMove, QPointF(amid), edit->mapToGlobal(QPointF(amid)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(edit, &drag);
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, amid);
    QVERIFY(!edit->selectedText().isEmpty());
    QVERIFY(edit->selectedText().size() < shown.size());
}

void TestAddressBar::ctrlEnterAddsWwwAndCom()
{
    typeOver(QStringLiteral("wwe"));
    QTest::keyClick(field(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(page()->httpsFirst, QStringList{"https://www.wwe.com"});
    QTRY_COMPARE(m_program->store->read("MRURL", "0", ""), QString("www.wwe.com"));
    QTRY_COMPARE(QApplication::focusWidget(), page()->widget());
}

void TestAddressBar::pasteAndGo()
{
    QGuiApplication::clipboard()->clear();
    QMenu *menu = openMenu();
    QVERIFY(menu);
    QAction *pasteAndGo = menu->findChild<QAction *>(QStringLiteral("pasteAndGo"));
    QVERIFY(pasteAndGo);
    QCOMPARE(pasteAndGo->text(), QString("Paste and Go"));
    // Right after the line edit's own Paste.
    const QList<QAction *> entries = menu->actions();
    const qsizetype at = entries.indexOf(pasteAndGo);
    QVERIFY(at > 0);
    QVERIFY(entries.at(at - 1)->text().startsWith(QLineEdit::tr("&Paste")));
    // Nothing to paste, nothing to go to.
    QVERIFY(!pasteAndGo->isEnabled());
    menu->close();

    QGuiApplication::clipboard()->setText(QStringLiteral("ringside.example/card"));
    menu = openMenu();
    QVERIFY(menu);
    pasteAndGo = menu->findChild<QAction *>(QStringLiteral("pasteAndGo"));
    QVERIFY(pasteAndGo->isEnabled());
    pasteAndGo->trigger();
    menu->close();
    QCOMPARE(page()->httpsFirst, QStringList{"https://ringside.example/card"});
    QTRY_COMPARE(m_program->store->read("MRURL", "0", ""), QString("ringside.example/card"));
    QTRY_COMPARE(QApplication::focusWidget(), page()->widget());
}

TURNBUCKLE_TEST_MAIN(TestAddressBar)
#include "tst_addressbar.moc"

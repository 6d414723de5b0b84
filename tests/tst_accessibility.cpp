// What a screen reader meets in each window: every control with a name of its
// own, fields named by their labels, tooltips kept as descriptions.
#include "about/frmabout.h"
#include "app/program.h"
#include "browser/window/frmbrowser.h"
#include "browser/seams/dialogs.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QContextMenuEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QPrinter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>

namespace {

// Roles a user acts on, or reads as one thing, wherever they appear.
bool isControlRole(QAccessible::Role role)
{
    // A role not listed here makes no control by itself, though readWindow() can still count such
    // an interface as a reachable leaf or an extra. Static text falls under the default, so plain
    // labels need no name of their own.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::ToolBar:
    case QAccessible::StatusBar:
    case QAccessible::MenuBar:
    case QAccessible::MenuItem:
    case QAccessible::Link:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::ProgressBar:
    case QAccessible::Graphic:
        return true;
    default:
        return false;
    }
}

// Controls whose parts a screen reader reads through the control itself.
bool hasOwnParts(QAccessible::Role role)
{
    // readWindow() records such a control but does not go into its children, whose texts may well
    // repeat and would be reported as same names. Tool bars, menu bars and tab lists are left out
    // on purpose of the walk: their buttons, menus and tabs are visited one by one.
    return role == QAccessible::ComboBox || role == QAccessible::MenuItem || role == QAccessible::List
           || role == QAccessible::Tree || role == QAccessible::Table || role == QAccessible::SpinBox;
}

// Identifies an interface in a fault line by role, class and object name, and accessible name. The
// object name matters most for an unnamed control, where the last part is empty. An interface with
// no QObject behind it is shown as (part).
QString describe(QAccessibleInterface *iface)
{
    QObject *object = iface->object();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QDebug::toString(iface->role()),
             object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char('/')
                          + object->objectName()
                    : QStringLiteral("(part)"),
             iface->text(QAccessible::Name));
}

// The result of one walk: the controls met, in the order of the walk, and one line of text for
// each broken rule. An empty fault list means that the window passed, but only for what was
// visible at the time.
struct Reading
{
    // Qt's accessibility cache owns these and drops them with their objects, so they may be
    // followed only while the window lives. dialogsNamed() merely counts them after its dialog has
    // been rejected.
    QList<QAccessibleInterface *> controls;
    QStringList faults;
};

// Walks `window` as a screen reader does. A control is an interface of a control
// role, a leaf widget the pointer can reach (not text, a rule or a grip), or one
// of `extra`. Every control needs a name unique within the window; every child
// has to lead back to its parent.
Reading readWindow(QWidget *window, const QList<QObject *> &extra = {})
{
    Reading reading;
    // Maps each name to the description of the control that had it first, so that a clash can
    // report both.
    QHash<QString, QString> named;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(QAccessibleInterface *)> visit = [&](QAccessibleInterface *iface) {
        // A hidden interface is left out with everything below it, so a button not on screen needs
        // no name, and a window that is not shown yields neither controls nor faults.
        if (iface->state().invisible)
            return;
        QObject *object = iface->object();
        auto *widget = qobject_cast<QWidget *>(object);
        const QAccessible::Role role = iface->role();
        // Catches widgets whose role is not in the list above but which a user can still point at,
        // such as one drawn by the program itself. Only widgets with no accessible children
        // qualify, so a plain container is walked through and not counted.
        const bool reachableLeaf = widget && iface->childCount() == 0 && role != QAccessible::StaticText
                                   && role != QAccessible::Separator && role != QAccessible::Grip
                                   && !widget->testAttribute(Qt::WA_TransparentForMouseEvents);
        if (isControlRole(role) || reachableLeaf || extra.contains(object)) {
            reading.controls << iface;
            const QString name = iface->text(QAccessible::Name);
            // A name of spaces counts as none. Otherwise names are compared exactly as they are,
            // so two that differ only in case count as different.
            if (name.trimmed().isEmpty())
                reading.faults << QStringLiteral("unnamed: ") + describe(iface);
            else if (named.contains(name))
                reading.faults << QStringLiteral("same name: ") + describe(iface) + QStringLiteral(" and ") + named[name];
            else
                named.insert(name, describe(iface));
        }
        if (hasOwnParts(role))
            return;
        for (int i = 0; i < iface->childCount(); ++i) {
            QAccessibleInterface *child = iface->child(i);
            if (!child) {
                // The gap is noted and skipped, since visit() would dereference the null child;
                // the siblings after it are still read.
                reading.faults << QStringLiteral("no child %1 of ").arg(i) + describe(iface);
                continue;
            }
            // Both directions have to agree: a screen reader goes up through parent() and finds
            // its place among the siblings through indexOfChild(). A child at index 2 must name
            // this interface as its parent and be found at 2 again.
            if (child->parent() != iface || iface->indexOfChild(child) != i)
                reading.faults << QStringLiteral("child %1 does not lead back: ").arg(i) + describe(child);
            visit(child);
        }
    };
    // The window's own name is checked apart from the walk, as a window role is not among the
    // control roles and visit() would let it pass unnamed.
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
    if (top->text(QAccessible::Name).trimmed().isEmpty())
        reading.faults << QStringLiteral("unnamed window ") + window->objectName();
    visit(top);
    return reading;
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

bool met(const Reading &reading, QObject *object)
{
    // Compares the objects behind the interfaces, so parts without a QObject cannot be looked up
    // this way.
    for (QAccessibleInterface *iface : reading.controls) {
        if (iface->object() == object)
            return true;
    }
    return false;
}

QString withoutColon(const QString &caption)
{
    // Turns "Location:" into "Location". One colon at most is taken off, and a caption without one
    // comes back as it is.
    return caption.endsWith(QLatin1Char(':')) ? caption.chopped(1) : caption;
}

} // namespace

// Each test builds its own TestProgram on the fake browser, so windows, stores and recorded calls
// start afresh. Tests of a whole window go through readWindow() and want an empty fault list; the
// others question single controls. A slot ending in _data fills the rows for the test it is named
// after.
class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void mainWindowControlsNamed();
    void narrowWindowOverflowNamed();
    void fieldsNamedByTheirLabels_data();
    void fieldsNamedByTheirLabels();
    void toolbarButtonsNamedByFunction_data();
    void toolbarButtonsNamedByFunction();
    void favoriteNamesStayAsTooltipsChange();
    void quickLinksReadAndPressed();
    void statusPanelsNamedAndReadable();
    void privateMarkAndZoomNamed();
    void loadProgressAndAddressMenuNamed();
    void aboutWindowNamed();
    void dialogsNamed_data();
    void dialogsNamed();
};

void TestAccessibility::mainWindowControlsNamed()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QWidget *page = controls::page(w)->widget();
    // The panels are labels, and a label's usual role is static text, which the walk passes over;
    // listing them as extras makes their names count. The page widget is listed so that it counts
    // whatever role it has.
    const Reading reading = readWindow(&w, {controls::panel(w, 1), controls::panel(w, 2), controls::panel(w, 3), page});
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));

    // The walk reached every control of the window, not just some.
    QList<QObject *> expected{controls::toolbar(w), controls::secondToolbar(w), controls::searchButton(w), controls::surfButton(w), controls::searchBox(w),
                              controls::addressBar(w), controls::quickLinks(w), w.findChild<QStatusBar *>(QStringLiteral("StatusBar1")), page};
    // Separators are toolbar actions as well, but nothing a user can press, so they are not
    // expected among the controls.
    for (QAction *action : controls::toolbar(w)->actions()) {
        if (!action->isSeparator())
            expected << controls::toolbar(w)->widgetForAction(action);
    }
    for (int i = 1; i <= 3; ++i)
        expected << controls::panel(w, i);
    for (QObject *object : expected)
        QVERIFY2(met(reading, object), qPrintable(object->objectName() + QStringLiteral(" not met")));

    QCOMPARE(accessible(page)->text(QAccessible::Name), QString("Web page"));
    // The two buttons are named by their captions.
    QCOMPARE(accessible(controls::searchButton(w))->text(QAccessible::Name), QString("Search"));
    QCOMPARE(accessible(controls::surfButton(w))->text(QAccessible::Name), QString("Surf"));
}

void TestAccessibility::narrowWindowOverflowNamed()
{
    TestProgram p;
    frmBrowser &w = p.start();
    // Too narrow for every button: the toolbar offers the rest behind one button.
    w.resize(300, w.height());
    // This is the object name Qt itself gives to a toolbar's extension button, not one set by the
    // program. The button exists before it is needed and shows only when the actions do not fit.
    auto *more = controls::toolbar(w)->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(more);
    // The toolbar lays itself out again after the resize, so the button may take a few turns of
    // the event loop to appear.
    QTRY_VERIFY(more->isVisible());
    const Reading reading = readWindow(&w, {controls::panel(w, 1), controls::panel(w, 2), controls::panel(w, 3), controls::page(w)->widget()});
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));
    QVERIFY(met(reading, more));
    QCOMPARE(accessible(more)->text(QAccessible::Name), QString("More buttons"));
}

void TestAccessibility::fieldsNamedByTheirLabels_data()
{
    QTest::addColumn<bool>("addressBar");
    QTest::addColumn<QString>("text");
    // Two fields with four texts each give eight rows. The last text is the address bar's own
    // caption, which shows that a field's name and value are kept apart even when they look nearly
    // the same.
    for (const bool addressBar : {false, true}) {
        const char *field = addressBar ? "address bar" : "search box";
        QTest::addRow("%s empty", field) << addressBar << QString();
        QTest::addRow("%s words", field) << addressBar << QStringLiteral("cena vs reigns");
        QTest::addRow("%s address", field) << addressBar << QStringLiteral("https://www.wwe.com/shows/raw");
        QTest::addRow("%s label text", field) << addressBar << QStringLiteral("Location:");
    }
}

void TestAccessibility::fieldsNamedByTheirLabels()
{
    QFETCH(bool, addressBar);
    QFETCH(QString, text);
    TestProgram p;
    frmBrowser &w = p.start();
    // The cast gives both arms of the conditional a common type; a QComboBox pointer and a
    // QLineEdit pointer have none by themselves.
    QWidget *field = addressBar ? static_cast<QWidget *>(controls::addressBar(w)) : controls::searchBox(w);
    QLabel *label = addressBar ? controls::label(w, "Label2") : controls::label(w, "Label1");
    const QString expected = addressBar ? QStringLiteral("Location") : QStringLiteral("Search the Internet");
    QCOMPARE(withoutColon(label->text()), expected);

    if (addressBar) {
        // A chosen entry that differs from the typed text shows where the value comes from. In the
        // empty row the entry is still current, yet the value has to be empty, as the edit text
        // is.
        controls::addressBar(w)->addItem(QStringLiteral("https://recent.example.test/"));
        controls::addressBar(w)->setCurrentIndex(0);
        controls::addressBar(w)->setEditText(text);
    } else {
        controls::searchBox(w)->setText(text);
    }
    QAccessibleInterface *iface = accessible(field);
    QCOMPARE(iface->text(QAccessible::Name), expected);
    // What the field holds stays readable as its value.
    QCOMPARE(iface->text(QAccessible::Value), text);

    // The label is tied to the field both ways.
    const auto labels = iface->relations(QAccessible::Label);
    // Exactly one label: a second relation would have a screen reader announce the field with two
    // captions.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), label);
    QCOMPARE(label->buddy(), field);

    if (addressBar) {
        // The text is typed into the line edit inside, which the box reads through.
        QAccessibleInterface *edit = iface->focusChild();
        QVERIFY(edit);
        QCOMPARE(edit->object(), controls::addressBar(w)->lineEdit());
        // Qt's combo box interface has its list at index 0 and its line edit at index 1.
        QCOMPARE(iface->indexOfChild(edit), 1);
        QCOMPARE(iface->child(0)->object(), controls::addressBar(w)->view());
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
    }
}

void TestAccessibility::toolbarButtonsNamedByFunction_data()
{
    // The key is the object name by which toolbarButton() finds the action. Of the ten favorites,
    // the two end slots are tried here; favoriteNamesStayAsTooltipsChange() looks at the names of
    // them all.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::newRow("back") << "back" << "Back";
    QTest::newRow("forward") << "forward" << "Forward";
    QTest::newRow("stop") << "stop" << "Stop";
    QTest::newRow("refresh") << "refresh" << "Refresh";
    QTest::newRow("home") << "home" << "Home";
    QTest::newRow("first favorite") << "one" << "Favorite 1";
    QTest::newRow("tenth favorite") << "ten" << "Favorite 10";
    QTest::newRow("federation") << "wwf" << "Go to WWE.com";
}

void TestAccessibility::toolbarButtonsNamedByFunction()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    TestProgram p;
    frmBrowser &w = p.start();
    QAction *action = controls::toolbarButton(w, key);
    QVERIFY(action);
    QAccessibleInterface *button = accessible(controls::toolbar(w)->widgetForAction(action));
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), name);
    // The tooltip is what it was, and a screen reader hears it as the description.
    QVERIFY(!action->toolTip().isEmpty());
    QCOMPARE(button->text(QAccessible::Description), action->toolTip());

    // Pressed through the interface, the button does what its name says.
    FakeBrowser &page = *p.fake();
    // Two pages give Back somewhere to return to, and going back once gives Forward a page ahead.
    // Holding is switched on between the two, so for Stop the second page alone is left loading.
    page.navigate(QStringLiteral("https://first.example.test/"));
    // Stop is offered while a page loads.
    page.holdLoads = key == QLatin1String("stop");
    page.navigate(QStringLiteral("https://second.example.test/"));
    if (key == QLatin1String("forward"))
        page.goBack();
    // Counted after the preparations, so that only what the press causes is measured. With 3
    // navigations so far, the one it adds is at index 3, and value(3) gives an empty string until
    // it is there, which lets QTRY_COMPARE go on polling.
    const int navigations = page.navigations.size();
    const int stops = page.stops;
    const int refreshes = page.refreshes;
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    if (key == QLatin1String("back"))
        QTRY_COMPARE(page.address(), QString("https://first.example.test/"));
    else if (key == QLatin1String("forward"))
        QTRY_COMPARE(page.address(), QString("https://second.example.test/"));
    else if (key == QLatin1String("stop"))
        QTRY_COMPARE(page.stops, stops + 1);
    else if (key == QLatin1String("refresh"))
        QTRY_COMPARE(page.refreshes, refreshes + 1);
    else if (key == QLatin1String("wwf"))
        QTRY_COMPARE(page.navigations.value(navigations), QString("https://www.wwe.com/"));
    else if (key == QLatin1String("home"))
        QTRY_COMPARE(page.navigations.size(), navigations + 1);
    else // an empty favorite slot takes the page on screen
        QTRY_COMPARE(action->toolTip(), QString("https://second.example.test/"));
}

void TestAccessibility::favoriteNamesStayAsTooltipsChange()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QStringList names;
    for (int slot = 1; slot <= 10; ++slot) {
        QAccessibleInterface *button = accessible(controls::toolbar(w)->widgetForAction(controls::favoriteButton(w, slot)));
        names << button->text(QAccessible::Name);
        // A name like "Favorite 10" would also satisfy slot 1, since it contains a 1; the count of
        // distinct names below rules out that two slots share one.
        QVERIFY2(names.last().contains(QString::number(slot)), qPrintable(names.last()));
    }
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 10);

    // A stored address becomes the tooltip, and so the description; the name stays.
    const QString address = QStringLiteral("https://www.wwe.com/superstars/beckylynch/bio/");
    // The answer has to be queued before edit(), which asks for the address through the scripted
    // dialogs.
    p.dialogs.inputAnswers.enqueue(address);
    w.favorites().edit(3);
    QAccessibleInterface *third = accessible(controls::toolbar(w)->widgetForAction(controls::favoriteButton(w, 3)));
    QCOMPARE(controls::favoriteButton(w, 3)->toolTip(), address);
    QCOMPARE(third->text(QAccessible::Description), address);
    // Slot 3 is at index 2, as the list was filled from slot 1 on.
    QCOMPARE(third->text(QAccessible::Name), names.at(2));
}

void TestAccessibility::quickLinksReadAndPressed()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QTabBar *tabs = controls::quickLinks(w);
    // At least three tabs are needed: the loop below leaves the last one current, and the press on
    // index 1 must then change the current tab to prove anything.
    QVERIFY(tabs->count() > 2);
    QAccessibleInterface *list = accessible(tabs);
    QCOMPARE(list->role(), QAccessible::PageTabList);

    // Both ends are tried, so that the selected state is seen to move with the current tab and is
    // not fixed to one of them.
    for (const int current : {0, tabs->count() - 1}) {
        tabs->setCurrentIndex(current);
        QCOMPARE(list->text(QAccessible::Name), QString("Quick links"));
        // Not an equality, because Qt's tab bar interface may list its scroll buttons as children
        // after the tabs. The tabs come first, so index i is still tab i.
        QVERIFY(list->childCount() >= tabs->count());
        for (int i = 0; i < tabs->count(); ++i) {
            QAccessibleInterface *tab = list->child(i);
            QCOMPARE(tab->role(), QAccessible::PageTab);
            QCOMPARE(tab->text(QAccessible::Name), tabs->tabText(i));
            QCOMPARE(tab->parent(), list);
            QCOMPARE(list->indexOfChild(tab), i);
            QCOMPARE(tab->state().selected, i == current);
        }
    }

    // Pressing a tab opens its quick link, as a click would.
    const int target = 1;
    QAccessibleInterface *tab = list->child(target);
    QVERIFY(tab->actionInterface());
    tab->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs->currentIndex(), target);
    // The address a quick link opens is kept in its tab's data, so the last navigation is compared
    // with that and not with the caption.
    QCOMPARE(p.fake()->navigations.last(), tabs->tabData(target).toString());
    QVERIFY(tab->rect().isValid());
    // Both rectangles are in screen coordinates, so a tab's centre has to lie inside its bar.
    QVERIFY(list->rect().contains(tab->rect().center()));
}

void TestAccessibility::statusPanelsNamedAndReadable()
{
    TestProgram p;
    frmBrowser &w = p.start();
    const QString names[] = {QStringLiteral("Progress"), QStringLiteral("Status"), QStringLiteral("Clock")};
    // Run once in each state of the window: the names must stay fixed while the texts change. A
    // failure reports the panel and the state, as in "panel 2 while loading".
    const auto check = [&](const char *when) {
        for (int i = 1; i <= 3; ++i) {
            QAccessibleInterface *panel = accessible(controls::panel(w, i));
            const QString shown = controls::panel(w, i)->text();
            const QString where = QStringLiteral("panel %1 %2").arg(i).arg(QLatin1String(when));
            QVERIFY2(panel->text(QAccessible::Name) == names[i - 1], qPrintable(where));
            // Named, a panel still tells what it shows.
            QVERIFY2(panel->text(QAccessible::Value) == shown, qPrintable(where));
            QAccessibleTextInterface *text = panel->textInterface();
            // Tested before use, since a null text interface would crash the lines below.
            QVERIFY2(text, qPrintable(where));
            QVERIFY2(text->characterCount() == shown.size(), qPrintable(where));
            QVERIFY2(text->text(0, text->characterCount()) == shown, qPrintable(where));
        }
    };
    // The test sends the page's signals itself, and tick() fills the clock at once instead of
    // waiting for its timer.
    emit p.fake()->loadStarted();
    w.statusPanels().tick();
    // With empty panels the check would only compare nothing with nothing.
    QVERIFY(!controls::panel(w, 2)->text().isEmpty());
    QVERIFY(!controls::panel(w, 3)->text().isEmpty());
    check("while loading");
    emit p.fake()->statusText(QStringLiteral("https://www.wwe.com/shows/raw"));
    check("with a link's address");
    emit p.fake()->loadFinished(BrowserControl::LoadEnd::Ended);
    check("loaded");
}

void TestAccessibility::privateMarkAndZoomNamed()
{
    TestProgram p;
    p.start();
    frmBrowser &w = p.program->openWindow(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The zoom button is on screen only while the page is away from its normal size, so the page
    // is zoomed one step first. fakeOf(w) is needed here because p.fake() stays with the first
    // window.
    TestProgram::fakeOf(w)->zoom(+1);
    auto *mark = w.findChild<QWidget *>(QStringLiteral("PrivateMark"));
    auto *zoom = w.findChild<QToolButton *>(QStringLiteral("ZoomLevel"));
    QVERIFY(mark && zoom && zoom->isVisible());
    const Reading reading = readWindow(&w, {controls::panel(w, 1), controls::panel(w, 2), controls::panel(w, 3),
                                            controls::page(w)->widget()});
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));
    QVERIFY(met(reading, mark));
    QVERIFY(met(reading, zoom));
    QCOMPARE(accessible(mark)->text(QAccessible::Name), QString("Private window"));
    QCOMPARE(accessible(mark)->text(QAccessible::Description), mark->toolTip());
    QCOMPARE(accessible(zoom)->role(), QAccessible::Button);
    QCOMPARE(accessible(zoom)->text(QAccessible::Name), QString("Zoom"));
    // Pressed through the interface, it sets the page back to the normal size.
    accessible(zoom)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // A zoom of 0 stands for the way back to normal size, after which the button hides again.
    QCOMPARE(TestProgram::fakeOf(w)->zooms.last(), 0);
    QVERIFY(!zoom->isVisible());
}

void TestAccessibility::loadProgressAndAddressMenuNamed()
{
    TestProgram p;
    frmBrowser &w = p.start();
    // While a page loads, the bar that shows how far is read with the rest.
    emit p.fake()->loadStarted();
    // Sent after loadStarted, as a page would; the accessible value read below must be this same
    // 30.
    emit p.fake()->loadProgress(30);
    QProgressBar *progress = w.findChild<QProgressBar *>(QStringLiteral("loadProgress"));
    QVERIFY(progress && progress->isVisible());
    const Reading reading = readWindow(&w, {controls::panel(w, 1), controls::panel(w, 2), controls::panel(w, 3),
                                            controls::page(w)->widget()});
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));
    QVERIFY(met(reading, progress));
    QCOMPARE(accessible(progress)->role(), QAccessible::ProgressBar);
    QCOMPARE(accessible(progress)->text(QAccessible::Name), QString("Page load progress"));
    QCOMPARE(accessible(progress)->valueInterface()->currentValue().toInt(), 30);

    // The address bar's own menu, Paste and Go among its entries.
    QComboBox *field = controls::addressBar(w);
    // Sent straight to the field, so no pointer or focus is needed. The menu must open without an
    // event loop of its own: if it ran one, sendEvent() would not return until the menu had
    // closed, and no active popup would be found.
    QContextMenuEvent click(QContextMenuEvent::Keyboard, field->rect().center(), field->mapToGlobal(field->rect().center()));
    QCoreApplication::sendEvent(field, &click);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    // Entries have a control role and need distinct names; separators have neither a control role
    // nor a widget, so they pass unnamed.
    const Reading entries = readWindow(menu);
    QVERIFY2(entries.faults.isEmpty(), qPrintable(entries.faults.join(QLatin1Char('\n'))));
    QStringList names;
    for (QAccessibleInterface *entry : entries.controls)
        names << entry->text(QAccessible::Name);
    QVERIFY2(names.contains(QStringLiteral("Paste and Go")), qPrintable(names.join(QLatin1String(", "))));
    menu->close();
}

void TestAccessibility::aboutWindowNamed()
{
    TestProgram p;
    frmBrowser &w = p.start();
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    frmAbout &about = p.program->aboutWindow();
    // Checked before the walk, because readWindow() finds no fault in a window that is not
    // visible.
    QVERIFY(about.isVisible());

    const Reading reading = readWindow(&about, {about.Lblme, about.Label1});
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));
    // The casts give the braced list a single element type; pointers to different widget classes
    // would not let the loop deduce one.
    for (QObject *control : {static_cast<QObject *>(about.Picture1), static_cast<QObject *>(about.Image1),
                             static_cast<QObject *>(about.Lblme), static_cast<QObject *>(about.Label1),
                             static_cast<QObject *>(about.cmdOK)})
        QVERIFY2(met(reading, control), qPrintable(control->objectName() + QStringLiteral(" not met")));
    QCOMPARE(accessible(&about)->text(QAccessible::Name), QString("About Turnbuckle"));
    QCOMPARE(accessible(about.cmdOK)->text(QAccessible::Name), QString("OK"));
    QCOMPARE(accessible(about.Image1)->text(QAccessible::Description), about.Image1->toolTip());
    QCOMPARE(accessible(about.Lblme)->text(QAccessible::Description), about.Lblme->toolTip());
}

using Ask = std::function<void(QtDialogs &, QWidget *)>;
// Lets QTest carry the callables in a data column and QFETCH take them out again.
Q_DECLARE_METATYPE(Ask)

void TestAccessibility::dialogsNamed_data()
{
    // Each row opens one dialog of QtDialogs and gives the title it must be read by. The message
    // row passes no title of its own and expects Turnbuckle. Callbacks are left empty, as the
    // dialog is rejected and its answer is of no interest.
    QTest::addColumn<Ask>("ask");
    QTest::addColumn<QString>("title");
    QTest::newRow("message") << Ask([](QtDialogs &d, QWidget *parent) {
        d.message(parent, QStringLiteral("Your as back as your gonna get!"), QString());
    }) << "Turnbuckle";
    QTest::newRow("question") << Ask([](QtDialogs &d, QWidget *parent) {
        d.question(parent, QStringLiteral("Open the camera?"), QStringLiteral("Turnbuckle"));
    }) << "Turnbuckle";
    QTest::newRow("input") << Ask([](QtDialogs &d, QWidget *parent) {
        d.inputText(parent, QStringLiteral("Find on this page:"), QStringLiteral("Find"), QStringLiteral("cena"));
    }) << "Find";
    QTest::newRow("colour") << Ask([](QtDialogs &d, QWidget *parent) {
        QColor colour(Qt::red);
        d.chooseColor(parent, colour);
    }) << "Select Color";
    QTest::newRow("save") << Ask([](QtDialogs &d, QWidget *parent) {
        d.saveFileName(parent, QDir::temp().filePath(QStringLiteral("page.pdf")), [](const QString &) {});
    }) << "Save As";
    QTest::newRow("credentials") << Ask([](QtDialogs &d, QWidget *parent) {
        d.credentials(parent, QStringLiteral("members.example.test"), QStringLiteral("taker"),
                      [](const std::optional<Dialogs::Credentials> &) {});
    }) << "Log in to members.example.test";
    QTest::newRow("page question") << Ask([](QtDialogs &d, QWidget *parent) {
        Dialogs::Ask prompt{QStringLiteral("Your name?"), QStringLiteral("fansite.test says"), Dialogs::Ask::OkCancel,
                            QStringLiteral("Don't let this page show more dialogs"), QStringLiteral("Andre")};
        d.ask(parent, prompt, [](const Dialogs::Answer &) {});
    }) << "fansite.test says";
    QTest::newRow("clear data") << Ask([](QtDialogs &d, QWidget *parent) { d.chooseDataToClear(parent); })
                                << "Clear Browsing Data";
    QTest::newRow("print") << Ask([](QtDialogs &d, QWidget *parent) {
        QPrinter printer;
        d.print(parent, printer);
    }) << "Print";
}

void TestAccessibility::dialogsNamed()
{
    QFETCH(Ask, ask);
    QFETCH(QString, title);
    TestProgram p;
    frmBrowser &w = p.start();

    bool opened = false;
    Reading reading;
    QString name;
    QTimer poll;
    poll.setInterval(20);
    // A modal dialog runs its own event loop inside ask(), so it cannot be read after that call.
    // The timer also fires in that inner loop, finds the dialog there and rejects it, which lets
    // ask() return.
    connect(&poll, &QTimer::timeout, this, [&] {
        // A page's questions are not modal: they hold the page alone.
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Searched only while no modal dialog is active; the first visible dialog among the
        // top-level windows is then taken.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (!dialog && qobject_cast<QDialog *>(window) && window->isVisible())
                dialog = static_cast<QDialog *>(window);
        }
        // Not on screen yet, so the next tick 20 ms later looks again.
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        opened = true;
        // Read before reject(), while the dialog is still visible and its interfaces are alive.
        reading = readWindow(dialog);
        name = accessible(dialog)->text(QAccessible::Name);
        dialog->reject();
    });
    // Started ahead of ask(), since nothing after a blocking call could start it in time.
    poll.start();
    // The real dialogs, not the scripted ones in p. The object lives to the end of the test, so a
    // dialog that is not modal is still served while the timer looks for it.
    QtDialogs dialogs;
    ask(dialogs, &w);

    // A modal dialog has been handled by now; for one that let ask() return at once, this wait is
    // what gives the timer its turn.
    QTRY_VERIFY(opened);
    QCOMPARE(name, title);
    QVERIFY2(reading.faults.isEmpty(), qPrintable(reading.faults.join(QLatin1Char('\n'))));
    // Every dialog has at least its buttons to read.
    QVERIFY(reading.controls.size() >= 1);
}

// Supplies main(). The moc file included after it is needed because the class with Q_OBJECT is
// declared in a .cpp file.
TURNBUCKLE_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"

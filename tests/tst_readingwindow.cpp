// Reading comfort in the window: the File menu's dark pages choices following the
// store in every window, Ctrl+wheel over a page, the status bar's zoom, and the
// mark of a private window.
#include "app/program.h"
#include "browser/engine/desktopscheme.h"
#include "browser/engine/schemefeatures.h"
#include "browser/privatemark/privatemark.h"
#include "browser/settingkeys.h"
#include "customize/darkpagesmenu.h"
#include "support/testmain.h"
#include "support/testprogram.h"
#include "support/windowcontrols.h"

#include <QAccessible>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {
using reading::ChangeApplies;

QAction *entry(const frmBrowser &window, const char *name)
{
    QAction *found = controls::menuEntry(window, QLatin1String(name));
    Q_ASSERT_X(found, "entry", name);
    return found;
}

// The dark pages submenu's state: the checked state's entry, the darkening, and
// the check mark of "Dark Pages".
struct MenuState
{
    QString state;
    bool darken;
    bool dark;
};

MenuState shown(const frmBrowser &window)
{
    MenuState state{QString(), entry(window, "mnudarkenpages")->isChecked(), entry(window, "mnudarkpages")->isChecked()};
    for (const char *name : {"mnudarkpagesdesktop", "mnudarkpagesalways", "mnudarkpagesnever"}) {
        if (entry(window, name)->isChecked())
            state.state += QLatin1String(name);
    }
    return state;
}

void turnWheel(QWidget *over, int delta, Qt::KeyboardModifiers modifiers)
{
    QWheelEvent turn(QPointF(5, 5), over->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, delta), Qt::NoButton,
                     modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(over, &turn);
}

QToolButton *zoomShown(const frmBrowser &window)
{
    return window.findChild<QToolButton *>(QStringLiteral("ZoomLevel"));
}
} // namespace

class TestReadingWindow : public QObject
{
    Q_OBJECT
private slots:
    void darkPagesMenuFollowsTheStore_data();
    void darkPagesMenuFollowsTheStore();
    void darkPagesMenuSaysWhenChangesApply_data();
    void darkPagesMenuSaysWhenChangesApply();
    void ctrlWheelStepsThePage();
    void statusBarShowsTheZoom();
    void privateWindowIsMarked();
};

void TestReadingWindow::darkPagesMenuFollowsTheStore_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("dark");
    // Following the desktop, "Dark Pages" is checked while the engine's pages see a dark desktop.
    const bool darkDesktop = desktopscheme::current() == reading::DesktopScheme::Dark;
    QTest::newRow("always") << "always" << "mnudarkpagesalways" << true;
    QTest::newRow("never") << "never" << "mnudarkpagesnever" << false;
    QTest::newRow("desktop") << "desktop" << "mnudarkpagesdesktop" << darkDesktop;
    QTest::newRow("hand-edited") << "sepia" << "mnudarkpagesdesktop" << darkDesktop;
}

void TestReadingWindow::darkPagesMenuFollowsTheStore()
{
    QFETCH(QString, stored);
    QFETCH(QString, state);
    QFETCH(bool, dark);
    TestProgram p;
    frmBrowser &first = p.window();
    frmBrowser &second = p.program->openWindow(QString(), false);
    // Until the user chooses: follow the desktop, no darkening.
    for (const frmBrowser *window : {&first, &second}) {
        QCOMPARE(shown(*window).state, QString("mnudarkpagesdesktop"));
        QVERIFY(!shown(*window).darken);
    }

    // Another program's write, or the user's hand, reaches every window.
    settingkeys::write(*p.store, settingkeys::kDarkPages, stored);
    for (const frmBrowser *window : {&first, &second}) {
        QCOMPARE(shown(*window).state, state);
        QCOMPARE(shown(*window).dark, dark);
    }

    // A choice in one window's menu goes to the store, and the other window shows it.
    entry(second, "mnudarkpagesnever")->trigger();
    entry(first, "mnudarkpagesalways")->trigger();
    QCOMPARE(settingkeys::read(*p.store, settingkeys::kDarkPages), QString("always"));
    for (const frmBrowser *window : {&first, &second}) {
        QCOMPARE(shown(*window).state, QString("mnudarkpagesalways"));
        QVERIFY(shown(*window).dark);
    }
    entry(first, "mnudarkenpages")->trigger();
    QCOMPARE(settingkeys::read(*p.store, settingkeys::kDarkenPages), QString("true"));
    QVERIFY(shown(second).darken);
    // The profiles take the darkening from the store.
    QCOMPARE(p.profileDuties.darkened, QList<bool>{true});
    entry(second, "mnudarkenpages")->trigger();
    QCOMPARE(settingkeys::read(*p.store, settingkeys::kDarkenPages), QString("false"));
    QVERIFY(!shown(first).darken);
    QCOMPARE(p.profileDuties.darkened, (QList<bool>{true, false}));

    // "Dark Pages" opens its submenu: a screen reader's press ticks nothing.
    entry(first, "mnudarkpages")->trigger();
    QVERIFY(shown(first).dark);
    QCOMPARE(settingkeys::read(*p.store, settingkeys::kDarkPages), QString("always"));
}

void TestReadingWindow::darkPagesMenuSaysWhenChangesApply_data()
{
    QTest::addColumn<ChangeApplies>("darkPages");
    QTest::addColumn<ChangeApplies>("darkening");
    QTest::addColumn<QString>("text");
    QTest::newRow("both at the next start")
        << ChangeApplies::AtNextStart << ChangeApplies::AtNextStart << "Changes apply at the next start";
    QTest::newRow("darkening at once")
        << ChangeApplies::AtNextStart << ChangeApplies::ToOpenPages
        << "Pages turn dark or light at the next start; darkening applies to open pages at once";
    QTest::newRow("both at once")
        << ChangeApplies::ToOpenPages << ChangeApplies::ToOpenPages << "Changes apply to open pages at once";
}

void TestReadingWindow::darkPagesMenuSaysWhenChangesApply()
{
    QFETCH(ChangeApplies, darkPages);
    QFETCH(ChangeApplies, darkening);
    QFETCH(QString, text);
    QCOMPARE(DarkPagesMenu::whenChangesApply(darkPages, darkening), text);

    // The menu's last line says it for this engine: a line to read, not to pick.
    TestProgram p;
    QAction *when = entry(p.window(), "mnudarkpageswhen");
    QVERIFY(!when->isEnabled());
    const QString forThisEngine = kSchemeFeatures.darkeningSetting
                                      ? QStringLiteral("Pages turn dark or light at the next start; darkening "
                                                       "applies to open pages at once")
                                      : QStringLiteral("Changes apply at the next start");
    QCOMPARE(when->text(), forThisEngine);
    QCOMPARE(entry(p.window(), "mnudarkpages")->menu()->actions().last(), when);
}

void TestReadingWindow::ctrlWheelStepsThePage()
{
    TestProgram p;
    frmBrowser &w = p.start();
    FakeBrowser &page = *p.fake();
    QWidget *view = page.widget();

    turnWheel(view, 120, Qt::NoModifier);
    QVERIFY(page.zooms.isEmpty());
    turnWheel(view, 120, Qt::ControlModifier);
    QCOMPARE(page.zooms, QList<int>{+1});
    // A fine wheel's part turns add up to a notch; turned back, they start again.
    turnWheel(view, 40, Qt::ControlModifier);
    turnWheel(view, -40, Qt::ControlModifier);
    turnWheel(view, 40, Qt::ControlModifier);
    turnWheel(view, 40, Qt::ControlModifier);
    QCOMPARE(page.zooms, QList<int>{+1});
    turnWheel(view, 40, Qt::ControlModifier);
    QCOMPARE(page.zooms, (QList<int>{+1, +1}));
    // Several notches at once: as many steps.
    turnWheel(view, -360, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(page.zooms, (QList<int>{+1, +1, -1, -1, -1}));

    // A widget the page puts inside its own later, as the engine does for its renderer.
    auto *renderer = new QWidget(view);
    turnWheel(renderer, 120, Qt::ControlModifier);
    QCOMPARE(page.zooms.size(), 6);
    auto *deeper = new QWidget(renderer);
    turnWheel(deeper, -120, Qt::ControlModifier);
    QCOMPARE(page.zooms.size(), 7);

    // Each page steps itself.
    w.openTab(QStringLiteral("https://www.fanzine.test/"));
    auto *second = qobject_cast<FakeBrowser *>(w.pages().current());
    turnWheel(second->widget(), 120, Qt::ControlModifier);
    QCOMPARE(second->zooms, QList<int>{+1});
    QCOMPARE(page.zooms.size(), 7);
}

void TestReadingWindow::statusBarShowsTheZoom()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QStatusBar *bar = w.findChild<QStatusBar *>(QStringLiteral("StatusBar1"));
    QList<QRect> panels;
    for (int i = 1; i <= 3; ++i)
        panels << controls::panel(w, i)->geometry();
    QToolButton *zoom = zoomShown(w);
    QVERIFY(zoom);
    QVERIFY(!zoom->isVisible());

    p.fake()->zoom(+1);
    p.fake()->zoom(+1);
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->text(), QString("125 %"));
    // Inside the status panel, where the clock panel does not lie over it; the
    // panels stay where they were.
    const QRect inBar(zoom->mapTo(bar, QPoint(0, 0)), zoom->size());
    QVERIFY2(panels[1].contains(inBar), qPrintable(QDebug::toString(inBar)));
    QVERIFY(inBar.right() < panels[2].left());
    for (int i = 1; i <= 3; ++i)
        QCOMPARE(controls::panel(w, i)->geometry(), panels[i - 1]);

    // Another page in front shows its own zoom: none.
    w.openTab(QStringLiteral("https://www.fanzine.test/"));
    QVERIFY(!zoom->isVisible());
    w.pages().select(0);
    QVERIFY(zoom->isVisible());
    p.fake()->zoom(-1);
    QCOMPARE(zoom->text(), QString("110 %"));

    // A click sets it back to the normal size, which shows nothing.
    QTest::mouseClick(zoom, Qt::LeftButton);
    QCOMPARE(p.fake()->zooms.last(), 0);
    QVERIFY(!zoom->isVisible());
    // Ctrl+0 does the same.
    p.fake()->zoom(-1);
    QVERIFY(zoom->isVisible());
    QCOMPARE(zoom->text(), QString("90 %"));
    p.fake()->zoom(0);
    QVERIFY(!zoom->isVisible());
}

void TestReadingWindow::privateWindowIsMarked()
{
    TestProgram p;
    frmBrowser &normal = p.start();
    frmBrowser &secret = p.program->openWindow(QString(), true);
    QVERIFY(QTest::qWaitForWindowExposed(&secret));
    // A normal window keeps its designed look: no mark at all.
    QVERIFY(!normal.findChild<PrivateMark *>());

    auto *mark = secret.findChild<PrivateMark *>(QStringLiteral("PrivateMark"));
    QVERIFY(mark);
    QVERIFY(mark->isVisible());
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(mark);
    QCOMPARE(read->text(QAccessible::Name), QString("Private window"));
    QVERIFY(read->text(QAccessible::Description).contains(QLatin1String("no history")));
    // Over the whole second toolbar, which keeps its designed place.
    QToolBar *band = controls::secondToolbar(secret);
    QCOMPARE(mark->parentWidget(), band);
    QCOMPARE(mark->geometry(), band->rect());
    QCOMPARE(band->geometry(), controls::secondToolbar(normal)->geometry());

    // Dark, with light marks on it: the mask and "Private" at its left.
    const QImage drawn = mark->grab().toImage();
    QVERIFY(qGray(drawn.pixel(drawn.width() - 2, 1)) < 80);
    int light = 0;
    for (int x = 0; x < 120; ++x) {
        for (int y = 0; y < drawn.height(); ++y)
            light += qGray(drawn.pixel(x, y)) > 200;
    }
    QVERIFY2(light > 40, qPrintable(QString::number(light)));
}

TURNBUCKLE_TEST_MAIN(TestReadingWindow)
#include "tst_readingwindow.moc"

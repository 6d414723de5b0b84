// The colour scheme of the address bar and the search box, and the About window.
#include "about/frmabout.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/makersite.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Drives a started program through its menu entries and reads back what the user would see. The
// colour tests queue dialog answers, trigger an entry, then compare the field's palette with the
// decimal text in the store's Home group; kAbsent is the default that marks a key never written.
// The About tests follow the window through aboutLoaded and aboutWindow as it is opened, clicked
// and closed. Closed windows are deleted later, so cleanup delivers those deletions and requires
// that none is left for the next test.
const QString kAbsent = QStringLiteral("<absent>");

// Ties a menu entry to the store key it writes and to the place where its colour shows: a field,
// chosen by addressBar, and a palette role, Text for the font or Base for the background.
struct Target
{
    const char *entry;
    const char *key;
    bool addressBar;
    QPalette::ColorRole role;
};

// The order is part of the tests: storedColoursAppliedAtStart pairs its four columns with these
// rows by index, so a moved row needs its column moved too.
const Target kTargets[] = {
    {"mnuchangefontcoloraddressbar", "Addressbarfontcolor", true, QPalette::Text},
    {"mnuchangebackgroundcoloraddressbar", "Addressbarbackgroundcolor", true, QPalette::Base},
    {"mnuchangefontcolorsearchbox", "Searchboxfontcolor", false, QPalette::Text},
    {"mnuchangebackgroundcolorsearchbox", "Searchboxbackgroundcolor", false, QPalette::Base},
};

// The colour the user sees in the field where the text is typed.
QColor shown(const frmBrowser &w, bool addressBar, QPalette::ColorRole role)
{
    // The address bar is a combo box whose typed text is drawn by the line edit inside it, so that
    // inner widget's palette is the one to read.
    const QWidget *field = addressBar ? static_cast<QWidget *>(controls::addressBar(w)->lineEdit()) : controls::searchBox(w);
    return field->palette().color(role);
}

// A stored 0x00BBGGRR decimal text as a colour, worked out independently here.
QColor fromDecimal(const QString &text)
{
    // Red sits in the lowest byte: "65280" is 0x00FF00 and gives pure green, while "16711680" is
    // 0xFF0000 and gives pure blue, not red.
    const uint value = text.toUInt();
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

// Asks a fresh line edit for its background, so the expected colour follows the palette in use
// instead of assuming white.
QColor designBackground()
{
    return QLineEdit().palette().color(QPalette::Base);
}

// Counts hidden windows as well, because a closed window stays a top-level widget until its
// deferred deletion has run.
QList<frmAbout *> aboutWindows()
{
    QList<frmAbout *> found;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *about = qobject_cast<frmAbout *>(top))
            found << about;
    }
    return found;
}

// Calls the timer's handler directly to avoid waiting for real ticks. No events are processed
// between the calls, so the running timer cannot slip in an extra step and shift the sequence.
QList<QColor> nameColours(frmAbout &about, int count)
{
    QList<QColor> colours;
    for (int i = 0; i < count; ++i) {
        about.Timer1_Timer();
        colours << about.Lblme->palette().color(QPalette::WindowText);
    }
    return colours;
}

} // namespace

class TestColorAbout : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void redAddressTextAtOnceAndStored();
    void eachTargetSetsItsControlAndKey_data();
    void eachTargetSetsItsControlAndKey();
    void storedColoursAppliedAtStart_data();
    void storedColoursAppliedAtStart();

    void aboutOpensOnceCentredWithSound();
    void aboutReopensAfterClosing_data();
    void aboutReopensAfterClosing();
    void aboutNameColoursRepeatInEveryRun();
    void aboutShowsAllItsTextAndTheRule();
    void aboutLinksNavigateMainWindow_data();
    void aboutLinksNavigateMainWindow();
    void exitClosesAbout();
};

// Runs after each test and each data row, when the row's own TestProgram is already gone, so a
// window still found here has outlived its program.
void TestColorAbout::cleanup()
{
    // Windows unloaded during a test are deleted later; let that happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(aboutWindows().isEmpty());
}

void TestColorAbout::redAddressTextAtOnceAndStored()
{
    TestProgram p;
    frmBrowser &w = p.start();
    const QColor searchBackground = shown(w, false, QPalette::Base);

    p.dialogs.colorAnswers << QColor(Qt::red);
    controls::menuEntry(w, "mnuchangefontcoloraddressbar")->trigger();
    // With no colour chosen yet, the first dialog is offered black.
    QCOMPARE(p.dialogs.colorsOffered, QList<QColor>{QColor(Qt::black)});
    QCOMPARE(shown(w, true, QPalette::Text), QColor(Qt::red));
    // Red is 0x0000FF with red in the lowest byte, hence 255.
    QCOMPARE(p.store->read("Home", "Addressbarfontcolor", kAbsent), QString("255"));

    // The next dialog, for another target, opens on red; Cancel leaves all as it was.
    p.dialogs.colorAnswers << std::nullopt;
    controls::menuEntry(w, QStringLiteral("mnuchangebackgroundcolorsearchbox"))->trigger();
    // The starting colour is shared between targets: it is the last one accepted, not the colour
    // the search box background has now.
    QCOMPARE(p.dialogs.colorsOffered.last(), QColor(Qt::red));
    QCOMPARE(shown(w, false, QPalette::Base), searchBackground);
    QCOMPARE(p.store->read("Home", "Searchboxbackgroundcolor", kAbsent), kAbsent);

    // A cancelled dialog keeps its colour for the one after.
    p.dialogs.colorAnswers << std::nullopt;
    controls::menuEntry(w, QStringLiteral("mnuchangefontcolorsearchbox"))->trigger();
    QCOMPARE(p.dialogs.colorsOffered.last(), QColor(Qt::red));
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TestColorAbout::eachTargetSetsItsControlAndKey_data()
{
    QTest::addColumn<int>("target");
    for (int i = 0; i < 4; ++i)
        QTest::newRow(kTargets[i].key) << i;
}

void TestColorAbout::eachTargetSetsItsControlAndKey()
{
    QFETCH(int, target);
    const Target &t = kTargets[target];

    TestProgram p;
    frmBrowser &w = p.start();
    // All four places are recorded first, so a colour that also lands on a neighbouring field or
    // role is caught.
    QColor before[4];
    for (int i = 0; i < 4; ++i)
        before[i] = shown(w, kTargets[i].addressBar, kTargets[i].role);

    // Red 1, green 2, blue 3: 0x030201.
    p.dialogs.colorAnswers << QColor(1, 2, 3);
    controls::menuEntry(w, t.entry)->trigger();

    for (int i = 0; i < 4; ++i) {
        const Target &other = kTargets[i];
        QCOMPARE(shown(w, other.addressBar, other.role), i == target ? QColor(1, 2, 3) : before[i]);
        // The colour (1, 2, 3) is stored as 3 * 65536 + 2 * 256 + 1 = 197121. The other three keys
        // must still be missing, so choosing one colour writes only its own key.
        QCOMPARE(p.store->read("Home", other.key, kAbsent), i == target ? QString("197121") : kAbsent);
    }
}

void TestColorAbout::storedColoursAppliedAtStart_data()
{
    QTest::addColumn<QString>("addressText");
    QTest::addColumn<QString>("addressBackground");
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QString>("searchBackground");

    QTest::newRow("none stored") << kAbsent << kAbsent << kAbsent << kAbsent;
    QTest::newRow("white text, black backgrounds") << "16777215" << "0" << "16777215" << "0";
    QTest::newRow("mixed") << "255" << "65280" << "16711680" << "8421504";
    QTest::newRow("some absent") << kAbsent << "16777215" << "0" << kAbsent;
}

void TestColorAbout::storedColoursAppliedAtStart()
{
    QFETCH(QString, addressText);
    QFETCH(QString, addressBackground);
    QFETCH(QString, searchText);
    QFETCH(QString, searchBackground);
    const QString values[4] = {addressText, addressBackground, searchText, searchBackground};

    // Chosen in one run through the dialog, as a user would.
    TestProgram first;
    frmBrowser &w1 = first.start();
    for (int i = 0; i < 4; ++i) {
        // No dialog is opened for an absent value, so its key is never written and the restarted
        // program has to fall back on its default.
        if (values[i] == kAbsent)
            continue;
        first.dialogs.colorAnswers << fromDecimal(values[i]);
        controls::menuEntry(w1, kTargets[i].entry)->trigger();
        // Closes the circle: the decimal text became a colour through fromDecimal, and the program
        // must write the same text back, so a swap of red and blue would show here.
        QCOMPARE(first.store->read("Home", kTargets[i].key, kAbsent), values[i]);
    }

    // The second program gets the first one's store file and no dialog answers, so the colours it
    // shows have to come from that file.
    TestProgram restarted(TestProgram::WithFakeBrowser, first.storeFile());
    frmBrowser &w2 = restarted.window();
    for (int i = 0; i < 4; ++i) {
        const Target &t = kTargets[i];
        // Absent: text starts black, a background keeps its design colour.
        const QColor expected = values[i] != kAbsent ? fromDecimal(values[i])
                                : t.role == QPalette::Text ? QColor(Qt::black)
                                                           : designBackground();
        QCOMPARE(shown(w2, t.addressBar, t.role), expected);
    }
}

void TestColorAbout::aboutOpensOnceCentredWithSound()
{
    TestProgram p;
    frmBrowser &w = p.start();
    QVERIFY(!p.program->aboutLoaded());

    controls::menuEntry(w, "mnuaboutturnbuckle")->trigger();
    QVERIFY(p.program->aboutLoaded());
    frmAbout &about = p.program->aboutWindow();
    QVERIFY(about.isVisible());
    QCOMPARE(p.sound.played, QStringList{frmAbout::kSound});

    // Centres are whole pixels, so a window 427 wide cannot sit exactly in the middle of every
    // screen; one pixel of difference is allowed on each axis.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2(qAbs(about.frameGeometry().center().x() - screen.center().x()) <= 1
                 && qAbs(about.frameGeometry().center().y() - screen.center().y()) <= 1,
             qPrintable(QStringLiteral("%1 %2 %3").arg(QDebug::toString(about.frameGeometry()), QDebug::toString(about.geometry()), QDebug::toString(screen))));
    QCOMPARE(about.size(), QSize(427, 334));
    QVERIFY(!about.isModal());
    QCOMPARE(about.windowTitle(), QString("About Turnbuckle"));
    QVERIFY(about.Timer1->isActive());
    QCOMPARE(about.Timer1->interval(), 500);

    // Moved away, then chosen again: brought up, not loaded, centred or sounded again.
    about.move(10, 10);
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    // The same address proves the window was reused. The position still at (10, 10) and the single
    // sound below prove that opening it again did not repeat the steps of loading.
    QCOMPARE(&p.program->aboutWindow(), &about);
    QCOMPARE(aboutWindows().size(), 1);
    QCOMPARE(p.sound.played.size(), 1);
    QCOMPARE(about.pos(), QPoint(10, 10));
    QVERIFY(about.isVisible());

    // The main window stays usable meanwhile.
    controls::searchBox(w)->setText("cena");
    controls::searchButton(w)->click();
    QVERIFY(p.fake()->navigations.last().endsWith("p=cena"));
    about.cmdOK_Click();
}

void TestColorAbout::aboutReopensAfterClosing_data()
{
    QTest::addColumn<int>("closeBy");
    QTest::newRow("OK") << 0;
    QTest::newRow("Enter") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("close box") << 3;
}

void TestColorAbout::aboutReopensAfterClosing()
{
    QFETCH(int, closeBy);
    TestProgram p;
    frmBrowser &w = p.start();
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    // The QPointer turns null when the window is deleted, which lets the test see the deletion
    // without touching a dead object.
    QPointer<frmAbout> about = &p.program->aboutWindow();
    about->activateWindow();
    // Enter and Esc are meant for an active window, so the test waits for activation before it
    // sends them.
    QVERIFY(QTest::qWaitForWindowActive(about));
    // Moved to the corner so that the centring checked after reopening cannot be a leftover
    // position.
    about->move(0, 0);

    switch (closeBy) {
    case 0: QTest::mouseClick(about->cmdOK, Qt::LeftButton); break;
    case 1: QTest::keyClick(about, Qt::Key_Return); break;
    case 2: QTest::keyClick(about, Qt::Key_Escape); break;
    case 3: about->close(); break;
    }
    // The program must forget the window at once, while the object itself may go a little later;
    // that is why the next check retries and this one does not.
    QVERIFY(!p.program->aboutLoaded());
    QTRY_VERIFY(about.isNull());
    QVERIFY(w.isVisible());
    // Closing About must not count as leaving the program, whichever way it is closed.
    QCOMPARE(p.quits, 0);

    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    // One sound for each loading: the reopened window is a new one and plays it again.
    QCOMPARE(p.sound.played.size(), 2);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(p.program->aboutWindow().frameGeometry().center().x() - screen.center().x()) <= 1);
    p.program->aboutWindow().cmdOK_Click();
}

void TestColorAbout::aboutNameColoursRepeatInEveryRun()
{
    // Each run starts a program of its own and takes six colours, so equal lists mean the sequence
    // restarts the same way and carries nothing over from the run before.
    QList<QColor> runs[2];
    for (QList<QColor> &run : runs) {
        TestProgram p;
        frmBrowser &w = p.start();
        controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
        run = nameColours(p.program->aboutWindow(), 6);
        p.program->aboutWindow().cmdOK_Click();
    }
    QCOMPARE(runs[0], runs[1]);
    // The name really changes colour from tick to tick.
    QCOMPARE(QSet<QRgb>({runs[0][0].rgb(), runs[0][1].rgb(), runs[0][2].rgb(), runs[0][3].rgb()}).size(), 4);

    // The timer drives it on its own.
    TestProgram p;
    controls::menuEntry(p.start(), QStringLiteral("mnuaboutturnbuckle"))->trigger();
    QLabel *name = p.program->aboutWindow().Lblme;
    const QColor first = name->palette().color(QPalette::WindowText);
    // The interval is 500 ms, so two seconds leave room for several ticks on a slow machine, and
    // the wait ends at the first change.
    QTRY_VERIFY_WITH_TIMEOUT(name->palette().color(QPalette::WindowText) != first, 2000);
    p.program->aboutWindow().cmdOK_Click();
}

void TestColorAbout::aboutShowsAllItsTextAndTheRule()
{
    // The two Chromium versions differ in their major numbers, 140 and 151, so a label that mixed
    // up the base version and the security fixes would not match.
    const engineage::Versions engine{QStringLiteral("6.11.2"), QStringLiteral("140.0.7339.225"),
                                     QStringLiteral("151.0.7922.71")};
    TestProgram p(TestProgram::WithFakeBrowser, QString(), QString(), engineage::Report{engine, {}});
    controls::menuEntry(p.start(), QStringLiteral("mnuaboutturnbuckle"))->trigger();
    frmAbout &about = p.program->aboutWindow();

    // The engine in one line, its whole version numbers for the asking.
    QCOMPARE(about.lblEngine->text(), QStringLiteral("Qt WebEngine 6.11.2, Chromium 140, security fixes from Chromium 151"));
    QCOMPARE(about.lblEngine->toolTip(), engine.details());
    // Measures each text in the label's own font, line breaks included, and compares it with the
    // room inside the label, so wording or a font that outgrows its space fails here.
    for (QLabel *label : {about.Label4, about.Lblme, about.Label1, about.lblEngine}) {
        const QSize text = label->fontMetrics().size(0, label->text());
        QVERIFY2(text.width() <= label->contentsRect().width() && text.height() <= label->contentsRect().height(),
                 qPrintable(label->objectName() + " clips " + label->text()));
    }

    // The etched rule: grey over white, across the artwork too.
    const QImage shot = about.grab().toImage();
    // The three columns are sampled at different widths because part of the rule crosses the
    // artwork, where an image drawn on top would hide it.
    for (int x : {10, 200, 370}) {
        QCOMPARE(QColor(shot.pixel(x, 163)), QColor(128, 128, 128));
        QCOMPARE(QColor(shot.pixel(x, 164)), QColor(Qt::white));
        QCOMPARE(QColor(shot.pixel(x, 165)), QColor(Qt::white));
    }
    about.cmdOK_Click();
}

void TestColorAbout::aboutLinksNavigateMainWindow_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("artwork") << "Image1";
    QTest::newRow("maker's name") << "Lblme";
    QTest::newRow("rights notice") << "Label1";
}

void TestColorAbout::aboutLinksNavigateMainWindow()
{
    QFETCH(QString, link);
    TestProgram p;
    frmBrowser &w = p.start();
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    frmAbout &about = p.program->aboutWindow();
    auto *label = about.findChild<QLabel *>(link);
    QVERIFY(label);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    // Starting already causes navigations of its own, so only those after this count are compared;
    // the click must add exactly one.
    const int navigated = p.fake()->navigations.size();

    QTest::mouseClick(label, Qt::LeftButton, {}, label->rect().center());

    QCOMPARE(p.fake()->navigations.mid(navigated), QStringList{makersite::homePage});
    QVERIFY(p.program->aboutLoaded());
    QVERIFY(about.isVisible());
    QCOMPARE(p.sound.played.size(), 1);
    about.cmdOK_Click();
}

void TestColorAbout::exitClosesAbout()
{
    TestProgram p;
    frmBrowser &w = p.start();
    controls::menuEntry(w, QStringLiteral("mnuaboutturnbuckle"))->trigger();
    // Held weakly, since leaving the program destroys the window while the test still wants to ask
    // about it.
    QPointer<frmAbout> about = &p.program->aboutWindow();

    controls::menuEntry(w, "mnuexit")->trigger();

    QVERIFY(!p.program->aboutLoaded());
    QTRY_VERIFY(about.isNull());
    QVERIFY(!w.isVisible());
    // Exit has to close About as well and still ask to quit once, not once for each window.
    QCOMPARE(p.quits, 1);
}

TURNBUCKLE_TEST_MAIN(TestColorAbout)
#include "tst_colorabout.moc"

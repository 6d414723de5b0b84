// Clearing browsing data from the window: the dialog's choice reaches the browser
// control as ticked, Cancel clears nothing, and the program's own store stays.
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/settingkeys.h"
#include "customize/colorscheme.h"
#include "favorites/favoriteslots.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QTimer>

// Checks the clear-data command from two sides. One test presses Ctrl+Shift+Delete in a started
// window with a queued answer, then looks at the clears recorded by the profile duties and at the
// bytes of the store file. The other opens the dialog itself, which blocks its caller, so a timer
// started beforehand reads the boxes, sets them and ends the dialog from inside. Both turn a
// ClearChoice into text with describe before comparing.
Q_DECLARE_METATYPE(ClearChoice)

namespace {
// Gives each flag as 1 or 0, so ClearChoice{true, false, false} reads "cookies 1, cache 0, history
// 0" and a failed comparison shows which box differs.
QString describe(const ClearChoice &c)
{
    return QStringLiteral("cookies %1, cache %2, history %3").arg(c.cookies).arg(c.cache).arg(c.history);
}

// A file that cannot be opened yields a marker instead of empty bytes, so it is not mistaken for
// an empty store.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}
} // namespace

class TestClearData : public QObject
{
    Q_OBJECT

private slots:
    void keyClearsWhatWasTickedAndLeavesTheStore_data();
    void keyClearsWhatWasTickedAndLeavesTheStore();
    void dialogReturnsTheTickedBoxes_data();
    void dialogReturnsTheTickedBoxes();
};

void TestClearData::keyClearsWhatWasTickedAndLeavesTheStore_data()
{
    QTest::addColumn<std::optional<ClearChoice>>("answer");

    QTest::newRow("everything") << std::make_optional(ClearChoice{true, true, true});
    QTest::newRow("cookies only") << std::make_optional(ClearChoice{true, false, false});
    QTest::newRow("cancel") << std::optional<ClearChoice>();
}

void TestClearData::keyClearsWhatWasTickedAndLeavesTheStore()
{
    QFETCH(std::optional<ClearChoice>, answer);
    TestProgram program;
    // What the user keeps in the program itself: favorites, recent address, colours.
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots)
        settingkeys::writeHome(*program.store, slot.key, QStringLiteral("http://example.org/%1").arg(slot.number));
    for (const colorscheme::Target &target : colorscheme::kTargets)
        settingkeys::writeHome(*program.store, target.key, QStringLiteral("255"));
    settingkeys::write(*program.store, settingkeys::kRecentAddress, QStringLiteral("http://example.org/recent"));
    frmBrowser &window = program.start();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Taken after the window is up, so whatever the program writes while opening is already in the
    // baseline and does not count as a change made by clearing.
    const QByteArray before = contents(program.storeFile());
    // The seeded values must be in the file itself; otherwise the last comparison could pass on a
    // file that never held them.
    QVERIFY(before.contains("http://example.org/10"));
    QVERIFY(before.contains("http://example.org/recent"));
    program.dialogs.clearAnswers << answer;

    QTest::keyClick(&window, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(program.dialogs.clearsOffered, 1);
    QStringList cleared;
    for (const ClearChoice &c : program.profileDuties.clears)
        cleared << describe(c);
    // The whole list is compared, so a second clear fails as surely as a missing one, and Cancel
    // must leave it empty.
    QCOMPARE(cleared, answer ? QStringList{describe(*answer)} : QStringList());
    QCOMPARE(contents(program.storeFile()), before);
}

// The ticked column holds the object names of the check boxes to leave on; boxes not named are
// switched off.
void TestClearData::dialogReturnsTheTickedBoxes_data()
{
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("result");

    QTest::newRow("as it opens") << QStringList{"clearCache", "clearHistory"} << true
                                 << describe({false, true, true});
    QTest::newRow("cookies alone") << QStringList{"clearCookies"} << true << describe({true, false, false});
    QTest::newRow("all three") << QStringList{"clearCookies", "clearCache", "clearHistory"} << true
                               << describe({true, true, true});
    QTest::newRow("cancel with boxes ticked") << QStringList{"clearCookies", "clearCache"} << false << "cancelled";
    // With nothing ticked the Clear button is off, so only Cancel remains.
    QTest::newRow("nothing ticked") << QStringList{} << true << "cancelled";
}

void TestClearData::dialogReturnsTheTickedBoxes()
{
    QFETCH(QStringList, ticked);
    QFETCH(bool, accept);
    QFETCH(QString, result);
    QStringList openedTicked;
    bool opened = false;
    // chooseDataToClear returns only once the dialog has closed, so the polling must already be
    // running when it is called.
    QTimer poll;
    poll.setInterval(20);
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll.stop();
        opened = true;
        // Each box is noted before it is changed, in the order findChildren gives, which the later
        // list comparison depends on.
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>()) {
            if (box->isChecked())
                openedTicked << box->objectName();
            box->setChecked(ticked.contains(box->objectName()));
        }
        QPushButton *button = dialog->findChild<QDialogButtonBox *>()->button(
            accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
        // A click on a disabled button does nothing and would leave the modal call waiting for
        // ever, so the dialog is rejected instead.
        if (button->isEnabled())
            QTest::mouseClick(button, Qt::LeftButton);
        else
            dialog->reject();
    });
    poll.start();
    QWidget parent;
    parent.show();
    QtDialogs dialogs;
    const std::optional<ClearChoice> choice = dialogs.chooseDataToClear(&parent);

    QVERIFY(opened);
    QCOMPARE(openedTicked, QStringList({"clearCache", "clearHistory"}));
    QCOMPARE(choice ? describe(*choice) : QStringLiteral("cancelled"), result);
}

TURNBUCKLE_TEST_MAIN(TestClearData)
#include "tst_cleardata.moc"

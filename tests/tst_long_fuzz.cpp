// Hostile text in every field: the address bar, the search box under every
// service, each input dialog and the query builder. Nothing crashes or hangs,
// every search keeps its service's shape, every stored text reads back as typed.
#include "browser/frmbrowser.h"
#include "search/enginecatalogue.h"
#include "support/hostiletext.h"
#include "support/queryshape.h"
#include "support/runsize.h"
#include "support/storelayout.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <cstdio>

namespace {
constexpr quint32 kSeed = 9;
// A fresh program (and store) every so many inputs keeps the store file and the
// recent-address list small, so each input costs about the same.
constexpr int kInputsPerProgram = 2000;
// The edit dialogs by their menu entries, and the key each one writes.
const QList<QPair<QString, storelayout::Key>> &inputDialogs()
{
    static const QList<QPair<QString, storelayout::Key>> dialogs = [] {
        QList<QPair<QString, storelayout::Key>> list;
        for (int n = 1; n <= 10; ++n)
            list.append({QStringLiteral("mnu%1").arg(n), {"Home", QStringLiteral("Address%1").arg(n)}});
        list.append({"mnusetmypage", {"Home", "Address"}});
        return list;
    }();
    return dialogs;
}
} // namespace

class TestLongFuzz : public QObject
{
    Q_OBJECT
private slots:
    void hostileInputEverywhere();
};

void TestLongFuzz::hostileInputEverywhere()
{
    const int inputs = runsize::pick(100000, 300000);
    QRandomGenerator rng(kSeed);
    int perField[4] = {}, huge = 0, roundTrips = 0;
    std::unique_ptr<TestProgram> t;
    for (int i = 0; i < inputs; ++i) {
        if (i % kInputsPerProgram == 0) {
            if (t)
            t.reset();
            t = std::make_unique<TestProgram>();
            t->start();
        }
        frmBrowser &w = t->window();
        const QString text = hostiletext::make(rng, hostiletext::kHuge);
        huge += text.size() == hostiletext::kHuge;
        const int field = i % 4;
        ++perField[field];
        switch (field) {
        case 0: // the query builder, every service
            for (const enginecatalogue::Engine &e : enginecatalogue::kEngines) {
                const QString wrong = queryshape::check(e, enginecatalogue::queryAddress(e, text), text);
                QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("input %1, %2: ").arg(i).arg(e.key) + wrong));
            }
            break;
        case 1: { // the search box, the service chosen in the menu
            const enginecatalogue::Engine &e = enginecatalogue::kEngines[(i / 4) % enginecatalogue::kEngines.size()];
            w.menuEntry(e.menuEntry)->trigger();
            w.Text1->setText(text);
            w.Command1_Click();
            const QString wrong = queryshape::check(e, t->fake()->navigations.last(), text);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("input %1, %2: ").arg(i).arg(e.key) + wrong));
            break;
        }
        case 2: // the address bar
            w.Combo1->setEditText(text);
            w.Command2_Click();
            QCOMPARE(t->fake()->navigations.last(), text);
            QVERIFY(t->store->flush());
            QCOMPARE(storelayout::read(t->storeFile()).value({"MRURL", "0"}), text);
            ++roundTrips;
            break;
        default: { // an input dialog
            const auto &dialog = inputDialogs()[(i / 4) % inputDialogs().size()];
            t->dialogs.inputAnswers.enqueue(text);
            w.menuEntry(dialog.first)->trigger();
            QVERIFY(t->dialogs.inputAnswers.isEmpty());
            if (!text.isEmpty()) {
                QCOMPARE(storelayout::read(t->storeFile()).value(dialog.second), text);
                ++roundTrips;
            }
            break;
        }
        }
    }
    std::printf("fuzz: %d inputs (query builder %d x 13 services, search box %d, address bar %d, "
                "dialogs %d), huge: %d, shape broken: 0, round trips: %d, crashes: 0\n",
                inputs, perField[0], perField[1], perField[2], perField[3], huge, roundTrips);
}

TURNBUCKLE_TEST_MAIN(TestLongFuzz)
#include "tst_long_fuzz.moc"

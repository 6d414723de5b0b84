// Many navigations on the real engine through every way the window has to go
// somewhere, then idle: no crash, no stall, and the memory of the process tree
// (the program and the engine's helpers) does not keep growing.
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/engine/webenginebrowser.h"
#include "support/localonly.h"
#include "support/localserver.h"
#include "support/processtree.h"
#include "support/runsize.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <cstdio>

namespace {
// The pages form a ring: each one links to the next, and /p9 links back to /p0.
constexpr int kPages = 10;
constexpr qint64 kMB = 1024 * 1024;
// Compared with the growth between the 100th navigation and the end, not with the size of the
// whole process tree.
constexpr qint64 kAllowedGrowth = 50 * kMB;
} // namespace

class TestLongSoak : public QObject
{
    Q_OBJECT
private slots:
    void navigateThenIdle();
};

void TestLongSoak::navigateThenIdle()
{
    const int navigations = runsize::pick(1000, 5000);
    LocalServer server;
    // Every page carries 2000 characters of text and a script that allocates 1000 small objects,
    // so a load costs the engine memory it has to give back.
    for (int p = 0; p < kPages; ++p) {
        server.page("/p" + QByteArray::number(p), "Page " + QByteArray::number(p),
                    "<p>" + QByteArray(2000, 'x') + "</p><a href='/p" + QByteArray::number((p + 1) % kPages)
                        + "'>next</a><script>let junk = []; for (let i = 0; i < 1000; ++i) junk.push({i});</script>");
    }
    server.page("/outside", "Outside");
    // Declared before the program, so it is destroyed after it: the profile keeps a plain pointer
    // to the interceptor and does not own it.
    LocalOnly localOnly(server);

    TestProgram t(TestProgram::WithEngine);
    // Slot 10 wraps round to /p0, since 10 % 10 is 0; the other slots open the page of their own
    // number.
    for (int slot = 1; slot <= 10; ++slot)
        t.store->write("Home", QStringLiteral("Address%1").arg(slot), server.url(QStringLiteral("/p%1").arg(slot % kPages)));
    t.store->write("Home", "Address", server.url("/p0"));
    frmBrowser &w = t.window();
    // Set before the window is shown and activated, so the first load passes through it too.
    t.engine()->view()->page()->profile()->setUrlRequestInterceptor(&localOnly);
    QSignalSpy done(controls::page(w), &BrowserControl::loadFinished);
    w.show();
    controls::activate(w);
    QVERIFY(done.wait(20000));

    // Each step is one navigation by a different road.
    const QList<std::function<void(int)>> roads{
        [&](int n) { controls::addressBar(w)->setEditText(server.url(QStringLiteral("/p%1").arg(n % kPages))); controls::surfButton(w)->click(); },
        [&](int n) { controls::searchBox(w)->setText(QStringLiteral("soak %1").arg(n)); controls::searchButton(w)->click(); },
        [&](int n) { controls::menuEntry(w, QStringLiteral("mnuf%1").arg(1 + n % 10))->trigger(); },
        [&](int n) { controls::quickLinks(w)->setCurrentIndex(1 + n % 8); },
        [&](int) { QVERIFY(controls::page(w)->goBack()); },
        [&](int) { QVERIFY(controls::page(w)->goForward()); },
    };
    qint64 after100 = 0;
    for (int n = 0; n < navigations; ++n) {
        // Forgets the finish of the step before, which would otherwise pass for this one.
        done.clear();
        // The order of the roads matters: back needs the pages visited before it, and forward
        // needs the back just before it. Quick links come up at n = 3, 9, 15, 21 and choose tabs
        // 4, 2, 8, 6, so the index differs from one turn to the next.
        roads[n % roads.size()](n);
        // wait() only sees a signal that arrives while it runs; the second half accepts a finish
        // that came before it began.
        QVERIFY2(done.wait(20000) || !done.isEmpty(), qPrintable(QStringLiteral("navigation %1 never finished").arg(n)));
        // The baseline is read after 100 navigations, so what the engine sets up once at the start
        // does not count as growth.
        if (n + 1 == 100)
            after100 = processtree::residentBytes(QCoreApplication::applicationPid());
    }
    QTest::qWait(5000); // idle
    const qint64 afterSoak = processtree::residentBytes(QCoreApplication::applicationPid());
    std::printf("soak: %d navigations (outside addresses kept local: %d), process tree memory after 100: "
                "%lld MB, after the soak and idle: %lld MB, growth: %lld MB (allowed %lld)\n",
                navigations, localOnly.redirected, after100 / kMB, afterSoak / kMB, (afterSoak - after100) / kMB,
                kAllowedGrowth / kMB);
    // Without this, two failed readings of 0 would pass as no growth at all.
    QVERIFY(after100 > 0);
    // Compared in bytes, while the line printed above drops fractions of a megabyte. A tree that
    // shrank gives a negative number and passes.
    QVERIFY(afterSoak - after100 < kAllowedGrowth);
}

TURNBUCKLE_TEST_MAIN(TestLongSoak)
#include "tst_long_soak.moc"

// Reading comfort without a window or the engine: which site a page's zoom belongs
// to, the zoom steps, the zoom kept in the store and a private session's over it,
// and what a dark pages choice asks of the engine at its start.
#include "browser/seams/settingsstore.h"
#include "blocking/publicsuffix.h"
#include "reading/schemechoice.h"
#include "reading/site.h"
#include "reading/sitezoom.h"
#include "reading/zoomsteps.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>

using reading::DarkPages;

// Checks the small rules behind page zoom and dark pages by calling them directly, with no window
// open. Table-driven tests take their rows from the slot of the same name ending in `_data`, as Qt
// Test pairs them, and hand each row to one function of `reading`. The zoom tests instead build a
// SiteZoom over a SettingsStore on a file in a temporary directory, so what one object keeps can
// be read back by another, by the store itself or by a session layered on top. The empty site ties
// the two halves together: it is what pages without a site give, and it must neither keep a zoom
// nor read one.
class TestReading : public QObject
{
    Q_OBJECT

private slots:
    void siteOfAPage_data();
    void siteOfAPage();
    void zoomSteps_data();
    void zoomSteps();
    void zoomIsKeptInTheStore();
    void storedZoomThatCannotBeUsed_data();
    void storedZoomThatCannotBeUsed();
    void privateZoomReadsThrough();
    void darkPagesChoiceInTheStore();
    void engineSwitchesForAStart_data();
    void engineSwitchesForAStart();
};

void TestReading::siteOfAPage_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("site");
    QTest::newRow("subdomain") << "https://www.example.co.uk/news" << "example.co.uk";
    QTest::newRow("another subdomain, port, plain http") << "http://news.example.co.uk:8080/" << "example.co.uk";
    QTest::newRow("host in capitals") << "https://WWW.Example.COM/" << "example.com";
    QTest::newRow("unlisted suffix: the last two labels") << "http://www.fanzine.test/" << "fanzine.test";
    QTest::newRow("a shared hosting suffix") << "https://champion.github.io/" << "champion.github.io";
    // With no label before the suffix there is nothing to add to it, so the host stands as its own
    // site.
    QTest::newRow("the suffix itself") << "https://github.io/" << "github.io";
    // `*.kawasaki.jp` makes `ring.kawasaki.jp` a suffix, and the site is that suffix plus one
    // label. Here that is the whole host.
    QTest::newRow("wildcard rule") << "https://shop.ring.kawasaki.jp/" << "shop.ring.kawasaki.jp";
    QTest::newRow("exception to a wildcard") << "https://www.city.kawasaki.jp/" << "city.kawasaki.jp";
    // A numeric host has to stay whole: cut to its last two labels it would be `0.1`, shared by
    // unrelated machines. The port is dropped as for a named host.
    QTest::newRow("address by number") << "http://127.0.0.1:4000/card" << "127.0.0.1";
    QTest::newRow("one label") << "http://localhost/" << "localhost";
    // The site comes out in the ASCII form of the host, so the key for a stored zoom is the same
    // however the address was written.
    QTest::newRow("international name") << "https://www.lucha.méxico.test/" << "xn--mxico-bsa.test";
    // The scheme stays in the key, which keeps the program's `home` apart from a web host called
    // `home`.
    QTest::newRow("the program's own page") << "fernwick://home/wrestling/" << "fernwick:home";
    QTest::newRow("a file") << "file:///home/fan/card.html" << "";
    QTest::newRow("a data page") << "data:text/html,<p>hi" << "";
    QTest::newRow("no page yet") << "" << "";
}

void TestReading::siteOfAPage()
{
    QFETCH(QString, address);
    QFETCH(QString, site);
    blocking::PublicSuffix suffixes;
    // The rows rely on just these rules. `test` is left out on purpose of the rows that expect an
    // unlisted suffix.
    QVERIFY(suffixes.loadFromData("uk\nco.uk\ncom\nio\ngithub.io\njp\n*.kawasaki.jp\n!city.kawasaki.jp\n"));
    QCOMPARE(reading::siteOf(QUrl(address), suffixes), site);
}

void TestReading::zoomSteps_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<int>("step");
    QTest::addColumn<double>("to");
    QTest::newRow("in") << 1.0 << 1 << 1.1;
    QTest::newRow("out") << 1.0 << -1 << 0.9;
    QTest::newRow("two in") << 1.1 << 1 << 1.25;
    // Step 0 is not "stay": it gives 1.0 from wherever the zoom was.
    QTest::newRow("normal size") << 2.5 << 0 << 1.0;
    // 1.12 lies 0.02 from 1.1 and 0.13 from 1.25, so it counts as 1.1, and one step in from there
    // is 1.25.
    QTest::newRow("between steps: from the nearest") << 1.12 << 1 << 1.25;
    QTest::newRow("past the largest") << 3.0 << 1 << 3.0;
    QTest::newRow("past the smallest") << 0.25 << -1 << 0.25;
}

void TestReading::zoomSteps()
{
    QFETCH(double, from);
    QFETCH(int, step);
    QFETCH(double, to);
    QCOMPARE(reading::steppedZoom(from, step), to);
}

void TestReading::zoomIsKeptInTheStore()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Turnbuckle.conf"));
    {
        // The inner scope destroys this store before another opens the same file, so the values
        // read below cannot come from the first object's memory.
        SettingsStore store(file);
        reading::SiteZoom zoom(store, QStringLiteral("SiteZoom"));
        QSignalSpy changed(&zoom, &reading::SiteZoom::changed);
        QCOMPARE(zoom.zoomFor(QStringLiteral("fanzine.test")), 1.0);
        zoom.keep(QStringLiteral("fanzine.test"), 1.5);
        zoom.keep(QStringLiteral("ringside.test"), 0.8);
        zoom.forget(QStringLiteral("ringside.test"));
        // Two keeps and one forget, each a real change, make three signals.
        QCOMPARE(changed.size(), 3);
        // Nothing changed, nothing told.
        zoom.keep(QStringLiteral("fanzine.test"), 1.5);
        zoom.keep(QString(), 2.0);
        QCOMPARE(changed.size(), 3);
    }
    // As the next start reads it.
    SettingsStore store(file);
    reading::SiteZoom zoom(store, QStringLiteral("SiteZoom"));
    QCOMPARE(zoom.zoomFor(QStringLiteral("fanzine.test")), 1.5);
    QCOMPARE(zoom.zoomFor(QStringLiteral("ringside.test")), 1.0);
    QCOMPARE(zoom.zoomFor(QString()), 1.0);
    // Forgetting leaves the key in place with an empty value; were the key gone, the read would
    // give back `(absent)`.
    QCOMPARE(store.read(QStringLiteral("SiteZoom"), QStringLiteral("ringside.test"), QStringLiteral("(absent)")), QString());
}

void TestReading::storedZoomThatCannotBeUsed_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("not a number") << "large";
    // This parses as a finite number, so being a number is not enough: the size has to be checked
    // too.
    QTest::newRow("too large") << "1e308";
    QTest::newRow("zero") << "0";
    QTest::newRow("negative") << "-1.5";
    // Qt's number parsing accepts `nan`, and NaN compares false with every bound, so a test for
    // "below the least or above the largest" would let it pass.
    QTest::newRow("not a number at all") << "nan";
}

void TestReading::storedZoomThatCannotBeUsed()
{
    QFETCH(QString, stored);
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Turnbuckle.conf")));
    // Written to the store directly, since the text stands for something `keep` did not put there.
    store.write(QStringLiteral("SiteZoom"), QStringLiteral("fanzine.test"), stored);
    const reading::SiteZoom zoom(store, QStringLiteral("SiteZoom"));
    QCOMPARE(zoom.zoomFor(QStringLiteral("fanzine.test")), 1.0);
}

void TestReading::privateZoomReadsThrough()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Turnbuckle.conf")));
    reading::SiteZoom kept(store, QStringLiteral("SiteZoom"));
    kept.keep(QStringLiteral("fanzine.test"), 1.25);
    kept.keep(QStringLiteral("ringside.test"), 1.5);
    // Built from another SiteZoom instead of a store, the session reads through to `kept` but
    // writes nothing back. It is declared after `kept` and so is destroyed first.
    auto session = std::make_unique<reading::SiteZoom>(kept);
    QSignalSpy told(session.get(), &reading::SiteZoom::changed);
    QCOMPARE(session->zoomFor(QStringLiteral("fanzine.test")), 1.25);

    session->keep(QStringLiteral("fanzine.test"), 2.0);
    // Ctrl+0 in private hides what is kept until the session ends.
    session->forget(QStringLiteral("ringside.test"));
    QCOMPARE(session->zoomFor(QStringLiteral("fanzine.test")), 2.0);
    // The session must remember the forgetting as an entry of its own. If it merely dropped its
    // entry, the 1.5 in `kept` would show through again.
    QCOMPARE(session->zoomFor(QStringLiteral("ringside.test")), 1.0);
    QCOMPARE(kept.zoomFor(QStringLiteral("fanzine.test")), 1.25);
    QCOMPARE(kept.zoomFor(QStringLiteral("ringside.test")), 1.5);
    QCOMPARE(store.read(QStringLiteral("SiteZoom"), QStringLiteral("fanzine.test"), QString()), QStringLiteral("1.25"));

    // What the program keeps meanwhile shows through where the session has its own none.
    told.clear();
    kept.keep(QStringLiteral("fanzine.test"), 0.9);
    kept.keep(QStringLiteral("cagematch.test"), 1.1);
    // Two keeps but one signal: `fanzine.test` has the session's own 2.0 over it, so the change to
    // 0.9 alters nothing the session shows, while `cagematch.test` has no entry there.
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().first().toString(), QStringLiteral("cagematch.test"));
    QCOMPARE(session->zoomFor(QStringLiteral("cagematch.test")), 1.1);
    QCOMPARE(session->zoomFor(QStringLiteral("fanzine.test")), 2.0);

    // A new session starts from what is kept.
    session = std::make_unique<reading::SiteZoom>(kept);
    QCOMPARE(session->zoomFor(QStringLiteral("fanzine.test")), 0.9);
    QCOMPARE(session->zoomFor(QStringLiteral("ringside.test")), 1.5);
}

void TestReading::darkPagesChoiceInTheStore()
{
    // Each row is checked in both directions, so a stored word and its choice cannot drift apart.
    for (const reading::DarkPagesRow &row : reading::kDarkPagesRows) {
        QCOMPARE(reading::darkPagesFrom(QLatin1String(row.stored)), row.choice);
        QCOMPARE(reading::storedText(row.choice), row.stored);
    }
    // A hand-edited store, or none: the default.
    QCOMPARE(reading::darkPagesFrom(QStringLiteral("Always")), DarkPages::FollowDesktop);
    QCOMPARE(reading::darkPagesFrom(QString()), DarkPages::FollowDesktop);
}

void TestReading::engineSwitchesForAStart_data()
{
    QTest::addColumn<DarkPages>("pages");
    QTest::addColumn<bool>("darken");
    QTest::addColumn<bool>("darkeningSetting");
    QTest::addColumn<QStringList>("switches");
    const QStringList dark{"--blink-settings=preferredColorScheme=0"};
    const QStringList light{"--blink-settings=preferredColorScheme=1"};
    // Both settings travel in one switch, joined by a comma, not as two list entries.
    const QStringList darkened{"--blink-settings=preferredColorScheme=0,forceDarkModeEnabled=true"};
    QTest::newRow("follow the desktop") << DarkPages::FollowDesktop << false << false << QStringList();
    // Darkening by itself asks nothing of the engine at the start; it adds to the switch only
    // together with the choice Always.
    QTest::newRow("follow the desktop, darkened") << DarkPages::FollowDesktop << true << false << QStringList();
    QTest::newRow("always") << DarkPages::Always << false << false << dark;
    QTest::newRow("always, darkened by the switch") << DarkPages::Always << true << false << darkened;
    // An engine with a darkening setting of its own gets no darkening on the command line, so the
    // result equals the row without darkening.
    QTest::newRow("always, darkened by the setting") << DarkPages::Always << true << true << dark;
    QTest::newRow("never") << DarkPages::Never << false << false << light;
    QTest::newRow("never, darkened") << DarkPages::Never << true << false << light;
}

void TestReading::engineSwitchesForAStart()
{
    QFETCH(DarkPages, pages);
    QFETCH(bool, darken);
    QFETCH(bool, darkeningSetting);
    QFETCH(QStringList, switches);
    QCOMPARE(reading::engineSwitches({pages, darken}, {darkeningSetting}), switches);
}

TURNBUCKLE_TEST_MAIN(TestReading)

#include "tst_reading.moc"

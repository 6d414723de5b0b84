// What the program makes of an address before it keeps it, matches it, or takes it
// from the clipboard; and of a name a site proposes for a download.
#include "addresses/normalhost.h"
#include "addresses/pastedaddress.h"
#include "addresses/secrets.h"
#include "browser/engine/downloadname.h"
#include "support/testmain.h"

#include <QFile>
#include <QTemporaryDir>

class TestAddresses : public QObject
{
    Q_OBJECT
private slots:
    void normalHost_data();
    void normalHost();
    void withoutSecrets_data();
    void withoutSecrets();
    void withoutScriptScheme_data();
    void withoutScriptScheme();
    void plainFileName_data();
    void plainFileName();
    void unusedPath();
};

void TestAddresses::normalHost_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("normal");
    QTest::newRow("plain") << "ads.example.test" << "ads.example.test";
    QTest::newRow("trailing dot") << "ads.example.test." << "ads.example.test";
    QTest::newRow("trailing dots") << "ads.example.test.." << "ads.example.test";
    QTest::newRow("upper case") << "Ads.EXAMPLE.Test." << "ads.example.test";
    QTest::newRow("international") << QString::fromUtf8("Bücher.example.") << "xn--bcher-kva.example";
    QTest::newRow("already ASCII form") << "xn--bcher-kva.example" << "xn--bcher-kva.example";
    QTest::newRow("blanks around") << " fansite.test " << "fansite.test";
    QTest::newRow("address") << "127.0.0.1" << "127.0.0.1";
    QTest::newRow("empty") << "" << "";
}

void TestAddresses::normalHost()
{
    QFETCH(QString, host);
    QFETCH(QString, normal);
    QCOMPARE(addresses::normalHost(host), normal);
}

void TestAddresses::withoutSecrets_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("history");
    QTest::newRow("no login") << "http://fansite.test/card?x=1#top" << "http://fansite.test/card?x=1#top"
                              << "http://fansite.test/card?x=1#top";
    QTest::newRow("name and password") << "http://andre:giant@fansite.test:8080/members"
                                       << "http://andre@fansite.test:8080/members" << "http://fansite.test:8080/members";
    QTest::newRow("no scheme, a port") << "andre:giant@127.0.0.1:8080/x" << "http://andre@127.0.0.1:8080/x"
                                       << "http://127.0.0.1:8080/x";
    // The browser reads it as an address of the scheme "andre", for another program: no login.
    QTest::newRow("no scheme") << "andre:giant@fansite.test/members" << "andre:giant@fansite.test/members"
                               << "andre:giant@fansite.test/members";
    QTest::newRow("name only") << "ftp://andre@files.test/" << "ftp://andre@files.test/" << "ftp://files.test/";
    QTest::newRow("empty name, password") << "https://:giant@fansite.test/" << "https://fansite.test/"
                                          << "https://fansite.test/";
    QTest::newRow("@ in the query only") << "http://fansite.test/?mail=a@b.test" << "http://fansite.test/?mail=a@b.test"
                                         << "http://fansite.test/?mail=a@b.test";
    QTest::newRow("not an address") << "belt@champion" << "belt@champion" << "belt@champion";
    QTest::newRow("mailto") << "mailto:champ@example.org" << "mailto:champ@example.org" << "mailto:champ@example.org";
}

void TestAddresses::withoutSecrets()
{
    QFETCH(QString, address);
    QFETCH(QString, settings);
    QFETCH(QString, history);
    QCOMPARE(addresses::withoutSecrets(address), settings);
    QCOMPARE(addresses::withoutSecrets(address, addresses::Kept::Nothing), history);
}

void TestAddresses::withoutScriptScheme_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("address") << "http://fansite.test/" << "http://fansite.test/";
    QTest::newRow("script") << "javascript:alert(1)" << "alert(1)";
    QTest::newRow("upper case") << "JavaScript:alert(1)" << "alert(1)";
    QTest::newRow("blanks in front") << "  \t javascript:alert(1)" << "alert(1)";
    QTest::newRow("repeated") << "javascript: javascript:alert(1)" << "alert(1)";
    QTest::newRow("tab and line break inside") << "java\tscr\nipt:alert(1)" << "alert(1)";
    QTest::newRow("control character in front") << QStringLiteral("\x01javascript:alert(1)") << "alert(1)";
    QTest::newRow("script later in the text") << "see javascript:x" << "see javascript:x";
    QTest::newRow("only the scheme") << "javascript:" << "";
}

void TestAddresses::withoutScriptScheme()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    QCOMPARE(addresses::withoutScriptScheme(pasted), kept);
}

void TestAddresses::plainFileName_data()
{
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("plain");
    QTest::newRow("plain") << "card.txt" << "card.txt";
    QTest::newRow("climbs out") << "../.config/autostart/update.desktop" << "update.desktop";
    QTest::newRow("back-slashes") << "..\\..\\AppData\\Roaming\\run.bat" << "run.bat";
    QTest::newRow("ends in ..") << "belts/.." << "belts";
    QTest::newRow("only ..") << ".." << "download";
    QTest::newRow("hidden") << ".bashrc" << "bashrc";
    QTest::newRow("dots and blanks at the ends") << " ..card.txt. " << "card.txt";
    QTest::newRow("control characters") << QStringLiteral("ca\x01rd\n.txt") << "card.txt";
    QTest::newRow("right-to-left mark") << QString::fromUtf8("photo\u202Etxt.exe") << "phototxt.exe";
    QTest::newRow("refused characters") << "a<b>c:d|e?f*g\".txt" << "a_b_c_d_e_f_g_.txt";
    QTest::newRow("empty") << "" << "download";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Über die Seile.pdf") << QString::fromUtf8("Über die Seile.pdf");
    QTest::newRow("long, extension kept") << QString(300, QLatin1Char('a')) + ".desktop"
                                          << QString(192, QLatin1Char('a')) + ".desktop";
    // A name cut in the middle of a character would be no name at all.
    QTest::newRow("long, multi-byte") << QString(150, QChar(0x00FC)) + ".txt" << QString(98, QChar(0x00FC)) + ".txt";
}

void TestAddresses::plainFileName()
{
    QFETCH(QString, proposed);
    QFETCH(QString, plain);
    const QString name = downloadname::plainFileName(proposed);
    QCOMPARE(name, plain);
    QVERIFY(name.toUtf8().size() <= downloadname::kMaxBytes);
}

void TestAddresses::unusedPath()
{
    QTemporaryDir folder;
    QCOMPARE(downloadname::unusedPath(folder.path(), "card.txt"), folder.filePath("card.txt"));
    for (const char *taken : {"card.txt", "card (2).txt", "notes"}) {
        QFile file(folder.filePath(QLatin1String(taken)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(downloadname::unusedPath(folder.path(), "card.txt"), folder.filePath("card (3).txt"));
    QCOMPARE(downloadname::unusedPath(folder.path(), "notes"), folder.filePath("notes (2)"));
}

TURNBUCKLE_TEST_MAIN(TestAddresses)
#include "tst_addresses.moc"

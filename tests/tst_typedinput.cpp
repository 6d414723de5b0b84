// What the address bar makes of typed text, with no window: an address (https
// first for a bare host), words for the chosen service, or a reason it cannot open.
#include "browser/addressbar/typedinput.h"
#include "search/enginecatalogue.h"
#include "support/testmain.h"

#include <QTest>

using typedinput::TypedInput;
using Kind = TypedInput::Kind;
// Lets QVariant carry a Kind, as the table's column and QFETCH need. The macro has to stand
// outside any namespace or class.
Q_DECLARE_METATYPE(Kind)

class TestTypedInput : public QObject
{
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void wordsGoToTheSearchBoxQueryBuilder();
    void ctrlEnterMakesOneWordASite_data();
    void ctrlEnterMakesOneWordASite();
};

// The last column is compared for Open rows only; in the others its value has no effect.
void TestTypedInput::classify_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    // The address for Open, the words for Search, the reason for CannotOpen.
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("httpsFirst");

    QTest::newRow("words") << "summer slamdown" << Kind::Search << "summer slamdown" << false;
    // Blanks before the colon keep this from being read as a scheme, unlike "note:cage-match"
    // below.
    QTest::newRow("words around a colon") << "main event: who won" << Kind::Search << "main event: who won" << false;
    QTest::newRow("one word") << "wrestling" << Kind::Search << "wrestling" << false;
    QTest::newRow("one word with a question mark") << "champion?" << Kind::Search << "champion?" << false;
    QTest::newRow("blanks around") << "  wrestling \t" << Kind::Search << "wrestling" << false;
    // Nothing is left once the blanks are trimmed, which is a kind of its own and not a search for
    // no words.
    QTest::newRow("blank") << " \t " << Kind::Nothing << "" << false;

    // One word with no dot would be a search, like "wrestling" above; localhost is the exception,
    // in capitals too, and comes out in lower case.
    QTest::newRow("localhost") << "localhost" << Kind::Open << "https://localhost" << true;
    QTest::newRow("LOCALHOST") << "LOCALHOST" << Kind::Open << "https://localhost" << true;
    QTest::newRow("IPv4 and port") << "127.0.0.1:8080" << Kind::Open << "https://127.0.0.1:8080" << true;
    // A port or a slash is enough to make a site of one word. The number after the colon tells a
    // port from the rest of an address with its own scheme.
    QTest::newRow("one word and port, path") << "intranet:8080/wiki" << Kind::Open << "https://intranet:8080/wiki" << true;
    QTest::newRow("one word and slash") << "intranet/" << Kind::Open << "https://intranet/" << true;
    QTest::newRow("dotted") << "a.b" << Kind::Open << "https://a.b" << true;
    QTest::newRow("host and path") << "www.wwe.com/shows/raw?x=1#top" << Kind::Open
                                   << "https://www.wwe.com/shows/raw?x=1#top" << true;
    QTest::newRow("IPv6 in brackets") << "[::1]:8080/card" << Kind::Open << "https://[::1]:8080/card" << true;
    // The brackets are added, because without them the last group could be taken for a port.
    QTest::newRow("IPv6 bare") << "2001:db8::1" << Kind::Open << "https://[2001:db8::1]" << true;

    QTest::newRow("file:/") << "file:/" << Kind::Open << "file:///" << false;
    // The leading slash decides before the blank can turn this into a search, and the blank stays
    // as typed.
    QTest::newRow("a path") << "/tmp/match card.html" << Kind::Open << "file:///tmp/match card.html" << false;
    QTest::newRow("about:blank") << "about:blank" << Kind::Open << "about:blank" << false;
    // A scheme that was typed is kept: no https is tried in place of http.
    QTest::newRow("http as typed") << "http://example.com/" << Kind::Open << "http://example.com/" << false;
    QTest::newRow("full address with a blank in its path")
        << "https://example.com/match card" << Kind::Open << "https://example.com/match card" << false;
    QTest::newRow("mail") << "mailto:ref@example.com" << Kind::Open << "mailto:ref@example.com" << false;
    // A word and a colon is an address of that scheme, handed to the desktop.
    QTest::newRow("text with a colon") << "note:cage-match" << Kind::Open << "note:cage-match" << false;

    QTest::newRow("no site") << "https://" << Kind::CannotOpen << "The address names no site." << false;
    // A blank is allowed in the path, as in the row for a full address above, but not in the host.
    // The typed scheme also keeps this from becoming a search.
    QTest::newRow("blank in the host") << "http://exa mple.com" << Kind::CannotOpen << "It is not a valid address." << false;
    // A percent sign must be followed by two hexadecimal digits, and "mp" is not such a pair.
    QTest::newRow("bad host") << "exa%mple.com" << Kind::CannotOpen << "It is not a valid address." << true;
}

void TestTypedInput::classify()
{
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QString, result);
    QFETCH(bool, httpsFirst);

    const TypedInput input = typedinput::classify(typed);
    QCOMPARE(input.kind, kind);
    // The expected kind can steer the switch, as the comparison above has already ended the test
    // if the real one differs.
    switch (kind) {
    case Kind::Open:
        QCOMPARE(input.address, result);
        QCOMPARE(input.httpsFirst, httpsFirst);
        break;
    case Kind::Search:
        QCOMPARE(input.words, result);
        break;
    case Kind::CannotOpen:
        QCOMPARE(input.whyNot, result);
        break;
    case Kind::Nothing:
        break;
    }
    // Only what the kind needs is filled in.
    QCOMPARE(input.address.isEmpty(), kind != Kind::Open);
    // Both sides are true or both false: for a Search row the words are not empty and the kind is
    // Search, so false meets false. For Nothing all three strings must be empty.
    QCOMPARE(input.words.isEmpty(), kind != Kind::Search);
    QCOMPARE(input.whyNot.isEmpty(), kind != Kind::CannotOpen);
}

void TestTypedInput::wordsGoToTheSearchBoxQueryBuilder()
{
    const enginecatalogue::Engine *google = enginecatalogue::find(QStringLiteral("google"));
    // The pointer is null if the catalogue has no such engine, and it is dereferenced below.
    QVERIFY(google);
    // The words go from classify straight into the query, where the blank becomes a plus sign.
    QCOMPARE(enginecatalogue::queryAddress(*google, typedinput::classify(QStringLiteral("summer slamdown")).words),
             QStringLiteral("https://www.google.com/search?q=summer+slamdown"));
    QCOMPARE(enginecatalogue::queryAddress(*google, typedinput::classify(QStringLiteral("wrestling")).words),
             QStringLiteral("https://www.google.com/search?q=wrestling"));
}

void TestTypedInput::ctrlEnterMakesOneWordASite_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("sent");
    QTest::newRow("one word") << "wwe" << "www.wwe.com";
    QTest::newRow("blanks around") << " aew " << "www.aew.com";
    QTest::newRow("a site already") << "wwe.com" << "wwe.com";
    QTest::newRow("a host and port") << "localhost:8080" << "localhost:8080";
    QTest::newRow("a path") << "intranet/" << "intranet/";
    QTest::newRow("words") << "royal rumble" << "royal rumble";
    QTest::newRow("nothing") << "" << "";
}

void TestTypedInput::ctrlEnterMakesOneWordASite()
{
    QFETCH(QString, typed);
    QFETCH(QString, sent);
    QCOMPARE(typedinput::asDotCom(typed), sent);
}

TURNBUCKLE_TEST_MAIN(TestTypedInput)
#include "tst_typedinput.moc"

// The search box and the engine menu: the query address of every service, typed
// text that arrives as one keyword value, and a choice that persists.
#include "browser/window/frmbrowser.h"
#include "support/testmain.h"
#include "support/windowcontrols.h"
#include "support/testprogram.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Types into the search box of a running program with a fake browser behind it, and reads the
// result from the list of addresses that browser was sent to. Most tests follow one path: write
// `Engine` under `Home` in the store, start the program, set the text, press Search, then compare
// navigations, store and dialogs. The store has to be written before `start()` where a test is
// about the value found at the start. `kAbsent` is passed as the default of a read, so that a key
// that is not there can be told from one that is empty.
const QString kAbsent = QStringLiteral("<absent>");

// The engine entries of the menu, each with the key it stores.
const QList<QPair<QString, QString>> kEngineEntries{
    {"mnuyahoo", "yahoo"},         {"mnugoogle", "google"},
    {"mnuexcite", "excite"},       {"mnusearchcom", "search"},
    {"mnudogpile", "dogpile"},     {"mnualtavista", "altavista"},
    {"mnugotosearch", "overture"}, {"mnuseekways", "seekways"},
    {"mnuabc", "abc"},             {"mnucbsnewssearch", "cbsnews"},
    {"mnufoxnewssearch", "foxnews"}, {"mnucnnnewssearch", "cnnnews"},
    {"mnunbcsearch", "nbcnews"},
};

QStringList checkedEngineEntries(const frmBrowser &w)
{
    // Goes through the whole table and does not stop at the first mark, so comparing the result
    // with a one-item list proves both that the right entry is checked and that no other is.
    QStringList checked;
    for (const auto &entry : kEngineEntries) {
        if (controls::menuEntry(w, entry.first)->isChecked())
            checked << entry.first;
    }
    return checked;
}

// The value of `key` as a form decoder reads it; fails the test unless the key
// occurs exactly once in the query.
QString formValueOf(const QUrl &url, const QString &key, QStringList *keysSeen)
{
    QStringList values;
    // Splitting comes before decoding: in the fully encoded query a typed ampersand is still
    // `%26`, so each `&` found here separates two keys.
    for (const QString &pair : url.query(QUrl::FullyEncoded).split(QLatin1Char('&'))) {
        // A key without `=`, such as `l` in the cnnnews address, still yields its name.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        *keysSeen << name;
        if (name == key) {
            // Takes everything after the first `=`, so a further `=` in the value is not lost.
            QString raw = pair.section(QLatin1Char('='), 1);
            // Plus signs become blanks before the percent codes are decoded. A typed plus arrives
            // as `%2B` and turns into `+` only on the next line; in the other order `C++` would
            // come out as `C` and two blanks.
            raw.replace(QLatin1Char('+'), QLatin1Char(' '));
            values << QUrl::fromPercentEncoding(raw.toLatin1());
        }
    }
    // A wrong count is returned as text, for instance `<2 values for q>`, which then fails the
    // caller's comparison and shows in its message.
    if (values.size() != 1)
        return QStringLiteral("<%1 values for %2>").arg(values.size()).arg(key);
    return values.first();
}

} // namespace

// Each test builds its own TestProgram, so no choice of engine carries over from one test or row
// to the next.
class TestSearch : public QObject
{
    Q_OBJECT
private slots:
    void queryAddressOfEachService_data();
    void queryAddressOfEachService();
    void typedTextArrivesAsOneValue_data();
    void typedTextArrivesAsOneValue();
    void unknownKeySearchesNothing_data();
    void unknownKeySearchesNothing();
    void emptyOrAbsentKeySearchesYahoo_data();
    void emptyOrAbsentKeySearchesYahoo();
    void choosingServiceChecksOneAndPersists_data();
    void choosingServiceChecksOneAndPersists();
    void hiddenMarkFromStartIsCleared();
    void searchFollowsNewChoiceWithoutRestart();
    void enterSearchesInSearchBoxAndSurfsInAddressBar();
    void promptIsOnlyShown_data();
    void promptIsOnlyShown();
};

// The addresses are written out in full instead of being assembled from parts, so a fixed key that
// moved, vanished or was encoded anew makes its row fail.
void TestSearch::queryAddressOfEachService_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("address");

    // Keywords "john cena": the blank is sent as "+"; every fixed text stays as it is.
    QTest::newRow("yahoo") << "yahoo" << "https://search.yahoo.com/bin/search?p=john+cena";
    QTest::newRow("google") << "google" << "https://www.google.com/search?q=john+cena";
    // The keywords do not have to come last: here an empty `onload=` follows them and must
    // survive.
    QTest::newRow("excite") << "excite"
                            << "https://search.excite.com/search.gw?c=web&search=john+cena&onload=";
    QTest::newRow("search") << "search"
                            << "https://www.search.com/search?channel=1&tag=st.se.fd..sch&q=john+cena";
    QTest::newRow("dogpile") << "dogpile"
                             << "https://www.dogpile.com/texis/search?q=john+cena&geo=no&fs=web";
    QTest::newRow("altavista") << "altavista"
                               << "https://www.altavista.com/sites/search/web?q=john+cena&pg=q&kl=XX";
    // The semicolon and dollar signs belong to the path and must go out as they are, not
    // percent-encoded.
    QTest::newRow("overture")
        << "overture"
        << "https://www.overture.com/d/search/;$sessionid$KXRMTQZBWNFHGVCLPJDSYEA"
           "?type=home&tm=1&Keywords=john+cena";
    QTest::newRow("seekways")
        << "seekways" << "https://www.seekways.com/cgi-bin/smartsearch/smartsearch.cgi?keywords=john+cena";
    QTest::newRow("abc") << "abc"
                         << "https://abcnews.go.com/cgi-bin/search/cobrand.fcgi?Terms=john+cena"
                            "&affiliate=fernwick";
    // `CBS+News` already carries its blank as a plus. Encoding the fixed part a second time would
    // make that `%2B`.
    QTest::newRow("cbsnews") << "cbsnews"
                             << "https://search.atomz.com/search/?sp-q=john+cena"
                                "&sp-k=CBS+News&sp-s=1&sp-p=all&sp-a=sp091c5300";
    QTest::newRow("foxnews") << "foxnews"
                             << "https://search.foxnews.com/cgi-bin/ss_query"
                                "?sitenbr=44154048&help=0&sitemap=1&keys=john+cena";
    // `l` and `izch` have no equals sign, and adding one would change the address. The typed words
    // belong in `key`, not in the empty `keyword` or in `search`, which is 0.
    QTest::newRow("cnnnews") << "cnnnews"
                             << "https://cnn.looksmart.com/r_search?l&izch&qc=&col=cnni&qm=0&st=1"
                                "&nh=10&rf=1&venue=all&keyword=&qp=&search=0&key=john+cena";
    QTest::newRow("nbcnews") << "nbcnews"
                             << "https://search.msn.com/vresults.asp?q=john+cena"
                                "&tballssMSNBC=Go&FORM=MSNBC&RS=CHECKED&dom=www.nbcnews.com"
                                "&un=doc&cfg=MSNBC&v=1&co=50&ba=0";
}

void TestSearch::queryAddressOfEachService()
{
    QFETCH(QString, engine);
    QFETCH(QString, address);

    TestProgram p;
    // Stored before the start, as a choice from an earlier run would be.
    p.store->write("Home", "Engine", engine);
    frmBrowser &w = p.start();
    // The start may itself have navigated, so only what comes after this count belongs to the
    // search.
    const int before = p.fake()->navigations.size();
    controls::searchBox(w)->setText("john cena");
    controls::searchButton(w)->click();

    // Comparing the whole remainder with a one-item list also proves that the click navigated just
    // once.
    QCOMPARE(p.fake()->navigations.mid(before), QStringList{address});
    // A search writes nothing and leaves both boxes alone.
    QCOMPARE(p.store->read("Home", "Engine", kAbsent), engine);
    QCOMPARE(controls::searchBox(w)->text(), QString("john cena"));
    // The search address must not be recorded under `MRURL`.
    QCOMPARE(p.store->read("MRURL", "0", kAbsent), kAbsent);
    QVERIFY(p.dialogs.messages.isEmpty());
}

void TestSearch::typedTextArrivesAsOneValue_data()
{
    QTest::addColumn<QString>("engine");
    // `keyKey` names the query key that carries the typed text; `fixedKeys` lists all the keys of
    // the address in order, that one included.
    QTest::addColumn<QString>("keyKey");
    QTest::addColumn<QStringList>("fixedKeys");
    QTest::addColumn<QString>("typed");

    const QStringList google{"q"};
    const QStringList cbs{"sp-q", "sp-k", "sp-s", "sp-p", "sp-a"};
    const QStringList cnn{"l", "izch", "qc", "col", "qm", "st", "nh", "rf", "venue", "keyword", "qp", "search", "key"};
    // 10240 letters and then ` & more`: the ampersand at the very end shows that a long text is
    // neither cut short nor left unencoded in its tail.
    const QString tenKb = QString(10 * 1024, QLatin1Char('w')) + " & more";

    struct Row { const char *name; QString typed; };
    const QList<Row> rows{
        {"the prompt's words", "Enter your search keyword here"},
        {"blanks", "  two  words  "},
        {"ampersand", "AT&T"},
        {"ampersand adds no key", "x&q=evil&sp-k=evil&key=evil"},
        {"hash", "#1 contender"},
        {"plus", "C++"},
        {"percent", "50% off %20 %zz"},
        {"question mark", "who? why?"},
        {"equals", "a=b"},
        {"slash and semicolon", "a/b;c"},
        {"unreserved", "A-z_0.9~"},
        {"non-ascii", QString::fromUtf8("Rey Mysterio – Méx 日本 🤼")},
        {"10 KB", tenKb},
    };
    // Thirteen texts for two services, and one more row for cnnnews, make 27. Google has a single
    // key; cbsnews has its keyword key first with fixed keys behind it, where an unencoded
    // ampersand could add a duplicate.
    for (const Row &row : rows) {
        QTest::addRow("google, %s", row.name) << "google" << "q" << google << row.typed;
        QTest::addRow("cbs, %s", row.name) << "cbsnews" << "sp-q" << cbs << row.typed;
    }
    // cnnnews has an empty `keyword` key of its own, so a leaked `keyword=evil` would appear as a
    // second one in the list of keys.
    QTest::addRow("cnn, ampersand adds no key") << "cnnnews" << "key" << cnn << "x&keyword=evil";
}

void TestSearch::typedTextArrivesAsOneValue()
{
    QFETCH(QString, engine);
    QFETCH(QString, keyKey);
    QFETCH(QStringList, fixedKeys);
    QFETCH(QString, typed);

    TestProgram p;
    p.store->write("Home", "Engine", engine);
    frmBrowser &w = p.start();
    const int before = p.fake()->navigations.size();
    controls::searchBox(w)->setText(typed);
    controls::searchButton(w)->click();
    // Checked before `last()` is used, so the address examined is known to come from this click.
    QCOMPARE(p.fake()->navigations.size(), before + 1);

    const QString address = p.fake()->navigations.last();
    QVERIFY2(address.startsWith("https://"), qPrintable(address));
    // Strict parsing refuses a malformed address. The default tolerant mode would quietly repair a
    // stray percent sign, and a typed `%zz` sent as it is would go unnoticed.
    const QUrl url(address, QUrl::StrictMode);
    QVERIFY2(url.isValid(), qPrintable(url.errorString()));
    // Nothing typed may reach the fragment or leave the query untouched by encoding.
    QVERIFY(!url.hasFragment());
    // The address must already be in its fully encoded form: a raw blank or accented letter would
    // come back from QUrl as percent codes and differ.
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);

    QStringList keysSeen;
    // This call also fills `keysSeen`, so it has to run before the next comparison. With `AT&T`
    // the query is `q=AT%26T`: one pair, the value decodes to `AT&T` and the keys are just `q`.
    // Sent raw, it would split into `q` and `T`, and both comparisons would fail.
    QCOMPARE(formValueOf(url, keyKey, &keysSeen), typed);
    QCOMPARE(keysSeen, fixedKeys);
}

// A stored key must match exactly. Case, a leading blank, a menu entry's name and a caption each
// make it unknown, even where a person would see which service was meant.
void TestSearch::unknownKeySearchesNothing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("capital Y") << "Yahoo";
    QTest::newRow("all capitals") << "GOOGLE";
    QTest::newRow("other word") << "bing";
    QTest::newRow("leading blank") << " google";
    QTest::newRow("entry name") << "mnunbcsearch";
    QTest::newRow("caption") << "Alta Vista";
}

void TestSearch::unknownKeySearchesNothing()
{
    QFETCH(QString, stored);

    TestProgram p;
    p.store->write("Home", "Engine", stored);
    frmBrowser &w = p.start();
    const QStringList before = p.fake()->navigations;
    controls::searchBox(w)->setText("wrestling");
    controls::searchButton(w)->click();

    // An unknown key does not fall back to Yahoo as an empty one does: the click sends nothing and
    // says nothing.
    QCOMPARE(p.fake()->navigations, before);
    QVERIFY(p.dialogs.messages.isEmpty());
    // The unknown value is left in the store, not replaced by a default.
    QCOMPARE(p.store->read("Home", "Engine", kAbsent), stored);
}

void TestSearch::emptyOrAbsentKeySearchesYahoo_data()
{
    QTest::addColumn<QString>("stored");
    // Here `kAbsent` is an instruction to the test: the key is not written at all.
    QTest::newRow("absent") << kAbsent;
    QTest::newRow("empty") << "";
}

void TestSearch::emptyOrAbsentKeySearchesYahoo()
{
    QFETCH(QString, stored);

    TestProgram p;
    if (stored != kAbsent)
        p.store->write("Home", "Engine", stored);
    frmBrowser &w = p.start();
    controls::searchBox(w)->setText("raw");
    controls::searchButton(w)->click();

    QCOMPARE(p.fake()->navigations.last(), QString("https://search.yahoo.com/bin/search?p=raw"));
    // The search never fills in the default.
    QCOMPARE(p.store->read("Home", "Engine", kAbsent), stored);
}

void TestSearch::choosingServiceChecksOneAndPersists_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("key");
    // One row for each entry of the table, so a service added there is tested here without further
    // work.
    for (const auto &entry : kEngineEntries)
        QTest::newRow(qPrintable(entry.first)) << entry.first << entry.second;
}

void TestSearch::choosingServiceChecksOneAndPersists()
{
    QFETCH(QString, entry);
    QFETCH(QString, key);

    TestProgram p;
    frmBrowser &w = p.start();
    controls::searchBox(w)->setText("cena");
    const QStringList navigated = p.fake()->navigations;

    // Chosen twice: the second choice of the same service must not take the mark off.
    controls::menuEntry(w, entry)->trigger();
    // Triggering a checkable action normally flips its mark, so without special care this second
    // choice would leave no entry checked.
    controls::menuEntry(w, entry)->trigger();

    QCOMPARE(p.store->read("Home", "Engine", kAbsent), key);
    QCOMPARE(checkedEngineEntries(w), QStringList{entry});
    // Choosing is no search, and touches nothing else on screen.
    QCOMPARE(p.fake()->navigations, navigated);
    QCOMPARE(controls::searchBox(w)->text(), QString("cena"));
    QVERIFY(p.dialogs.messages.isEmpty());

    controls::searchButton(w)->click();
    const QString searched = p.fake()->navigations.last();

    // A second program on the same store file plays the part of a restart. Nothing in the test
    // tells it the engine, so its mark and its search address can come only from what the first
    // one stored.
    TestProgram restarted(TestProgram::WithFakeBrowser, p.storeFile());
    frmBrowser &w2 = restarted.start();
    QCOMPARE(checkedEngineEntries(w2), QStringList{entry});
    controls::searchBox(w2)->setText("cena");
    controls::searchButton(w2)->click();
    // `searched` was taken right after the choice, so this also shows that the service used at
    // once and the one used after a restart are the same.
    QCOMPARE(restarted.fake()->navigations.last(), searched);
}

// The mark for `foxnews` is set from the store at the start, not by a click in the menu. Choosing
// another service has to clear that one too, or two entries would be checked.
void TestSearch::hiddenMarkFromStartIsCleared()
{
    TestProgram p;
    p.store->write("Home", "Engine", "foxnews");
    frmBrowser &w = p.start();
    QCOMPARE(checkedEngineEntries(w), QStringList{"mnufoxnewssearch"});

    controls::menuEntry(w, QStringLiteral("mnugoogle"))->trigger();
    QCOMPARE(checkedEngineEntries(w), QStringList{"mnugoogle"});
}

void TestSearch::searchFollowsNewChoiceWithoutRestart()
{
    TestProgram p;
    frmBrowser &w = p.start();
    controls::searchBox(w)->setText("smackdown");
    controls::searchButton(w)->click();
    QVERIFY(p.fake()->navigations.last().startsWith("https://search.yahoo.com/"));

    controls::menuEntry(w, QStringLiteral("mnunbcsearch"))->trigger();
    QCOMPARE(p.store->read("Home", "Engine", kAbsent), QString("nbcnews"));
    controls::searchButton(w)->click();
    // The text is still the one typed before the choice. The closing `&` in the expected start
    // pins the end of the value, so `smackdown` with anything added would not match.
    QVERIFY(p.fake()->navigations.last().startsWith("https://search.msn.com/vresults.asp?q=smackdown&"));
}

void TestSearch::enterSearchesInSearchBoxAndSurfsInAddressBar()
{
    TestProgram p;
    frmBrowser &w = p.start();
    w.activateWindow();
    // Keyboard focus needs an active window; without this wait the focus checks below could fail
    // for reasons unrelated to the search box.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const int start = p.fake()->navigations.size();

    // Focus alone hands Enter to Search; the empty box searches nothing.
    controls::searchBox(w)->setFocus();
    QTRY_VERIFY(controls::searchBox(w)->hasFocus());
    // Enter presses whichever button is the default, so the two boxes hand that role back and
    // forth as they are used.
    QVERIFY(controls::searchButton(w)->isDefault());
    QVERIFY(!controls::surfButton(w)->isDefault());
    QTest::keyClick(controls::searchBox(w), Qt::Key_Return);
    QCOMPARE(p.fake()->navigations.size(), start);
    QTest::keyClicks(controls::searchBox(w), "cena");
    QTest::keyClick(controls::searchBox(w), Qt::Key_Return);
    QCOMPARE(p.fake()->navigations.mid(start), QStringList{"https://search.yahoo.com/bin/search?p=cena"});

    controls::addressBar(w)->setFocus();
    QTRY_VERIFY(controls::addressBar(w)->hasFocus());
    // The address bar shows the page on screen; the user types over it.
    controls::addressBar(w)->lineEdit()->selectAll();
    QTest::keyClicks(controls::addressBar(w), "https://surf.example/");
    QTest::keyClick(controls::addressBar(w), Qt::Key_Return);
    // One search and one page from the address bar make two. The address typed there goes out as
    // it is, not as keywords.
    QCOMPARE(p.fake()->navigations.size(), start + 2);
    QCOMPARE(p.fake()->navigations.last(), QString("https://surf.example/"));

    // Typing in the search box takes the role back, whatever had the focus before.
    controls::searchBox(w)->selectAll();
    // The keys go straight to the box without a `setFocus` first, so it is the typing that must
    // make Search the default again. The old `cena` is selected and therefore replaced; otherwise
    // the keywords would be `cenarey`.
    QTest::keyClicks(controls::searchBox(w), "rey");
    QVERIFY(controls::searchButton(w)->isDefault());
    // Key_Enter is the keypad's key, Key_Return the main one used above; both must search.
    QTest::keyClick(controls::searchBox(w), Qt::Key_Enter);
    QCOMPARE(p.fake()->navigations.last(), QString("https://search.yahoo.com/bin/search?p=rey"));
}

void TestSearch::promptIsOnlyShown_data()
{
    QTest::addColumn<QString>("textColour"); // as stored; empty: the design's
    QTest::addColumn<QString>("backgroundColour");
    QTest::addColumn<QColor>("text");
    QTest::newRow("design colours") << "" << "" << QColor(Qt::black);
    // Colours are stored as decimal numbers: 16777215 is 255 × 65536 + 255 × 256 + 255, all three
    // channels full, and 0 is black.
    QTest::newRow("white on black") << "16777215" << "0" << QColor(Qt::white);
}

void TestSearch::promptIsOnlyShown()
{
    QFETCH(QString, textColour);
    QFETCH(QString, backgroundColour);
    QFETCH(QColor, text);
    TestProgram p;
    // With an empty row neither colour is written, so the program starts without those keys.
    if (!textColour.isEmpty()) {
        p.store->write("Home", "Searchboxfontcolor", textColour);
        p.store->write("Home", "Searchboxbackgroundcolor", backgroundColour);
    }
    frmBrowser &w = p.start();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *box = controls::searchBox(w);
    const int start = p.fake()->navigations.size();
    QCOMPARE(box->placeholderText(), QString("Enter your search keyword here"));
    // The prompt is a placeholder and not content: the box reads as empty while the prompt is
    // displayed.
    QCOMPARE(box->text(), QString());

    // Search with nothing in the box, or blanks only, sends nothing.
    for (const QString &typed : {QString(), QStringLiteral("   ")}) {
        // Each text is tried with the button and with Enter, four attempts in all, and the count
        // after the loop must not have moved.
        box->setText(typed);
        controls::searchButton(w)->click();
        QTest::keyClick(box, Qt::Key_Return);
    }
    QCOMPARE(p.fake()->navigations.size(), start);

    // A click amid the prompt and typing: the typed text alone.
    box->clear();
    // The centre of the box lies where a real text would take the cursor. Were the prompt content,
    // `zz` would land inside or beside it and be searched together with it.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    QTest::keyClicks(box, "zz");
    QCOMPARE(box->text(), QString("zz"));
    controls::searchButton(w)->click();
    QCOMPARE(p.fake()->navigations.mid(start), QStringList{"https://search.yahoo.com/bin/search?p=zz"});

    // The scheme's colours stay, and the prompt is the text's colour dimmed, so that it
    // shows on any background.
    QCOMPARE(box->palette().color(QPalette::Text), text);
    QColor dimmed = text;
    // 128 of 255 is about half opacity. Because the colour is derived from the text's, white text
    // on black gets a half-transparent white prompt, where a fixed dark grey would hardly show.
    dimmed.setAlpha(128);
    QCOMPARE(box->palette().color(QPalette::PlaceholderText), dimmed);
    // Only the row that stores a background knows which one to expect; the design's own is not
    // compared.
    if (!backgroundColour.isEmpty())
        QCOMPARE(box->palette().color(QPalette::Base), QColor(Qt::black));
}

TURNBUCKLE_TEST_MAIN(TestSearch)
#include "tst_search.moc"

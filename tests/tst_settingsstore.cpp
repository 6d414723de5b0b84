// The settings store: absent and empty kept apart, values round-trip byte-exact
// through a fresh instance, and a write is on disk, whole, once it returns.
#include "browser/seams/settingsstore.h"
#include "browser/seams/storedtypes.h"
#include "support/damagedstores.h"
#include "support/hostiletext.h"
#include "support/storelayout.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QFileInfo>
#include <QThread>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// Exercises a text store kept in an ini file, playing both the program that owns it and the
// outsiders that touch its file. Values go in through write or writeBehind and come back through
// the same store, a second store on the same path, or storelayout, since one store alone could
// answer from memory. Other steps put raw bytes into the file, as a person or another program
// would, and look at what the store then reads, keeps or sets aside. The foreign-type tests hold
// storedtypes::holdsForeignType to what QSettings itself decodes. Each test works in its own
// temporary folder, so no file passes between them.
class TestSettingsStore : public QObject
{
    Q_OBJECT
private slots:
    void absentGivesDefaultEmptyStaysEmpty();
    void valuesRoundTrip_data();
    void valuesRoundTrip();
    void handEditedListReadsAsText_data();
    void handEditedListReadsAsText();
    void keysAreKeptApart();
    void writeSurvivesKill();
    void writeLeavesNoOtherFile();
    void unwritableStoreReportsFailure();
    void heldValueIsNotRewrittenUnlessChangedElsewhere();
    void severalValuesInOneWrite();
    void writeBehindReadsAtOnceAndLandsInOrder();
    void foreignTypeFoundAsQSettingsDecodes_data();
    void foreignTypeFoundAsQSettingsDecodes();
    void ownValuesAreNeverForeign();
    void foreignFileIsSetAsideAtStart();
    void foreignFileWrittenMeanwhileIsSetAside();
};

namespace {
// Opening with WriteOnly empties an existing file first, so the bytes replace the old content
// instead of joining it. The file closes when the function returns, which puts the bytes on disk
// before the caller's next step.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with content that is not empty.
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What QSettings made of a value, when it is neither text nor bytes (nor a list of them).
bool decodedForeign(const QVariant &value)
{
    // QSettings gives a QStringList while the items of a list are all text, and a QVariantList
    // once one of them is something else. One foreign item, at whatever depth, makes the whole
    // value foreign.
    if (value.typeId() == QMetaType::QVariantList) {
        const QVariantList items = value.toList();
        return std::any_of(items.begin(), items.end(), decodedForeign);
    }
    // An invalid QVariant has none of these types, so it counts as foreign too; the "invalid" row
    // below depends on that.
    return value.typeId() != QMetaType::QString && value.typeId() != QMetaType::QByteArray
        && value.typeId() != QMetaType::QStringList;
}

// The backslashes are doubled so that the file holds the escapes as text, the way an ini file
// spells them, and QSettings does the decoding. Engine is a healthy value beside the foreign one,
// there to show whether the file is dropped as a whole or value by value.
const QByteArray kForeignFile = "[Home]\nEngine=google\nAddress1=@Variant(\\0\\0\\0\\xb\\x7f\\xff\\xff\\xff)\n";
} // namespace

void TestSettingsStore::absentGivesDefaultEmptyStaysEmpty()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    QCOMPARE(store.read("Home", "Engine", "yahoo"), QString("yahoo"));
    // A null QString is written here, and it must come back as empty text: the default is for keys
    // that are absent. The same store answers first, then a new one that has only the file to go
    // by.
    QVERIFY(store.write("Home", "Engine", QString()));
    QCOMPARE(store.read("Home", "Engine", "yahoo"), QString(""));
    QCOMPARE(SettingsStore(file).read("Home", "Engine", "yahoo"), QString(""));
    // The file exists by now and has a Home group, so this covers a missing group rather than a
    // missing file.
    QCOMPARE(SettingsStore(file).read("Nowhere", "Engine", "dflt"), QString("dflt"));
}

void TestSettingsStore::valuesRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("comma") << "a,b,c";
    QTest::newRow("quotes") << "say \"hi\" 'there'";
    QTest::newRow("leading at") << "@Variant(abc)";
    QTest::newRow("hash and semicolon") << "#1;contender";
    QTest::newRow("equals") << "key=value&x=y";
    QTest::newRow("backslashes") << "C:\\wrestling\\\\belt\\";
    QTest::newRow("line breaks") << "one\ntwo\r\nthree\r";
    QTest::newRow("blanks around") << "  padded  ";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("tab") << "a\tb";
    QTest::newRow("non-ascii") << QString::fromUtf8("Rey Mysterio — ñ ü 日本 🤼");
    QTest::newRow("brackets") << "[Home]\nEngine=google";
    QTest::newRow("url") << "https://example.test/a?b=c&d=%20e#frag";
    // 100 * 1024 + 3 = 102403 characters; the different ending shows up a value that was cut
    // short.
    QTest::newRow("100 KB") << QString(100 * 1024, QChar('x')) + "end";
    // The NUL is added as a QChar because inside a literal it would end the string, and the
    // characters after it would never reach the test.
    QTest::newRow("NUL and controls") << QString("a") + QChar(0) + "b\x01\x1f\x7f";
    // This row and the next two hold surrogates that form no valid pair. UTF-8 has no encoding for
    // them and QString::toUtf8 replaces them, so a store that simply wrote UTF-8 would lose them.
    QTest::newRow("lone high surrogate") << QString("x") + QChar(0xD800) + "y";
    QTest::newRow("lone low surrogate at end") << QString("x") + QChar(0xDFFF);
    QTest::newRow("pair in wrong order") << QString(QChar(0xDC00)) + QChar(0xD800);
    // These are two ordinary characters, U+00FF and U+00FE, followed by text. They must come back
    // as characters and not be taken for a sign of how the rest is encoded.
    QTest::newRow("starts like code units") << QString::fromUtf8("\u00ff\u00fe") + "text";
    QTest::newRow("right-to-left") << QString::fromUtf8("\u202eevil\u200f\u05e9");
}

void TestSettingsStore::valuesRoundTrip()
{
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    // The store is a temporary that is gone at the end of this statement, so the comparison below
    // reads a file nobody holds open.
    QVERIFY(SettingsStore(file).write("Home", "Address3", value));
    // A store of this process could answer from its cached parse: read a fresh one.
    QCOMPARE(storelayout::read(file).value({"Home", "Address3"}, "absent"), value);
}

void TestSettingsStore::handEditedListReadsAsText_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("text");
    // QSettings splits a value at commas outside quotes, so these lines reach the store as lists
    // and must be joined again without loss. "a," is the list "a" and "", which gives "a," only if
    // the empty last item is kept; "," is two empty items. In the quoted row the comma belongs to
    // the text and the quotes go.
    QTest::newRow("comma") << QByteArray("a,b") << "a,b";
    QTest::newRow("three parts") << QByteArray("x,y,z") << "x,y,z";
    QTest::newRow("trailing comma") << QByteArray("a,") << "a,";
    QTest::newRow("comma alone") << QByteArray(",") << ",";
    QTest::newRow("quoted") << QByteArray("\"a,b\"") << "a,b";
}

void TestSettingsStore::handEditedListReadsAsText()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QFile file(dir.filePath("t.conf"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Home]\nAddress1=" + line + "\nEngine=google\n");
    // Closing flushes the buffered bytes; a store opened before that could find an empty file.
    file.close();
    SettingsStore store(file.fileName());
    QCOMPARE(store.read("Home", "Address1", "absent"), text);
    // A later write keeps the other values.
    QVERIFY(store.write("Home", "Address2", "b"));
    QCOMPARE(storelayout::read(file.fileName()).value({"Home", "Engine"}), QString("google"));
}

void TestSettingsStore::keysAreKeptApart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    // Address1 is never written, though it is the beginning of Address10 and continues Address. A
    // lookup by prefix would find one of those instead of giving the default.
    QVERIFY(store.write("Home", "Address10", "ten"));
    QVERIFY(store.write("Home", "Address", "home"));
    QVERIFY(store.write("MRURL", "0", "recent"));
    SettingsStore fresh(file);
    QCOMPARE(fresh.read("Home", "Address1", "absent"), QString("absent"));
    QCOMPARE(fresh.read("Home", "Address10", ""), QString("ten"));
    QCOMPARE(fresh.read("Home", "Address", ""), QString("home"));
    QCOMPARE(fresh.read("MRURL", "0", ""), QString("recent"));
}

void TestSettingsStore::writeSurvivesKill()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    QProcess writer;
    // The STOREWRITER variable names the helper program, and without it the start fails at the
    // check below. Its arguments are the file, then group, key and value for each of two writes.
    writer.start(qEnvironmentVariable("STOREWRITER"),
                 {file, "Home", "Engine", "google", "Home", "Address7", "a,b;#@=\n"});
    QVERIFY(writer.waitForStarted());
    QByteArray said;
    // Output can arrive in pieces, so it is gathered until the message is complete. The loop also
    // ends when ten seconds pass with nothing new or the process exits, and the check after it
    // then shows what was said.
    while (!said.contains("written 2") && writer.waitForReadyRead(10000))
        said += writer.readAllStandardOutput();
    QVERIFY2(said.contains("written 2"), said.constData());
    // A killed process runs no destructor and flushes nothing, so the store opened next sees only
    // what had left the writer before it reported.
    writer.kill(); // SIGKILL
    QVERIFY(writer.waitForFinished());
    SettingsStore store(file);
    QCOMPARE(store.read("Home", "Engine", ""), QString("google"));
    QCOMPARE(store.read("Home", "Address7", ""), QString("a,b;#@=\n"));
}

void TestSettingsStore::writeLeavesNoOtherFile()
{
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("t.conf"));
    QVERIFY(store.write("Home", "Engine", "dogpile"));
    QVERIFY(store.write("Home", "Address", "x"));
    // Hidden files are listed as well, so a leftover temporary or lock file with a leading dot
    // would also fail the comparison.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"t.conf"});
}

void TestSettingsStore::unwritableStoreReportsFailure()
{
    QTemporaryDir dir;
    // A folder where the file should be: nothing can replace it.
    QVERIFY(QDir(dir.path()).mkdir("t.conf"));
    SettingsStore store(dir.filePath("t.conf"));
    QVERIFY(!store.write("Home", "Engine", "google"));
    // A write behind has no result to check at the call, so its failure has to come out of flush.
    store.writeBehind({{"MRURL", "0", "http://a/"}});
    QVERIFY(!store.flush());
}

void TestSettingsStore::heldValueIsNotRewrittenUnlessChangedElsewhere()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    QVERIFY(store.write("cbocount", "count", "0"));
    const QDateTime written = QFileInfo(file).lastModified();
    QThread::msleep(20); // a rewrite would show in the modification time
    QVERIFY(store.write("cbocount", "count", "0"));
    QCOMPARE(QFileInfo(file).lastModified(), written);

    // Another process changes the file: the same value must go to disk again.
    QVERIFY(SettingsStore(file).write("cbocount", "count", "other"));
    // The last value this store wrote is also "0", so comparing with its own memory would skip the
    // write and leave "other" in the file. It has to notice that the file has changed.
    QVERIFY(store.write("cbocount", "count", "0"));
    QCOMPARE(SettingsStore(file).read("cbocount", "count", ""), QString("0"));
}

void TestSettingsStore::severalValuesInOneWrite()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    QVERIFY(store.write("cbocount", "count", "0"));
    // One value held, one new: the new one still goes to disk.
    QVERIFY(store.write({{"MRURL", "0", "http://a/"}, {"cbocount", "count", "0"}}));
    QCOMPARE(SettingsStore(file).read("MRURL", "0", ""), QString("http://a/"));
    QCOMPARE(SettingsStore(file).read("cbocount", "count", ""), QString("0"));

    const QDateTime written = QFileInfo(file).lastModified();
    QThread::msleep(20);
    // Now both values are held, so the batch as a whole must leave the file alone. In the batch
    // above a single new value was enough to cause a write.
    QVERIFY(store.write({{"MRURL", "0", "http://a/"}, {"cbocount", "count", "0"}}));
    QCOMPARE(QFileInfo(file).lastModified(), written);
}

void TestSettingsStore::writeBehindReadsAtOnceAndLandsInOrder()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    {
        SettingsStore store(file);
        for (int i = 0; i < 50; ++i) {
            store.writeBehind({{"MRURL", "0", QString("http://%1/").arg(i)}, {"cbocount", "count", "0"}});
            QCOMPARE(store.read("MRURL", "0", ""), QString("http://%1/").arg(i));
        }
        // A durable write after writes behind lands after them, whatever the key.
        QVERIFY(store.write("MRURL", "0", "http://durable/"));
        QCOMPARE(SettingsStore(file).read("MRURL", "0", ""), QString("http://durable/"));
        store.writeBehind({{"Home", "Engine", "google"}});
        QVERIFY(store.flush());
        QCOMPARE(SettingsStore(file).read("Home", "Engine", ""), QString("google"));
        QCOMPARE(store.read("MRURL", "0", ""), QString("http://durable/"));
        // No flush follows on purpose: the closing brace destroys the store with this write
        // possibly still waiting.
        store.writeBehind({{"Home", "Address", "a,b;#@=\n"}});
    }
    // The store's end waits for what it still had to write.
    QCOMPARE(SettingsStore(file).read("Home", "Address", ""), QString("a,b;#@=\n"));
    // This value was only ever written behind, along with the addresses in the loop, so it shows
    // that the other entries of those batches landed too.
    QCOMPARE(SettingsStore(file).read("cbocount", "count", ""), QString("0"));
}

void TestSettingsStore::foreignTypeFoundAsQSettingsDecodes_data()
{
    // Lines of [Home], each with values harmless to decode, so that QSettings itself
    // can say what it makes of them.
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("foreign");
    // The rows down to the first true one look close to a typed value but decode to text or bytes.
    // A doubled at sign is QSettings' escape for text that starts with one, and a form without its
    // closing bracket stays text.
    QTest::newRow("text") << QByteArray("Engine=google") << false;
    QTest::newRow("list of texts") << QByteArray("Address1=a, b, c") << false;
    QTest::newRow("escaped at sign") << QByteArray("Address1=@@Rect(1 2 3 4)") << false;
    QTest::newRow("bytes") << QByteArray("Address1=@ByteArray(\\xff\\xfe)") << false;
    QTest::newRow("text form") << QByteArray("Address1=@String(text)") << false;
    QTest::newRow("no closing bracket") << QByteArray("Address1=@Rect(1 2 3 4") << false;
    // Blanks inside quotes are kept, so the value ends in a blank and not in the bracket, which
    // makes it text. The "trailing blanks" row is the counterpart: outside quotes they are trimmed
    // and the rectangle or point is recognised.
    QTest::newRow("blank inside quotes") << QByteArray("Address1=\"@Rect(1 2 3 4) \"") << false;
    // A semicolon outside quotes starts a comment, so the value is just x. Inside quotes it is
    // text, and the typed item after it counts, as a later row shows.
    QTest::newRow("after a comment start") << QByteArray("Address1=x ; @Rect(1 2 3 4)") << false;
    QTest::newRow("commented line") << QByteArray("; Address1=@Rect(1 2 3 4)") << false;
    QTest::newRow("escaped at signs in a list") << QByteArray("Address1=@@a, @@b") << false;
    QTest::newRow("an int") << QByteArray("Address1=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x7)") << true;
    QTest::newRow("rectangle") << QByteArray("Address1=@Rect(1 2 3 4)") << true;
    QTest::newRow("size") << QByteArray("Address1=@Size(1 2)") << true;
    QTest::newRow("point") << QByteArray("Address1=@Point(1 2)") << true;
    QTest::newRow("invalid") << QByteArray("Address1=@Invalid()") << true;
    QTest::newRow("quoted") << QByteArray("Address1=\"@Rect(1 2 3 4)\"") << true;
    // Escapes are decoded before the type prefix is looked at, so a search of the raw bytes for
    // "@Rect" would miss these rows. Hex 40 and octal 100 are both 64, the at sign, and octal 122
    // is 82, the letter R.
    QTest::newRow("hex-escaped at sign") << QByteArray("Address1=\\x40Rect(1 2 3 4)") << true;
    QTest::newRow("octal-escaped at sign") << QByteArray("Address1=\\100Rect(1 2 3 4)") << true;
    QTest::newRow("escaped letter") << QByteArray("Address1=@\\122ect(1 2 3 4)") << true;
    QTest::newRow("trailing blanks") << QByteArray("Address1=@Point(1 2)   ") << true;
    // A backslash before a line end joins the two lines, which makes this @Point(1 2). In the next
    // row the line end is inside quotes and so does not end the value.
    QTest::newRow("escaped line end inside") << QByteArray("Address1=@Po\\\nint(1 2)") << true;
    QTest::newRow("line end inside quotes") << QByteArray("Address1=\"x\ny\", @Point(1 2)") << true;
    QTest::newRow("second item of a list") << QByteArray("Address1=text, @Rect(1 2 3 4)") << true;
    QTest::newRow("after a semicolon in quotes") << QByteArray("Address1=\"x ; y\", @Size(1 2)") << true;
    QTest::newRow("after a healthy line") << QByteArray("Engine=google\r\nAddress2=@Size(3 4)") << true;
}

void TestSettingsStore::foreignTypeFoundAsQSettingsDecodes()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, foreign);
    const QByteArray ini = "[Home]\n" + lines + "\n";
    QCOMPARE(storedtypes::holdsForeignType(ini), foreign);

    // The same as QSettings' own reading of the file.
    QTemporaryDir dir;
    writeFile(dir.filePath("t.conf"), ini);
    QSettings settings(dir.filePath("t.conf"), QSettings::IniFormat);
    const QStringList keys = settings.allKeys();
    // For the commented line there are no keys at all, and any_of over nothing gives false, which
    // is the expected answer. If this check fails and the one above passes, the table's
    // expectation is wrong and not only the scanner.
    QCOMPARE(std::any_of(keys.begin(), keys.end(), [&](const QString &k) { return decodedForeign(settings.value(k)); }),
             foreign);
}

void TestSettingsStore::ownValuesAreNeverForeign()
{
    // Whatever text the store keeps, it never reads back as a foreign type, or every
    // such store would be set aside at the next start.
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    // The fixed seed gives the same texts in each run, so a failure can be repeated.
    QRandomGenerator rng(48);
    for (int i = 0; i < 200; ++i) {
        // Odd rounds put an at sign in front, since that is where QSettings looks for a typed
        // value.
        const QString text = i % 2 ? QLatin1Char('@') + hostiletext::make(rng, 64) : hostiletext::make(rng, 256);
        // The key number runs from 1 to 10, so the 200 rounds overwrite ten keys and the file ends
        // up with the texts of rounds 190 to 199.
        QVERIFY(store.write("Home", QStringLiteral("Address%1").arg(i % 10 + 1), text));
    }
    QVERIFY(!storedtypes::holdsForeignType(contentOf(file)));
    // The check above sees only those last texts. A store that had taken an earlier one for
    // foreign would have left a set-aside file behind.
    QVERIFY(damagedstores::setAsideFiles(file).isEmpty());
}

void TestSettingsStore::foreignFileIsSetAsideAtStart()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    writeFile(file, kForeignFile);
    {
        SettingsStore store(file);
        // Nothing of it is read, not even the healthy value.
        QCOMPARE(store.read("Home", "Engine", "yahoo"), QString("yahoo"));
        QVERIFY(store.write("Home", "Address", "https://home.test/"));
    }
    const QStringList aside = damagedstores::setAsideFiles(file);
    QCOMPARE(aside.size(), 1);
    // The set-aside copy must be the original byte for byte, so its owner loses nothing by the
    // move.
    QCOMPARE(contentOf(aside.first()), kForeignFile);
    // A second start finds the store's own file. It must read it normally and set nothing more
    // aside, hence the count of one again at the end.
    SettingsStore next(file);
    QCOMPARE(next.read("Home", "Address", ""), QString("https://home.test/"));
    QCOMPARE(next.read("Home", "Engine", "absent"), QString("absent"));
    QCOMPARE(damagedstores::setAsideFiles(file).size(), 1);
}

void TestSettingsStore::foreignFileWrittenMeanwhileIsSetAside()
{
    QTemporaryDir dir;
    const QString file = dir.filePath("t.conf");
    SettingsStore store(file);
    QVERIFY(store.write("Home", "Address", "before"));
    QCOMPARE(store.read("Home", "Address", ""), QString("before"));

    // Another program puts its file in the store's place, once before a durable
    // write and once before a write behind; what the store had written went with
    // the file it replaced.
    writeFile(file, kForeignFile);
    QVERIFY(store.write("Home", "Address1", "durable"));
    QCOMPARE(SettingsStore(file).read("Home", "Address1", ""), QString("durable"));
    QCOMPARE(SettingsStore(file).read("Home", "Address", "absent"), QString("absent"));
    // The added line makes this file differ from the first, and its Address2 must give way to the
    // value written behind. Both files have to be kept, so the second must not take the first
    // one's place.
    writeFile(file, kForeignFile + "Address2=x\n");
    store.writeBehind({{"Home", "Address2", "behind"}});
    QVERIFY(store.flush());

    const QStringList aside = damagedstores::setAsideFiles(file);
    QCOMPARE(aside.size(), 2);
    for (const QString &f : aside)
        QVERIFY(contentOf(f).startsWith(kForeignFile));
    SettingsStore fresh(file);
    QCOMPARE(fresh.read("Home", "Address2", ""), QString("behind"));
    // "durable" was in the file that the second foreign one overwrote, so it is gone; the store
    // must not bring it back from memory.
    QCOMPARE(fresh.read("Home", "Address1", "absent"), QString("absent"));
    QCOMPARE(fresh.read("Home", "Engine", "absent"), QString("absent"));
}

TURNBUCKLE_TEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"

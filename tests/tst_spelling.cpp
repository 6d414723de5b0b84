// Spell checking without the engine: which dictionary files are whole, where the
// program finds them, what it says when they are missing, which languages a stored
// choice or the locale picks, and the store's round trip through the main windows.
#include "browser/window/frmbrowser.h"
#include "spelling/bdic.h"
#include "spelling/dictionaries.h"
#include "spelling/languages.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <chrono>
#include <future>

namespace {
// A whole dictionary, as Qt's converter made it from Debian's en_US.
QByteArray wholeDictionary()
{
    QFile file(QStringLiteral(TURNBUCKLE_BUILD_DICTIONARIES "/en_US.bdic"));
    // qFatal ends the process, since no row below means anything without a whole dictionary to
    // start from. QVERIFY would not do here: on failure it returns without a value, and this
    // function has to return one.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no %s: the build converts it from hunspell-en-us", qPrintable(file.fileName()));
    return file.readAll();
}

// A failed check returns from this helper alone: the test counts as failed, but the caller goes
// on. The file is closed, and its content flushed, when the QFile goes out of scope, so it can be
// read as soon as the helper returns.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Flips the lowest bit, so the byte is sure to differ whatever it was: 0x57 becomes 0x56. The
// content comes by value, which leaves the caller's copy whole. The index must lie inside the
// content.
QByteArray changedAt(QByteArray content, qsizetype at)
{
    content[at] = char(content[at] ^ 0x01);
    return content;
}

// Writes two bytes at offset 4, low byte first: version 3 becomes 03 00. Calling data() detaches
// the shared copy, so the caller's array keeps its own version. The content must hold at least six
// bytes.
QByteArray withMajorVersion(QByteArray content, quint16 version)
{
    qToLittleEndian(version, content.data() + 4);
    return content;
}
} // namespace

// QtTest runs the slots in the order declared here, and a slot ending in _data fills the table for
// its namesake. They share one process, so what one test hands to the engine stays in force for
// the next unless it is put back.
class TestSpelling : public QObject
{
    Q_OBJECT
private slots:
    void wholeOrDamaged_data();
    void wholeOrDamaged();
    void folderKeepsWholeDictionariesOnly();
    void firstExistingFolderIsUsed();
    void engineHasTheFolderBeforeTheCheckEnds();
    void installedProgramLooksInItsDataFolder();
    void complaintIsOneLineWhenSomethingIsWrong_data();
    void complaintIsOneLineWhenSomethingIsWrong();
    void choiceOfLanguages_data();
    void choiceOfLanguages();
    void menuNames_data();
    void menuNames();
    void windowPassesStoredChoiceAndKeepsNewOne_data();
    void windowPassesStoredChoiceAndKeepsNewOne();
};

// The damaged rows, but for the last two, each spoil the same whole file in one way, so a failing
// row tells which kind of damage went unnoticed.
void TestSpelling::wholeOrDamaged_data()
{
    const QByteArray whole = wholeDictionary();
    // The offset of the affix data stands in the header at byte 8, little-endian. It is read from
    // the file, not fixed, so that the affix row below hits that data however long the header is.
    const quint32 affixes = qFromLittleEndian<quint32>(whole.constData() + 8);
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("intact");
    QTest::newRow("as converted") << whole << true;
    QTest::newRow("last byte missing") << whole.chopped(1) << false;
    QTest::newRow("a byte of the word table changed") << changedAt(whole, whole.size() - 100) << false;
    QTest::newRow("a byte of the affix data changed") << changedAt(whole, affixes + 10) << false;
    QTest::newRow("digest changed") << changedAt(whole, 20) << false;
    QTest::newRow("signature changed") << changedAt(whole, 0) << false;
    QTest::newRow("newer major version") << withMajorVersion(whole, 3) << false;
    // The offset is set to the file's size, the smallest value out of range: in a file of 1000
    // bytes the last valid position is 999. The lambda is called on the spot because neither
    // helper writes 32 bits.
    QTest::newRow("affix offset past the end") << [&] {
        QByteArray changed = whole;
        qToLittleEndian(quint32(whole.size()), changed.data() + 8);
        return changed;
    }() << false;
    QTest::newRow("header alone") << whole.left(32) << false;
    QTest::newRow("empty") << QByteArray() << false;
    // A proper Hunspell word list, a count of 3 and then three words, but plain text and not the
    // converted form.
    QTest::newRow("a Hunspell .dic") << QByteArray("3\nwrestler\nchampion\nturnbuckle\n") << false;
}

void TestSpelling::wholeOrDamaged()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, intact);
    QCOMPARE(spelling::bdicIntact(content), intact);
}

// A language is named after its file, not its content: the same bytes serve as en_US and en_GB.
// Half a file counts as damaged, while a file without the suffix and a folder that bears it are
// passed over without a complaint.
void TestSpelling::folderKeepsWholeDictionariesOnly()
{
    QTemporaryDir folder;
    const QByteArray whole = wholeDictionary();
    writeFile(folder.filePath("en_US.bdic"), whole);
    writeFile(folder.filePath("en_GB.bdic"), whole);
    writeFile(folder.filePath("de_DE.bdic"), whole.left(whole.size() / 2));
    writeFile(folder.filePath("README"), "not a dictionary");
    QDir().mkpath(folder.filePath("fr_FR.bdic"));

    const spelling::Dictionaries found = spelling::find({folder.path()});
    QCOMPARE(found.folder, folder.path());
    // en_US was written first, yet en_GB is expected first: the list is in order of name.
    // Languages lose the suffix, whereas damaged files keep it, as the complaint prints them.
    QCOMPARE(found.languages, (QStringList{"en_GB", "en_US"}));
    QCOMPARE(found.damaged, QStringList{"de_DE.bdic"});
}

void TestSpelling::firstExistingFolderIsUsed()
{
    QTemporaryDir top;
    const QString missing = top.filePath("missing");
    const QString empty = top.filePath("empty");
    const QString full = top.filePath("full");
    QVERIFY(QDir().mkpath(empty) && QDir().mkpath(full));
    writeFile(full + "/en_US.bdic", wholeDictionary());
    writeFile(top.filePath("file"), "a file, not a folder");

    // A missing path and a plain file are both passed over, so the third entry is the first
    // folder.
    QCOMPARE(spelling::find({missing, top.filePath("file"), full, empty}).languages, QStringList{"en_US"});
    // The search stops at the first folder that exists, even an empty one: the dictionary in the
    // folder after it is not used.
    const spelling::Dictionaries none = spelling::find({missing, empty, full});
    QCOMPARE(none.folder, empty);
    QVERIFY(none.languages.isEmpty());
    QVERIFY(spelling::find({missing}).folder.isEmpty());
}

void TestSpelling::engineHasTheFolderBeforeTheCheckEnds()
{
    QTemporaryDir top;
    const QString full = top.filePath("full");
    QVERIFY(QDir().mkpath(full));
    writeFile(full + "/en_US.bdic", wholeDictionary());
    writeFile(full + "/de_DE.bdic", "not whole");

    // The check waits for the hand-over to return: it must not be part of it.
    std::promise<void> handedOver;
    // Starts as true so that the test also fails if the callback is never run.
    bool checkWaitedInVain = true;
    spelling::Dictionaries heard;
    spelling::handToEngine({top.filePath("missing"), full}, [&](const spelling::Dictionaries &found) {
        // Were the callback run inside handToEngine, the promise could not be kept until it
        // returned. The time limit turns that deadlock into a failure after ten seconds.
        checkWaitedInVain = handedOver.get_future().wait_for(std::chrono::seconds(10)) != std::future_status::ready;
        heard = found;
    });
    // Compared before the promise is kept, so the variable has to be set while the check is still
    // held up. Qt WebEngine reads its dictionary folder from it.
    QCOMPARE(qgetenv("QTWEBENGINE_DICTIONARIES_PATH"), QFile::encodeName(full));
    handedOver.set_value();

    // The callback's two variables are read only after this call, which needs the finished result;
    // reading them earlier would race with the check.
    QCOMPARE(spelling::engineDictionaries().languages, QStringList{"en_US"});
    QVERIFY(!checkWaitedInVain);
    QCOMPARE(heard.damaged, QStringList{"de_DE.bdic"});
    // The other tests' dictionaries, as the test program handed them over.
    spelling::handToEngine({QStringLiteral(TURNBUCKLE_BUILD_DICTIONARIES)});
}

void TestSpelling::installedProgramLooksInItsDataFolder()
{
    // Beside the program first (the build tree), then the package's data folder.
    QCOMPARE(spelling::foldersFor(QStringLiteral("/usr/bin")),
             (QStringList{"/usr/bin/qtwebengine_dictionaries", "/usr/share/turnbuckle/qtwebengine_dictionaries"}));
    // The data folder is found from the program's own: /opt/ring/bin gives /opt/ring/share. With
    // value(1) a list that is too short gives an empty string and a failed comparison, not an
    // access out of range.
    QCOMPARE(spelling::foldersFor(QStringLiteral("/opt/ring/bin")).value(1),
             QStringLiteral("/opt/ring/share/turnbuckle/qtwebengine_dictionaries"));
}

// The fields are folder, whole languages and damaged files, in that order. Spell checking is
// called off only when no whole dictionary is left; with one whole and one damaged, the line just
// names what was left out.
void TestSpelling::complaintIsOneLineWhenSomethingIsWrong_data()
{
    QTest::addColumn<spelling::Dictionaries>("found");
    QTest::addColumn<QString>("complaint");
    const QStringList lookedIn{"/a/qtwebengine_dictionaries", "/b/qtwebengine_dictionaries"};
    QTest::newRow("all whole") << spelling::Dictionaries{"/a", {"en_US"}, {}} << QString();
    QTest::newRow("no folder") << spelling::Dictionaries{}
                               << "spell checking is off: no dictionary folder among /a/qtwebengine_dictionaries, "
                                  "/b/qtwebengine_dictionaries";
    QTest::newRow("empty folder") << spelling::Dictionaries{"/a", {}, {}}
                                  << "spell checking is off: no dictionaries in /a";
    QTest::newRow("only damaged") << spelling::Dictionaries{"/a", {}, {"en_US.bdic", "de_DE.bdic"}}
                                  << "spell checking is off: damaged dictionaries in /a: en_US.bdic, de_DE.bdic";
    QTest::newRow("one damaged of two") << spelling::Dictionaries{"/a", {"en_US"}, {"de_DE.bdic"}}
                                        << "damaged dictionaries in /a left out: de_DE.bdic";
}

void TestSpelling::complaintIsOneLineWhenSomethingIsWrong()
{
    QFETCH(spelling::Dictionaries, found);
    QFETCH(QString, complaint);
    // These folders must match the ones spelled out in the "no folder" row, the only complaint
    // that lists where the program looked.
    const QString said =
        spelling::complaint(found, {"/a/qtwebengine_dictionaries", "/b/qtwebengine_dictionaries"});
    QCOMPARE(said, complaint);
    QVERIFY(!said.contains(QLatin1Char('\n')));
}

void TestSpelling::choiceOfLanguages_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("chosen");
    const QStringList three{"de_DE", "en_GB", "en_US"};
    // This entry stands for whatever the locale picks, and is resolved only when the choice is
    // made.
    const QStringList locale{spelling::kLocaleLanguage};
    QTest::newRow("locale's own") << locale << three << "en_GB" << QStringList{"en_GB"};
    // There is no de_AT, so another country's dictionary of the same language is taken. Without
    // one, as for fr_FR, en_US steps in if it is installed.
    QTest::newRow("locale's language, other country") << locale << three << "de_AT" << QStringList{"de_DE"};
    QTest::newRow("no dictionary for the locale") << locale << three << "fr_FR" << QStringList{"en_US"};
    QTest::newRow("C locale") << locale << three << "C" << QStringList{"en_US"};
    QTest::newRow("neither locale's nor en_US") << locale << QStringList{"de_DE"} << "fr_FR" << QStringList();
    QTest::newRow("no dictionaries") << locale << QStringList() << "en_US" << QStringList();
    QTest::newRow("stored order") << QStringList{"en_US", "de_DE"} << three << "en_GB"
                                  << QStringList{"en_US", "de_DE"};
    QTest::newRow("stored but not installed") << QStringList{"fr_FR", "de_DE"} << three << "en_GB"
                                              << QStringList{"de_DE"};
    // An empty list means that the user wants no checking, so neither the locale nor en_US fills
    // it.
    QTest::newRow("unticked all") << QStringList() << three << "en_GB" << QStringList();
    // The locale entry turns into en_GB, which is stored as well, and the result names it once.
    QTest::newRow("locale beside a stored one") << QStringList{"de_DE", spelling::kLocaleLanguage, "en_GB"} << three
                                                << "en_GB" << QStringList{"de_DE", "en_GB"};
}

void TestSpelling::choiceOfLanguages()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, installed);
    QFETCH(QString, locale);
    QFETCH(QStringList, chosen);
    QCOMPARE(spelling::choose(stored, installed, locale), chosen);
}

// Underscore and hyphen both part language from country. A code that names no known language comes
// back unchanged.
void TestSpelling::menuNames_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("name");
    QTest::newRow("language and country") << "en_US" << "English (United States)";
    QTest::newRow("with a hyphen") << "de-AT" << "German (Austria)";
    QTest::newRow("language alone") << "fr" << "French";
    QTest::newRow("unknown") << "xx_YY" << "xx_YY";
}

void TestSpelling::menuNames()
{
    QFETCH(QString, language);
    QFETCH(QString, name);
    QCOMPARE(spelling::displayName(language), name);
}

// A null string leaves the store untouched and so gives the locale's entry, while an empty one is
// written and means no languages. Keep the two apart when adding rows.
void TestSpelling::windowPassesStoredChoiceAndKeepsNewOne_data()
{
    QTest::addColumn<QString>("stored"); // null: nothing stored
    QTest::addColumn<QStringList>("passed");
    QTest::newRow("nothing stored") << QString() << QStringList{spelling::kLocaleLanguage};
    QTest::newRow("two ticked") << "en_US de_DE" << QStringList{"en_US", "de_DE"};
    QTest::newRow("all unticked") << "" << QStringList();
}

void TestSpelling::windowPassesStoredChoiceAndKeepsNewOne()
{
    QFETCH(QString, stored);
    QFETCH(QStringList, passed);
    TestProgram program;
    if (!stored.isNull())
        program.store->write("Spelling", "Languages", stored);
    // The store is filled before the window is asked for, since the window passes on what it finds
    // there.
    program.window();
    // Both profiles are served by one set of duties, which a private window shares.
    FakeProfileDuties &profiles = program.profileDuties;
    QCOMPARE(profiles.spellingLanguages, passed);
    program.program->openWindow(QString(), true);
    QCOMPARE(profiles.spellingLanguages, passed);

    // Nothing runs the event loop before the next checks, so the choice must be stored and passed
    // on within the emit.
    emit profiles.spellingChosen({"de_DE", "en_GB"});
    QCOMPARE(program.store->read("Spelling", "Languages", "<absent>"), QStringLiteral("de_DE en_GB"));
    QCOMPARE(profiles.spellingLanguages, (QStringList{"de_DE", "en_GB"}));
    emit profiles.spellingChosen({});
    // The fallback text tells an entry stored empty from one that is missing. If unticking all
    // removed the entry, the locale's language would come back.
    QCOMPARE(program.store->read("Spelling", "Languages", "<absent>"), QString(""));
    QCOMPARE(profiles.spellingLanguages, QStringList());
}

TURNBUCKLE_TEST_MAIN(TestSpelling)
#include "tst_spelling.moc"

// Spell checking in the real engine: a misspelt word typed into a page's text field,
// in a window of either profile, is marked and the page's menu offers its right
// spelling; the choice of languages reaches every window and outlives the program;
// and the built program without whole dictionaries starts, saying so once.
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "spelling/dictionaries.h"
#include "support/localserver.h"
#include "support/pageinput.h"
#include "support/programrun.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
// A comment box; its words are wide, so a point a little into it is on the first one.
constexpr char kCommentBox[] = "<textarea id='field' spellcheck='true' "
                               "style='font: 32px monospace; width: 20ch; height: 3em'></textarea>";
// Long enough for the splash, the main window and the first page.
constexpr int kRunMs = 5000;

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QAction *languageEntry(QMenu *menu, const QString &language)
{
    for (QAction *entry : menu->findChildren<QAction *>(QStringLiteral("spellingLanguage"))) {
        if (entry->data().toString() == language)
            return entry;
    }
    return nullptr;
}

QStringList spellingLines(const QByteArray &output)
{
    QStringList lines;
    for (const QString &line : QString::fromLocal8Bit(output).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("turnbuckle: ")) && line.contains(QLatin1String("dictionar")))
            lines << line;
    }
    return lines;
}
} // namespace

class TestEngineSpelling : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void misspeltWordIsMarkedAndASuggestionReplacesIt_data();
    void misspeltWordIsMarkedAndASuggestionReplacesIt();
    void languageChoiceOutlivesTheProgram();
    void programWithoutWholeDictionariesStartsAndSaysSoOnce_data();
    void programWithoutWholeDictionariesStartsAndSaysSoOnce();

private:
    // Shows the comment box in `browser` and types `text` into it; the caller checks
    // QTest::currentTestFailed() after it.
    void typeIntoCommentBox(WebEngineBrowser *browser, const QString &text);
    // Opens the page's menu on the first word of the comment box, again until the
    // engine has checked that word, or 30 s have passed; the menu stays open.
    static QMenu *menuOnFirstWord(WebEngineBrowser *browser, bool untilMisspelt);

    LocalServer m_server;
};

void TestEngineSpelling::initTestCase()
{
    QCOMPARE(spelling::engineDictionaries().languages, QStringList{"en_US"});
    m_server.page("/comment", "Comment box", kCommentBox);
}

void TestEngineSpelling::typeIntoCommentBox(WebEngineBrowser *browser, const QString &text)
{
    QVERIFY(TestProgram::load(browser, m_server.url(QStringLiteral("/comment"))));
    QWebEngineView *view = browser->view();
    pageinput::click(view, QStringLiteral("#field"));
    QTRY_VERIFY(pageinput::js(view, QStringLiteral("document.activeElement.id === 'field'")).toBool());
    QTest::keyClicks(view->focusProxy(), text);
    QTRY_COMPARE(pageinput::js(view, QStringLiteral("document.getElementById('field').value")).toString(), text);
}

QMenu *TestEngineSpelling::menuOnFirstWord(WebEngineBrowser *browser, bool untilMisspelt)
{
    QWebEngineView *view = browser->view();
    const QRect field = pageinput::box(view, QStringLiteral("#field"));
    const QPoint onFirstWord = field.topLeft() + QPoint(30, field.height() / 4);
    QMenu *menu = nullptr;
    // The engine checks a word some time after it was typed.
    const bool opened = QTest::qWaitFor(
        [&] {
            if (QMenu *stale = openMenu())
                stale->close();
            pageinput::clickAt(view, onFirstWord, Qt::RightButton);
            if (!QTest::qWaitFor([] { return openMenu() != nullptr; }, 10000))
                return false;
            menu = openMenu();
            return !untilMisspelt || !view->lastContextMenuRequest()->misspelledWord().isEmpty();
        },
        30000);
    return opened ? menu : nullptr;
}

void TestEngineSpelling::misspeltWordIsMarkedAndASuggestionReplacesIt_data()
{
    QTest::addColumn<bool>("offTheRecord");
    QTest::newRow("window") << false;
    QTest::newRow("private window") << true;
}

void TestEngineSpelling::misspeltWordIsMarkedAndASuggestionReplacesIt()
{
    QFETCH(bool, offTheRecord);
    TestProgram program(TestProgram::WithEngine);
    QVERIFY(program.startAndWaitForHome());
    WebEngineBrowser *browser = program.engine();
    if (offTheRecord) {
        frmBrowser &window = program.program->openWindow(QString(), true, &program.window());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        browser = TestProgram::engineOf(window);
        QVERIFY(browser->view()->page()->profile()->isOffTheRecord());
    }
    typeIntoCommentBox(browser, QStringLiteral("chmpion won"));
    if (QTest::currentTestFailed())
        return;
    QMenu *menu = menuOnFirstWord(browser, true);
    QVERIFY(menu);

    const QWebEngineContextMenuRequest *request = browser->view()->lastContextMenuRequest();
    QCOMPARE(request->misspelledWord(), QStringLiteral("chmpion"));
    // The engine finds five for this word; its own menu would show four.
    const QStringList suggestions = request->spellCheckerSuggestions();
    QVERIFY2(suggestions.size() == 5 && suggestions.contains(QStringLiteral("champion")),
             qPrintable(suggestions.join(", ")));

    // The five head the menu, each once, and the engine's entries follow.
    const QList<QAction *> entries = menu->actions();
    QVERIFY(entries.size() > suggestions.size() + 1);
    QAction *replace = nullptr;
    for (int i = 0; i < suggestions.size(); ++i) {
        QCOMPARE(entries[i]->objectName(), QStringLiteral("spellingSuggestion"));
        QCOMPARE(entries[i]->text(), suggestions[i]);
        if (suggestions[i] == QLatin1String("champion"))
            replace = entries[i];
    }
    QVERIFY(entries[suggestions.size()]->isSeparator());
    for (const QString &suggestion : suggestions) {
        QCOMPARE(std::count_if(entries.cbegin(), entries.cend(),
                               [&suggestion](const QAction *a) { return a->text() == suggestion; }),
                 1);
    }

    replace->trigger();
    menu->close();
    QTRY_COMPARE(pageinput::js(browser->view(), QStringLiteral("document.getElementById('field').value")).toString(),
                 QStringLiteral("champion won"));
}

void TestEngineSpelling::languageChoiceOutlivesTheProgram()
{
    QTemporaryDir kept;
    const QString storeFile = kept.filePath(QStringLiteral("Turnbuckle.conf"));
    {
        TestProgram program(TestProgram::WithEngine, storeFile);
        QVERIFY(program.startAndWaitForHome());
        typeIntoCommentBox(program.engine(), QStringLiteral("champion"));
        if (QTest::currentTestFailed())
            return;
        const QWebEngineProfile *profile = program.engine()->view()->page()->profile();
        const QWebEngineProfile *privateProfile =
            TestProgram::engineOf(program.program->openWindow(QString(), true, &program.window()))
                ->view()->page()->profile();
        // Nothing chosen yet: the locale's language, or en_US, the one dictionary here.
        for (const QWebEngineProfile *each : {profile, privateProfile}) {
            QVERIFY(each->isSpellCheckEnabled());
            QCOMPARE(each->spellCheckLanguages(), QStringList{"en_US"});
        }

        QMenu *menu = menuOnFirstWord(program.engine(), false);
        QVERIFY(menu);
        QAction *english = languageEntry(menu, QStringLiteral("en_US"));
        QVERIFY(english);
        QCOMPARE(english->text(), QStringLiteral("English (United States)"));
        QVERIFY(english->isChecked());
        english->trigger();
        menu->close();
        QVERIFY(!profile->isSpellCheckEnabled());
        QVERIFY(!privateProfile->isSpellCheckEnabled());
        QCOMPARE(program.store->read("Spelling", "Languages", "<absent>"), QString(""));
    }

    // A fresh engine profile, which remembers nothing of its own: only the store.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    const auto restore = qScopeGuard([&dataHome] { qputenv("XDG_DATA_HOME", dataHome); });
    qputenv("XDG_DATA_HOME", QFile::encodeName(kept.filePath(QStringLiteral("data"))));
    TestProgram next(TestProgram::WithEngine, storeFile);
    QVERIFY(next.startAndWaitForHome());
    typeIntoCommentBox(next.engine(), QStringLiteral("champion"));
    if (QTest::currentTestFailed())
        return;
    const QWebEngineProfile *profile = next.engine()->view()->page()->profile();
    QVERIFY(!profile->isSpellCheckEnabled());
    QMenu *menu = menuOnFirstWord(next.engine(), false);
    QVERIFY(menu);
    QAction *english = languageEntry(menu, QStringLiteral("en_US"));
    QVERIFY(english && !english->isChecked());
    english->trigger();
    menu->close();
    QVERIFY(profile->isSpellCheckEnabled());
    QCOMPARE(profile->spellCheckLanguages(), QStringList{"en_US"});
    QCOMPARE(next.store->read("Spelling", "Languages", "<absent>"), QStringLiteral("en_US"));
}

void TestEngineSpelling::programWithoutWholeDictionariesStartsAndSaysSoOnce_data()
{
    QTest::addColumn<QByteArray>("dictionary"); // beside a copy of the program; null: no folder
    QTest::addColumn<QString>("line");          // empty: nothing said
    QTest::newRow("built, dictionaries beside it") << QByteArray("built") << QString();
    QTest::newRow("no folder") << QByteArray() << "turnbuckle: spell checking is off: no dictionary folder among ";
    QTest::newRow("damaged") << QByteArray("BDic, then nothing of worth")
                             << "turnbuckle: spell checking is off: damaged dictionaries in ";
}

void TestEngineSpelling::programWithoutWholeDictionariesStartsAndSaysSoOnce()
{
    QFETCH(QByteArray, dictionary);
    QFETCH(QString, line);
    ProgramRun run;
    if (dictionary != "built") {
        // A copy of the program in a folder of its own, with nothing of the build beside it.
        const QString bin = QDir(run.home()).filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        QVERIFY(QFile::copy(qEnvironmentVariable("TURNBUCKLE_BINARY"), bin + "/turnbuckle"));
        QVERIFY(QFile::setPermissions(bin + "/turnbuckle", QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (!dictionary.isNull()) {
            QVERIFY(QDir().mkpath(bin + "/qtwebengine_dictionaries"));
            QFile damaged(bin + "/qtwebengine_dictionaries/en_US.bdic");
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(dictionary);
        }
        run.setBinary(bin + "/turnbuckle");
    }
    QVERIFY(run.start());
    QVERIFY2(!run.process.waitForFinished(kRunMs), run.output().right(4000).constData());
    run.stop();
    const QStringList said = spellingLines(run.output());
    if (line.isEmpty()) {
        QVERIFY2(said.isEmpty(), qPrintable(said.join('\n')));
    } else {
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().startsWith(line), qPrintable(said.first()));
    }
}

TURNBUCKLE_TEST_MAIN(TestEngineSpelling)
#include "tst_engine_spelling.moc"

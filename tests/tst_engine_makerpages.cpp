// The built-in pages, loaded by the real engine from an off-the-record profile.
#include "browser/engine/makersite.h"
#include "engineage/engineage.h"
#include "support/testmain.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QtWebEngineCore/qtwebenginecoreglobal.h>

#include <memory>

// Opens the built-in pages in a real engine view and checks the loaded documents, mostly by
// running script inside them. One profile and one view are made before the first test and shared
// by the rest, so each test puts its own page in the view and relies on nothing an earlier one
// left there. load() turns the engine's asynchronous load into a yes or no, and evalJs() does the
// same for the value of a script, so the tests read as plain sequences. Page titles are polled,
// because they may reach the view later than the end of the load.
class TestMakerPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void pageLoadsWithTitle_data();
    void pageLoadsWithTitle();
    void startPageLinksToQuiz();
    void helpNamesTheEngineVersion();
    void quizCountsScoreAndRestarts();
    void builtInLinksLead_data();
    void builtInLinksLead();
    void webPageCanLinkToStartPage();
    void unknownAddressFails_data();
    void unknownAddressFails();

private:
    bool load(const QUrl &url);
    QVariant evalJs(const QString &script);

    // Both pointers start as null, so cleanupTestCase() also works when initTestCase() stopped at
    // its first check: deleting null does nothing.
    QWebEngineProfile *m_profile = nullptr;
    QWebEngineView *m_view = nullptr;
};

void TestMakerPages::initTestCase()
{
    // No storage name: off-the-record, nothing reaches the disk.
    m_profile = new QWebEngineProfile();
    QVERIFY(m_profile->isOffTheRecord());
    // Done before a page exists on this profile, so the very first load already finds the built-in
    // addresses.
    makersite::installMakerPages(m_profile);

    m_view = new QWebEngineView();
    // The page is a child of the view, so deleting the view deletes the page too. That gives
    // cleanupTestCase() its order: page first, profile second.
    m_view->setPage(new QWebEnginePage(m_profile, m_view));
    m_view->resize(1000, 700);
    m_view->show();
}

void TestMakerPages::cleanupTestCase()
{
    // The page must go before its profile.
    delete m_view;
    delete m_profile;
}

// Gives true only when loadFinished comes within 20 seconds and carries true. A timeout and a load
// that the engine reports as failed both give false.
bool TestMakerPages::load(const QUrl &url)
{
    // The spy exists before the load starts, so the signal cannot slip through between the two
    // calls.
    QSignalSpy finished(m_view, &QWebEngineView::loadFinished);
    m_view->load(url);
    if (!finished.wait(20000))
        return false;
    return finished.first().first().toBool();
}

// Waits for the script's value by running the event loop for up to 10 seconds. Without an answer
// it returns a text in angle brackets, which fails the caller's comparison with a readable
// message; where a number is wanted, toInt() makes 0 of it.
QVariant TestMakerPages::evalJs(const QString &script)
{
    // Shared, so that a late answer after a timeout writes nothing that is gone.
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    m_view->page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->first = true;
        answer->second = value;
    });
    if (!QTest::qWaitFor([&] { return answer->first; }, 10000))
        return QStringLiteral("<no answer from the page>");
    return answer->second;
}

void TestMakerPages::pageLoadsWithTitle_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("title");

    QTest::newRow("maker's home") << makersite::homePage
                                  << "fernwick - Developer of customized web browsers";
    // The domain alone must lead to the same page as the full home address, hence the same title
    // in both rows.
    QTest::newRow("maker's domain") << makersite::domainName
                                    << "fernwick - Developer of customized web browsers";
    QTest::newRow("start page") << makersite::startPage << "Turnbuckle - Wrestling Start Page";
    QTest::newRow("quiz") << makersite::quizPage << "Turnbuckle - Wrestling Trivia";
    QTest::newRow("help") << makersite::helpPage << "Turnbuckle Help";
}

void TestMakerPages::pageLoadsWithTitle()
{
    QFETCH(QString, address);
    QFETCH(QString, title);

    QVERIFY(load(QUrl(address)));
    QTRY_COMPARE(m_view->title(), title);

    // Every page must work offline and look finished: nothing it pulls in may come
    // from outside, and the shared stylesheet and the logo must really arrive.
    const QString problems = evalJs(QStringLiteral(R"JS(
        (() => {
          const found = [];
          document.querySelectorAll('[src], link[href]').forEach(e => {
            const u = e.src || e.href;
            if (!u.startsWith('fernwick://home/')) found.push('outside: ' + u);
          });
          const css = [...document.styleSheets].some(
              s => s.href && s.href.endsWith('/fernwick.css') && s.cssRules.length > 0);
          if (!css) found.push('stylesheet not applied');
          document.querySelectorAll('img').forEach(i => {
            if (!i.complete || i.naturalWidth === 0) found.push('broken image: ' + i.src);
          });
          if (document.documentElement.innerHTML.includes('{{')) found.push('placeholder left');
          return found.join('; ');
        })()
    )JS")).toString();
    // The script returns its findings joined by "; ", so an empty text means that nothing was
    // found and a failure prints the whole list. It reads e.src and e.href, which the DOM gives as
    // absolute addresses, so a relative link in a page counts as inside.
    QCOMPARE(problems, QString());
}

void TestMakerPages::startPageLinksToQuiz()
{
    QVERIFY(load(QUrl(makersite::startPage)));

    // A new spy, made after load() has returned, so its first entry belongs to the load that the
    // click starts and not to the start page.
    QSignalSpy finished(m_view, &QWebEngineView::loadFinished);
    evalJs(QStringLiteral("document.querySelector('#quiz-link').click()"));
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());
    QCOMPARE(m_view->url(), QUrl(makersite::quizPage));
    QTRY_COMPARE(m_view->title(), QStringLiteral("Turnbuckle - Wrestling Trivia"));
}

// Compares the versions shown on the help page with what the libraries report at run time. No
// version is written down here, so an engine update needs no change in this test.
void TestMakerPages::helpNamesTheEngineVersion()
{
    QVERIFY(load(QUrl(makersite::helpPage)));

    const QString security = QString::fromLatin1(qWebEngineChromiumSecurityPatchVersion());
    // The first two fields stay empty, so the month compared below can come from the security
    // patch version alone.
    const engineage::Age age = engineage::ageOf({QString(), QString(), security}, QDate::currentDate());
    const std::pair<const char *, QString> fields[] = {
        {"webengine-version", QString::fromLatin1(qWebEngineVersion())},
        {"engine-version", QString::fromLatin1(qWebEngineChromiumVersion())},
        {"security-version", security},
        {"security-month", engineage::releaseMonth(age)},
        {"qt-version", QString::fromLatin1(qVersion())},
    };
    for (const auto &[id, text] : fields) {
        // An empty expected text would match an empty element on the page, so it is ruled out
        // first; the element's id serves as the failure message.
        QVERIFY2(!text.isEmpty(), id);
        QCOMPARE(evalJs(QStringLiteral("document.getElementById('%1').textContent").arg(QLatin1String(id))).toString(),
                 text);
    }
}

void TestMakerPages::quizCountsScoreAndRestarts()
{
    QVERIFY(load(QUrl(makersite::quizPage)));

    // The count is read from the page, so questions can be added without touching this test. If
    // the list cannot be read, toInt() gives 0 and the next check fails.
    const int total = evalJs(QStringLiteral("QUESTIONS.length")).toInt();
    QVERIFY2(total >= 10, qPrintable(QString::number(total)));

    // Answer the first question wrongly and every other one rightly, reading the
    // question on screen the way a player would.
    const QString finalScore = evalJs(QStringLiteral(R"JS(
        (() => {
          const answer = right => {
            const shown = document.getElementById('question').textContent;
            const item = QUESTIONS.find(q => q.q === shown);
            const wanted = item.choices[item.answer];
            const buttons = [...document.querySelectorAll('#choices button')];
            buttons.find(b => (b.textContent === wanted) === right).click();
            document.getElementById('next').click();
          };
          answer(false);
          for (let i = 1; i < QUESTIONS.length; i++) answer(true);
          return document.getElementById('final').hidden ? 'final screen hidden'
               : document.getElementById('final-score').textContent;
        })()
    )JS")).toString();
    // Each question is looked up by the text on screen, so the order in which the quiz shows them
    // does not matter. answer(false) clicks the first button whose text differs from the right
    // choice. With 12 questions, one wrong and eleven right give "11 / 12".
    QCOMPARE(finalScore, QStringLiteral("%1 / %2").arg(total - 1).arg(total));

    const QString afterRestart = evalJs(QStringLiteral(R"JS(
        (() => {
          document.getElementById('restart').click();
          return [document.getElementById('final').hidden,
                  document.getElementById('progress-text').textContent,
                  document.getElementById('score').textContent].join('|');
        })()
    )JS")).toString();
    // Three values in one text, so a single comparison covers the hidden final screen, the first
    // question and the cleared score. With 12 questions it is "true|Question 1 of 12|Score: 0".
    QCOMPARE(afterRestart, QStringLiteral("true|Question 1 of %1|Score: 0").arg(total));
}

void TestMakerPages::builtInLinksLead_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("maker's home") << makersite::homePage;
    QTest::newRow("start page") << makersite::startPage;
    QTest::newRow("quiz") << makersite::quizPage;
    QTest::newRow("help") << makersite::helpPage;
}

void TestMakerPages::builtInLinksLead()
{
    QFETCH(QString, address);
    QVERIFY(load(QUrl(address)));

    // Every jump within the page has its target, and every link to another built-in
    // page opens it.
    const QString missing =
        evalJs(QStringLiteral("[...document.querySelectorAll('a[href^=\"#\"]')]"
                              ".map(a => a.getAttribute('href').slice(1))"
                              ".filter(id => !document.getElementById(id)).join(' ')"))
            .toString();
    // A link written as "#keys" is looked up as the id "keys"; only ids that no element has end up
    // in this text.
    QCOMPARE(missing, QString());

    // Addresses are cut at the "#" and put in a Set, so a page is opened once however many links
    // lead to it. The list is complete before the loop starts, because the first load replaces the
    // document it was read from.
    const QStringList links =
        evalJs(QStringLiteral("[...new Set([...document.querySelectorAll('a[href]')]"
                              ".map(a => a.href.split('#')[0])"
                              ".filter(u => u.startsWith('fernwick:')))]"))
            .toStringList();
    // With no links the loop below would pass without having checked anything.
    QVERIFY(!links.isEmpty());
    for (const QString &link : links)
        QVERIFY2(load(QUrl(link)), qPrintable(link));
}

void TestMakerPages::webPageCanLinkToStartPage()
{
    // A page of an ordinary web origin (nothing is fetched from it) must be able to
    // lead to the built-in pages, as any site links to another.
    QSignalSpy first(m_view, &QWebEngineView::loadFinished);
    // The second argument gives the page its origin, so the link is followed from an http address.
    // The empty data: icon leaves the engine no reason to ask that address for one.
    m_view->setHtml(QStringLiteral("<link rel='icon' href='data:,'>"
                                   "<a id='go' href='%1'>start</a>")
                        .arg(QLatin1String(makersite::startPage)),
                    QUrl(QStringLiteral("http://127.0.0.1/")));
    QVERIFY(first.wait(20000));

    // A spy of its own for the click, so that its first entry cannot be the load started by
    // setHtml().
    QSignalSpy finished(m_view, &QWebEngineView::loadFinished);
    evalJs(QStringLiteral("document.getElementById('go').click()"));
    QVERIFY(finished.wait(20000));
    QVERIFY(finished.first().first().toBool());
    QCOMPARE(m_view->url(), QUrl(makersite::startPage));
}

void TestMakerPages::unknownAddressFails_data()
{
    QTest::addColumn<QString>("address");

    QTest::newRow("unknown path") << "fernwick://home/nothing-here/";
    QTest::newRow("unknown host") << "fernwick://elsewhere/wrestling/";
    QTest::newRow("resource path") << "fernwick://home/pages/start.html";
    // The whole path has to match: one that merely begins like the address of a page must fail
    // too.
    QTest::newRow("page below a page") << "fernwick://home/wrestling/trivia/";
}

void TestMakerPages::unknownAddressFails()
{
    QFETCH(QString, address);
    QVERIFY(!load(QUrl(address)));
}

TURNBUCKLE_TEST_MAIN(TestMakerPages)

#include "tst_engine_makerpages.moc"

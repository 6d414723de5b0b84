// Dark pages on the real engine, each choice in a program of its own, since the
// engine reads it as it starts: what a local page is asked for, how the start page
// looks, and what darkening does to a page without a dark style and to one with
// its own. The runs under "always" and "never" leave photographs of the start page
// and the history page under the build folder. Where darkening is a setting of the
// engine, a change in the store reaches both profiles' pages at once.
#include "browser/engine/browserpage.h"
#include "browser/engine/engineprofiles.h"
#include "browser/engine/schemefeatures.h"
#include "browser/seams/settingsstore.h"
#include "browser/settingkeys.h"
#include "support/localserver.h"
#include "support/programrun.h"
#include "support/testmain.h"
#include "support/testprogram.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

class TestEngineDarkPages : public QObject
{
    Q_OBJECT

private slots:
    void pagesFollowTheChoice_data();
    void pagesFollowTheChoice();
    void darkeningFollowsTheStore();

private:
    LocalServer m_server;
};

namespace {
// "rgb(20, 22, 26)" or "#14161a" as "dark" or "light", or as itself when it is
// neither.
QString shade(const QString &colour)
{
    QColor c = QColor::fromString(colour);
    const QRegularExpressionMatch rgb =
        QRegularExpression(QStringLiteral("rgba?\\((\\d+), (\\d+), (\\d+)")).match(colour);
    if (rgb.hasMatch())
        c = QColor(rgb.captured(1).toInt(), rgb.captured(2).toInt(), rgb.captured(3).toInt());
    if (c.isValid() && c.lightnessF() < 0.25)
        return QStringLiteral("dark");
    if (c.isValid() && c.lightnessF() > 0.75)
        return QStringLiteral("light");
    return colour;
}

QString shade(bool dark)
{
    return dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QHash<QByteArray, QString> linesOf(const QByteArray &output)
{
    QHash<QByteArray, QString> said;
    for (const QByteArray &line : output.split('\n')) {
        const qsizetype blank = line.indexOf(' ');
        if (blank > 0)
            said.insert(line.left(blank), QString::fromUtf8(line.mid(blank + 1)));
        else if (!line.isEmpty())
            said.insert(line, QString());
    }
    return said;
}
} // namespace

void TestEngineDarkPages::pagesFollowTheChoice_data()
{
    QTest::addColumn<QString>("pages");
    QTest::addColumn<bool>("darken");
    QTest::addColumn<bool>("askedForDark");
    QTest::addColumn<bool>("startDark");
    QTest::addColumn<bool>("localDark");
    QTest::addColumn<QString>("shots");
    QTest::newRow("always") << "always" << false << true << true << false << "always";
    QTest::newRow("never") << "never" << false << false << false << false << "never";
    // Offscreen, Qt knows no scheme of the desktop: light.
    QTest::newRow("follow the desktop") << "desktop" << false << false << false << false << "";
    // The local page has no dark style: the engine darkens it. The start page has its
    // own, which it keeps as it is.
    QTest::newRow("always, darkened") << "always" << true << true << true << true << "";
    // Light pages are never darkened.
    QTest::newRow("never, darkened") << "never" << true << false << false << false << "";
}

void TestEngineDarkPages::pagesFollowTheChoice()
{
    QFETCH(QString, pages);
    QFETCH(bool, darken);
    QFETCH(bool, askedForDark);
    QFETCH(bool, startDark);
    QFETCH(bool, localDark);
    QFETCH(QString, shots);
    m_server.page("/ringside", "Ringside Results", "<p>Main event: a title match.</p>");

    ProgramRun run;
    run.setBinary(qEnvironmentVariable("DARKPAGESCHILD"));
    {
        SettingsStore store(run.storeFile());
        settingkeys::write(store, settingkeys::kDarkPages, pages);
        settingkeys::write(store, settingkeys::kDarkenPages, darken ? reading::kDarkenOn : reading::kDarkenOff);
    }
    run.setVariable(QStringLiteral("TURNBUCKLE_LOCAL_PAGE"), m_server.url("/ringside"));
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath("screenshots/dark-pages/" + shots);
    if (!shots.isEmpty()) {
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        run.setVariable(QStringLiteral("TURNBUCKLE_SHOTS"), folder);
    }
    QSignalSpy finished(&run.process, &QProcess::finished);
    QVERIFY(run.start());
    QVERIFY2(finished.wait(120000), run.output().constData());
    const QByteArray output = run.output();
    const QHash<QByteArray, QString> said = linesOf(output);
    QVERIFY2(said.contains("done"), output.constData());

    const QStringList seen{"asked for dark: " + said.value("local-dark"),
                           "start page's background: " + shade(said.value("start-background")),
                           "start page on screen: " + shade(said.value("start-pixel")),
                           "local page on screen: " + shade(said.value("local-pixel"))};
    const QStringList expected{"asked for dark: " + QString(askedForDark ? "true" : "false"),
                               "start page's background: " + shade(startDark),
                               "start page on screen: " + shade(startDark),
                               "local page on screen: " + shade(localDark)};
    QCOMPARE(seen, expected);
    if (!shots.isEmpty()) {
        for (const char *name : {"start.png", "history.png"}) {
            const QImage image(QDir(folder).filePath(QLatin1String(name)));
            QVERIFY2(!image.isNull() && image.width() > 100, name);
        }
        qInfo("screenshots in %s", qPrintable(folder));
    }
}

void TestEngineDarkPages::darkeningFollowsTheStore()
{
#if !TURNBUCKLE_ENGINE_DARKENING_SETTING
    QSKIP("This engine darkens pages by its start switch alone, which pagesFollowTheChoice checks");
#else
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Turnbuckle.conf"));
    {
        SettingsStore store(file);
        settingkeys::write(store, settingkeys::kDarkPages, QStringLiteral("always"));
    }
    TestProgram program(TestProgram::WithEngine, file);
    QWebEngineSettings *named = program.profiles()->profile()->settings();
    QVERIFY(!named->testAttribute(QWebEngineSettings::ForceDarkMode));
    settingkeys::write(*program.store, settingkeys::kDarkenPages, QLatin1String(reading::kDarkenOn));
    QVERIFY(named->testAttribute(QWebEngineSettings::ForceDarkMode));
    // A private profile made afterwards darkens too.
    std::unique_ptr<QWebEnginePage> page(program.profiles()->takePrivatePage(program.dialogs));
    QVERIFY(page->profile()->settings()->testAttribute(QWebEngineSettings::ForceDarkMode));
    settingkeys::write(*program.store, settingkeys::kDarkenPages, QLatin1String(reading::kDarkenOff));
    QVERIFY(!named->testAttribute(QWebEngineSettings::ForceDarkMode));
    QVERIFY(!page->profile()->settings()->testAttribute(QWebEngineSettings::ForceDarkMode));
#endif
}

TURNBUCKLE_TEST_MAIN(TestEngineDarkPages)

#include "tst_engine_darkpages.moc"

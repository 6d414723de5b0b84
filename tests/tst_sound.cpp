// The wave player: Qt Multimedia is loaded with the first sound, from the module
// beside the program, and a missing or broken module plays nothing.
#include "sound/moduleplayer.h"
#include "support/nullsink.h"
#include "support/processtree.h"
#include "support/testmain.h"

#include <QDir>
#include <QFile>
#include <QMetaProperty>
#include <QPluginLoader>
#include <QTemporaryDir>

namespace {

bool multimediaMapped()
{
    return processtree::mappedFiles(QCoreApplication::applicationPid()).contains("libQt6Multimedia");
}

const QString kBell = QStringLiteral(":/sound/bell.wav");

// The effect's status by its name; the test cannot link Qt Multimedia, whose
// absence until the first sound is what it checks.
QByteArray statusOf(const QObject *effect)
{
    const QMetaObject *meta = effect->metaObject();
    const QMetaProperty status = meta->property(meta->indexOfProperty("status"));
    return status.enumerator().valueToKey(status.read(effect).toInt());
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // First: once a module is loaded, it stays in the process.
    void withoutAModuleNothingPlays();
    void firstSoundLoadsTheModule();

private:
    // A device to play on, which the machine may not have.
    NullSink m_sink;
};

void TestSound::initTestCase()
{
    QVERIFY2(m_sink.failure().isEmpty(), qPrintable(m_sink.failure()));
    m_sink.useInThisProcess();
}

void TestSound::firstSoundLoadsTheModule()
{
    QTemporaryDir empty;
    sound::ModulePlayer player({empty.path(), QStringLiteral(TURNBUCKLE_SOUND_MODULE_FOLDER)});
    QVERIFY(!multimediaMapped());
    QVERIFY(!player.loaded());
    player.play(kBell);
    QVERIFY(player.loaded());
    QVERIFY(multimediaMapped());
    player.play(kBell);
    QVERIFY(player.loaded());

    // Qt's sample cache leaks a load still under way when the process exits.
    const QDir built(QStringLiteral(TURNBUCKLE_SOUND_MODULE_FOLDER));
    QPluginLoader module(built.filePath(QLatin1String(sound::kModuleFile)));
    const QObject *effect = module.instance()->findChild<QObject *>();
    QVERIFY(effect);
    QTRY_VERIFY(statusOf(effect) != "Loading");
    QCOMPARE(statusOf(effect), QByteArray("Ready"));
}

void TestSound::withoutAModuleNothingPlays()
{
    QTemporaryDir empty;
    QTemporaryDir broken;
    QFile notAModule(broken.filePath(QLatin1String(sound::kModuleFile)));
    QVERIFY(notAModule.open(QIODevice::WriteOnly));
    notAModule.write("not a shared object");
    notAModule.close();
    sound::ModulePlayer player({empty.path(), broken.path()});
    const bool mappedBefore = multimediaMapped();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sound module .* did not load")));
    player.play(kBell);
    QVERIFY(!player.loaded());
    // Looked for once: a later sound neither searches again nor warns again.
    player.play(kBell);
    QVERIFY(!player.loaded());
    QCOMPARE(multimediaMapped(), mappedBefore);
}

TURNBUCKLE_TEST_MAIN(TestSound)
#include "tst_sound.moc"

// The program refuses to start, with one line on stderr and exit code 1, when it has no
// display or the web engine is incomplete; it neither hangs nor dumps core.
#include "support/testmain.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

class TestRefusal : public QObject
{
    Q_OBJECT
private slots:
    void refusesWithOneLine_data();
    void refusesWithOneLine();
};

using Variables = QList<QPair<QString, QString>>; // an empty value removes the variable

void TestRefusal::refusesWithOneLine_data()
{
    QTest::addColumn<Variables>("variables");
    QTest::addColumn<QString>("diagnosis");
    QTest::newRow("no display") << Variables{{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""},
                                             {"WAYLAND_DISPLAY", ""}}
                                << "no display found";
    QTest::newRow("no engine resources")
        << Variables{{"QTWEBENGINE_RESOURCES_PATH", "@scratch@"}}
        << "no resource file among @scratch@/qtwebengine_resources.pak;";
    QTest::newRow("no engine helper")
        << Variables{{"QTWEBENGINEPROCESS_PATH", "@scratch@/QtWebEngineProcess"}}
        << "no helper program among @scratch@/QtWebEngineProcess;";
}

void TestRefusal::refusesWithOneLine()
{
    QFETCH(Variables, variables);
    QFETCH(QString, diagnosis);
    QTemporaryDir scratch;
    diagnosis.replace("@scratch@", scratch.path());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A desktop session always has one; without it Qt adds a warning line of its own.
    environment.insert("XDG_RUNTIME_DIR", scratch.path());
    for (const auto &[name, value] : variables) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, QString(value).replace("@scratch@", scratch.path()));
    }

    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(qEnvironmentVariable("TURNBUCKLE_BINARY"), {});
    QVERIFY2(program.waitForFinished(60000), "the program hung instead of refusing");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);

    // As root the program also says that the engine's sandbox is off; that line is expected.
    QStringList lines = QString::fromLocal8Bit(program.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.contains("sandbox is off"); });
    QVERIFY2(lines.size() == 1 && lines.first().startsWith("turnbuckle: ")
                 && lines.first().contains(diagnosis),
             qPrintable(lines.join('\n')));
}

TURNBUCKLE_TEST_MAIN(TestRefusal)
#include "tst_refusal.moc"

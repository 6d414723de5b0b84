// The switches the program hands the engine for its start: where they go on the
// command line, beside the user's own, and into the variable that the engine then
// reads instead.
#include "app/enginearguments.h"
#include "support/testmain.h"

// Hands EngineArguments a made-up command line and a list of switches, then compares the argument
// list it produces. Which route the switches take depends on an environment variable: unset, they
// go into the arguments behind the marker; set, they go into the variable and the arguments stay
// as given. The variable belongs to the whole process, so each test puts it into the state it
// needs before building the arguments.
class TestEngineArguments : public QObject
{
    Q_OBJECT

private slots:
    void switchesGoAfterTheMarker_data();
    void switchesGoAfterTheMarker();
    void switchesGoIntoTheUsersVariable();
};

namespace {
constexpr char kFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// Builds a C-style argv and copies the outcome back into strings. The pointers lead into storage,
// which therefore has to live until the copying is done.
QStringList handedOver(const QStringList &given, const QStringList &switches, bool *ended = nullptr)
{
    std::vector<QByteArray> storage;
    for (const QString &a : given)
        storage.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    EngineArguments arguments(int(argv.size()), argv.data(), switches);
    QStringList result;
    for (int i = 0; i < arguments.argc(); ++i)
        result << QString::fromLocal8Bit(arguments.argv()[i]);
    // The list must end in a null pointer at index argc, as main's own argv does, for code that
    // walks it without a count.
    if (ended)
        *ended = arguments.argv()[arguments.argc()] == nullptr;
    return result;
}
} // namespace

void TestEngineArguments::switchesGoAfterTheMarker_data()
{
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QStringList>("switches");
    QTest::addColumn<QStringList>("expected");
    // The second switch holds a blank, to show that it stays one argument here and is not split or
    // quoted.
    const QStringList ours{"--blink-settings=preferredColorScheme=0", "--with blank"};
    QTest::newRow("no marker") << QStringList{"turnbuckle", "https://www.wwe.com/"} << ours
                               << QStringList{"turnbuckle", "https://www.wwe.com/", "--webEngineArgs",
                                              ours[0], ours[1]};
    // The user's own come later, so they win.
    QTest::newRow("the user's switches") << QStringList{"turnbuckle", "--webEngineArgs", "--user-switch"} << ours
                                         << QStringList{"turnbuckle", "--webEngineArgs", ours[0], ours[1],
                                                        "--user-switch"};
    // With nothing to add, the marker is not added either.
    QTest::newRow("none to hand over") << QStringList{"turnbuckle", "card.html"} << QStringList()
                                       << QStringList{"turnbuckle", "card.html"};
}

void TestEngineArguments::switchesGoAfterTheMarker()
{
    QFETCH(QStringList, given);
    QFETCH(QStringList, switches);
    QFETCH(QStringList, expected);
    // A value inherited from the caller's environment would send the switches the other way.
    qunsetenv(kFlags);
    bool ended = false;
    QCOMPARE(handedOver(given, switches, &ended), expected);
    QVERIFY(ended);
    QVERIFY(!qEnvironmentVariableIsSet(kFlags));
}

void TestEngineArguments::switchesGoIntoTheUsersVariable()
{
    // With the variable set, the engine reads it and not the command line.
    qputenv(kFlags, "--user-switch");
    const QStringList given{"turnbuckle", "--webEngineArgs", "--ignored"};
    QCOMPARE(handedOver(given, {"--blink-settings=preferredColorScheme=1", "--with blank"}), given);
    // The program's switches go in front of the user's, joined by blanks. Within a single string,
    // the switch with a blank needs quotes to stay whole.
    QCOMPARE(qgetenv(kFlags), QByteArray("--blink-settings=preferredColorScheme=1 \"--with blank\" --user-switch"));
    qunsetenv(kFlags);
}

TURNBUCKLE_TEST_MAIN(TestEngineArguments)

#include "tst_enginearguments.moc"

// The main() of every test: a scratch home for the store and the engine profile,
// the offscreen platform, and the maker's scheme and the dictionaries handed to the
// engine in time.
#pragma once

#include "app/enginearguments.h"
#include "browser/engine/makersite.h"
#include "spelling/dictionaries.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

namespace testmain {

// Runs the tests of `TestClass` on an engine started with `engineSwitches`.
template <typename TestClass>
int run(int argc, char *argv[], const QStringList &engineSwitches = {})
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    // The system's filter lists stay out of tests that do not bring their own.
    if (qEnvironmentVariableIsEmpty("TURNBUCKLE_FILTER_ROOT"))
        qputenv("TURNBUCKLE_FILTER_ROOT", (home.path() + "/no-lists").toLocal8Bit());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    makersite::registerMakerScheme();
    // The dictionaries the build made beside the program, as the program finds them.
    spelling::handToEngine({QStringLiteral(TURNBUCKLE_BUILD_DICTIONARIES)});
    EngineArguments engine(argc, argv, engineSwitches);
    QApplication app(engine.argc(), engine.argv());
    QApplication::setOrganizationName(QStringLiteral("Turnbuckle"));
    QApplication::setApplicationName(QStringLiteral("Turnbuckle"));
    TestClass test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace testmain

#define TURNBUCKLE_TEST_MAIN(TestClass)                                                         \
    int main(int argc, char *argv[])                                                            \
    {                                                                                           \
        return testmain::run<TestClass>(argc, argv);                                            \
    }

// Every host name reaches this machine, so that pages of several sites come from the
// tests' own local servers.
#define TURNBUCKLE_TEST_MAIN_ON_LOCAL_HOSTS(TestClass)                                          \
    int main(int argc, char *argv[])                                                            \
    {                                                                                           \
        return testmain::run<TestClass>(argc, argv, {QStringLiteral("--host-resolver-rules=MAP * 127.0.0.1")}); \
    }

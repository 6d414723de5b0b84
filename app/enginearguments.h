// The command line the engine reads as it starts, with the switches the program
// hands it: after the engine's marker on the program's own command line, or, when
// the user's QTWEBENGINE_CHROMIUM_FLAGS is set (the engine then reads that alone),
// at its front. The user's own switches come after the program's, so they win.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <vector>

class EngineArguments
{
public:
    // Before the application object exists, and before any thread reads the
    // environment. `argv` must outlive this.
    EngineArguments(int argc, char **argv, const QStringList &switches);
    EngineArguments(const EngineArguments &) = delete;
    EngineArguments &operator=(const EngineArguments &) = delete;

    // What to build the application object with; they live as long as this.
    int &argc() { return m_argc; }
    char **argv() { return m_argv.data(); }

private:
    std::vector<QByteArray> m_added;
    std::vector<char *> m_argv;
    int m_argc = 0;
};

#include "app/enginearguments.h"

#include <QtGlobal>
#include <algorithm>
#include <cstring>

namespace {
// Where the engine's switches start on the program's command line.
constexpr char kEngineArgs[] = "--webEngineArgs";
constexpr char kEngineFlags[] = "QTWEBENGINE_CHROMIUM_FLAGS";

// The engine splits the variable at blanks, and takes a quoted part whole.
QByteArray quoted(const QString &argument)
{
    const QByteArray local = argument.toLocal8Bit();
    return local.contains(' ') ? '"' + local + '"' : local;
}
} // namespace

EngineArguments::EngineArguments(int argc, char **argv, const QStringList &switches)
    : m_argv(argv, argv + argc)
{
    // The arguments point into these: no growing past this.
    m_added.reserve(std::size_t(switches.size()) + 1);
    if (!switches.isEmpty() && qEnvironmentVariableIsSet(kEngineFlags)) {
        QByteArray flags;
        for (const QString &s : switches)
            flags += quoted(s) + ' ';
        qputenv(kEngineFlags, flags + qgetenv(kEngineFlags));
    } else if (!switches.isEmpty()) {
        auto marker = std::find_if(m_argv.begin(), m_argv.end(),
                                   [](const char *a) { return std::strcmp(a, kEngineArgs) == 0; });
        if (marker == m_argv.end()) {
            m_added.emplace_back(kEngineArgs);
            m_argv.push_back(m_added.back().data());
            marker = m_argv.end() - 1;
        }
        std::vector<char *> ours;
        for (const QString &s : switches) {
            m_added.push_back(s.toLocal8Bit());
            ours.push_back(m_added.back().data());
        }
        m_argv.insert(marker + 1, ours.begin(), ours.end());
    }
    m_argc = int(m_argv.size());
    // The array ends as the C one does, for code that walks it to its end.
    m_argv.push_back(nullptr);
}

// Start-up checks of the process environment.
#include "app/environment.h"

#include "spelling/dictionaries.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

void environment::prepareEngineSandbox()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        std::fputs("turnbuckle: running as root, so the web engine's sandbox is off\n", stderr);
    }
#endif
}

void environment::presetEngineVariables()
{
#ifdef Q_OS_LINUX
    // The engine adds this one for Mesa from the user-interface thread as it starts,
    // when the splash, the blocker and the history already run threads that read the
    // environment. Adding a variable moves the C library's array of them and frees
    // the old one under a reader on another thread; replacing a value leaves it.
    qputenv("force_s3tc_enable", "true");
#endif
}

namespace {
// Before the application object exists, which would know it.
QString programFolder(const char *argv0)
{
#ifdef Q_OS_LINUX
    const QString running = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!running.isEmpty())
        return QFileInfo(running).path();
#endif
    return QFileInfo(QFile::decodeName(argv0)).absolutePath();
}
} // namespace

void environment::prepareSpelling(const char *argv0)
{
    const QStringList folders = spelling::foldersFor(programFolder(argv0));
    spelling::handToEngine(folders, [folders](const spelling::Dictionaries &found) {
        const QString complaint = spelling::complaint(found, folders);
        if (!complaint.isEmpty())
            std::fprintf(stderr, "turnbuckle: %s\n", qPrintable(complaint));
    });
}

bool environment::displayAvailable()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("turnbuckle: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                   "start it from a desktop session, or without one as: xvfb-run -a turnbuckle\n",
                   stderr);
        return false;
    }
#endif
    return true;
}

namespace {

// One piece the engine loads at its start: the places it looks, in its own order. When
// the override variable is set, the engine looks there and nowhere else.
struct EnginePiece
{
    const char *what;
    const char *overrideVariable;
    QString overrideSuffix; // appended to the variable's value to name the file
    QStringList defaults;
};

QStringList placesToLook(const EnginePiece &piece)
{
    const QString chosen = qEnvironmentVariable(piece.overrideVariable);
    return chosen.isEmpty() ? piece.defaults : QStringList{chosen + piece.overrideSuffix};
}

QList<EnginePiece> enginePieces()
{
#ifdef Q_OS_WIN
    const QString process = QStringLiteral("/QtWebEngineProcess.exe");
#else
    const QString process = QStringLiteral("/QtWebEngineProcess");
#endif
    const QString pak = QStringLiteral("/qtwebengine_resources.pak");
    const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
    const QString programDir = QCoreApplication::applicationDirPath();
    const QString fallback = QDir::homePath() + "/." + QCoreApplication::applicationName();
    return {
        {"helper program", "QTWEBENGINEPROCESS_PATH", QString(),
         {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + process,
          QLibraryInfo::path(QLibraryInfo::BinariesPath) + process, programDir + process}},
        {"resource file", "QTWEBENGINE_RESOURCES_PATH", pak,
         {data + "/resources" + pak, data + pak, programDir + pak, fallback + pak}},
    };
}

} // namespace

bool environment::engineInstalled()
{
    for (const EnginePiece &piece : enginePieces()) {
        const QStringList places = placesToLook(piece);
        if (std::any_of(places.cbegin(), places.cend(),
                        [](const QString &file) { return QFileInfo::exists(file); }))
            continue;
        std::fprintf(stderr,
                     "turnbuckle: cannot start the web engine: no %s among %s; "
                     "reinstall Qt WebEngine, or point %s at it\n",
                     piece.what, qPrintable(places.join(QStringLiteral(", "))),
                     piece.overrideVariable);
        return false;
    }
    return true;
}

void environment::quietPageConsole()
{
    // The engine reports a page's console through the logging category "js".
    QLoggingCategory::setFilterRules(QStringLiteral("js=false"));
}

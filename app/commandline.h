// What the command line asks of this start: an address to open instead of the
// home page, a file of bookmarks to import (and nothing else), or nothing. Qt's own options are taken by QApplication before this
// runs, and the engine's switches after --webEngineArgs are left to the engine.
#pragma once

#include <QStringList>
#include <QUrl>

namespace commandline {

struct Request
{
    QUrl address;        // empty: the home page
    QString bookmarksFile; // --import-bookmarks FILE, as given
    QString complaint;   // one line for stderr about what could not be used
};

// Whether the arguments ask for an import of bookmarks, which needs no display and
// no engine: told before the application object exists.
bool asksForImport(int argc, char **argv);

// False for what a page could run in the window it opens in: never taken from
// outside, whether from the command line or from a later start.
bool mayOpen(const QUrl &address);

// Parses `arguments` (as QCoreApplication::arguments()). --help and --version
// print and end the process with code 0, as QCommandLineParser does. A relative
// file path is taken from `workingFolder`.
Request parse(const QStringList &arguments, const QString &workingFolder);

} // namespace commandline

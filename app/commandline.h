// What the command line asks of this start: an address to open instead of the
// home page, or nothing. Qt's own options are taken by QApplication before this
// runs, and the engine's switches after --webEngineArgs are left to the engine.
#pragma once

#include <QStringList>
#include <QUrl>

namespace commandline {

struct Request
{
    QUrl address;        // empty: the home page
    QString complaint;   // one line for stderr about what could not be used
};

// False for what a page could run in the window it opens in: never taken from
// outside, whether from the command line or from a later start.
bool mayOpen(const QUrl &address);

// Parses `arguments` (as QCoreApplication::arguments()). --help and --version
// print and end the process with code 0, as QCommandLineParser does. A relative
// file path is taken from `workingFolder`.
Request parse(const QStringList &arguments, const QString &workingFolder);

} // namespace commandline

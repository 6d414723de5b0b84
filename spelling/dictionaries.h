// The dictionaries the engine checks spelling with: where the program keeps its
// folder of them, which of them are whole, and the hand-over to the engine.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace spelling {

// The folder the build puts beside the program; the engine looks for one of this
// name there too, but only when nothing in the environment points elsewhere.
inline constexpr char kFolderName[] = "qtwebengine_dictionaries";

struct Dictionaries
{
    QString folder;        // empty when none of the places looked in exists
    QStringList languages; // the whole dictionaries by name ("en_US"), sorted
    QStringList damaged;   // the file names of the others
};

// Where a program in `programFolder` looks, in order: beside itself (a build tree),
// then in the data folder of its installation.
QStringList foldersFor(const QString &programFolder);
// The first of `folders` that exists, and what is in it.
Dictionaries find(const QStringList &folders);
// The one line that says why spell checking is off, or which dictionaries were left
// out; empty when every dictionary is whole. `lookedIn` is what find() was given.
QString complaint(const Dictionaries &found, const QStringList &lookedIn);

// Gives the engine the first of `folders` that exists, and finds what is in it on a
// thread of its own, which then calls `checked` with it: the check reads every
// dictionary whole, and the start need not wait for that. The engine reads
// QTWEBENGINE_DICTIONARIES_PATH once, as it starts, and looks nowhere else when it is
// set: so this comes before the application object, and whatever the user's session
// put there is replaced. Without a folder nothing is handed over, and spell checking
// stays off.
void handToEngine(const QStringList &folders, std::function<void(const Dictionaries &)> checked = {});
// What this process handed to the engine, waiting for its check; no languages before
// handToEngine().
const Dictionaries &engineDictionaries();

} // namespace spelling

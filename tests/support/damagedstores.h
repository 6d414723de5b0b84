// Stores a crash, a careless hand or a hostile program could leave behind. Each
// case writes its damage at `file` (creating what it needs in its folder).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace damagedstores {

// A case whose text reads back as something undefined but harmless.
extern const QString kAnyMark;

struct Case
{
    const char *name;
    std::function<void(const QString &file)> make;
    // What the window should still make of it: the engine entry with the check
    // mark (empty: none; kAnyMark: any), and whether the address-bar text colour is the design one.
    QString checkMark;
    bool designTextColour;
    // A file nobody but its owner may read, or a folder nobody may write: only
    // meaningful for a program that does not run as root.
    bool needsUnprivileged = false;
    // A file the store sets aside, whole, at its start, and begins anew without it.
    bool setAside = false;
};

// The files a store set `file` aside as.
QStringList setAsideFiles(const QString &file);

QList<Case> cases();

// A store with a value under every key of the layout, as the program writes it.
void writeHealthy(const QString &file);

} // namespace damagedstores

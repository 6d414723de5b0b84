// Compiled lists on disk, one file per list, so a start maps them back instead of
// parsing every list again and a change to one list costs the compile of that one.
// A file is keyed by what its list is now: path, size and modification time, the
// format version, and the suffix list's where the list's compile consulted it. A
// file that is damaged, cut short, from another version or made from another list
// is refused, and the caller compiles that list afresh.
#pragma once

#include "blocking/compiledlist.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace blocking::compiledcache {

struct Key
{
    QByteArray list;     // the list's file and how the program files it
    QByteArray suffixes; // the suffix list's file
};
Key keyFor(const ListSource &list, const QString &suffixListPath);

// The file of `list` in `folder`. The user's own list has one name wherever its
// home is, so a moved home or a copied profile keeps its compiled rules.
QString filePath(const QString &folder, const ListSource &list);

// Written beside and renamed over: a reader sees the old file or the new one. Not
// synced to the disk: a file torn by a crash fails its checksum and is compiled again.
bool save(const QString &path, const Key &key, const CompiledList &list);

// What load() checks: every byte of a file an earlier start, another process or the
// system made; only its key and layout when this process wrote it a moment ago from
// an index it built, which would pass the rest by construction (and reading it back
// whole would cost a first start the time it saves).
enum class Check { Everything, JustWritten };

// Null, with a reason in why, for anything but an intact file made under key.
std::shared_ptr<const CompiledList> load(const QString &path, const ListSource &source, const Key &key,
                                         QString *why = nullptr, Check check = Check::Everything);

// The structural checks load() makes on what it read: every offset and index in range.
bool isConsistent(const ListIndex &index);

} // namespace blocking::compiledcache

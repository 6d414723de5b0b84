// The compiled matcher on disk, so a start reads it back instead of parsing every
// list again. Keyed by each list's path, size and modification time; a file that is
// damaged, cut short, from another version or for other lists is refused, and the
// caller compiles afresh.
#pragma once

#include "blocking/listsources.h"
#include "blocking/matcherdata.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace blocking::compiledcache {

QString filePath(const QString &folder);

// What the cache must have been made from: the lists and the suffix list as they are now.
QByteArray keyFor(const QList<ListSource> &lists, const QString &suffixListPath);

bool save(const QString &folder, const QByteArray &key, const MatcherData &data, const QList<ListStats> &stats);

// False, with a reason in why, for anything but an intact cache made under key.
bool load(const QString &folder, const QByteArray &key, MatcherData &data, QList<ListStats> &stats,
          QString *why = nullptr);

// The structural checks load() makes on what it read: every offset and index in range.
bool isConsistent(const MatcherData &data);

} // namespace blocking::compiledcache

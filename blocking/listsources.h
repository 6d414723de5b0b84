// Which filter lists the browser reads, and what came of reading each.
#pragma once

#include "blocking/rule.h"

#include <QList>
#include <QString>

namespace blocking {

struct ListSource
{
    QString path;
    QString label;
    bool malware = false; // its rules also stop main frames; a block shows the warning page
    bool user = false;    // the user's own filters.txt
};

// Where a list's compiled rules came from at this start.
enum class ListOrigin : quint8 { Compiled, Cache, SystemCache };

struct ListStats
{
    ListSource source;
    ListOrigin origin = ListOrigin::Compiled;
    bool readable = false; // false: missing, a folder, or unreadable; nothing was used
    qint64 bytes = 0;
    int lines = 0;
    int accepted = 0; // rules in force, $badfilter rules included
    SkipCounts skipped{};
    int skippedTotal() const;
};

namespace listsources {

// The environment variable that points the system lists elsewhere (the tests' fixtures).
constexpr const char *kRootVariable = "TURNBUCKLE_FILTER_ROOT";

// The folder the system lists are read from: $TURNBUCKLE_FILTER_ROOT when set,
// else the first of the packaged extension folders that exists (Chromium's, then
// Firefox's); empty when there is none.
QString systemRoot();
QStringList packagedRoots();

// The lists under root that exist, in a fixed order.
QList<ListSource> systemLists(const QString &root);

// Where the package keeps the system lists compiled for every user, refreshed when
// they change; empty where there is no such place.
QString systemCacheFolder();

// $XDG_CONFIG_HOME/Turnbuckle/filters.txt; it need not exist.
QString userListPath();

// systemLists(root) and the user's list. An empty root means systemRoot().
QList<ListSource> defaultLists(const QString &root = QString());

} // namespace listsources
} // namespace blocking

/*
 * Picks the filter files to read, without opening them. A fixed table of relative paths is joined
 * to one root folder and the entries that exist are kept in table order. The user's own file
 * follows them.
 */
#include "blocking/listsources.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace blocking {

// After Matcher::listStats() this also counts rules a $badfilter cancelled, which are moved there
// from accepted.
int ListStats::skippedTotal() const
{
    int n = 0;
    for (int count : skipped)
        n += count;
    return n;
}

namespace listsources {

namespace {

struct Known
{
    const char *path; // under the root
    const char *label;
    bool malware;
};

// Network rule lists only; the folder also holds lists of lists and the suffix list.
constexpr Known kKnown[] = {
    {"thirdparties/easylist/easylist.txt", "EasyList", false},
    {"thirdparties/easylist/easyprivacy.txt", "EasyPrivacy", false},
    {"thirdparties/urlhaus-filter/urlhaus-filter-online.txt", "URLhaus malware", true},
    {"ublock/badware.min.txt", "Badware risks", true},
    {"ublock/filters.min.txt", "Ads (extra)", false},
    {"ublock/privacy.min.txt", "Privacy (extra)", false},
    {"ublock/unbreak.min.txt", "Unbreak", false},
    {"ublock/quick-fixes.min.txt", "Quick fixes", false},
};

} // namespace

QStringList packagedRoots()
{
    return {
        QStringLiteral("/usr/share/chromium/extensions/ublock-origin/assets"),
        QStringLiteral("/usr/share/mozilla/extensions/{ec8030f7-c20a-464f-9b0e-13a3a9e97384}/"
                       "uBlock0@raymondhill.net/assets"),
    };
}

QString systemRoot()
{
    const QString overridden = qEnvironmentVariable(kRootVariable);
    // Set but empty counts as unset. Other values are returned unchecked, so a wrong folder gives
    // no system lists instead of falling back to the packaged ones.
    if (!overridden.isEmpty())
        return overridden;
    for (const QString &root : packagedRoots()) {
        if (QFileInfo(root).isDir())
            return root;
    }
    return QString();
}

QList<ListSource> systemLists(const QString &root)
{
    QList<ListSource> lists;
    // QDir takes an empty path as the working directory, so without this check lists could be
    // picked up from there.
    if (root.isEmpty())
        return lists;
    const QDir dir(root);
    for (const Known &k : kKnown) {
        const QString path = dir.filePath(QString::fromLatin1(k.path));
        // A folder of that name passes too; ListCompiler then refuses it and reports it as
        // unreadable.
        if (QFileInfo::exists(path))
            lists.append(ListSource{path, QString::fromLatin1(k.label), k.malware, false});
    }
    return lists;
}

QString systemCacheFolder()
{
#ifdef Q_OS_LINUX
    return QStringLiteral("/var/cache/turnbuckle/blocking");
#else
    return QString();
#endif
}

QString userListPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Turnbuckle/filters.txt");
}

QList<ListSource> defaultLists(const QString &root)
{
    QList<ListSource> lists = systemLists(root.isEmpty() ? systemRoot() : root);
    // Added even when absent, so the result is never empty. Not being a malware list, it is
    // skipped when Matcher::find() searches only those.
    lists.append(ListSource{userListPath(), QStringLiteral("My filters"), false, true});
    return lists;
}

} // namespace listsources
} // namespace blocking

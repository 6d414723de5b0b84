/*
 * Walks a table of browser folders, chosen for the platform at compile time, and lists the
 * bookmark files that exist under them now. Each row gives a base folder, a path below it and a
 * layout, and the layout decides which of two readers turns that folder into labelled file paths.
 * Both readers give an empty list when the folder is not there, so a browser that is not installed
 * needs no check of its own. No bookmarks are read here, only the small files that name the
 * profiles.
 */
#include "bookmarks/importsources.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QStandardPaths>

namespace bookmarks {

namespace {

enum class Layout { FirefoxProfiles, ChromiumProfiles };
enum class Base { Home, Config };

// A new browser needs only a row here, as long as its profiles follow one of the two layouts.
struct SourceRow
{
    const char *name;
    Base base;
    // Relative to the base, with forward slashes on every platform and none at either end;
    // findImportSources puts the slash between.
    const char *folder;
    Layout layout;
};

// Where each browser keeps its profiles, as its packages install it.
constexpr SourceRow kSources[] = {
#if defined(Q_OS_MACOS)
    {"Firefox", Base::Home, "Library/Application Support/Firefox", Layout::FirefoxProfiles},
    {"Google Chrome", Base::Home, "Library/Application Support/Google/Chrome", Layout::ChromiumProfiles},
    {"Chromium", Base::Home, "Library/Application Support/Chromium", Layout::ChromiumProfiles},
    {"Microsoft Edge", Base::Home, "Library/Application Support/Microsoft Edge", Layout::ChromiumProfiles},
    {"Brave", Base::Home, "Library/Application Support/BraveSoftware/Brave-Browser", Layout::ChromiumProfiles},
    {"Vivaldi", Base::Home, "Library/Application Support/Vivaldi", Layout::ChromiumProfiles},
#elif defined(Q_OS_WIN)
    {"Firefox", Base::Home, "AppData/Roaming/Mozilla/Firefox", Layout::FirefoxProfiles},
    {"Google Chrome", Base::Home, "AppData/Local/Google/Chrome/User Data", Layout::ChromiumProfiles},
    {"Chromium", Base::Home, "AppData/Local/Chromium/User Data", Layout::ChromiumProfiles},
    {"Microsoft Edge", Base::Home, "AppData/Local/Microsoft/Edge/User Data", Layout::ChromiumProfiles},
    {"Brave", Base::Home, "AppData/Local/BraveSoftware/Brave-Browser/User Data", Layout::ChromiumProfiles},
    {"Vivaldi", Base::Home, "AppData/Local/Vivaldi/User Data", Layout::ChromiumProfiles},
#else
    {"Firefox", Base::Home, ".mozilla/firefox", Layout::FirefoxProfiles},
    {"Firefox (Snap)", Base::Home, "snap/firefox/common/.mozilla/firefox", Layout::FirefoxProfiles},
    {"Firefox (Flatpak)", Base::Home, ".var/app/org.mozilla.firefox/.mozilla/firefox", Layout::FirefoxProfiles},
    {"LibreWolf", Base::Home, ".librewolf", Layout::FirefoxProfiles},
    {"Chromium", Base::Config, "chromium", Layout::ChromiumProfiles},
    {"Chromium (Snap)", Base::Home, "snap/chromium/common/chromium", Layout::ChromiumProfiles},
    {"Chromium (Flatpak)", Base::Home, ".var/app/org.chromium.Chromium/config/chromium", Layout::ChromiumProfiles},
    {"Google Chrome", Base::Config, "google-chrome", Layout::ChromiumProfiles},
    {"Microsoft Edge", Base::Config, "microsoft-edge", Layout::ChromiumProfiles},
    {"Brave", Base::Config, "BraveSoftware/Brave-Browser", Layout::ChromiumProfiles},
    {"Vivaldi", Base::Config, "vivaldi", Layout::ChromiumProfiles},
    {"Opera", Base::Config, "opera", Layout::ChromiumProfiles},
#endif
};

struct Profile
{
    // Empty when the file lies in the browser's own folder and so belongs to no named profile.
    QString label;
    QString path;
};

// profiles.ini: a [ProfileN] section a profile, with its Name and its Path
// (relative to the folder when IsRelative=1).
QList<Profile> firefoxProfiles(const QString &folder)
{
    QList<Profile> out;
    // A missing profiles.ini is no error to QSettings: it has no groups, and the loop below does
    // not run.
    QSettings ini(folder + QLatin1String("/profiles.ini"), QSettings::IniFormat);
    for (const QString &group : ini.childGroups()) {
        if (!group.startsWith(QLatin1String("Profile")))
            continue;
        // Keys are looked up inside the open group, so each beginGroup needs its endGroup before
        // the next turn. A continue between the two would nest the next section inside this one
        // and find none of its keys.
        ini.beginGroup(group);
        const QString path = ini.value(QStringLiteral("Path")).toString();
        // A section without IsRelative is taken as relative.
        const bool relative = ini.value(QStringLiteral("IsRelative"), 1).toInt() == 1;
        // With the folder /home/me/.mozilla/firefox and Path=abc.default this gives
        // /home/me/.mozilla/firefox/abc.default/places.sqlite; an absolute Path only gets the file
        // name added.
        const QString places = (relative ? folder + QLatin1Char('/') + path : path) + QLatin1String("/places.sqlite");
        // Without the test for an empty path, a section lacking Path would point at a
        // places.sqlite in the browser's folder itself. A profile without a Name goes by its path.
        if (!path.isEmpty() && QFileInfo(places).isFile())
            out.append({ini.value(QStringLiteral("Name"), path).toString(), places});
        ini.endGroup();
    }
    return out;
}

// A Bookmarks file in the folder itself (Opera) or in each profile's folder below
// it, named as "Local State" names the profile.
QList<Profile> chromiumProfiles(const QString &folder)
{
    QList<Profile> out;
    if (QFileInfo(folder + QLatin1String("/Bookmarks")).isFile())
        out.append({QString(), folder + QLatin1String("/Bookmarks")});
    QFile state(folder + QLatin1String("/Local State"));
    // Names are a nicety: if Local State is missing, is not JSON or lacks these keys, each step
    // yields an empty object and the profiles go by their folder names.
    const QJsonObject names = state.open(QIODevice::ReadOnly)
                                  ? QJsonDocument::fromJson(state.readAll())
                                        .object()
                                        .value(QLatin1String("profile"))
                                        .toObject()
                                        .value(QLatin1String("info_cache"))
                                        .toObject()
                                  : QJsonObject();
    // Every subfolder is looked at, not just those Local State lists; the ones without a Bookmarks
    // file, such as caches, fall out below. Sorting by name keeps the order the same from call to
    // call.
    for (const QString &profile : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString bookmarks = folder + QLatin1Char('/') + profile + QLatin1String("/Bookmarks");
        if (!QFileInfo(bookmarks).isFile())
            continue;
        const QString name = names.value(profile).toObject().value(QLatin1String("name")).toString();
        out.append({name.isEmpty() ? profile : name, bookmarks});
    }
    return out;
}

} // namespace

// Sources come in the order of the table, and within a browser in the order its reader found the
// profiles.
QList<ImportSource> findImportSources(const QString &home, const QString &config)
{
    const QString homeFolder = home.isEmpty() ? QDir::homePath() : home;
    const QString configFolder =
        config.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) : config;
    QList<ImportSource> out;
    for (const SourceRow &row : kSources) {
        const QString folder = (row.base == Base::Home ? homeFolder : configFolder) + QLatin1Char('/')
                               + QLatin1String(row.folder);
        const QList<Profile> profiles =
            row.layout == Layout::FirefoxProfiles ? firefoxProfiles(folder) : chromiumProfiles(folder);
        for (const Profile &profile : profiles) {
            const QString name = QLatin1String(row.name);
            // The label is added only where it tells profiles apart. Only profiles whose file
            // exists are counted: with three in profiles.ini and one places.sqlite on disk the
            // name is plain "Firefox", with two it is "Firefox (work)" and "Firefox (home)".
            out.append({profiles.size() == 1 || profile.label.isEmpty() ? name
                                                                        : QStringLiteral("%1 (%2)").arg(name, profile.label),
                        profile.path});
        }
    }
    return out;
}

} // namespace bookmarks

// The other browsers' bookmarks where they keep them for this user: each Firefox
// profile's places.sqlite (profiles.ini lists them) and each Chromium-family
// profile's Bookmarks file, offered by the browser's name.
#pragma once

#include <QList>
#include <QString>

namespace bookmarks {

struct ImportSource
{
    QString name; // "Firefox", or "Chromium (Profile 1)" when there are several
    QString path;
};

// Those that exist now; `home` and `config` are the user's home and configuration
// folders (the standard ones when empty).
QList<ImportSource> findImportSources(const QString &home = QString(), const QString &config = QString());

} // namespace bookmarks

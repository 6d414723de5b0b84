// The zoom the user chose for each site. The program's is kept in the settings
// store, one key per site, for every window and the next start; a private session's
// reads through to it and keeps its own changes in memory only, so they go with it.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class SettingsStore;

namespace reading {

class SiteZoom : public QObject
{
    Q_OBJECT
public:
    // Kept under `section` of `store`, which must outlive this.
    SiteZoom(SettingsStore &store, const QString &section, QObject *parent = nullptr);
    // A private session's, over `kept`.
    explicit SiteZoom(SiteZoom &kept, QObject *parent = nullptr);

    // The factor chosen for `site`; the normal size when none is, or for no site.
    double zoomFor(const QString &site) const;
    // Ctrl+plus and Ctrl+minus: `factor` is the site's from now on. The normal size
    // is kept as such in a private session, over whatever the program keeps.
    void keep(const QString &site, double factor);
    // Ctrl+0: the site is back to the normal size, and nothing is kept for it.
    void forget(const QString &site);

signals:
    // The zoom of `site` changed, here or in what this one reads through to.
    void changed(const QString &site);

private:
    SettingsStore *m_store = nullptr;
    QString m_section;
    QPointer<SiteZoom> m_kept;
    // A private session's own choices.
    QHash<QString, double> m_own;
};

} // namespace reading

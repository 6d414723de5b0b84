/*
 * Looks up and records a zoom factor per site, either in the store or, for an object built over
 * another SiteZoom, in a hash that is asked before the other one.
 */
#include "reading/sitezoom.h"

#include "browser/seams/settingsstore.h"
#include "reading/zoomsteps.h"

namespace reading {

SiteZoom::SiteZoom(SettingsStore &store, const QString &section, QObject *parent)
    : QObject(parent), m_store(&store), m_section(section)
{
}

SiteZoom::SiteZoom(SiteZoom &kept, QObject *parent) : QObject(parent), m_kept(&kept)
{
    // Passed on only where no own entry hides the change from zoomFor.
    connect(&kept, &SiteZoom::changed, this, [this](const QString &site) {
        if (!m_own.contains(site))
            emit changed(site);
    });
}

double SiteZoom::zoomFor(const QString &site) const
{
    if (site.isEmpty())
        return 1.0;
    if (!m_store) {
        if (const auto own = m_own.constFind(site); own != m_own.cend())
            return *own;
        return m_kept ? m_kept->zoomFor(site) : 1.0;
    }
    // The store never deletes a key: a forgotten site keeps an empty text.
    bool ok = false;
    const double factor = m_store->read(m_section, site, QString()).toDouble(&ok);
    return ok && isReachableZoom(factor) ? factor : 1.0;
}

void SiteZoom::keep(const QString &site, double factor)
{
    if (site.isEmpty() || !isReachableZoom(factor) || factor == zoomFor(site))
        return;
    if (m_store)
        m_store->write(m_section, site, factor == 1.0 ? QString() : QString::number(factor));
    else
        m_own.insert(site, factor);
    emit changed(site);
}

void SiteZoom::forget(const QString &site)
{
    keep(site, 1.0);
}

} // namespace reading

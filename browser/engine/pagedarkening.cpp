/*
 * Keeps the engine's dark mode in step over a list of profiles. A new profile, a changed choice
 * and, where pages follow the desktop, a change of its scheme all lead to apply, which sets the
 * result of darkening() on the whole list again.
 */
#include "browser/engine/pagedarkening.h"

#include "browser/engine/desktopscheme.h"
#include "browser/engine/schemefeatures.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

PageDarkening::PageDarkening(const reading::SchemeChoice &start, QObject *parent)
    : QObject(parent), m_pages(start.pages), m_darken(start.darken)
{
    // Following the desktop, the pages turn dark and light with it.
    if (m_pages == reading::DarkPages::FollowDesktop)
        desktopscheme::follow(this, [this] { apply(); });
}

void PageDarkening::applyTo(QWebEngineProfile *profile)
{
    m_profiles.removeAll(nullptr);
    m_profiles << profile;
    apply();
}

void PageDarkening::setDarken(bool darken)
{
    m_darken = darken;
    apply();
}

bool PageDarkening::darkening() const
{
    return kSchemeFeatures.darkeningSetting && m_darken && reading::pagesDark(m_pages, desktopscheme::current());
}

void PageDarkening::apply()
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    for (QWebEngineProfile *profile : std::as_const(m_profiles)) {
        // A profile may have been destroyed since applyTo last dropped the null entries.
        if (profile)
            profile->settings()->setAttribute(QWebEngineSettings::ForceDarkMode, darkening());
    }
#endif
}

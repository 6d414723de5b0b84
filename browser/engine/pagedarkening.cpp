#include "browser/engine/pagedarkening.h"

#include "browser/engine/schemefeatures.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <utility>

namespace {
reading::DesktopScheme desktopScheme()
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return reading::DesktopScheme::Dark;
    case Qt::ColorScheme::Light:
        return reading::DesktopScheme::Light;
    case Qt::ColorScheme::Unknown:
        break;
    }
#endif
    return reading::DesktopScheme::Unknown;
}
} // namespace

PageDarkening::PageDarkening(const reading::SchemeChoice &start, QObject *parent)
    : QObject(parent), m_pages(start.pages), m_darken(start.darken)
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    // Following the desktop, the pages turn dark and light with it.
    if (m_pages == reading::DarkPages::FollowDesktop)
        connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, this, &PageDarkening::apply);
#endif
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
    return kSchemeFeatures.darkeningSetting && m_darken && reading::pagesDark(m_pages, desktopScheme());
}

void PageDarkening::apply()
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    for (QWebEngineProfile *profile : std::as_const(m_profiles)) {
        if (profile)
            profile->settings()->setAttribute(QWebEngineSettings::ForceDarkMode, darkening());
    }
#endif
}

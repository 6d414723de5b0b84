/*
 * Tells the desktop's light or dark scheme from Qt's style hints and passes its changes on to a
 * callback. Built without the darkening setting, it reports Unknown and drops the callback.
 */
#include "browser/engine/desktopscheme.h"

#include "browser/engine/schemefeatures.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace desktopscheme {

reading::DesktopScheme current()
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    switch (QGuiApplication::styleHints()->colorScheme()) {
    case Qt::ColorScheme::Dark:
        return reading::DesktopScheme::Dark;
    case Qt::ColorScheme::Light:
        return reading::DesktopScheme::Light;
    // Leaves for the return below, which also serves the build without the setting.
    case Qt::ColorScheme::Unknown:
        break;
    }
#endif
    return reading::DesktopScheme::Unknown;
}

void follow(QObject *context, std::function<void()> changed)
{
#if TURNBUCKLE_ENGINE_DARKENING_SETTING
    QObject::connect(QGuiApplication::styleHints(), &QStyleHints::colorSchemeChanged, context,
                     [changed = std::move(changed)] { changed(); });
#else
    Q_UNUSED(context);
    Q_UNUSED(changed);
#endif
}

} // namespace desktopscheme

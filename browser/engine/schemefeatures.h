// What the engine this program is built on does about dark pages. The one place
// that knows the engine's version for it.
#pragma once

#include "reading/schemechoice.h"

#include <QtWebEngineCore/qtwebenginecoreversion.h>

// QWebEngineSettings::ForceDarkMode, and pages that see the colour scheme Qt reports
// for the desktop (QStyleHints::colorScheme, which that engine's Qt has) and follow
// its changes.
#define TURNBUCKLE_ENGINE_DARKENING_SETTING (QTWEBENGINECORE_VERSION >= QT_VERSION_CHECK(6, 7, 0))

inline constexpr reading::SchemeFeatures kSchemeFeatures{TURNBUCKLE_ENGINE_DARKENING_SETTING};

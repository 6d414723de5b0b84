// What the engine this program is built on does about dark pages. The one place
// that knows the Qt version for it.
#pragma once

#include "reading/schemechoice.h"

#include <QtGlobal>

// QWebEngineSettings::ForceDarkMode, and pages that see the colour scheme Qt reports
// for the desktop (QStyleHints::colorScheme) and follow its changes.
#define TURNBUCKLE_ENGINE_DARKENING_SETTING (QT_VERSION >= QT_VERSION_CHECK(6, 7, 0))

inline constexpr reading::SchemeFeatures kSchemeFeatures{TURNBUCKLE_ENGINE_DARKENING_SETTING};

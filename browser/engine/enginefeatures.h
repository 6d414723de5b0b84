// What the Qt this program is built on offers beyond Qt 6.4, the oldest it builds on:
// one check per capability, named after what it offers and commented with the release
// that brought it. Code that differs by Qt asks `#if ENGINE_HAS(name)` and keeps the
// Qt 6.4 way beside it; nothing else compares versions. A name missing here is an
// error in the `#if` (a division by zero), never a quiet "no".
#pragma once

#include <QtGlobal>

#define ENGINE_HAS(feature) (1 / ENGINE_FEATURE_##feature == 1)

// QT_VERSION, not QTWEBENGINECORE_VERSION: Qt WebEngine comes out with the Qt of its
// number, and its own macro is unusable from 6.10 on (6.11.2 defines it as 0x0601102).

// 6.8: a site's permission is a QWebEnginePermission (QWebEnginePage::permissionRequested,
// grant() and deny()); the page's feature-permission calls are deprecated; a profile has
// a policy for keeping permissions, and a named profile keeps them on disk unless told.
#define ENGINE_FEATURE_permission_objects (QT_VERSION >= QT_VERSION_CHECK(6, 8, 0) ? 1 : -1)

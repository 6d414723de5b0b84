// The engine's side of a site's permission: the one place that knows how each Qt
// asks for one and takes the answer (from Qt 6.8 a QWebEnginePermission, before it
// the page's feature and an answer handed back to the page), and how long the
// engine keeps what the user granted.
#pragma once

#include "browser/engine/sitepermissions.h"

#include <QUrl>
#include <functional>

class QWebEnginePage;
class QWebEngineProfile;

// One request of a page's, answered once, whenever the user has answered.
struct PermissionRequest
{
    QUrl origin;
    SiteFeature feature;
    // Grants (true) or refuses it; does nothing once the page that asked is gone.
    std::function<void(bool granted)> answer;
};

namespace enginepermissions {

// Hands each permission request of `page` to `asked`, as the engine makes it.
void follow(QWebEnginePage *page, std::function<void(const PermissionRequest &)> asked);

// What the user grants on `profile` is kept for the profile's life and never on disk,
// before any of its pages exists. From Qt 6.8 a named profile would keep it on disk.
void keepForTheRunOnly(QWebEngineProfile *profile);

} // namespace enginepermissions

// Site permissions on each Qt: the engine's names for what a site wants, its
// signal and its answer.
#include "browser/engine/enginepermissions.h"

#include "browser/engine/enginefeatures.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <array>
#include <utility>

namespace {

#if ENGINE_HAS(permission_objects)
using EngineFeature = QWebEnginePermission::PermissionType;
// Searched by siteFeature alone. The size is written by hand: one larger than the rows would leave
// zeroed pairs at the end, which could match an engine type of value 0.
constexpr std::array<std::pair<EngineFeature, SiteFeature>, 10> kFeatures{{
    {EngineFeature::Notifications, SiteFeature::Notifications},
    {EngineFeature::Geolocation, SiteFeature::Geolocation},
    {EngineFeature::MediaAudioCapture, SiteFeature::MediaAudioCapture},
    {EngineFeature::MediaVideoCapture, SiteFeature::MediaVideoCapture},
    {EngineFeature::MediaAudioVideoCapture, SiteFeature::MediaAudioVideoCapture},
    {EngineFeature::MouseLock, SiteFeature::MouseLock},
    {EngineFeature::DesktopVideoCapture, SiteFeature::DesktopVideoCapture},
    {EngineFeature::DesktopAudioVideoCapture, SiteFeature::DesktopAudioVideoCapture},
    {EngineFeature::ClipboardReadWrite, SiteFeature::ClipboardReadWrite},
    {EngineFeature::LocalFontsAccess, SiteFeature::LocalFontsAccess},
}};
#else
using EngineFeature = QWebEnginePage::Feature;
// Two rows fewer than with permission objects: ClipboardReadWrite and LocalFontsAccess have no
// pair here, so siteFeature never returns them in this build.
constexpr std::array<std::pair<EngineFeature, SiteFeature>, 8> kFeatures{{
    {QWebEnginePage::Notifications, SiteFeature::Notifications},
    {QWebEnginePage::Geolocation, SiteFeature::Geolocation},
    {QWebEnginePage::MediaAudioCapture, SiteFeature::MediaAudioCapture},
    {QWebEnginePage::MediaVideoCapture, SiteFeature::MediaVideoCapture},
    {QWebEnginePage::MediaAudioVideoCapture, SiteFeature::MediaAudioVideoCapture},
    {QWebEnginePage::MouseLock, SiteFeature::MouseLock},
    {QWebEnginePage::DesktopVideoCapture, SiteFeature::DesktopVideoCapture},
    {QWebEnginePage::DesktopAudioVideoCapture, SiteFeature::DesktopAudioVideoCapture},
}};
#endif

SiteFeature siteFeature(EngineFeature feature)
{
    for (const auto &[engine, site] : kFeatures) {
        if (engine == feature)
            return site;
    }
    // An engine type without a row still reaches `asked`, as Other, so its request can be answered
    // instead of being dropped here.
    return SiteFeature::Other;
}

} // namespace

// Call it once per page: each call adds a connection, so a second one would put the same request
// to the user twice. `asked` must not be empty, since it is called unchecked.
void enginepermissions::follow(QWebEnginePage *page, std::function<void(const PermissionRequest &)> asked)
{
#if ENGINE_HAS(permission_objects)
    // The page is also the connection's context, so the connection and the `asked` it holds go
    // with the page.
    QObject::connect(page, &QWebEnginePage::permissionRequested, page,
                     [asked = std::move(asked)](QWebEnginePermission permission) {
                         // The answer holds its own copy of the permission, so it can be called
                         // long after this handler has returned.
                         asked({permission.origin(), siteFeature(permission.permissionType()),
                                [permission](bool granted) { granted ? permission.grant() : permission.deny(); }});
                     });
#else
    QObject::connect(page, &QWebEnginePage::featurePermissionRequested, page,
                     [page, asked = std::move(asked)](const QUrl &origin, QWebEnginePage::Feature feature) {
                         // Origin and feature are copied into the answer because the page finds
                         // the request by that pair, and the `origin` reference need not outlive
                         // the signal.
                         asked({origin, siteFeature(feature),
                                [page = QPointer<QWebEnginePage>(page), origin, feature](bool granted) {
                                    // The page may be closed while the question is open; the
                                    // QPointer is null by then, where a plain pointer would
                                    // dangle.
                                    if (page)
                                        page->setFeaturePermission(origin, feature,
                                                                   granted ? QWebEnginePage::PermissionGrantedByUser
                                                                           : QWebEnginePage::PermissionDeniedByUser);
                                }});
                     });
#endif
}

void enginepermissions::keepForTheRunOnly(QWebEngineProfile *profile)
{
#if ENGINE_HAS(permission_objects)
    // Set for the named and the off-the-record profile alike, as makeProfile calls this for both;
    // a grant holds across pages but is asked for again after a restart.
    profile->setPersistentPermissionsPolicy(QWebEngineProfile::PersistentPermissionsPolicy::StoreInMemory);
#else
    // Qt 6.4's engine keeps a profile's answers in memory only, for the profile's life.
    Q_UNUSED(profile)
#endif
}

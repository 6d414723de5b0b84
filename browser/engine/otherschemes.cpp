// Handing addresses to the desktop: Qt's own way first, xdg-open where the
// platform has none (offscreen, minimal, VNC), so that it happens once either way.
#include "browser/engine/otherschemes.h"

#include <QDesktopServices>
#include <QProcess>
#include <QString>
#include <QUrl>

#include <algorithm>

namespace {
template <std::size_t N>
bool listed(const std::array<const char *, N> &schemes, const QString &scheme)
{
    return std::any_of(schemes.cbegin(), schemes.cend(),
                       [&scheme](const char *s) { return scheme.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; });
}
} // namespace

bool otherschemes::engineShows(const QString &scheme)
{
    return listed(kEngineSchemes, scheme);
}

bool otherschemes::forTheDesktop(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !scheme.isEmpty() && !engineShows(scheme) && !listed(kNeverHandedOut, scheme);
}

bool otherschemes::handOut(const QUrl &url)
{
    if (!forTheDesktop(url))
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
#ifdef Q_OS_UNIX
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
#else
    return false;
#endif
}

// Clearing what the engine keeps: cookies, the HTTP cache, visited pages.
#include "browser/engine/webenginebrowser.h"

#include <QStringList>
#include <QWebEngineCookieStore>
#include <QWebEngineHistory>
#include <QWebEngineProfile>
#include <QWebEngineView>

void WebEngineBrowser::clearData(const ClearChoice &what)
{
    // The page's own profile: the one its cookies and cache really live in.
    QWebEngineProfile *profile = m_view->page()->profile();
    if (what.cookies)
        profile->cookieStore()->deleteAllCookies();
    if (what.cache)
        profile->clearHttpCache();
    if (what.history) {
        // The links a page shows as visited, and Back and Forward.
        profile->clearAllVisitedLinks();
        m_view->history()->clear();
    }
    QStringList cleared;
    for (const ClearKind &kind : kClearKinds) {
        if (what.*kind.chosen)
            cleared << QLatin1String(kind.cleared);
    }
    if (!cleared.isEmpty())
        emit statusText(QStringLiteral("Cleared ") + cleared.join(QLatin1String(", ")));
}

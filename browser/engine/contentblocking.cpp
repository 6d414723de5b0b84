// Content blocking on the engine's side: the filters of the profiles and of each page.
#include "browser/engine/contentblocking.h"

#include "blocking/listsources.h"
#include "browser/engine/noticepage.h"
#include "browser/engine/localpages.h"

#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>

namespace {

blocking::ResourceType typeOf(QWebEngineUrlRequestInfo::ResourceType type)
{
    using R = blocking::ResourceType;
    using Q = QWebEngineUrlRequestInfo;
    switch (type) {
    case Q::ResourceTypeMainFrame:
    case Q::ResourceTypeNavigationPreloadMainFrame:
        return R::Document;
    case Q::ResourceTypeSubFrame:
    case Q::ResourceTypeNavigationPreloadSubFrame:
        return R::Subdocument;
    case Q::ResourceTypeStylesheet:
        return R::Stylesheet;
    case Q::ResourceTypeScript:
    case Q::ResourceTypeWorker:
    case Q::ResourceTypeSharedWorker:
    case Q::ResourceTypeServiceWorker:
        return R::Script;
    case Q::ResourceTypeImage:
    case Q::ResourceTypeFavicon:
        return R::Image;
    case Q::ResourceTypeFontResource:
        return R::Font;
    case Q::ResourceTypeMedia:
        return R::Media;
    case Q::ResourceTypeXhr:
        return R::XmlHttpRequest;
    case Q::ResourceTypePing:
    case Q::ResourceTypeCspReport:
        return R::Ping;
    case Q::ResourceTypeWebSocket:
        return R::WebSocket;
    default:
        return R::Other;
    }
}

// Only what comes over the network meets the rules; the program's own pages and
// data addresses never wait for the lists.
bool fromNetwork(const QUrl &url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("ws") || scheme == QLatin1String("wss");
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

bool isDocument(const QWebEngineUrlRequestInfo &info)
{
    return typeOf(info.resourceType()) == blocking::ResourceType::Document;
}

} // namespace

// The engine asks the profile's filter first and a page's filter only for what the
// first let pass. The profile's decides every request but the documents pages are
// to show, which each page's filter decides for itself: so nothing passes unchecked,
// not even what a worker fetches for no page, and a page on a malware list is told
// to the page that was to show it.
class ContentBlocking::ProfileFilter : public QWebEngineUrlRequestInterceptor
{
public:
    explicit ProfileFilter(ContentBlocking &rules) : m_rules(rules) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Not a rule of any list, but the one place every request of a profile passes.
        if (localpages::isNetworkRequestOfLocalPage(info)) {
            info.block(true);
            return;
        }
        if (!isDocument(info) && m_rules.stop(info))
            emit m_rules.stopped(info.firstPartyUrl());
    }

private:
    ContentBlocking &m_rules;
};

ContentBlocking::ContentBlocking(blocking::Blocker::Config config, QObject *parent)
    : QObject(parent), m_blocker(std::move(config)), m_profileFilter(std::make_unique<ProfileFilter>(*this))
{
    m_blocker.start();
}

ContentBlocking::~ContentBlocking() = default;

void ContentBlocking::installOn(QWebEngineProfile *profile)
{
    profile->setUrlRequestInterceptor(m_profileFilter.get());
}

PageBlocking *ContentBlocking::forPage(QWebEnginePage *page)
{
    auto *filter = new PageBlocking(*this, page);
    connect(this, &ContentBlocking::stopped, filter, [filter, page](const QUrl &firstParty) {
        // The engine names a request's page by the address the page shows, which the
        // page itself may not have heard of yet (from Qt 6.8 it tells it later than
        // the document's first images and scripts are asked for): the document the
        // filter last let through names it too.
        if (firstParty == page->url() || firstParty == filter->m_document)
            ++filter->m_blockedOnPage;
    });
    return filter;
}

std::optional<QString> ContentBlocking::stop(QWebEngineUrlRequestInfo &info)
{
    if (!fromNetwork(info.requestUrl()))
        return std::nullopt;
    const blocking::ResourceType type = typeOf(info.resourceType());
    const bool document = type == blocking::ResourceType::Document;
    const blocking::Decision decision = m_blocker.decide(
        blocking::Request::fromUrl(info.requestUrl(), type, document ? QUrl() : info.firstPartyUrl()));
    if (!decision.blocked)
        return std::nullopt;
    info.block(true);
    return decision.list;
}

PageBlocking::PageBlocking(ContentBlocking &rules, QObject *page)
    : QWebEngineUrlRequestInterceptor(page), m_rules(rules)
{
}

void PageBlocking::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // The rest was the profile's filter's to decide.
    if (!isDocument(info))
        return;
    m_blockedOnPage = 0;
    // Every hop of a redirect comes here, so this ends as the address the page shows.
    m_document = info.requestUrl();
    if (const std::optional<QString> list = m_rules.stop(info))
        emit malwareStopped(info.requestUrl(), *list);
}

void ContentBlocking::setAllowedSites(const QStringList &hosts)
{
    for (const QString &host : m_blocker.allowedSites())
        m_blocker.setAllowedSite(host, false);
    for (const QString &host : hosts)
        m_blocker.setAllowedSite(host, true);
}

QStringList ContentBlocking::allowedSites() const
{
    return m_blocker.allowedSites();
}

bool ContentBlocking::adsAllowedOn(const QString &host) const
{
    return m_blocker.isAllowedSite(host);
}

void ContentBlocking::setAdsAllowed(const QString &host, bool allowed)
{
    m_blocker.setAllowedSite(host, allowed);
}

QByteArray ContentBlocking::rulesReport()
{
    m_blocker.waitUntilReady();
    QString html = QStringLiteral("<table><tr><th>Rule file</th><th>Rules in use</th><th>Skipped</th></tr>");
    const QList<blocking::ListStats> stats = m_blocker.listStats();
    for (const blocking::ListStats &list : stats) {
        QStringList skipped;
        for (int reason = 0; reason < int(list.skipped.size()); ++reason) {
            if (list.skipped[reason])
                skipped << QStringLiteral("%1 %2").arg(list.skipped[reason])
                               .arg(blocking::skipReasonName(blocking::SkipReason(reason)));
        }
        html += QStringLiteral("<tr><td>%1<br><small>%2</small></td><td>%3</td><td>%4</td></tr>")
                    .arg(escaped(list.source.label), escaped(list.source.path),
                         list.readable ? QString::number(list.accepted) : QStringLiteral("not readable"),
                         escaped(skipped.join(QStringLiteral(", "))));
    }
    html += QStringLiteral("</table>");
    if (stats.isEmpty())
        html = QStringLiteral("<p>No rule files were found: nothing is blocked.</p>");
    return html.toUtf8();
}

QString ContentBlocking::warningPage(const QUrl &address, const QString &list)
{
    return noticepage::page(QStringLiteral("Site blocked"), QStringLiteral("Turnbuckle stopped this site."),
                            QStringLiteral("<b>%1</b> is on the list <b>%2</b> of sites that spread malware or "
                                           "scams. Nothing from it was loaded.")
                                .arg(escaped(address.host()), escaped(list)));
}

std::shared_ptr<const blocking::PublicSuffix> ContentBlocking::publicSuffixes()
{
    return m_blocker.publicSuffixes();
}

// Content blocking in the engine: every request passes the blocker's rules.
// Sub-resources and sub-frames of ads, trackers and malware hosts are stopped; a
// page the user opens is stopped only when its host is on a malware list, and the
// page area then says why. One blocker serves every profile; each page puts its
// own requests to it, so what is stopped is told to that page alone.
#pragma once

#include "blocking/blocker.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>
#include <memory>
#include <optional>

class PageBlocking;
class QWebEnginePage;
class QWebEngineProfile;

class ContentBlocking : public QObject
{
    Q_OBJECT
public:
    // Starts reading the lists at once, on a thread of its own.
    explicit ContentBlocking(blocking::Blocker::Config config, QObject *parent = nullptr);
    ~ContentBlocking() override;

    // The requests of `profile` that come from no page (the scripts of service and
    // shared workers); this must outlive the profile.
    void installOn(QWebEngineProfile *profile);
    // The requests of `page`, counted and reported for it; the page owns the result.
    PageBlocking *installOn(QWebEnginePage *page);

    // The sites (page hosts) where the user allows ads.
    void setAllowedSites(const QStringList &hosts);
    QStringList allowedSites() const;
    bool adsAllowedOn(const QString &host) const;
    void setAdsAllowed(const QString &host, bool allowed);

    // The rule files in use, how many rules each gave and what was skipped, as
    // HTML for the help; waits until the lists are read.
    QByteArray rulesReport();
    // The page shown in place of a site on a malware list.
    static QString warningPage(const QUrl &address, const QString &list);

private:
    friend class PageBlocking;
    class WorkerFilter;

    // Stops the request when a rule says so, and returns the list of that rule.
    std::optional<QString> stop(QWebEngineUrlRequestInfo &info);

    blocking::Blocker m_blocker;
    std::unique_ptr<WorkerFilter> m_workerFilter;
};

// The content blocking of one page.
class PageBlocking : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // Requests stopped since the page's last document.
    int blockedOnPage() const { return m_blockedOnPage; }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

signals:
    // A document the page was to show was stopped: its host is on the malware list `list`.
    void malwareStopped(const QUrl &address, const QString &list);

private:
    friend class ContentBlocking;
    PageBlocking(ContentBlocking &rules, QObject *page);

    ContentBlocking &m_rules;
    // The engine asks on the thread of the page.
    int m_blockedOnPage = 0;
};

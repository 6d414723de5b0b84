// Content blocking in the engine: every request of the profile passes the
// blocker's rules. Sub-resources and sub-frames of ads, trackers and malware hosts
// are stopped; a page the user opens is stopped only when its host is on a
// malware list, and the page area then says why.
#pragma once

#include "blocking/blocker.h"

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <atomic>
#include <memory>

class QWebEngineProfile;

class ContentBlocking : public QObject
{
    Q_OBJECT
public:
    // Installs itself on `profile` and starts reading the lists at once, on a
    // thread of its own.
    ContentBlocking(QWebEngineProfile *profile, blocking::Blocker::Config config);
    ~ContentBlocking() override;

    // The sites (page hosts) where the user allows ads.
    void setAllowedSites(const QStringList &hosts);
    QStringList allowedSites() const;
    bool adsAllowedOn(const QString &host) const;
    void setAdsAllowed(const QString &host, bool allowed);

    // Requests stopped since the last page the user opened.
    int blockedOnPage() const { return m_blockedOnPage; }

    // The rule files in use, how many rules each gave and what was skipped, as
    // HTML for the help; waits until the lists are read.
    QByteArray rulesReport();
    // The page shown in place of a site on a malware list.
    static QString warningPage(const QUrl &address, const QString &list);

signals:
    // A page the user opened was stopped: its host is on the malware list `list`.
    void malwareStopped(const QUrl &address, const QString &list);

private:
    class Interceptor;
    friend class Interceptor;

    blocking::Blocker m_blocker;
    std::unique_ptr<Interceptor> m_interceptor;
    std::atomic<int> m_blockedOnPage{0};
};

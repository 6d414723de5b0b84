// Content blocking in the engine: every request passes the blocker's rules.
// Sub-resources and sub-frames of ads, trackers and malware hosts are stopped; a
// page the user opens is stopped only when its host is on a malware list, and the
// page area then says why. One blocker serves every profile; each page decides the
// documents it is to show itself, so a malware warning is that page's alone.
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

    // Every request of `profile` but the documents its pages are to show; this must
    // outlive the profile.
    void installOn(QWebEngineProfile *profile);
    // The documents `page` is to show, and the count of what was stopped on it; the
    // page owns the result, and its own filter of requests hands them to it.
    PageBlocking *forPage(QWebEnginePage *page);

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
    // The public suffix list the rules use, for a host's registrable domain.
    std::shared_ptr<const blocking::PublicSuffix> publicSuffixes();

signals:
    // A request was stopped for the page that shows `firstParty`.
    void stopped(const QUrl &firstParty);

private:
    friend class PageBlocking;
    class ProfileFilter;

    // Stops the request when a rule says so, and returns the list of that rule.
    std::optional<QString> stop(QWebEngineUrlRequestInfo &info);

    blocking::Blocker m_blocker;
    std::unique_ptr<ProfileFilter> m_profileFilter;
};

// The content blocking of one page.
class PageBlocking : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // Requests stopped since the page's last document. Two windows on the same
    // address count the requests of both.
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
    QUrl m_document;
};

// The page's own filter of its requests: the documents it is to show pass its
// content blocking, and it remembers the addresses whose document came from a form
// it posted, since loading one of them again sends the form again.
#pragma once

#include <QSet>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

class PageBlocking;
class QWebEnginePage;

class PageRequests : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT
public:
    // Installs itself on `page`, which owns it; `blocking` may be null.
    PageRequests(QWebEnginePage *page, PageBlocking *blocking);

    // Whether the page's last document at `address` was the answer to a posted form.
    bool postedTo(const QUrl &address) const { return m_posted.contains(address); }

    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    PageBlocking *m_blocking;
    // The engine asks on the thread of the page.
    QSet<QUrl> m_posted;
};

// The page's requests: forms it posted, then its content blocking.
#include "browser/engine/pagerequests.h"

#include "browser/engine/contentblocking.h"

#include <QWebEnginePage>

PageRequests::PageRequests(QWebEnginePage *page, PageBlocking *blocking)
    : QWebEngineUrlRequestInterceptor(page), m_blocking(blocking)
{
    page->setUrlRequestInterceptor(this);
}

void PageRequests::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    // A redirect after the post is asked for again, as a GET, and forgets it.
    if (info.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame) {
        if (info.requestMethod() == "POST")
            m_posted.insert(info.requestUrl());
        else
            m_posted.remove(info.requestUrl());
    }
    if (m_blocking)
        m_blocking->interceptRequest(info);
}

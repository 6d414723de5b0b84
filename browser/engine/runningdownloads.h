// The downloads of every profile that still run, so that closing the last window or
// quitting can say how many it would end. A download outlives the page that
// started it, so no page can count them.
#pragma once

#include <QList>
#include <QPointer>

class QWebEngineDownloadRequest;

class RunningDownloads
{
public:
    void add(QWebEngineDownloadRequest *download);
    int count() const;

private:
    QList<QPointer<QWebEngineDownloadRequest>> m_downloads;
};

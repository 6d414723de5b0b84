// Counting the running downloads; the engine forgets a finished one in its own time.
#include "browser/engine/runningdownloads.h"

#include <QWebEngineDownloadRequest>

#include <algorithm>

namespace {
bool running(const QPointer<QWebEngineDownloadRequest> &download)
{
    return download && !download->isFinished();
}
} // namespace

void RunningDownloads::add(QWebEngineDownloadRequest *download)
{
    m_downloads.erase(std::remove_if(m_downloads.begin(), m_downloads.end(),
                                     [](const QPointer<QWebEngineDownloadRequest> &d) { return !running(d); }),
                      m_downloads.end());
    m_downloads << download;
}

int RunningDownloads::count() const
{
    return static_cast<int>(std::count_if(m_downloads.cbegin(), m_downloads.cend(), running));
}

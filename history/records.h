// What the history keeps: pages visited and downloads, as plain values that cross
// threads and reach the built-in pages.
#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

namespace history {

struct Visit
{
    qint64 id = 0;
    QString url;
    QString title;
    QDateTime lastVisit; // UTC
    int visitCount = 0;
};

enum class DownloadState { Running, Finished, Cancelled, Failed, Interrupted };

struct DownloadRecord
{
    QString id; // given by the store when the download is added
    QString url;
    QString fileName;
    QString folder;
    QDateTime started; // UTC
    qint64 receivedBytes = 0;
    qint64 totalBytes = -1; // -1: unknown
    DownloadState state = DownloadState::Running;
    QString reason; // the engine's words for a failure
};

} // namespace history

Q_DECLARE_METATYPE(history::Visit)
Q_DECLARE_METATYPE(history::DownloadRecord)

/*
 * Has the engine write a download under a random name in a cache folder, then renames it to the
 * user's target. The target comes through placeAt() and completion through finished(), in either
 * order. Whichever comes second calls land().
 */
#include "browser/engine/stageddownload.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>
#include <QWebEngineDownloadRequest>

StagedDownload::StagedDownload(QWebEngineDownloadRequest *download, const QString &name)
    : QObject(download), m_download(download), m_name(name)
{
    const QString folder = stagingFolder();
    QDir().mkpath(folder);
    // A random name keeps two downloads of the same file name apart.
    const QString stagedName = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_staged = QDir(folder).filePath(stagedName);
    // Folder and name take effect only when set before accept().
    download->setDownloadDirectory(folder);
    download->setDownloadFileName(stagedName);
    // Before the log hears of the end: the file must be in its place when it does.
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, &StagedDownload::finished);
    download->accept();
}

QString StagedDownload::stagingFolder()
{
    const QDir cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    return cache.filePath(QStringLiteral("unconfirmed downloads"));
}

void StagedDownload::placeAt(const QString &target)
{
    m_target = target;
    // A download still paused by hold() would never complete, so never land.
    release();
    if (m_complete)
        land();
}

void StagedDownload::discard()
{
    m_discarded = true;
    if (m_download && !m_download->isFinished())
        m_download->cancel();
    QFile::remove(m_staged);
}

void StagedDownload::hold()
{
    if (m_download && m_download->state() == QWebEngineDownloadRequest::DownloadInProgress)
        m_download->pause();
}

void StagedDownload::release()
{
    if (m_download && m_download->isPaused())
        m_download->resume();
}

void StagedDownload::finished()
{
    // Cancelled and interrupted downloads end here too, without landed().
    if (!m_download || m_download->state() != QWebEngineDownloadRequest::DownloadCompleted)
        return;
    m_complete = true;
    if (m_discarded)
        QFile::remove(m_staged);
    else if (!m_target.isEmpty())
        land();
}

void StagedDownload::land()
{
    // The save dialog asked before it let the user pick a file that exists.
    if (QFile::exists(m_target))
        QFile::remove(m_target);
    // QFile::rename does not overwrite, hence the removal above; across file systems it copies,
    // then deletes the staged file.
    emit landed(QFile::rename(m_staged, m_target));
}

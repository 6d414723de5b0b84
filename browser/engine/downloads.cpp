// Downloads: a save dialog, progress in the status bar.
#include "browser/engine/downloads.h"

#include "browser/engine/downloadlog.h"
#include "browser/engine/runningdownloads.h"
#include "browser/seams/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
QString size(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes);
}

QString progressText(const QWebEngineDownloadRequest *download)
{
    const QString name = download->downloadFileName();
    if (download->totalBytes() > 0)
        return QStringLiteral("Downloading %1: %2 of %3")
            .arg(name, size(download->receivedBytes()), size(download->totalBytes()));
    return QStringLiteral("Downloading %1: %2").arg(name, size(download->receivedBytes()));
}

QString endText(const QWebEngineDownloadRequest *download)
{
    const QString name = download->downloadFileName();
    switch (download->state()) {
    case QWebEngineDownloadRequest::DownloadCompleted:
        return QStringLiteral("Downloaded %1 to %2")
            .arg(name, QDir::toNativeSeparators(download->downloadDirectory()));
    case QWebEngineDownloadRequest::DownloadCancelled:
        return QStringLiteral("Download of %1 cancelled").arg(name);
    default:
        return QStringLiteral("Download of %1 failed: %2").arg(name, download->interruptReasonString());
    }
}
} // namespace

Downloads::Downloads(QWebEngineProfile *profile, QWebEnginePage *page, Dialogs &dialogs, QObject *parent)
    : QObject(parent), m_page(page), m_dialogs(dialogs)
{
    // Direct: the engine drops a download that is not accepted inside the handler.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &Downloads::offer, Qt::DirectConnection);
}

void Downloads::offer(QWebEngineDownloadRequest *download)
{
    if (download->page() != m_page)
        return;
    const QString name = download->suggestedFileName().isEmpty() ? download->downloadFileName()
                                                                  : download->suggestedFileName();
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)).filePath(name);
    QWebEngineView *view = QWebEngineView::forPage(m_page);
    const QString chosen = m_dialogs.saveFileName(view ? view->window() : nullptr, suggested);
    if (chosen.isEmpty()) {
        download->cancel();
        return;
    }
    const QFileInfo target(chosen);
    download->setDownloadDirectory(target.absolutePath());
    download->setDownloadFileName(target.fileName());
    download->accept();
    follow(download);
}

void Downloads::follow(QWebEngineDownloadRequest *download)
{
    if (m_running)
        m_running->add(download);
    if (m_log)
        m_log->follow(download);
    emit status(progressText(download));
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this, download] { emit status(progressText(download)); });
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, [this, download] {
        emit status(endText(download));
    });
}

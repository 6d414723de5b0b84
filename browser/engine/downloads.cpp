// Downloads: plain names, a save dialog or a question first, progress in the status bar.
#include "browser/engine/downloads.h"

#include "browser/engine/downloadlog.h"
#include "browser/engine/downloadname.h"
#include "browser/engine/runningdownloads.h"
#include "browser/engine/stageddownload.h"
#include "browser/engine/useractivation.h"
#include "browser/seams/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
// A script that starts several downloads starts them in a burst: those of one burst
// share a question.
constexpr int kGatherMs = 300;

QString size(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes);
}

QString progressText(const QWebEngineDownloadRequest *download, const QString &name)
{
    // The total may be unknown, and then only the amount received is told.
    if (download->totalBytes() > 0)
        return QStringLiteral("Downloading %1: %2 of %3")
            .arg(name, size(download->receivedBytes()), size(download->totalBytes()));
    return QStringLiteral("Downloading %1: %2").arg(name, size(download->receivedBytes()));
}

// A download that did not complete: the completed ones say so once they are in place.
QString endText(const QWebEngineDownloadRequest *download, const QString &name)
{
    if (download->state() == QWebEngineDownloadRequest::DownloadCancelled)
        return QStringLiteral("Download of %1 cancelled").arg(name);
    return QStringLiteral("Download of %1 failed: %2").arg(name, download->interruptReasonString());
}

// Whichever of the two names is used, it goes through plainFileName(), so the dialog, the messages
// and the paths built from it get the plain form.
QString proposedName(const QWebEngineDownloadRequest *download)
{
    return downloadname::plainFileName(download->suggestedFileName().isEmpty() ? download->downloadFileName()
                                                                                : download->suggestedFileName());
}
} // namespace

Downloads::Downloads(QWebEngineProfile *profile, QWebEnginePage *page, Dialogs &dialogs, UserActivation &activation,
                     QObject *parent)
    : QObject(parent), m_page(page), m_dialogs(dialogs), m_activation(activation)
{
    // Direct: the engine drops a download that is not accepted inside the handler.
    connect(profile, &QWebEngineProfile::downloadRequested, this, &Downloads::offer, Qt::DirectConnection);
    // The first download of a burst starts the timer and later ones do not restart it, so a steady
    // stream of downloads cannot put the question off.
    m_gathering.setSingleShot(true);
    m_gathering.setInterval(kGatherMs);
    connect(&m_gathering, &QTimer::timeout, this, &Downloads::askAboutUnrequested);
}

QString Downloads::folder()
{
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    QDir().mkpath(downloads);
    return downloads;
}

// Null while no view shows the page.
QWidget *Downloads::pageArea() const
{
    return QWebEngineView::forPage(m_page);
}

void Downloads::offer(QWebEngineDownloadRequest *download)
{
    // The signal is the profile's, so it also brings the downloads of other pages that share it.
    if (download->page() != m_page)
        return;
    auto *staged = new StagedDownload(download, proposedName(download));
    // Settled at the moment of the offer and carried into the deferred part, so that a click made
    // in between does not count for this download.
    const bool requested = m_activation.consume();
    // Not from inside the engine's handler: the answer is asked for on the event loop.
    QTimer::singleShot(0, this, [this, staged = QPointer<StagedDownload>(staged), requested] {
        // The staged download may be gone by the time the event loop gets here. If this object
        // goes first, the call is not made at all, as it is the timer's context.
        if (!staged)
            return;
        if (requested) {
            // A download the user did click for ends an earlier refusal: the next one without a
            // click is asked about again.
            m_refusingUnrequested = false;
            askWhere(staged);
            return;
        }
        staged->hold();
        if (m_refusingUnrequested) {
            staged->discard();
            emit status(QStringLiteral("Refused a download nobody clicked for: %1").arg(staged->name()));
            return;
        }
        m_unrequested << staged;
        // While a question is open the download just waits in m_unrequested, and
        // answeredUnrequested() deals with it. While the timer runs it joins the burst being
        // gathered.
        if (!m_askingUnrequested && !m_gathering.isActive())
            m_gathering.start();
    });
}

void Downloads::askWhere(StagedDownload *staged)
{
    const QString suggested = QDir(folder()).filePath(staged->name());
    // The answer may come after this object or the download has gone, so both are watched. An
    // empty path means no file was chosen, and the download is discarded.
    const auto answered = [self = QPointer<Downloads>(this), staged = QPointer<StagedDownload>(staged)](const QString &path) {
        if (!self || !staged)
            return;
        if (path.isEmpty())
            staged->discard();
        else
            self->save(staged, path);
    };
    m_dialogs.saveFileName(pageArea(), suggested, answered);
}

void Downloads::askAboutUnrequested()
{
    QList<QPointer<StagedDownload>> batch;
    QStringList names;
    // The list is emptied before the question is put, so what arrives while it is open forms a
    // batch of its own. Downloads that have gone, or have lost their request, are left out.
    for (const QPointer<StagedDownload> &staged : std::exchange(m_unrequested, {})) {
        if (staged && staged->request()) {
            batch << staged;
            names << staged->name();
        }
    }
    if (batch.isEmpty() || !pageArea())
        return;
    // Set before the dialog is called, so that an answer given within the call would still find it
    // set and clear it afterwards.
    m_askingUnrequested = true;
    Dialogs::Ask ask;
    // An address without a host leaves no site to name, so the program's name is the title.
    ask.title = m_page->url().host().isEmpty() ? QStringLiteral("Turnbuckle") : m_page->url().host();
    ask.buttons = Dialogs::Ask::YesNo;
    // The two texts promise different things, and answeredUnrequested() keeps to them: a yes to
    // one file leads on to the save dialog, while a yes to several saves them straight into the
    // folder named here.
    ask.text = batch.size() == 1
        ? QStringLiteral("Without a click from you, this site wants to download a file: %1.\n\nDo you want it?")
              .arg(names.first())
        : QStringLiteral("Without a click from you, this site wants to download several files: %1.\n\n"
                         "Save them in %2?")
              .arg(names.join(QStringLiteral(", ")), QDir::toNativeSeparators(folder()));
    m_dialogs.ask(pageArea(), ask, [self = QPointer<Downloads>(this), batch](const Dialogs::Answer &answer) {
        if (self)
            self->answeredUnrequested(batch, answer.accepted);
    });
}

void Downloads::answeredUnrequested(const QList<QPointer<StagedDownload>> &batch, bool wanted)
{
    m_askingUnrequested = false;
    // A no holds beyond this batch: offer() discards further downloads without a click until one
    // comes that the user clicked for.
    m_refusingUnrequested = !wanted;
    for (const QPointer<StagedDownload> &staged : batch) {
        if (!staged)
            continue;
        if (!wanted)
            staged->discard();
        else if (batch.size() == 1)
            askWhere(staged);
        else
            save(staged, downloadname::unusedPath(folder(), staged->name()));
    }
    // What came while the question was open: refused with the rest, or asked about in turn.
    if (!wanted) {
        // Taken out of the member first, so the loop runs over a list that nothing else can
        // change.
        for (const QPointer<StagedDownload> &staged : std::exchange(m_unrequested, {})) {
            if (staged)
                staged->discard();
        }
    } else if (!m_unrequested.isEmpty()) {
        // The waiting downloads get a full gathering interval again, so that others of their burst
        // can join the next question.
        m_gathering.start();
    }
}

void Downloads::save(StagedDownload *staged, const QString &target)
{
    // Followed first: a download complete already lands at once.
    follow(staged, target);
    staged->placeAt(target);
}

void Downloads::follow(StagedDownload *staged, const QString &target)
{
    QWebEngineDownloadRequest *download = staged->request();
    if (!download)
        return;
    // The list of running downloads and the log are both optional, and each is told only where it
    // is set.
    if (m_running)
        m_running->add(download);
    if (m_log)
        m_log->follow(download, target);
    // Taken from the target and not from the staged name, since the user may have typed another
    // name or folder in the dialog.
    const QString name = QFileInfo(target).fileName();
    const QString folder = QDir::toNativeSeparators(QFileInfo(target).absolutePath());
    emit status(progressText(download, name));
    // The bare pointer can be captured because the download is the sender too: the connection ends
    // when it is destroyed.
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this,
            [this, download, name] { emit status(progressText(download, name)); });
    // A completed transfer can still fail at this last step, so success is announced from here and
    // not from the engine's finished signal.
    connect(staged, &StagedDownload::landed, this, [this, name, folder](bool placed) {
        emit status(placed ? QStringLiteral("Downloaded %1 to %2").arg(name, folder)
                           : QStringLiteral("Download of %1 failed: it could not be saved in %2").arg(name, folder));
    });
    const auto ended = [this, download, name] {
        if (download->isFinished() && download->state() != QWebEngineDownloadRequest::DownloadCompleted)
            emit status(endText(download, name));
    };
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, ended);
    // Called once by hand for a download that had already failed or been cancelled before the
    // connection was made, whose end would otherwise go untold.
    ended();
}

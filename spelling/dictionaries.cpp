// The program's folder of engine dictionaries, read once at start.
#include "spelling/dictionaries.h"

#include "spelling/bdic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>
#include <algorithm>
#include <future>

namespace {
// Picks the first existing dictionary folder, points the engine at it through the environment, and
// sorts its files into whole and damaged ones on a worker thread. handToEngine starts that check
// and puts its future into the one shared slot here; engineDictionaries waits on the slot and
// hands out the result. complaint turns a result into a line of text and touches no shared state.
std::shared_future<spelling::Dictionaries> &handedOver()
{
    static std::shared_future<spelling::Dictionaries> dictionaries;
    return dictionaries;
}

QString firstFolder(const QStringList &folders)
{
    // Existence alone decides: an empty first folder still hides a filled second one.
    const auto found = std::find_if(folders.cbegin(), folders.cend(),
                                    [](const QString &folder) { return QFileInfo(folder).isDir(); });
    return found == folders.cend() ? QString() : *found;
}

bool intactFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && spelling::bdicIntact(file.readAll());
}
} // namespace

QStringList spelling::foldersFor(const QString &programFolder)
{
    return {QDir(programFolder).filePath(QLatin1String(kFolderName)),
            QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(TURNBUCKLE_DICTIONARIES_FROM_PROGRAM)))};
}

spelling::Dictionaries spelling::find(const QStringList &folders)
{
    const QString folder = firstFolder(folders);
    if (folder.isEmpty())
        return {};
    Dictionaries dictionaries{folder, {}, {}};
    // Sorting by name here is what keeps both lists sorted.
    const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.bdic")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        if (intactFile(file.filePath()))
            dictionaries.languages << file.completeBaseName();
        else
            dictionaries.damaged << file.fileName();
    }
    return dictionaries;
}

QString spelling::complaint(const Dictionaries &found, const QStringList &lookedIn)
{
    if (found.folder.isEmpty())
        return QStringLiteral("spell checking is off: no dictionary folder among %1")
            .arg(lookedIn.join(QStringLiteral(", ")));
    const QString folder = QDir::toNativeSeparators(found.folder);
    const QString damaged = found.damaged.join(QStringLiteral(", "));
    // One whole dictionary is enough for checking to stay on, so damage is then reported as left
    // out rather than as off.
    if (!found.languages.isEmpty())
        return found.damaged.isEmpty() ? QString()
                                       : QStringLiteral("damaged dictionaries in %1 left out: %2").arg(folder, damaged);
    if (found.damaged.isEmpty())
        return QStringLiteral("spell checking is off: no dictionaries in %1").arg(folder);
    return QStringLiteral("spell checking is off: damaged dictionaries in %1: %2").arg(folder, damaged);
}

void spelling::handToEngine(const QStringList &folders, std::function<void(const Dictionaries &)> checked)
{
    const QString folder = firstFolder(folders);
    if (!folder.isEmpty())
        qputenv("QTWEBENGINE_DICTIONARIES_PATH", QFile::encodeName(folder));
    // The task owns copies of its inputs, as it can outlive this call. checked runs on the worker
    // before the result is ready, so it must not call engineDictionaries(), which would wait for
    // itself.
    handedOver() = std::async(std::launch::async, [folders, checked = std::move(checked)] {
                       Dictionaries found = find(folders);
                       if (checked)
                           checked(found);
                       return found;
                   }).share();
}

const spelling::Dictionaries &spelling::engineDictionaries()
{
    static const Dictionaries none;
    // The slot is invalid until handToEngine has assigned it, and get() must not be called on an
    // invalid future.
    return handedOver().valid() ? handedOver().get() : none;
}

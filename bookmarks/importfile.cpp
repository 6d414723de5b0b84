#include "bookmarks/importfile.h"

#include "bookmarks/chromiumimport.h"
#include "bookmarks/htmlimport.h"
#include "bookmarks/placesimport.h"

#include <QFile>
#include <QThread>
#include <memory>

namespace bookmarks {

namespace {

// No browser writes a bookmarks file this large, icons and all; a places.sqlite,
// which holds the history too, is read by queries and has no such bound.
constexpr qint64 kMostTextBytes = 64 * 1024 * 1024;
constexpr qint64 kSniffBytes = 64 * 1024;

QByteArray withoutByteOrderMark(QByteArray bytes)
{
    if (bytes.startsWith("\xef\xbb\xbf"))
        bytes.remove(0, 3);
    return bytes;
}

ImportedTree readPlaces(const QString &path, QFile &, QString *error)
{
    return placesimport::read(path, error);
}

// The text formats are read whole: they fit, as readImportFile saw to.
bool readAll(QFile &file, QByteArray *bytes, QString *error)
{
    file.seek(0);
    *bytes = withoutByteOrderMark(file.readAll());
    if (file.error() != QFile::NoError) {
        *error = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return false;
    }
    return true;
}

ImportedTree readChromium(const QString &, QFile &file, QString *error)
{
    QByteArray bytes;
    return readAll(file, &bytes, error) ? chromiumimport::read(bytes, error) : ImportedTree();
}

ImportedTree readHtml(const QString &, QFile &file, QString *error)
{
    QByteArray bytes;
    return readAll(file, &bytes, error) ? htmlimport::read(QString::fromUtf8(bytes)) : ImportedTree();
}

struct FormatRow
{
    const char *name;
    bool binary; // the start of a text format holds no NUL
    bool (*looksLikeOne)(const QByteArray &start);
    ImportedTree (*read)(const QString &path, QFile &file, QString *error);
};
// In this order: each sniff is sure only of what the rows before it are not.
constexpr FormatRow kFormats[] = {
    {"a places.sqlite database", true, placesimport::looksLikeOne, readPlaces},
    {"a Chromium Bookmarks file", false, chromiumimport::looksLikeOne, readChromium},
    {"a bookmarks HTML file", false, htmlimport::looksLikeOne, readHtml},
};

} // namespace

ImportFile readImportFile(const QString &path)
{
    ImportFile out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = QStringLiteral("it cannot be read (%1)").arg(file.errorString());
        return out;
    }
    const QByteArray start = file.read(kSniffBytes);
    // Whatever such a file holds, it is not read.
    if (!placesimport::looksLikeOne(start) && file.size() > kMostTextBytes) {
        out.error = QStringLiteral("it is larger than 64 MB, far more than any browser writes");
        return out;
    }
    const QByteArray text = withoutByteOrderMark(start);
    for (const FormatRow &format : kFormats) {
        if (!format.looksLikeOne(format.binary ? start : text) || (!format.binary && text.contains('\0')))
            continue;
        out.format = QLatin1String(format.name);
        out.tree = format.read(path, file, &out.error);
        return out;
    }
    out.error = QStringLiteral("it is not a bookmarks file (a bookmarks HTML file, a places.sqlite or a Chromium"
                               " Bookmarks file)");
    return out;
}

void readImportFileLater(const QString &path, QObject *context, std::function<void(const ImportFile &)> done)
{
    auto read = std::make_shared<ImportFile>();
    QThread *reader = QThread::create([path, read] { *read = readImportFile(path); });
    // Queued to the context, and dropped with it should it go first.
    QObject::connect(reader, &QThread::finished, context, [read, done = std::move(done)] { done(*read); });
    QObject::connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    reader->start();
}

} // namespace bookmarks

/*
 * Makes a plain file name from whatever was proposed, and finds a path in a folder that nothing
 * has yet. The steps of plainFileName() depend on their order: the ends are trimmed after
 * characters are dropped, so a dot that stood behind a dropped character goes too, and the length
 * is cut last. unusedPath() only looks at the disk and creates nothing.
 */
#include "browser/engine/downloadname.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
constexpr QLatin1String kFallback("download");
// Refused by one common file system or another; replaced, so the name stays readable.
constexpr QLatin1String kRefused("<>:\"|?*");
// Longer than this, a last ".part" is no extension worth keeping.
constexpr int kMaxExtension = 16;

bool isDropped(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Other_Control || category == QChar::Other_Format
        || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

// The last part that names something, across both kinds of separator.
QString lastPart(const QString &proposed)
{
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList parts = proposed.split(separators, Qt::SkipEmptyParts);
    // Read from the end, passing over "." and "..": "a/b/" gives "b", and "../a/.." gives "a".
    // With no such part the result is empty, and the caller falls back to kFallback.
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        const QString trimmed = part->trimmed();
        if (trimmed != QLatin1String(".") && trimmed != QLatin1String(".."))
            return *part;
    }
    return QString();
}

QString trimmedOfDotsAndBlanks(const QString &name)
{
    qsizetype start = 0;
    qsizetype end = name.size();
    const auto trimmed = [](QChar c) { return c == QLatin1Char('.') || c.isSpace(); };
    // "..x. " becomes "x", and ".profile" becomes "profile". A name of dots and blanks alone ends
    // with start equal to end, so it comes out empty.
    while (start < end && trimmed(name.at(start)))
        ++start;
    while (end > start && trimmed(name.at(end - 1)))
        --end;
    return name.mid(start, end - start);
}

// Cuts `name` to kMaxBytes of UTF-8, whole characters only, keeping a short extension.
QString shortened(const QString &name)
{
    if (name.toUtf8().size() <= downloadname::kMaxBytes)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The length counts the dot. With 300 letters "a" before ".jpg", the extension takes 4 bytes
    // and the stem is cut to 196, which makes 200.
    const QString extension = dot > 0 && name.size() - dot <= kMaxExtension ? name.mid(dot) : QString();
    QString stem = name.left(name.size() - extension.size());
    while (!stem.isEmpty() && (stem + extension).toUtf8().size() > downloadname::kMaxBytes) {
        stem.chop(1);
        // chop() removes one UTF-16 unit. When that was the second half of a pair, the first half
        // must go with it, or a broken character would end the stem.
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return stem + extension;
}
} // namespace

QString downloadname::plainFileName(const QString &proposed)
{
    QString name;
    for (const QChar c : lastPart(proposed)) {
        if (isDropped(c))
            continue;
        name += kRefused.contains(c) ? QLatin1Char('_') : c;
    }
    name = shortened(trimmedOfDotsAndBlanks(name));
    return name.isEmpty() ? QString(kFallback) : name;
}

QString downloadname::unusedPath(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (!QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QFileInfo info(name);
    // The whole suffix is kept together: "a.tar.gz" becomes "a (2).tar.gz", not "a.tar (2).gz".
    const QString suffix = info.completeSuffix().isEmpty() ? QString() : QLatin1Char('.') + info.completeSuffix();
    const QString stem = info.completeSuffix().isEmpty() ? name : info.baseName();
    for (int n = 2;; ++n) {
        const QString path = dir.filePath(QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(suffix));
        if (!QFileInfo::exists(path))
            return path;
    }
}

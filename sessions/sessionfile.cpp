#include "sessions/sessionfile.h"

#include "sessions/sessioncodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

namespace sessions::sessionfile {
namespace {

constexpr int kBackups = 2;
// No session comes near it; a larger file is no session of ours, and is not read into memory.
constexpr qint64 kMaxFileBytes = 256 * 1024 * 1024;

// Renames `path` to a free name that says why; empty when it could not be moved.
QString setAside(const QString &path, const char *why)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside;
    int n = 1;
    do {
        aside = QStringLiteral("%1.%2-%3%4").arg(path, QLatin1String(why), stamp,
                                                 n == 1 ? QString() : QStringLiteral("-%1").arg(n));
        ++n;
    } while (QFileInfo::exists(aside));
    return QFile::rename(path, aside) ? aside : QString();
}

// Moves `from` onto `to`, whatever was at `to`; nothing when there is no `from`.
void moveOver(const QString &from, const QString &to)
{
    if (!QFileInfo::exists(from))
        return;
    QFile::remove(to);
    QFile::rename(from, to);
}

} // namespace

QString backupPath(const QString &path, int generation)
{
    return QStringLiteral("%1.backup-%2").arg(path).arg(generation);
}

std::optional<SessionState> load(const QString &path)
{
    // The file itself; its backups only when a kill left none in its place.
    QString found;
    for (int generation = 0; generation <= kBackups && found.isEmpty(); ++generation) {
        const QString candidate = generation == 0 ? path : backupPath(path, generation);
        if (QFileInfo::exists(candidate))
            found = candidate;
    }
    if (found.isEmpty())
        return std::nullopt;
    QFile file(found);
    const bool tooLarge = file.size() > kMaxFileBytes;
    if (!tooLarge && !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    sessioncodec::Verdict verdict = sessioncodec::Verdict::Foreign;
    std::optional<SessionState> state = tooLarge ? std::nullopt : sessioncodec::decode(file.readAll(), &verdict);
    file.close();
    if (state)
        return state;
    const bool damaged = verdict == sessioncodec::Verdict::Damaged;
    const QString aside = setAside(found, damaged ? "damaged" : "foreign");
    std::fprintf(stderr, "turnbuckle: the session %s %s; %s\n", qPrintable(found),
                 damaged ? "is damaged" : "is not one of Turnbuckle's sessions",
                 aside.isEmpty() ? "it cannot be moved aside, so no windows come back this time"
                                 : qPrintable(QStringLiteral("set aside as %1, no windows come back this time").arg(aside)));
    return std::nullopt;
}

bool save(const QString &path, const SessionState &state)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = sessioncodec::encode(state);
    if (file.write(bytes) != bytes.size())
        return false;
    // The new session is whole in its temporary file before the old ones move: a
    // kill between two of these steps finds the newest whole one at `path` or, for a
    // moment, as the first backup.
    for (int generation = kBackups; generation > 1; --generation)
        moveOver(backupPath(path, generation - 1), backupPath(path, generation));
    moveOver(path, backupPath(path, 1));
    return file.commit();
}

} // namespace sessions::sessionfile

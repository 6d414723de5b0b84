// The session on disk: one file, replaced whole by each write, with the two
// sessions written before it kept beside it as backups. A kill at any moment
// leaves the last whole session or the one before it, never a torn one.
#pragma once

#include "sessions/records.h"

#include <QString>
#include <optional>

namespace sessions::sessionfile {

// The newest whole session at `path`; the backup when a kill came between the
// steps of a write and left no file at `path`. A damaged file, or one that is not
// this program's session, is set aside (renamed beside it, never deleted, with one
// line on stderr) and counts as none.
std::optional<SessionState> load(const QString &path);

// Writes `state` to `path` atomically and keeps the two sessions before it as
// backups; false when it could not be written (a full disk, a read-only folder).
bool save(const QString &path, const SessionState &state);

// The backup `generation` writes back (1: the session before the newest, 2: the one before that).
QString backupPath(const QString &path, int generation);

} // namespace sessions::sessionfile

// The session file's bytes: a header that says the file is ours and in which
// format, the session itself, and a digest of it, so that a file damaged on the
// disk is told from one that is whole.
#pragma once

#include "sessions/records.h"

#include <QByteArray>
#include <optional>

namespace sessions::sessioncodec {

enum class Verdict { Ours, Damaged, Foreign };

QByteArray encode(const SessionState &state);
// The session in `bytes`, or nullopt with `verdict` saying why not.
std::optional<SessionState> decode(const QByteArray &bytes, Verdict *verdict);

} // namespace sessions::sessioncodec

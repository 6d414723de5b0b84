// The name a download is offered under. A site proposes it (its Content-Disposition,
// a link's download attribute, its address), so it may try to climb out of the
// downloads folder ("../.config/autostart/x.desktop"), hide the file (".x"), or
// disguise it (a right-to-left mark before "gpj.exe"): what is offered is a plain
// file name alone, as near to the proposed one as that allows.
#pragma once

#include <QString>

namespace downloadname {

// The file name's last part (a name with separators of either kind keeps what
// follows the last one), without control or format characters, without the
// characters file systems refuse, without dots and blanks at either end, at most
// kMaxBytes long in UTF-8 with its extension kept; "download" when nothing is left.
QString plainFileName(const QString &proposed);
// `name` in `folder`, or "name (2).ext", "name (3).ext"... when a file has it.
QString unusedPath(const QString &folder, const QString &name);

inline constexpr int kMaxBytes = 200;

} // namespace downloadname

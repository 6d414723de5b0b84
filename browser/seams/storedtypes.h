// Which values of a settings file QSettings would decode into a type of its own. The
// store writes text only (and bytes for text UTF-8 cannot hold); a value such as
// @Variant(...) hands QDataStream whatever the file says, which a hostile file turns
// into a crash (Qt 6.11 throws std::bad_alloc on the first read). The file is read
// here as QSettings' INI reader splits and unescapes it, and nothing is decoded.
#pragma once

#include <QByteArrayView>

namespace storedtypes {

// True when a value of `ini`, or an item of a value QSettings reads as a list, is a
// type QSettings decodes (@Variant, @DateTime, @Rect, @Size, @Point, @Invalid).
bool holdsForeignType(QByteArrayView ini);

} // namespace storedtypes

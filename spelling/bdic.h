// The engine's dictionary format (".bdic", which Qt's qwebengine_convert_dict makes
// from a Hunspell dictionary): whether a file of it is whole.
#pragma once

#include <QByteArrayView>

namespace spelling {

// True when `content` carries the format's header and the MD5 digest in that header
// matches the data it covers. A truncated, overwritten or foreign file fails; the
// engine would only find out once a page asks it to check a word.
bool bdicIntact(QByteArrayView content);

} // namespace spelling

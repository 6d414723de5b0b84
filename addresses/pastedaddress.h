// What a paste into the address bar may put there: a pasted "javascript:" address
// would run in the page on screen as soon as it is sent, so pasting keeps only what
// follows the scheme. Typing it still works: a user who types it means it.
#pragma once

#include <QString>

namespace addresses {

// `pasted` without any leading "javascript:" (in any case, after blanks or control
// characters, as often as it repeats).
QString withoutScriptScheme(const QString &pasted);

} // namespace addresses

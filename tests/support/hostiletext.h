// Texts a careless or hostile user could type or paste: control characters, NUL,
// right-to-left marks, lone surrogates, query syntax, and now and then a huge one.
#pragma once

#include <QRandomGenerator>
#include <QString>

namespace hostiletext {

constexpr int kHuge = 1024 * 1024;

// One text of at most `maxLength` characters; a huge text (kHuge) only when
// `maxLength` allows it, and then rarely.
QString make(QRandomGenerator &rng, int maxLength);

} // namespace hostiletext

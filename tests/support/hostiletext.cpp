#include "support/hostiletext.h"

#include <QStringList>

namespace hostiletext {
namespace {

// Pieces that break naive parsers of addresses, queries and INI files.
const QStringList &fragments()
{
    static const QStringList list{
        "&", "=", "?", "#", "%", "%00", "%zz", "+", "/", "\\", ";", ",", "@", "[Home]", "\"",
        "'", "Engine=google", "&q=evil", "#frag", "http://evil.test/", "//evil.test", "@evil.test",
        "..", "\r\n", "\n", "\t", " ", "@Variant(", "@ByteArray(", "\\x0", "\\0",
        QString::fromUtf8("\u202e"),             // right-to-left override
        QString::fromUtf8("\u200f\u05e9\u05dc\u05d5\u05dd"), // RLM + Hebrew
        QString::fromUtf8("\u0645\u0631\u062d\u0628\u0627"), // Arabic
        QString::fromUtf8("\U0001F93C"),         // a valid surrogate pair
        QString::fromUtf8("\uFEFF"), QString::fromUtf8("\uFFFF"),
        QString(QChar(0)), QString(QChar(0xD800)), QString(QChar(0xDFFF)),
        QString(QChar(0xDC00)) + QChar(0xD800),  // pair in the wrong order
    };
    return list;
}

QChar randomChar(QRandomGenerator &rng)
{
    switch (rng.bounded(4)) {
    case 0:
        return QChar(char16_t(rng.bounded(0x20)));        // control characters, NUL included
    case 1:
        return QChar(char16_t(0x20 + rng.bounded(0x5f))); // printable ASCII
    case 2:
        return QChar(char16_t(0xD800 + rng.bounded(0x800))); // a surrogate, alone
    default:
        return QChar(char16_t(rng.bounded(0x10000)));     // anything in the BMP
    }
}

} // namespace

QString make(QRandomGenerator &rng, int maxLength)
{
    if (maxLength >= kHuge && rng.bounded(2000) == 0) {
        QString huge(kHuge, QChar(u'a'));
        for (int i = 0; i < 64; ++i)
            huge[rng.bounded(kHuge)] = randomChar(rng);
        return huge;
    }
    const int limit = qMin(maxLength, 1 + static_cast<int>(rng.bounded(200)));
    QString text;
    while (text.size() < limit) {
        if (rng.bounded(3) == 0)
            text += fragments()[rng.bounded(int(fragments().size()))];
        else
            text += randomChar(rng);
    }
    return text.left(limit);
}

} // namespace hostiletext

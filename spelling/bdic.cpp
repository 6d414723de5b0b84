// The header of a .bdic file, read the way the engine checks it before use.
#include "spelling/bdic.h"

#include <QCryptographicHash>
#include <QtEndian>

namespace {
// "BDic", the major and minor version (16 bits each), the offsets of the affix data
// and of the word table (32 bits each, little-endian), then the MD5 digest of
// everything from the affix data to the end.
constexpr QByteArrayView kSignature("BDic");
constexpr qsizetype kMajorAt = 4;
constexpr qsizetype kAffixAt = 8;
constexpr qsizetype kWordsAt = 12;
constexpr qsizetype kDigestAt = 16;
constexpr qsizetype kDigestSize = 16;
constexpr qsizetype kHeaderSize = kDigestAt + kDigestSize;
// The version every converter writes since the digest came into the format.
constexpr quint16 kMajorVersion = 2;

template <typename T>
T field(QByteArrayView content, qsizetype at)
{
    return qFromLittleEndian<T>(content.data() + at);
}
} // namespace

bool spelling::bdicIntact(QByteArrayView content)
{
    if (content.size() <= kHeaderSize || !content.startsWith(kSignature)
        || field<quint16>(content, kMajorAt) != kMajorVersion)
        return false;
    const quint32 affixes = field<quint32>(content, kAffixAt);
    const quint32 words = field<quint32>(content, kWordsAt);
    if (affixes < kHeaderSize || affixes >= quint64(content.size()) || words > quint64(content.size()))
        return false;
    const QByteArray digest = QCryptographicHash::hash(content.sliced(affixes), QCryptographicHash::Md5);
    return QByteArrayView(digest) == content.sliced(kDigestAt, kDigestSize);
}

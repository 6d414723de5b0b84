// The address bar's decision between an address and a search.
#include "browser/addressbar/typedinput.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <array>

namespace typedinput {

namespace {
// One word that names this machine, though it has no dot.
constexpr std::array<const char *, 1> kLocalHosts{"localhost"};
// Schemes whose addresses are nothing without a host.
constexpr std::array<const char *, 5> kSiteSchemes{"http", "https", "ftp", "ws", "wss"};

constexpr char kNoSite[] = "The address names no site.";
constexpr char kNotValid[] = "It is not a valid address.";

template <std::size_t N>
bool listed(const std::array<const char *, N> &words, const QString &word)
{
    return std::any_of(words.cbegin(), words.cend(),
                       [&word](const char *w) { return word.compare(QLatin1String(w), Qt::CaseInsensitive) == 0; });
}

// "host:port", with what may follow it; checked before the scheme, which it resembles.
bool isHostAndPort(const QString &text)
{
    static const QRegularExpression hostAndPort(QStringLiteral(R"(^(\[[^\]]*\]|[^/:?#\[\]]+):\d{1,5}([/?#].*)?$)"));
    return hostAndPort.match(text).hasMatch();
}

// The length of the scheme and its colon at the start, 0 without one.
qsizetype schemeLength(const QString &text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const QRegularExpressionMatch match = scheme.match(text);
    return match.hasMatch() ? match.capturedLength() : 0;
}

// An IPv6 address without its brackets, such as "::1".
bool isBareIpv6(const QString &text)
{
    static const QRegularExpression ipv6(QStringLiteral(R"(^[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*:[0-9A-Fa-f:.]*$)"));
    return ipv6.match(text).hasMatch() && QUrl(QStringLiteral("https://[%1]/").arg(text)).isValid();
}

TypedInput search(const QString &words)
{
    TypedInput input;
    input.kind = TypedInput::Kind::Search;
    input.words = words;
    return input;
}

TypedInput cannotOpen(const char *why)
{
    TypedInput input;
    input.kind = TypedInput::Kind::CannotOpen;
    input.whyNot = QString::fromLatin1(why);
    return input;
}

TypedInput open(const QUrl &url, bool httpsFirst)
{
    if (!url.isValid())
        return cannotOpen(kNotValid);
    if (url.host().isEmpty() && listed(kSiteSchemes, url.scheme()))
        return cannotOpen(kNoSite);
    TypedInput input;
    input.kind = TypedInput::Kind::Open;
    input.address = url.toString();
    input.httpsFirst = httpsFirst;
    return input;
}

TypedInput host(const QString &text)
{
    return open(QUrl(QStringLiteral("https://") + text), true);
}
} // namespace

TypedInput classify(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    // A path of this computer, blanks and all.
    if (QDir::isAbsolutePath(text))
        return open(QUrl::fromLocalFile(text), false);
    static const QRegularExpression blank(QStringLiteral(R"(\s)"));
    const bool words = text.contains(blank);
    const qsizetype scheme = schemeLength(text);
    if (!words) {
        if (isHostAndPort(text) || text.startsWith(QLatin1Char('[')))
            return host(text);
        if (isBareIpv6(text))
            return host(QLatin1Char('[') + text + QLatin1Char(']'));
        if (scheme > 0)
            return open(QUrl(text), false);
        const bool named = text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('/'))
                           || listed(kLocalHosts, text);
        return named ? host(text) : search(text);
    }
    // A full address keeps the blanks of its path; any other text with one is words.
    if (scheme > 0 && text.mid(scheme).startsWith(QLatin1String("//")))
        return open(QUrl(text), false);
    return search(text);
}

QString asDotCom(const QString &typed)
{
    const QString text = typed.trimmed();
    static const QRegularExpression oneWord(QStringLiteral(R"(^[^\s.:/]+$)"));
    return oneWord.match(text).hasMatch() ? QStringLiteral("www.%1.com").arg(text) : typed;
}

} // namespace typedinput

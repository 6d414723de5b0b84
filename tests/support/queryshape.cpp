/*
 * Compares a query address with a reference address built from the engine's own parts around a
 * placeholder keyword. Both are parsed by QUrl and checked step by step, scheme and host first,
 * then path, fragment and query items, and the first difference ends the check with its
 * description. The query value that holds the placeholder in the reference is the place where the
 * typed keywords are expected.
 */
#include "support/queryshape.h"

#include <QUrl>
#include <QUrlQuery>

namespace queryshape {
namespace {
constexpr char kPlaceholder[] = "KEYWORDSGOHERE";

// Form decoding: "+" is a blank, then percent-decoding as UTF-8.
QString formDecoded(QString value)
{
    // The plus signs go first: a typed plus arrives as %2B, and would end up as a blank if the
    // percent-decoding came before.
    value.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(value.toLatin1());
}
} // namespace

QString check(const enginecatalogue::Engine &engine, const QString &address, const QString &keywords)
{
    const QUrl reference(QStringLiteral("https://") + QLatin1String(engine.host) + QLatin1String(engine.prefix)
                         + QLatin1String(kPlaceholder) + QLatin1String(engine.tail));
    const QUrl url(address);
    if (!url.isValid())
        return QStringLiteral("not a valid address");
    // port() is -1 when the address names no port, so even an explicit :443 is refused.
    if (url.scheme() != reference.scheme() || url.host() != reference.host() || url.port() != -1
        || !url.userInfo().isEmpty())
        return QStringLiteral("scheme, host, port or user changed: ") + url.authority();
    if (url.path(QUrl::FullyEncoded) != reference.path(QUrl::FullyEncoded))
        return QStringLiteral("path changed: ") + url.path(QUrl::FullyEncoded);
    if (url.hasFragment())
        return QStringLiteral("a fragment was added");
    // Fully encoded items keep their percent escapes, so fixed values are compared as written and
    // formDecoded() undoes the keywords' escapes exactly once.
    const auto expected = QUrlQuery(reference).queryItems(QUrl::FullyEncoded);
    const auto actual = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    if (actual.size() != expected.size())
        return QStringLiteral("%1 query keys instead of %2").arg(actual.size()).arg(expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (actual[i].first != expected[i].first)
            return QStringLiteral("query key %1 changed: ").arg(i) + actual[i].first;
        if (expected[i].second == QLatin1String(kPlaceholder)) {
            // What can be encoded arrives: a lone surrogate becomes U+FFFD in UTF-8.
            if (formDecoded(actual[i].second) != QString::fromUtf8(keywords.toUtf8()))
                return QStringLiteral("the keywords do not arrive as typed");
        } else if (actual[i].second != expected[i].second) {
            return QStringLiteral("fixed value of ") + actual[i].first + QStringLiteral(" changed");
        }
    }
    return QString();
}

} // namespace queryshape

// Look-ups in the engine catalogue and the query address it builds.
#include "search/enginecatalogue.h"

#include "browser/rows.h"

#include <QUrl>

namespace enginecatalogue {

// Finds a service's row by its stored key and joins its address parts around the encoded keywords.
// The two look-ups differ only in the row an empty key stands for.
const Engine *find(const QString &storedKey)
{
    return rows::find(kEngines, &Engine::key, storedKey.isEmpty() ? QStringLiteral("yahoo") : storedKey);
}

const Engine *checkMarked(const QString &storedKey)
{
    return rows::find(kEngines, &Engine::key, storedKey.isEmpty() ? QStringLiteral("search") : storedKey);
}

QString formValue(const QString &keywords)
{
    QByteArray encoded = QUrl::toPercentEncoding(keywords);
    // A typed plus is already %2B here, so only blanks become plus signs: "a+b c" gives "a%2Bb+c".
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

QString queryAddress(const Engine &engine, const QString &keywords)
{
    return QStringLiteral("https://") + QLatin1String(engine.host) + QLatin1String(engine.prefix)
        + formValue(keywords) + QLatin1String(engine.tail);
}

} // namespace enginecatalogue

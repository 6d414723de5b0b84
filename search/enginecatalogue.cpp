// Look-ups in the engine catalogue and the query address it builds.
#include "search/enginecatalogue.h"

#include <QUrl>

namespace enginecatalogue {

const Engine *find(const QString &storedKey)
{
    const QString key = storedKey.isEmpty() ? QStringLiteral("yahoo") : storedKey;
    for (const Engine &e : kEngines) {
        if (key == QLatin1String(e.key))
            return &e;
    }
    return nullptr;
}

const Engine *byMenuEntry(const QString &entryName)
{
    for (const Engine &e : kEngines) {
        if (entryName == QLatin1String(e.menuEntry))
            return &e;
    }
    return nullptr;
}

QString checkMarkEntry(const QString &storedKey)
{
    const QString key = storedKey.isEmpty() ? QStringLiteral("search") : storedKey;
    for (const Engine &e : kEngines) {
        if (key == QLatin1String(e.key))
            return QString::fromLatin1(e.menuEntry);
    }
    return QString();
}

QString formValue(const QString &keywords)
{
    QByteArray encoded = QUrl::toPercentEncoding(keywords);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

QString queryAddress(const Engine &engine, const QString &keywords)
{
    return QStringLiteral("https://") + QLatin1String(engine.host) + QLatin1String(engine.prefix)
        + formValue(keywords) + QLatin1String(engine.tail);
}

} // namespace enginecatalogue

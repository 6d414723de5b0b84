// The choice of spelling languages, from the store and the user's locale.
#include "spelling/languages.h"

#include <QLocale>
#include <algorithm>

namespace {
// Resolves stored language names to installed dictionaries and gives dictionaries readable names.
// choose replaces the locale placeholder through localeDictionary, then keeps only names that are
// installed and not yet chosen. Both the matching and the naming compare the bare language, the
// part before the first underscore or hyphen, so de_AT and de-DE both count as de.
QString languageOf(const QString &name)
{
    return name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
}

QString localeDictionary(const QStringList &installed, const QString &localeName)
{
    if (installed.contains(localeName))
        return localeName;
    const QString language = languageOf(localeName);
    // The first match in installed order wins: for de_AT with de_CH and de_DE installed in that
    // order, de_CH is taken.
    const auto sameLanguage = std::find_if(installed.cbegin(), installed.cend(), [&language](const QString &name) {
        return languageOf(name) == language;
    });
    if (sameLanguage != installed.cend())
        return *sameLanguage;
    return installed.contains(QLatin1String(spelling::kFallbackLanguage)) ? QString::fromLatin1(spelling::kFallbackLanguage)
                                                                           : QString();
}
} // namespace

QStringList spelling::choose(const QStringList &stored, const QStringList &installed, const QString &localeName)
{
    QStringList chosen;
    for (const QString &name : stored) {
        const QString dictionary = name == QLatin1String(kLocaleLanguage) ? localeDictionary(installed, localeName)
                                                                          : name;
        // Drops a repeat, such as "locale" followed by "en_US" when the locale resolves to en_US
        // as well.
        if (installed.contains(dictionary) && !chosen.contains(dictionary))
            chosen << dictionary;
    }
    return chosen;
}

QString spelling::displayName(const QString &language)
{
    const QLocale locale(language);
    if (locale.language() == QLocale::C || languageOf(language) != languageOf(locale.name()))
        return language;
    const QString name = QLocale::languageToString(locale.language());
    // QLocale fills in a likely territory for a bare language, which the dictionary's name never
    // stated.
    if (!language.contains(QLatin1Char('_')) && !language.contains(QLatin1Char('-')))
        return name;
    return QStringLiteral("%1 (%2)").arg(name, QLocale::territoryToString(locale.territory()));
}

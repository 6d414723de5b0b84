// The engine's spell checker, turned on per profile.
#include "browser/engine/spellchecking.h"

#include "spelling/dictionaries.h"
#include "spelling/languages.h"

#include <QLocale>
#include <QWebEngineProfile>

// Wanted languages are narrowed to those the engine has and set on the profile, the default at the
// start taking the same path as a later choice.
void spellchecking::setUp(QWebEngineProfile *profile)
{
    checkIn(profile, {QLatin1String(spelling::kLocaleLanguage)});
}

void spellchecking::checkIn(QWebEngineProfile *profile, const QStringList &stored)
{
    const QStringList languages =
        spelling::choose(stored, spelling::engineDictionaries().languages, QLocale::system().name());
    profile->setSpellCheckLanguages(languages);
    // With no language left, checking goes off and checkedIn() returns an empty list.
    profile->setSpellCheckEnabled(!languages.isEmpty());
}

QStringList spellchecking::checkedIn(const QWebEngineProfile *profile)
{
    return profile->isSpellCheckEnabled() ? profile->spellCheckLanguages() : QStringList();
}

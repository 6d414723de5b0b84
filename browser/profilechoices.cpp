/*
 * Carries lists and flags between the settings store and the profile duties. A choice signalled by
 * the duties is only written to the store; the store's change signal then re-reads the key and
 * hands the value back to the duties. Changes from either side thus take one path, and no copy is
 * kept here.
 */
#include "browser/profilechoices.h"

#include "browser/engine/profileduties.h"
#include "browser/settingkeys.h"

namespace {
bool isKey(const QString &section, const QString &key, const settingkeys::Key &which)
{
    return section == QLatin1String(which.section) && key == QLatin1String(which.key);
}

// Splits a stored list at spaces: "a  b" gives a and b, and empty text gives an empty list, not
// one blank entry.
QStringList words(const QString &stored)
{
    return stored.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

ProfileChoices::ProfileChoices(SettingsStore &store, ProfileDuties &duties, QObject *parent)
    : QObject(parent), m_store(store), m_duties(duties)
{
    // Darkening is not applied here, because schemeAtStart supplies its first value; later changes
    // arrive through the connection below.
    applyAds();
    applySpelling();
    applyHandOuts();
    connect(&m_store, &SettingsStore::changed, this, [this](const QString &section, const QString &key) {
        if (isKey(section, key, settingkeys::kAdsAllowedOn))
            applyAds();
        else if (isKey(section, key, settingkeys::kSpellingLanguages))
            applySpelling();
        else if (isKey(section, key, settingkeys::kDarkenPages))
            applyDarkening();
        else if (isKey(section, key, settingkeys::kHandOutChoices))
            applyHandOuts();
    });
    // Joined by the space that words() splits on, so an entry must not contain one.
    connect(&m_duties, &ProfileDuties::adsAllowedChosen, this, [this](const QStringList &sites) {
        settingkeys::write(m_store, settingkeys::kAdsAllowedOn, sites.join(QLatin1Char(' ')));
    });
    connect(&m_duties, &ProfileDuties::spellingChosen, this, [this](const QStringList &languages) {
        settingkeys::write(m_store, settingkeys::kSpellingLanguages, languages.join(QLatin1Char(' ')));
    });
    connect(&m_duties, &ProfileDuties::handOutsRemembered, this, [this](const QStringList &choices) {
        settingkeys::write(m_store, settingkeys::kHandOutChoices, choices.join(QLatin1Char(' ')));
    });
}

reading::SchemeChoice ProfileChoices::schemeAtStart(const SettingsStore &store)
{
    // Darkening is on only for an exact match with kDarkenOn; any other text means off.
    return {reading::darkPagesFrom(settingkeys::read(store, settingkeys::kDarkPages)),
            settingkeys::read(store, settingkeys::kDarkenPages) == QLatin1String(reading::kDarkenOn)};
}

void ProfileChoices::applyDarkening()
{
    m_duties.darkenPages(schemeAtStart(m_store).darken);
}

void ProfileChoices::applyHandOuts()
{
    m_duties.rememberHandOuts(words(settingkeys::read(m_store, settingkeys::kHandOutChoices)));
}

void ProfileChoices::applyAds()
{
    m_duties.allowAdsOn(words(settingkeys::read(m_store, settingkeys::kAdsAllowedOn)));
}

void ProfileChoices::applySpelling()
{
    m_duties.checkSpellingIn(words(settingkeys::read(m_store, settingkeys::kSpellingLanguages)));
}

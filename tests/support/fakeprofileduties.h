// The profile's duties without an engine: what the program asks of them is recorded.
#pragma once

#include "browser/engine/profileduties.h"

#include <QList>

// Stores the arguments of each call in public fields for a test to read. The lists of sites,
// languages and hand-out choices hold the latest call's value, while darkenPages and clearData
// append, so clears and clearedPrivately match index by index.
class FakeProfileDuties : public ProfileDuties
{
    Q_OBJECT
public:
    void allowAdsOn(const QStringList &sites) override { adsAllowedOn = sites; }
    void checkSpellingIn(const QStringList &languages) override { spellingLanguages = languages; }
    QString clearData(bool offTheRecord, const ClearChoice &what) override
    {
        clears << what;
        clearedPrivately << offTheRecord;
        return QString();
    }

    void darkenPages(bool darken) override { darkened << darken; }
    void rememberHandOuts(const QStringList &choices) override { handOutChoices = choices; }

    QStringList adsAllowedOn;
    QList<bool> darkened;
    QStringList handOutChoices;
    QStringList spellingLanguages;
    QList<ClearChoice> clears;
    QList<bool> clearedPrivately;
};

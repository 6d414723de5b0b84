// The user's profile-wide choices between the store and the engine: the sites where
// ads are allowed, the spelling dictionaries and the darkening of pages. Applied once
// at the start and again whenever the store changes them, for every page of both
// profiles; a choice made in a page's menu is written to the store here, and every
// window's pages follow it.
#pragma once

#include "reading/schemechoice.h"

#include <QObject>

class ProfileDuties;
class SettingsStore;

class ProfileChoices : public QObject
{
    Q_OBJECT
public:
    ProfileChoices(SettingsStore &store, ProfileDuties &duties, QObject *parent = nullptr);

    // The dark pages choice as the engine is started with it: read before the engine
    // starts, since which scheme pages are asked for is one of its switches.
    static reading::SchemeChoice schemeAtStart(const SettingsStore &store);

private:
    void applyAds();
    void applySpelling();
    void applyDarkening();
    void applyHandOuts();

    SettingsStore &m_store;
    ProfileDuties &m_duties;
};

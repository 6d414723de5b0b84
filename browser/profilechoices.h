// The user's profile-wide choices between the store and the engine: the sites where
// ads are allowed and the spelling dictionaries. Applied once at the start and again
// whenever the store changes them, for every page of both profiles; a choice made in a
// page's menu is written to the store here, and every window's pages follow it.
#pragma once

#include <QObject>

class ProfileDuties;
class SettingsStore;

class ProfileChoices : public QObject
{
    Q_OBJECT
public:
    ProfileChoices(SettingsStore &store, ProfileDuties &duties, QObject *parent = nullptr);

private:
    void applyAds();
    void applySpelling();

    SettingsStore &m_store;
    ProfileDuties &m_duties;
};

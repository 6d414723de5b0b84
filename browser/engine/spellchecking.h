// Spell checking of a profile's pages, with the dictionaries this process handed to
// the engine at its start.
#pragma once

#include <QStringList>

class QWebEngineProfile;

namespace spellchecking {

// Every profile gets this once, before its first page: spell checking on, in the
// language of the user's locale, until the user's own choice comes through checkIn().
void setUp(QWebEngineProfile *profile);

// Checks the profile's pages with the dictionaries that `stored` names (the store's
// names, or spelling::kLocaleLanguage) among those there are; none turns checking off.
void checkIn(QWebEngineProfile *profile, const QStringList &stored);

// The dictionaries the profile checks with now; empty when checking is off.
QStringList checkedIn(const QWebEngineProfile *profile);

} // namespace spellchecking

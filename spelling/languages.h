// Which dictionaries pages are checked with: the user's choice as the store keeps it,
// or, before there is one, the language of the user's locale.
#pragma once

#include <QString>
#include <QStringList>

namespace spelling {

// Stands, in a stored choice, for the language of the user's locale: what the store
// gives before the user ticks a language.
inline constexpr char kLocaleLanguage[] = "locale";
// Checked when the locale's language has no dictionary.
inline constexpr char kFallbackLanguage[] = "en_US";

// The installed dictionaries that `stored` names, in its order and each once.
// kLocaleLanguage names the dictionary of `localeName` ("de_AT"), else one of the same
// language in another country ("de_DE"), else kFallbackLanguage. Nothing stored,
// nothing checked.
QStringList choose(const QStringList &stored, const QStringList &installed, const QString &localeName);

// How a menu names a dictionary: "English (United States)"; its file name when no
// locale answers to it.
QString displayName(const QString &language);

} // namespace spelling

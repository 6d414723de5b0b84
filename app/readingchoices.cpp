/*
 * Translates two stored settings into the engine's scheme choice, and reads them again when the
 * store signals a change.
 */
#include "app/readingchoices.h"

#include "browser/engine/pagedarkening.h"
#include "browser/settingkeys.h"

#include <QObject>

namespace readingchoices {

reading::SchemeChoice stored(const SettingsStore &store)
{
    // Only an exact match with kDarkenOn turns darkening on.
    return {reading::darkPagesFrom(settingkeys::read(store, settingkeys::kDarkPages)),
            settingkeys::read(store, settingkeys::kDarkenPages) == QLatin1String(reading::kDarkenOn)};
}

void follow(SettingsStore &store, PageDarkening &darkening)
{
    // With darkening as the context object, destroying either end drops the connection, so the
    // lambda's captured references are not used afterwards.
    QObject::connect(&store, &SettingsStore::changed, &darkening,
                     [&store, &darkening](const QString &section, const QString &key) {
                         const settingkeys::Key &darken = settingkeys::kDarkenPages;
                         if (section == QLatin1String(darken.section) && key == QLatin1String(darken.key))
                             darkening.setDarken(stored(store).darken);
                     });
}

} // namespace readingchoices

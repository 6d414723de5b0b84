/*
 * Gives store tests a fixed set of keys, repeatable writes to them and two ways to get a state.
 * sequence() draws keys and values from one seeded generator, apply() works out what those writes
 * must leave, and read() collects what a file really holds. Both results are maps of the same
 * type, so they can be compared directly.
 */
#include "support/storelayout.h"

#include "browser/seams/settingsstore.h"
#include "support/hostiletext.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>

namespace storelayout {
namespace {

QString valueFor(const Key &key, QRandomGenerator &rng)
{
    static const QStringList engines{"yahoo", "google", "excite", "search", "dogpile", "altavista",
                                     "overture", "seekways", "abc", "cbsnews", "foxnews",
                                     "cnnnews", "nbcnews", "Yahoo", ""};
    // Half of the Engine values come from this list; the other half falls through to the choices
    // below, like any other key.
    if (key.second == QLatin1String("Engine") && rng.bounded(2))
        return engines[rng.bounded(int(engines.size()))];
    // The bound is exclusive, so the number runs from 0 to 16777215 and is written in decimal.
    if (key.second.endsWith(QLatin1String("color")) && rng.bounded(2))
        return QString::number(rng.bounded(0x1000000));
    if (rng.bounded(4) == 0)
        return QString(); // empty is a value of its own, not absence
    return hostiletext::make(rng, 4096);
}

} // namespace

QList<Key> keys()
{
    QList<Key> all{{"Home", "Engine"}, {"Home", "Address"}};
    for (int n = 1; n <= 10; ++n)
        all.append(Key("Home", QStringLiteral("Address%1").arg(n)));
    for (const char *colour : {"Addressbarfontcolor", "Addressbarbackgroundcolor",
                               "Searchboxfontcolor", "Searchboxbackgroundcolor"})
        all.append(Key("Home", colour));
    all.append(Key("MRURL", "0"));
    all.append(Key("cbocount", "count"));
    return all;
}

QList<Write> sequence(quint32 seed, int count, int part, int parts)
{
    QList<Key> mine;
    const QList<Key> all = keys();
    // There are 18 keys, so part 1 of 3 takes positions 1, 4, 7, 10, 13 and 16. `part` has to be
    // below 18 or there is no key to draw.
    for (int i = part; i < all.size(); i += parts)
        mine.append(all[i]);
    QRandomGenerator rng(seed);
    QList<Write> writes;
    for (int i = 0; i < count; ++i) {
        const Key key = mine[rng.bounded(int(mine.size()))];
        // Key and value use the same generator, so one more draw in valueFor() would change all
        // later writes of a seed.
        writes.append({key, valueFor(key, rng)});
    }
    return writes;
}

State apply(State state, const QList<Write> &writes)
{
    for (const Write &w : writes)
        state.insert(w.key, w.value);
    return state;
}

State read(const QString &file, bool *parsed)
{
    static int copies = 0;
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy%1.conf").arg(++copies));
    State state;
    // A file that does not exist is no error: nothing is copied, and the store is read as an empty
    // one.
    if (QFile::exists(file) && !QFile::copy(file, copy)) {
        if (parsed)
            *parsed = false;
        return state;
    }
    // The first opening parses the file; later ones in this process share that parse.
    const bool ok = QSettings(copy, QSettings::IniFormat).status() == QSettings::NoError;
    const SettingsStore store(copy);
    // A marker no write ever stores tells absent from present.
    const QString absent = QStringLiteral("\u0001absent\u0001");
    for (const Key &key : keys()) {
        const QString value = store.read(key.first, key.second, absent);
        if (value != absent)
            state.insert(key, value);
    }
    if (parsed)
        *parsed = ok;
    return state;
}

} // namespace storelayout

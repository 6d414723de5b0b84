/*
 * Connects a part's restore functions to the store's change signal, filtered by section and key.
 * One flag, shared by all the connections, silences them while the part's own write runs.
 */
#include "browser/choicefollower.h"

#include "browser/settingkeys.h"

ChoiceFollower::ChoiceFollower(SettingsStore &store, QObject *context) : m_store(store), m_context(context) {}

void ChoiceFollower::followHome(const QStringList &keys, std::function<void()> restore)
{
    // The lambda uses this object's flag, so the follower must last as long as `context`, whose
    // end breaks the connection.
    QObject::connect(&m_store, &SettingsStore::changed, m_context,
                     [this, keys, restore = std::move(restore)](const QString &section, const QString &key) {
                         if (!m_writingOwn && section == QLatin1String(settingkeys::kHome) && keys.contains(key))
                             restore();
                     });
}

void ChoiceFollower::follow(const QList<settingkeys::Key> &keys, std::function<void()> restore)
{
    QObject::connect(&m_store, &SettingsStore::changed, m_context,
                     [this, keys, restore = std::move(restore)](const QString &section, const QString &key) {
                         if (m_writingOwn)
                             return;
                         for (const settingkeys::Key &followed : keys) {
                             // Returns at the first match, so one change runs restore once even if
                             // a key is listed twice.
                             if (section == QLatin1String(followed.section) && key == QLatin1String(followed.key))
                                 return restore();
                         }
                     });
}

void ChoiceFollower::writeOwn(const std::function<void()> &write)
{
    // Covers only signals emitted before write returns. Calls must not be nested, as the inner one
    // would clear the flag early.
    m_writingOwn = true;
    write();
    m_writingOwn = false;
}

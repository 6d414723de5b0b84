// How a part of a window follows the user's choices in the store: what another
// window (or another part) writes is shown again by `restore`; what the part writes
// itself it shows itself, in its own order.
#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class SettingsStore;
namespace settingkeys {
struct Key;
}

class ChoiceFollower
{
public:
    // `context` is the part: the following ends with it.
    ChoiceFollower(SettingsStore &store, QObject *context);

    // Runs `restore` whenever a write that is not this part's own changes one of
    // `keys` of the Home section.
    void followHome(const QStringList &keys, std::function<void()> restore);
    // The same for keys of any section.
    void follow(const QList<settingkeys::Key> &keys, std::function<void()> restore);
    // Runs `write`, which stores the part's user's choice, without its own restore.
    void writeOwn(const std::function<void()> &write);

    SettingsStore &store() const { return m_store; }

private:
    SettingsStore &m_store;
    QObject *m_context;
    bool m_writingOwn = false;
};

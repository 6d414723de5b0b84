// The wave player the program starts with: Qt Multimedia and the sound system's
// libraries load with the first sound, not with every start.
#pragma once

#include "browser/seams/soundplayer.h"

#include <QPointer>
#include <QStringList>

namespace sound {

// The module's file, in each of the folders below.
inline constexpr char kModuleFile[] = "turnbuckle-sound.so";

// Where the sound module is looked for: beside the program (its build folder),
// then where the installed program keeps it.
QStringList moduleFolders();

class ModulePlayer : public SoundPlayer
{
public:
    explicit ModulePlayer(QStringList folders = moduleFolders());
    // Takes the module's player down with it: left to the plugin loader, it would go
    // after the application object, and the sound back end cannot end without that.
    ~ModulePlayer() override;
    // The first call loads the module; without one, nothing plays, then or later.
    void play(const QString &source) override;
    bool loaded() const { return m_player != nullptr; }

private:
    void load();

    QStringList m_folders;
    bool m_tried = false;
    // The module's root object, which Qt's plugin loader would keep until the
    // process's static destruction; the player is that object.
    QPointer<QObject> m_module;
    SoundPlayer *m_player = nullptr;
};

} // namespace sound

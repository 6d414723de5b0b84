// The wave player the program starts with: Qt Multimedia and the sound system's
// libraries load with the first sound, not with every start.
#pragma once

#include "browser/seams/soundplayer.h"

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
    // The first call loads the module; without one, nothing plays, then or later.
    void play(const QString &source) override;
    bool loaded() const { return m_player != nullptr; }

private:
    void load();

    QStringList m_folders;
    bool m_tried = false;
    SoundPlayer *m_player = nullptr; // owned by Qt's plugin loader, unloaded at exit
};

} // namespace sound

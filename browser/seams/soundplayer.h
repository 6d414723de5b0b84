// The wave player: plays a sound without waiting for it.
#pragma once

#include <QObject>
#include <QString>

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Returns at once; a missing file or a machine without sound plays nothing.
    virtual void play(const QString &source) = 0;
};

// The sound module (sound/) hands its player out through Qt's plugin loader.
#define TURNBUCKLE_SOUND_PLAYER_IID "org.turnbuckle.SoundPlayer/1"
Q_DECLARE_INTERFACE(SoundPlayer, TURNBUCKLE_SOUND_PLAYER_IID)

// The sound module's player: the only code of the program that links Qt Multimedia.
#pragma once

#include "browser/seams/soundplayer.h"

class QSoundEffect;

class EffectPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TURNBUCKLE_SOUND_PLAYER_IID)
    Q_INTERFACES(SoundPlayer)

public:
    void play(const QString &source) override;

private:
    // A child, so that whoever holds the module can see what it is playing.
    QSoundEffect *m_effect = nullptr;
};

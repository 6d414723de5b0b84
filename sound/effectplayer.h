// The sound module's player: the only code of the program that links Qt Multimedia.
#pragma once

#include "browser/seams/soundplayer.h"

#include <memory>

class QSoundEffect;

class EffectPlayer : public QObject, public SoundPlayer
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TURNBUCKLE_SOUND_PLAYER_IID)
    Q_INTERFACES(SoundPlayer)

public:
    EffectPlayer();
    ~EffectPlayer() override;
    void play(const QString &source) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

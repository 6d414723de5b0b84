// The wave player: plays a sound without waiting for it.
#pragma once

#include <QString>
#include <memory>

class QSoundEffect;

class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;
    // Returns at once; a missing file or a machine without sound plays nothing.
    virtual void play(const QString &source) = 0;
};

class QtSoundPlayer : public SoundPlayer
{
public:
    QtSoundPlayer();
    ~QtSoundPlayer() override;
    void play(const QString &source) override;

private:
    std::unique_ptr<QSoundEffect> m_effect;
};

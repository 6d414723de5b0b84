// The wave player over QSoundEffect, created when the first sound is asked for.
#include "browser/seams/soundplayer.h"

#include <QSoundEffect>
#include <QUrl>

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const QString &source)
{
    if (!m_effect)
        m_effect = std::make_unique<QSoundEffect>();
    const QUrl url = source.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + source)
                                                        : QUrl::fromLocalFile(source);
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

/*
 * Plays a sound file or resource through one effect object, created at the first play and reused
 * afterwards.
 */
#include "sound/effectplayer.h"

#include <QSoundEffect>
#include <QUrl>

void EffectPlayer::play(const QString &source)
{
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    // A resource path such as ":/a.wav" becomes "qrc:/a.wav"; other text is taken as a local path.
    const QUrl url = source.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + source)
                                                        : QUrl::fromLocalFile(source);
    if (m_effect->source() != url)
        m_effect->setSource(url);
    m_effect->play();
}

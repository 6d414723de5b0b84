// What each site may use (camera, location, notifications, ...): asked once per
// site and feature, and remembered for the rest of the run only.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

// What a site asks to use, in the program's own terms: the engine names them
// differently from one Qt to the next (enginepermissions.h translates).
enum class SiteFeature {
    Notifications,
    Geolocation,
    MediaAudioCapture,
    MediaVideoCapture,
    MediaAudioVideoCapture,
    MouseLock,
    DesktopVideoCapture,
    DesktopAudioVideoCapture,
    ClipboardReadWrite,
    LocalFontsAccess,
    Other,
};

class SitePermissions
{
public:
    using Answer = std::function<void(bool granted)>;
    // Puts `question` to the user and hands their answer to `answered` when it comes.
    using Ask = std::function<void(const QString &question, Answer answered)>;

    // A site as the user knows it: scheme, host and port.
    static QString site(const QUrl &url);
    // The question put to the user, naming the site and what it wants.
    static QString question(const QUrl &origin, SiteFeature feature);

    // Hands the user's answer for this site and feature to `answered`: at once when
    // it is known, otherwise once `ask` has it. Requests that come while the question
    // is open wait for the same answer instead of asking again.
    void decide(const QUrl &origin, SiteFeature feature, Answer answered, const Ask &ask);

private:
    QHash<QString, bool> m_answers;
    QHash<QString, QList<Answer>> m_waiting;
};

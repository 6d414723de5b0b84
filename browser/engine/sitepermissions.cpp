// Site permissions: the wording per feature, and the answers of this run.
#include "browser/engine/sitepermissions.h"

#include <array>

namespace {
// Ties a feature to the words that complete "Allow ... to ...?": decide() looks for a stored
// answer under the site and feature, and only when there is none has question() search these rows
// for the text to ask with.
struct FeatureWording
{
    QWebEnginePage::Feature feature;
    const char *wants;
};

constexpr std::array<FeatureWording, 8> kWordings{{
    {QWebEnginePage::Notifications, "show notifications"},
    {QWebEnginePage::Geolocation, "know your location"},
    {QWebEnginePage::MediaAudioCapture, "use your microphone"},
    {QWebEnginePage::MediaVideoCapture, "use your camera"},
    {QWebEnginePage::MediaAudioVideoCapture, "use your camera and microphone"},
    {QWebEnginePage::MouseLock, "hide and hold the mouse pointer"},
    {QWebEnginePage::DesktopVideoCapture, "record your screen"},
    {QWebEnginePage::DesktopAudioVideoCapture, "record your screen and its sound"},
}};
} // namespace

QString SitePermissions::site(const QUrl &url)
{
    // The port stays, so two ports of one host are two sites with separate answers.
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
        .toString();
}

QString SitePermissions::question(const QUrl &origin, QWebEnginePage::Feature feature)
{
    // Stands for a feature without a row in kWordings.
    QString wants = QStringLiteral("use a feature of your computer");
    for (const FeatureWording &w : kWordings) {
        if (w.feature == feature)
            wants = QString::fromLatin1(w.wants);
    }
    // Both values go in with one arg() call, so a percent sign in the address is not taken for a
    // placeholder.
    return QStringLiteral("Allow %1 to %2?").arg(site(origin), wants);
}

bool SitePermissions::decide(const QUrl &origin, QWebEnginePage::Feature feature,
                             const std::function<bool(const QString &)> &ask)
{
    const QString key = site(origin) + QLatin1Char(' ') + QString::number(feature);
    const auto known = m_answers.constFind(key);
    if (known != m_answers.constEnd())
        return *known;
    const bool answer = ask(question(origin, feature));
    // A refusal is kept like a consent, so neither is asked again.
    m_answers.insert(key, answer);
    return answer;
}

// What each site may use (camera, location, notifications, ...): asked once per
// site and feature, and remembered for the rest of the run only.
#pragma once

#include <QHash>
#include <QWebEnginePage>
#include <functional>

class SitePermissions
{
public:
    // A site as the user knows it: scheme, host and port.
    static QString site(const QUrl &url);
    // The question put to the user, naming the site and what it wants.
    static QString question(const QUrl &origin, QWebEnginePage::Feature feature);

    // The user's answer for this site and feature; `ask` is called with the
    // question only when there is no answer yet.
    bool decide(const QUrl &origin, QWebEnginePage::Feature feature,
                const std::function<bool(const QString &question)> &ask);

private:
    QHash<QString, bool> m_answers;
};

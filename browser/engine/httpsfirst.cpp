// Which failures of an https attempt fall back to http.
#include "browser/engine/httpsfirst.h"

#include <QWebEngineLoadingInfo>

#include <algorithm>
#include <array>

namespace {
// Beside the connection errors: a handshake that never ended.
constexpr int kTimedOut = -7; // ERR_TIMED_OUT
// Connection failures that http would meet too: no name, no network.
constexpr std::array<int, 3> kFailHttpToo{
    -105, // ERR_NAME_NOT_RESOLVED
    -106, // ERR_INTERNET_DISCONNECTED
    -137, // ERR_NAME_RESOLUTION_FAILED
};

// No connection, a refused or stalled handshake, a certificate the engine does not trust: the
// site may still answer over http, as it did before the address was tried over https.
// An answer over https, error or not, is the site's own and stays.
bool cannotConnect(const QWebEngineLoadingInfo &info)
{
    if (info.errorDomain() == QWebEngineLoadingInfo::CertificateErrorDomain || info.errorCode() == kTimedOut)
        return true;
    return info.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain
           && std::find(kFailHttpToo.cbegin(), kFailHttpToo.cend(), info.errorCode()) == kFailHttpToo.cend();
}
} // namespace

void HttpsFirst::attempt(const QUrl &https)
{
    m_https = https;
    m_started = false;
    m_fellBack = false;
}

QUrl HttpsFirst::httpAddress() const
{
    QUrl http = m_https;
    http.setScheme(QStringLiteral("http"));
    return http;
}

HttpsFirst::Verdict HttpsFirst::judge(const QWebEngineLoadingInfo &info)
{
    if (m_https.isEmpty())
        return Verdict::PassOn;
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        m_started = true;
        return m_fellBack ? Verdict::Swallow : Verdict::PassOn;
    }
    // The engine runs one load at a time and tells a load that replaced a running one
    // as that one, so the end of the attempt is the first end after a start, or one
    // of the attempt's site; any other is the late notice of an earlier load.
    const bool attempts = m_started || (info.url().host() == m_https.host() && info.url().port() == m_https.port());
    if (!attempts)
        return Verdict::PassOn;
    if (!m_fellBack && info.status() == QWebEngineLoadingInfo::LoadFailedStatus && cannotConnect(info)) {
        m_fellBack = true;
        m_started = false;
        return Verdict::FallBack;
    }
    forget();
    return Verdict::PassOn;
}

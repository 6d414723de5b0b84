#include "browser/engine/certificatepage.h"

#include <QUrl>

namespace {
using Problem = QWebEngineCertificateError::Type;

// What was wrong with the certificate, finishing "The certificate it showed ...".
struct Explanation
{
    Problem problem;
    const char *words;
};

constexpr Explanation kExplanations[] = {
    {Problem::CertificateAuthorityInvalid, "is not trusted: no authority this computer trusts has vouched for it"},
    {Problem::SslPinnedKeyNotInCertificateChain, "is not trusted: it is not the one this site is known to use"},
    {Problem::CertificateKnownInterceptionBlocked,
     "is not trusted: it belongs to software known to listen in on connections"},
    {Problem::CertificateDateInvalid, "has expired, or is not valid yet (check this computer's date and time too)"},
    {Problem::CertificateCommonNameInvalid, "was made for another name, not for %1"},
    {Problem::CertificateNonUniqueName, "was made for another name, not for %1"},
    {Problem::CertificateNameConstraintViolation, "was made for another name, not for %1"},
    {Problem::CertificateRevoked, "was withdrawn by the authority that issued it"},
};

QString explained(Problem problem, const QString &host)
{
    for (const Explanation &e : kExplanations) {
        if (e.problem == problem)
            return QString::fromLatin1(e.words).arg(host);
    }
    return QStringLiteral("is not valid");
}
} // namespace

QString certificatepage::html(const QUrl &address, QWebEngineCertificateError::Type problem)
{
    const QString host = address.host().toHtmlEscaped();
    return QStringLiteral("<!DOCTYPE html><html><head><title>%1</title></head><body>"
                          "<h2>Turnbuckle did not open this page, for your safety.</h2>"
                          "<p>The certificate that <b>%2</b> showed %3.</p>"
                          "<p>Without a good certificate nobody can tell whether this is really %2: "
                          "someone may be passing for it, or reading what you send to it. "
                          "Nothing of the page was loaded, and nothing was sent to it.</p>"
                          "<p>If you trust the site, ask whoever runs it to fix its certificate.</p>"
                          "</body></html>")
        .arg(QLatin1String(kTitle), host, explained(problem, host));
}

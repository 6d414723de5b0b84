/*
 * Builds the HTML shown in place of a page that was not opened. The error type is looked up in a
 * table of sentence endings, the host of the address goes into the endings that have a place for
 * it, and the finished sentence is set into a notice page. No state is kept, so the text depends
 * on the two arguments alone.
 */
#include "browser/engine/certificatepage.h"

#include "browser/engine/noticepage.h"

#include <QUrl>

namespace {
using Problem = QWebEngineCertificateError::Type;

// What was wrong with the certificate, finishing "The certificate it showed ...".
struct Explanation
{
    Problem problem;
    const char *words;
};

// Each ending is put into the page as HTML after the word "showed", and %1 in it stands for the
// host. The words are read as Latin-1.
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

// Expects `host` to be escaped already. A type that is not in the table still gets an ending that
// completes the sentence, only without a reason.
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
    // Escaped once, here, because both the sentence and the ending from the table take the host
    // into HTML as it is.
    const QString host = address.host().toHtmlEscaped();
    // In the notices' look, light or dark as the pages are.
    return noticepage::page(QLatin1String(kTitle), QStringLiteral("Turnbuckle did not open this page, for your safety."),
                            QStringLiteral("The certificate that <b>%1</b> showed %2.</p>"
                                           "<p>Without a good certificate nobody can tell whether this is really %1: "
                                           "someone may be passing for it, or reading what you send to it. "
                                           "Nothing of the page was loaded, and nothing was sent to it.</p>"
                                           "<p>If you trust the site, ask whoever runs it to fix its certificate.")
                                .arg(host, explained(problem, host)));
}

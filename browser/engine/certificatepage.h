// The page shown in place of a site whose certificate was refused: what was wrong
// with it, in plain words, and that the page was not opened, for the user's safety.
#pragma once

#include <QString>
#include <QWebEngineCertificateError>

class QUrl;

namespace certificatepage {

inline constexpr char kTitle[] = "Page not opened";

QString html(const QUrl &address, QWebEngineCertificateError::Type problem);

} // namespace certificatepage

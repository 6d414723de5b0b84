// The pages the program shows in place of a page it could not or would not show
// (a page that stopped working, a site on a malware list): one look with the
// built-in pages, light or dark as the pages are, and self-contained, since they
// are shown as data addresses.
#pragma once

#include <QString>

namespace noticepage {

// `heading` and `text` are HTML; whatever came from outside must be escaped.
QString page(const QString &title, const QString &heading, const QString &text);

} // namespace noticepage

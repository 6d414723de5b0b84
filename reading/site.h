// What a kept zoom belongs to: a web page's site is its registrable domain, so
// that www.example.co.uk and news.example.co.uk share one, whatever the port or
// the scheme; a page of another scheme with a host (the program's own pages)
// belongs to that scheme's host; a page without a host (a file, a data: page)
// belongs to no site.
#pragma once

#include <QString>

class QUrl;
namespace blocking {
class PublicSuffix;
}

namespace reading {

// Empty: no site.
QString siteOf(const QUrl &url, const blocking::PublicSuffix &suffixes);

} // namespace reading

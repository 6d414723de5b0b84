// The one form of a host name that every rule, list and remembered site compares:
// "Ads.Example.TEST." and "ads.example.test" are the same host, and so are an
// international name and its ASCII form.
#pragma once

#include <QString>

namespace addresses {

// Lower case, ASCII (an international name in its punycode form), without the
// trailing dots that name the same host absolutely, and without blanks around it.
// A name that has no ASCII form is kept lower-cased, so it still matches itself.
QString normalHost(const QString &host);

} // namespace addresses

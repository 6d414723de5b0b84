// What the text typed into the address bar asks for: an address to open, words for
// the chosen search service, or something that cannot be opened, and why.
#pragma once

#include <QString>

namespace typedinput {

struct TypedInput
{
    enum class Kind { Nothing, Open, Search, CannotOpen };
    Kind kind = Kind::Nothing;
    // Open: the address. With httpsFirst it is an https one, to be opened over http
    // only when https cannot connect (BrowserControl::navigateHttpsFirst).
    QString address;
    bool httpsFirst = false;
    // Search: the words, for the query builder of the chosen service.
    QString words;
    // CannotOpen: a sentence for the page that says so.
    QString whyNot;
};

// Text with a blank, or one word without a dot, a colon or a slash that names no
// local host, is a search; an address without a scheme names a host, tried over
// https first; the rest is an address as typed. Blank text asks for nothing.
TypedInput classify(const QString &typed);

// What Ctrl+Enter sends: one word, such as "wwe", as the site "www.wwe.com"; any
// other text as typed.
QString asDotCom(const QString &typed);

} // namespace typedinput

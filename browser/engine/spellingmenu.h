// The spelling part of a page's context menu: suggestions for a misspelt word, and
// the dictionaries that text fields are checked with.
#pragma once

#include <QStringList>
#include <functional>

class QMenu;
class QWebEngineView;

namespace spellingmenu {

// For a menu the user opened on a text field of `view`'s page: up to five suggestions
// for the misspelt word under the pointer at the top, and a submenu that ticks the
// installed dictionaries. `chosen` hears each new choice, already in force on the
// page's profile. A menu elsewhere on the page gets nothing.
void addTo(QMenu *menu, QWebEngineView *view, const std::function<void(const QStringList &)> &chosen);

} // namespace spellingmenu

// A wrestling fan's history, generated the same every run, for the benches that need
// one of some size: its pages, a store filled with them, and what a user types into
// the address bar to find them again.
#pragma once

#include <QRandomGenerator>
#include <QString>
#include <QStringList>

namespace history {
class HistoryStore;
}

namespace historypages {

inline constexpr quint32 kSeed = 20260314;

struct Page
{
    QString url;
    QString title;
};

// A page drawn from `rng`; `n` makes its address distinct.
Page page(QRandomGenerator &rng, int n);
// `pages` distinct pages, visited over two years.
void fill(history::HistoryStore &store, int pages);
// The start of one to three words of some page's title or address, from a single
// letter to the whole word.
QStringList typedTexts(int count);

} // namespace historypages

// What a history store holds, read the way the pages read it, waited for.
#pragma once

#include "history/records.h"

namespace history {
class HistoryStore;
}

namespace historyrows {

// Every visit the store lists for `typed` (all when empty), newest first, once
// every write made so far has landed.
QList<history::Visit> visits(history::HistoryStore &store, const QString &typed = QString());
// Every download, newest first, likewise.
QList<history::DownloadRecord> downloads(history::HistoryStore &store);
// The titles of `visits`, in order.
QStringList titles(const QList<history::Visit> &visits);

} // namespace historyrows

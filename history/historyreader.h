// The history's queries, run on the store's query thread.
#pragma once

#include "history/records.h"

namespace storage {
class ReaderConnection;
}

namespace history {

class HistoryReader
{
public:
    explicit HistoryReader(storage::ReaderConnection &connection) : m_connection(connection) {}

    QList<Visit> complete(const QString &typed, int limit);
    QList<Visit> listVisits(const QString &typed, int limit);
    QList<DownloadRecord> listDownloads();

private:
    storage::ReaderConnection &m_connection;
};

} // namespace history

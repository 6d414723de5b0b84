// The store's queries, on a thread of their own with a connection of their own;
// they read what the writer has committed and never wait for it to finish a batch.
#pragma once

#include "history/records.h"

#include <QObject>

namespace history {

class HistoryWriter;

class HistoryReader : public QObject
{
public:
    HistoryReader(const QString &path, HistoryWriter &writer);

    QList<Visit> complete(const QString &typed, int limit);
    QList<Visit> listVisits(const QString &typed, int limit);
    QList<DownloadRecord> listDownloads();
    // On the reader's thread, as it ends.
    void close();

private:
    bool ready(); // opens the connection once the writer has the file ready

    const QString m_path;
    HistoryWriter &m_writer;
    QString m_connection; // empty until opened
    bool m_usable = true;
    int m_generation = 0; // of the writer's file this connection reads
};

} // namespace history

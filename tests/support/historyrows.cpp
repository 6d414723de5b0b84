/*
 * Turns the store's asynchronous listings into plain return values: answer flushes the pending
 * writes, sends one request and runs the event loop until the signal with the matching ticket
 * brings the rows.
 */
#include "support/historyrows.h"

#include "history/historystore.h"

#include <QTest>
#include <optional>

namespace {
template <typename Row, typename Signal, typename Ask>
QList<Row> answer(history::HistoryStore &store, Signal signal, Ask ask)
{
    store.flush();
    std::optional<QList<Row>> rows;
    quint64 wanted = 0;
    // Rows for another ticket, such as a page's own request, are passed over. The ticket is known
    // once ask returns, so the answer must come later, through the event loop.
    const QMetaObject::Connection c =
        QObject::connect(&store, signal, &store, [&](quint64 ticket, const QList<Row> &listed) {
            if (ticket == wanted)
                rows = listed;
        });
    wanted = ask();
    // No answer in time leaves the list empty, which the test then sees.
    (void)QTest::qWaitFor([&] { return rows.has_value(); }, 10000);
    // The lambda refers to locals of this function, so it must be disconnected before they go,
    // after a timeout too.
    QObject::disconnect(c);
    return rows.value_or(QList<Row>());
}
} // namespace

QList<history::Visit> historyrows::visits(history::HistoryStore &store, const QString &typed)
{
    return answer<history::Visit>(store, &history::HistoryStore::visitsListed,
                                  [&] { return store.listVisits(typed); });
}

QList<history::DownloadRecord> historyrows::downloads(history::HistoryStore &store)
{
    return answer<history::DownloadRecord>(store, &history::HistoryStore::downloadsListed,
                                           [&] { return store.listDownloads(); });
}

QStringList historyrows::titles(const QList<history::Visit> &visits)
{
    QStringList titles;
    for (const history::Visit &visit : visits)
        titles << visit.title;
    return titles;
}

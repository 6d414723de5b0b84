// The session's rows on the user's own pages: the windows closed lately, on the
// history page, and the windows of the last session a start offered, on the
// session page; and the actions that open them again.
#include "browser/engine/historypages.h"

#include "sessions/sessionkeeper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>
#include <QUrlQuery>

using userspage::answer;
using userspage::callOf;

namespace {
QJsonArray pageRows(const sessions::SavedWindow &window)
{
    QJsonArray rows;
    for (int n = 0; n < window.pages.size(); ++n) {
        const sessions::SavedPage &page = window.pages[n];
        rows.append(QJsonObject{{QStringLiteral("address"), page.address},
                                {QStringLiteral("title"), page.title},
                                {QStringLiteral("current"), n == window.currentPage}});
    }
    return rows;
}
} // namespace

void HistoryPages::listClosedWindows(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    QJsonArray rows;
    for (const sessions::ClosedWindow &closed : m_sessions ? m_sessions->closedWindows() : QList<sessions::ClosedWindow>()) {
        rows.append(QJsonObject{{QStringLiteral("id"), QString::number(closed.id)},
                                {QStringLiteral("closedAt"), double(closed.closedAt.toMSecsSinceEpoch())},
                                {QStringLiteral("pages"), pageRows(closed.window)}});
    }
    answer(job, callOf(query), rows);
}

void HistoryPages::reopenClosedWindow(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    const quint64 id = query.queryItemValue(QStringLiteral("id")).toULongLong();
    bool listed = false;
    for (const sessions::ClosedWindow &closed : m_sessions ? m_sessions->closedWindows() : QList<sessions::ClosedWindow>())
        listed = listed || closed.id == id;
    // Not from inside the engine's request: the window it opens would re-enter it.
    if (listed)
        QTimer::singleShot(0, this, [this, id] { m_sessions->reopenClosed(id); });
    answer(job, callOf(query), listed);
}

void HistoryPages::listOfferedWindows(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    QJsonArray rows;
    for (const sessions::SavedWindow &window : m_sessions ? m_sessions->offeredWindows() : QList<sessions::SavedWindow>())
        rows.append(QJsonObject{{QStringLiteral("pages"), pageRows(window)}});
    answer(job, callOf(query), rows);
}

void HistoryPages::openOfferedWindows(const Route &, QWebEngineUrlRequestJob *job, const QUrlQuery &query)
{
    // Without a window's number: all of them.
    bool one = false;
    const int index = query.queryItemValue(QStringLiteral("window")).toInt(&one);
    const int offered = m_sessions ? int(m_sessions->offeredWindows().size()) : 0;
    const bool there = one ? index >= 0 && index < offered : offered > 0;
    if (there)
        QTimer::singleShot(0, this, [this, index = one ? index : -1] { m_sessions->openOffered(index); });
    answer(job, callOf(query), there);
}

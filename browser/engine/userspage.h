// What the user's own pages (history, downloads, bookmarks) share: one layout
// with a body each, and the answers to the questions a page asks by loading a
// script from its own address, which call fernwick.answer with the question's
// number.
#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <cstddef>

namespace userspage {

// A row of a page's table of what it serves; nothing outside the table is.
template<typename Pages>
struct Route
{
    using Answer = void (Pages::*)(const Route &route, QWebEngineUrlRequestJob *job, const QUrlQuery &query);
    const char *host;
    const char *path;
    Answer answer;
    const char *resource; // the page's body, or the script
    const char *title;    // a page's
};

// False, with the job failed, for a request the page does not answer: anything
// but a GET, or one its initiator may not have (see mayHave); else its address.
bool admits(QWebEngineUrlRequestJob *job, QUrl *url);
bool isAt(const QUrl &url, const char *host, const char *path);
void notFound(QWebEngineUrlRequestJob *job);

template<typename Pages, std::size_t N>
void serve(Pages &pages, const Route<Pages> (&routes)[N], QWebEngineUrlRequestJob *job)
{
    QUrl url;
    if (!admits(job, &url))
        return;
    for (const Route<Pages> &route : routes) {
        if (isAt(url, route.host, route.path)) {
            (pages.*route.answer)(route, job, QUrlQuery(url));
            return;
        }
    }
    notFound(job);
}

// A resource of the program's, or nothing.
QByteArray resource(const char *path);

// The layout with `title`, the page's script /<host>.js, its help at #<host>, and
// the body at `bodyResource`.
void replyPage(QWebEngineUrlRequestJob *job, const char *host, const char *title, const char *bodyResource);

// The start of the call that answers the question asked with `query`.
QString callOf(const QUrlQuery &query);
void answer(QWebEngineUrlRequestJob *job, const QString &call, const QJsonValue &value);

// Whether a request started by `initiator` may have `url`: a page itself when
// nothing started it (the user) or one of the user's pages did; their rows and
// actions only when one of the user's pages asks.
bool mayHave(const QUrl &url, const QUrl &initiator);

// A question of a page whose answer comes from a store later.
struct Waiting
{
    QPointer<QWebEngineUrlRequestJob> job;
    QString call;
    // For a list: the batches of changes landed when it was asked for.
    quint64 landed = 0;
};

// The pages waiting to hear of the next batch of writes a store lands. Answered
// once a batch has landed after the page's last list: the page then lists again,
// so it shows a change made just before it opened, one made in another window,
// and its own once they are done.
class ChangeWaiters
{
public:
    quint64 landed() const { return m_landed; } // batches so far
    // `listedAt`: the batches the page's last list saw.
    void await(QWebEngineUrlRequestJob *job, const QString &call, quint64 listedAt);
    void batchLanded();

private:
    quint64 m_landed = 0;
    QList<Waiting> m_waiting;
};

} // namespace userspage

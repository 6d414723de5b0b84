#include "browser/engine/userspage.h"

#include "browser/engine/makersite.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QWebEngineUrlRequestJob>
#include <utility>

namespace userspage {

QByteArray resource(const char *path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void replyPage(QWebEngineUrlRequestJob *job, const char *host, const char *title, const char *bodyResource)
{
    QByteArray text = resource(":/pages/userspage.html");
    text.replace("{{TITLE}}", title);
    text.replace("{{SCRIPT}}", "/" + QByteArray(host) + ".js");
    text.replace("{{HOST}}", host);
    text.replace("{{BODY}}", resource(bodyResource));
    makersite::reply(job, "text/html", text);
}

// The page's script asked with a number, and gets it back with the answer.
QString callOf(const QUrlQuery &query)
{
    bool ok = false;
    const quint64 number = query.queryItemValue(QStringLiteral("n")).toULongLong(&ok);
    return QStringLiteral("fernwick.answer(%1, ").arg(ok ? number : 0);
}

void answer(QWebEngineUrlRequestJob *job, const QString &call, const QJsonValue &value)
{
    const QByteArray json = value.isArray()    ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                            : value.isObject() ? QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact)
                                               : QByteArray(value.toBool() ? "true" : "false");
    makersite::reply(job, "text/javascript", call.toUtf8() + json + ");\n");
}

bool admits(QWebEngineUrlRequestJob *job, QUrl *url)
{
    *url = job->requestUrl();
    if (job->requestMethod() == "GET" && mayHave(*url, job->initiator()))
        return true;
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return false;
}

bool isAt(const QUrl &url, const char *host, const char *path)
{
    return url.host() == QLatin1String(host) && url.path() == QLatin1String(path);
}

void notFound(QWebEngineUrlRequestJob *job)
{
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

bool mayHave(const QUrl &url, const QUrl &initiator)
{
    // A web origin, or an opaque one (a sandboxed frame, a data: page), whatever it
    // is framed in, is refused; such an origin reaches the engine as an empty address
    // too, which therefore opens the page but never its rows or actions.
    if (makersite::isUsersOwn(initiator))
        return true;
    return initiator.isEmpty() && url.path() == QLatin1String("/");
}

void ChangeWaiters::await(QWebEngineUrlRequestJob *job, const QString &call, quint64 listedAt)
{
    if (listedAt < m_landed)
        answer(job, call, true);
    else
        m_waiting.append({job, call, listedAt});
}

void ChangeWaiters::batchLanded()
{
    ++m_landed;
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting &w : waiting) {
        if (w.job)
            answer(w.job, w.call, true);
    }
}

} // namespace userspage

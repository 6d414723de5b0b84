// The maker's pages, served from the program's own resources under fernwick://home/;
// the user's own pages (history, downloads, the last session, bookmarks) go to their own handlers.
#include "browser/engine/makersite.h"

#include "browser/engine/bookmarkspages.h"
#include "browser/engine/engineversions.h"
#include "browser/engine/historypages.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPointer>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

namespace makersite {
namespace {

constexpr char hostName[] = "home";

struct Page
{
    const char *path;
    const char *resource;
    const char *mimeType;
};

// Nothing outside this table is served: a typo in an address gives the engine's
// error page rather than some other page.
constexpr Page pages[] = {
    {"/", ":/pages/home.html", "text/html"},
    {"/wrestling/", ":/pages/start.html", "text/html"},
    {"/trivia/", ":/pages/trivia.html", "text/html"},
    {"/trivia/quiz.js", ":/pages/quiz.js", "text/javascript"},
    {"/turnbuckle/turnbucklehelp.htm", ":/pages/turnbucklehelp.htm", "text/html"},
    {"/private/", ":/pages/private.html", "text/html"},
    {"/fernwick.css", ":/pages/fernwick.css", "text/css"},
    // The program's own icon, shared with the windows rather than copied.
    {"/belt.svg", ":/art/belt.svg", "image/svg+xml"},
};

const Page *findPage(const QString &path)
{
    for (const Page &page : pages) {
        if (path == QLatin1String(page.path))
            return &page;
    }
    return nullptr;
}

// The help names the engine the program really runs on, so that a user can judge
// how current its security fixes are; the text in the resources cannot know it.
QByteArray fillVersions(QByteArray text)
{
    const engineage::Versions engine = engineversions::running();
    const engineage::Age age = engineage::ageOf(engine, QDate::currentDate());
    text.replace("{{WEBENGINE_VERSION}}", engine.qtWebEngine.toUtf8());
    text.replace("{{ENGINE_VERSION}}", engine.chromium.toUtf8());
    text.replace("{{SECURITY_VERSION}}", engine.securityPatch.toUtf8());
    text.replace("{{SECURITY_MONTH}}", engineage::releaseMonth(age).toUtf8());
    text.replace("{{QT_VERSION}}", qVersion());
    return text;
}

class MakerPagesHandler : public QWebEngineUrlSchemeHandler
{
public:
    MakerPagesHandler(const GeneratedPages &generated, const UsersPages &usersOwn, QObject *parent)
        : QWebEngineUrlSchemeHandler(parent), m_generated(generated), m_history(usersOwn.history),
          m_bookmarks(usersOwn.bookmarks)
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        if (isUsersOwn(job->requestUrl())) {
            const bool bookmarks = job->requestUrl().host() == QUrl(QLatin1String(bookmarksPage)).host();
            if (bookmarks && m_bookmarks)
                m_bookmarks->serve(job);
            else if (!bookmarks && m_history)
                m_history->serve(job);
            else
                job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        if (job->requestMethod() != "GET") {
            job->fail(QWebEngineUrlRequestJob::RequestDenied);
            return;
        }
        const QUrl url = job->requestUrl();
        const auto generated = m_generated.constFind(url.path());
        if (url.host() == QLatin1String(hostName) && generated != m_generated.cend()) {
            reply(job, "text/html",
                  "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                  "<link rel=\"stylesheet\" href=\"/fernwick.css\"></head><body>"
                      + (*generated)() + "</body></html>");
            return;
        }
        const Page *page =
            url.host() == QLatin1String(hostName) ? findPage(url.path()) : nullptr;
        if (!page) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QFile file(QString::fromLatin1(page->resource));
        if (!file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        QByteArray body = file.readAll();
        if (qstrcmp(page->mimeType, "text/html") == 0)
            body = fillVersions(std::move(body));

        reply(job, page->mimeType, body);
    }

private:
    const GeneratedPages m_generated;
    const QPointer<HistoryPages> m_history;
    const QPointer<BookmarksPages> m_bookmarks;
};

} // namespace

void reply(QWebEngineUrlRequestJob *job, const char *mimeType, const QByteArray &body)
{
    // The engine reads the reply after this returns; the job outlives the read.
    auto *buffer = new QBuffer(job);
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mimeType, buffer);
}

bool isUsersOwn(const QUrl &url)
{
    if (url.scheme() != QLatin1String(scheme))
        return false;
    for (const char *page : {historyPage, downloadsPage, sessionPage, bookmarksPage}) {
        if (url.host() == QUrl(QLatin1String(page)).host())
            return true;
    }
    return false;
}

void registerMakerScheme()
{
    if (!QWebEngineUrlScheme::schemeByName(scheme).name().isEmpty())
        return;
    QWebEngineUrlScheme maker(scheme);
    maker.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // SecureScheme: the pages come from inside the program, never over the wire, so
    // they count as a secure origin like https. Deliberately not LocalScheme (web
    // pages could no longer link to the start page or the help), not
    // LocalAccessAllowed (the pages need no file: access and must not grant it to a
    // script), and not CorsEnabled (nothing fetches them from another origin, and
    // without it other sites cannot read them by script).
    maker.setFlags(QWebEngineUrlScheme::SecureScheme);
    QWebEngineUrlScheme::registerScheme(maker);
}

void installMakerPages(QWebEngineProfile *profile, const GeneratedPages &generated, const UsersPages &usersOwn)
{
    if (profile->urlSchemeHandler(scheme))
        return;
    profile->installUrlSchemeHandler(scheme, new MakerPagesHandler(generated, usersOwn, profile));
}

} // namespace makersite

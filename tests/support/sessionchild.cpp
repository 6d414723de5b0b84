// A child process for the session tests: the real program (process::run), driven
// from inside, in one of three ways.
//   TURNBUCKLE_SESSION_OPEN   builds a session: windows separated by ";", each a list
//                             of addresses loaded one after another in it, the first
//                             window's after its home page; a list that begins with
//                             "private" is a private window's, with "maximized" a
//                             window maximised first. Once the session file holds every
//                             normal window on its last page where it is, it prints
//                             "kept N X,Y,W,H" for each of them, then "kept".
//   TURNBUCKLE_SESSION_CHURN  the first window loads these addresses round and round,
//                             a session write after every load; "churning" after the first.
//   neither                   reports what the start brought back, oldest window first:
//                             "window N ADDRESS X,Y,W,H maximized|normal" for each, then
//                             "loaded N TITLE" as each window's page in front has loaded,
//                             then with TURNBUCKLE_SESSION_BACK set "back N ADDRESS" after
//                             Back in each, then "done".
// It stays until it is killed or ended.
#include "app/process.h"
#include "app/program.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/pages/pageholder.h"
#include "browser/window/frmbrowser.h"
#include "sessions/sessionfile.h"
#include "sessions/sessionkeeper.h"

#include <QTest>
#include <QWebEngineView>
#include <cstdio>

namespace {
constexpr int kWaitMs = 30000;

void say(const QString &line)
{
    std::fputs(qPrintable(line), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QString placeOf(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

WebEngineBrowser &pageOf(const frmBrowser &window)
{
    return *qobject_cast<WebEngineBrowser *>(window.pages().current());
}

bool showsLoaded(const WebEngineBrowser &page, const QString &address)
{
    return !address.isEmpty() && page.view()->url() == QUrl(address) && !page.isLoading();
}

bool load(WebEngineBrowser &page, const QString &address)
{
    page.navigate(address);
    return QTest::qWaitFor([&] { return showsLoaded(page, address); }, kWaitMs);
}

// The session on disk holds `windows` as they are now, each on its address in `last`.
bool kept(const QList<frmBrowser *> &windows, const QStringList &last)
{
    const std::optional<sessions::SessionState> state =
        sessions::sessionfile::load(sessions::SessionKeeper::defaultPath());
    if (!state || state->windows.size() != windows.size())
        return false;
    for (int n = 0; n < windows.size(); ++n) {
        const sessions::SavedWindow &saved = state->windows.at(n);
        const sessions::SavedPage page = saved.pages.value(saved.currentPage);
        if (page.address != last.at(n) || page.engineHistory.isEmpty()
            || saved.geometry != windows.at(n)->normalGeometry() || saved.maximized != windows.at(n)->isMaximized())
            return false;
    }
    return true;
}

void build(Program &program, const QString &plan)
{
    QList<frmBrowser *> normal;
    QStringList lastAddresses;
    for (const QString &listed : plan.split(QLatin1Char(';'))) {
        QStringList addresses = listed.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const bool privately = addresses.value(0) == QLatin1String("private");
        const bool maximized = addresses.value(0) == QLatin1String("maximized");
        if (privately || maximized)
            addresses.removeFirst();
        frmBrowser *window = nullptr;
        if (normal.isEmpty() && !privately) {
            window = &program.browserWindow();
        } else {
            window = &program.openWindow(addresses.first(), privately);
            if (!QTest::qWaitFor([&] { return showsLoaded(pageOf(*window), addresses.first()); }, kWaitMs))
                return say(QStringLiteral("not loaded ") + addresses.first());
            addresses.removeFirst();
        }
        if (maximized) {
            window->showMaximized();
            if (!QTest::qWaitFor([&] { return window->isMaximized(); }, kWaitMs))
                return say(QStringLiteral("not maximized"));
        }
        for (const QString &address : std::as_const(addresses)) {
            if (!load(pageOf(*window), address))
                return say(QStringLiteral("not loaded ") + address);
        }
        if (!privately) {
            normal << window;
            lastAddresses << pageOf(*window).address();
        }
    }
    if (!QTest::qWaitFor([&] { return kept(normal, lastAddresses); }, kWaitMs))
        return say(QStringLiteral("not kept"));
    for (int n = 0; n < normal.size(); ++n)
        say(QStringLiteral("kept %1 %2").arg(n).arg(placeOf(normal.at(n)->normalGeometry())));
    say(QStringLiteral("kept"));
}

void churn(Program &program, const QStringList &addresses)
{
    WebEngineBrowser &page = pageOf(program.browserWindow());
    for (qsizetype n = 0;; ++n) {
        load(page, addresses.at(n % addresses.size()));
        if (n == 0)
            say(QStringLiteral("churning"));
    }
}

void report(Program &program)
{
    const QList<frmBrowser *> windows = program.windows();
    for (int n = 0; n < windows.size(); ++n) {
        const frmBrowser &window = *windows.at(n);
        say(QStringLiteral("window %1 %2 %3 %4")
                .arg(n)
                .arg(pageOf(window).address(), placeOf(window.normalGeometry()),
                     QLatin1String(window.isMaximized() ? "maximized" : "normal")));
    }
    for (int n = 0; n < windows.size(); ++n) {
        WebEngineBrowser &page = pageOf(*windows.at(n));
        const QString address = page.address();
        if (QTest::qWaitFor([&] { return showsLoaded(page, address); }, kWaitMs))
            say(QStringLiteral("loaded %1 %2").arg(n).arg(page.title()));
    }
    if (qEnvironmentVariableIsSet("TURNBUCKLE_SESSION_BACK")) {
        for (int n = 0; n < windows.size(); ++n) {
            WebEngineBrowser &page = pageOf(*windows.at(n));
            const QUrl was = page.view()->url();
            if (!page.goBack())
                continue;
            if (QTest::qWaitFor([&] { return page.view()->url() != was && !page.isLoading(); }, kWaitMs))
                say(QStringLiteral("back %1 %2").arg(n).arg(page.view()->url().toString()));
        }
    }
    say(QStringLiteral("done"));
}
} // namespace

int main(int argc, char *argv[])
{
    return process::run(argc, argv, [](Program &program) {
        if (qEnvironmentVariableIsSet("TURNBUCKLE_SESSION_OPEN"))
            build(program, qEnvironmentVariable("TURNBUCKLE_SESSION_OPEN"));
        else if (qEnvironmentVariableIsSet("TURNBUCKLE_SESSION_CHURN"))
            churn(program, qEnvironmentVariable("TURNBUCKLE_SESSION_CHURN").split(QLatin1Char(' ')));
        else
            report(program);
    });
}

/*
 * Puts a page's alert, confirm and prompt calls to the user through Dialogs. All three get their
 * question from nextAsk, which counts them and refuses once the page is silenced. Alerts then go
 * into a queue that showNextAlert empties one answer at a time, while confirm and prompt block in
 * wait, in a nested event loop that the answer or the window's closing ends. Both ways pass the
 * answer to heard, where a ticked box silences the page until followOrigin sees another site.
 */
#include "browser/engine/pagedialogs.h"

#include <QEvent>
#include <QEventLoop>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
constexpr char kNoMoreDialogs[] = "Don't let this page show more dialogs";

// The site a page's dialog names: its host, if it has one.
QString siteOf(const QUrl &url)
{
    return url.host().isEmpty() ? QStringLiteral("This page") : url.host();
}
} // namespace

// A confirm or prompt being waited for. Shared with the question's answer, which
// may come after the wait has ended for another reason.
struct PageDialogs::Waiting
{
    QEventLoop loop;
    bool over = false;
    Dialogs::Answer answer;

    void end(const Dialogs::Answer &with)
    {
        // The first end wins: an answer that comes after the window was closed changes nothing.
        if (over)
            return;
        over = true;
        answer = with;
        loop.quit();
    }
};

PageDialogs::PageDialogs(QWebEnginePage *page, Dialogs &dialogs) : QObject(page), m_page(page), m_dialogs(dialogs)
{
    connect(page, &QWebEnginePage::urlChanged, this, &PageDialogs::followOrigin);
}

PageDialogs::~PageDialogs()
{
    if (m_waiting)
        m_waiting->end(Dialogs::Answer());
}

void PageDialogs::followOrigin(const QUrl &url)
{
    // Leaves scheme, host and port: going from /a to /b on one host keeps the count and the
    // silence.
    const QString site = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                             .toString();
    if (site == m_site)
        return;
    m_site = site;
    m_shown = 0;
    m_silenced = false;
    m_alerts.clear();
}

QWidget *PageDialogs::pageArea() const
{
    return QWebEngineView::forPage(m_page);
}

std::optional<Dialogs::Ask> PageDialogs::nextAsk(const QUrl &origin, const QString &text, Dialogs::Ask::Buttons buttons)
{
    if (m_silenced || !pageArea())
        return std::nullopt;
    Dialogs::Ask ask;
    ask.text = text;
    ask.title = QStringLiteral("%1 says").arg(siteOf(origin.isEmpty() ? m_page->url() : origin));
    ask.buttons = buttons;
    // The first dialog makes this 1 and has no box; the second makes it 2 and gets one.
    if (++m_shown > 1)
        ask.checkBox = QLatin1String(kNoMoreDialogs);
    return ask;
}

void PageDialogs::heard(const Dialogs::Answer &answer)
{
    if (!answer.checked)
        return;
    m_silenced = true;
    m_alerts.clear();
}

void PageDialogs::alert(const QUrl &origin, const QString &text)
{
    // The open alert has already left the queue, so with the first one open, the second to fourth
    // wait and a fifth is dropped, uncounted.
    if (m_silenced || m_alerts.size() >= kWaitingAlerts)
        return;
    if (const std::optional<Dialogs::Ask> ask = nextAsk(origin, text, Dialogs::Ask::Ok)) {
        m_alerts.enqueue(*ask);
        if (!m_alertOpen)
            showNextAlert();
    }
}

void PageDialogs::showNextAlert()
{
    if (m_alerts.isEmpty() || !pageArea())
        return;
    m_alertOpen = true;
    m_dialogs.ask(pageArea(), m_alerts.dequeue(), [this](const Dialogs::Answer &answer) {
        m_alertOpen = false;
        // Comes before the next alert is shown, since a ticked box empties the queue.
        heard(answer);
        showNextAlert();
    });
}

bool PageDialogs::confirm(const QUrl &origin, const QString &text)
{
    const std::optional<Dialogs::Ask> ask = nextAsk(origin, text, Dialogs::Ask::OkCancel);
    return ask && wait(*ask).accepted;
}

bool PageDialogs::prompt(const QUrl &origin, const QString &text, const QString &initial, QString *typed)
{
    std::optional<Dialogs::Ask> ask = nextAsk(origin, text, Dialogs::Ask::OkCancel);
    if (!ask)
        return false;
    ask->input = initial;
    const Dialogs::Answer answer = wait(*ask);
    if (answer.accepted && typed)
        *typed = answer.input;
    return answer.accepted;
}

// Needs a page that has a view, which nextAsk has just checked for both callers.
Dialogs::Answer PageDialogs::wait(const Dialogs::Ask &ask)
{
    auto waiting = std::make_shared<Waiting>();
    m_waiting = waiting;
    // The window's close ends the wait: the engine's call must return for the window to go.
    m_watchedWindow = pageArea()->window();
    m_watchedWindow->installEventFilter(this);
    m_dialogs.ask(pageArea(), ask, [waiting](const Dialogs::Answer &answer) { waiting->end(answer); });
    // An answer given from within ask has already called quit, which would not stop a loop started
    // after it.
    if (!waiting->over)
        waiting->loop.exec();
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_waiting.reset();
    heard(waiting->answer);
    return waiting->answer;
}

bool PageDialogs::eventFilter(QObject *watched, QEvent *event)
{
    if (m_waiting && watched == m_watchedWindow && (event->type() == QEvent::Close || event->type() == QEvent::Hide))
        m_waiting->end(Dialogs::Answer());
    return false;
}

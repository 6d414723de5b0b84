// The browser control over Qt WebEngine: the engine's signals mapped onto the
// notifications the main window follows.
#include "browser/webenginebrowser.h"

#include <QAction>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

// Puts a QWebEngineView behind the BrowserControl interface. Requests go down to the view, while
// the page's signals come back as DownloadBegin, DownloadComplete and CommandStateChange, all
// connected once in the constructor. Whether Back and Forward are available is learnt from the
// page's own actions, and GoBack and GoForward check the history again before they move.
WebEngineBrowser::WebEngineBrowser(QWebEngineProfile *profile, QWidget *parent)
    : BrowserControl(parent), m_view(new QWebEngineView(parent))
{
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    // The page is parented to the view, so it goes before the profile does.
    m_view->setPage(new QWebEnginePage(profile, m_view));

    // Taken only after setPage, because the connections below belong to this one page object and
    // would not carry over to a replacement.
    QWebEnginePage *page = m_view->page();
    connect(page, &QWebEnginePage::loadStarted, this, &BrowserControl::DownloadBegin);
    // The success flag is dropped, so a failed load ends with DownloadComplete too.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool) { emit DownloadComplete(); });
    connect(page, &QWebEnginePage::urlChanged, this,
            [this] { emit CommandStateChange(UpdateCommands, true); });
    followHistoryAction(QWebEnginePage::Back, NavigateBack);
    followHistoryAction(QWebEnginePage::Forward, NavigateForward);
}

// The view is not deleted here; its parent widget owns it.
WebEngineBrowser::~WebEngineBrowser() = default;

void WebEngineBrowser::followHistoryAction(int action, Command command)
{
    // The starting state is only remembered, not announced. If the action starts disabled, the
    // first notification is the one with true; a later change of its text alone finds true equal
    // to true and emits nothing.
    QAction *a = m_view->page()->action(static_cast<QWebEnginePage::WebAction>(action));
    // QAction::changed fires for any property; only a change of availability counts.
    connect(a, &QAction::changed, this, [this, a, command, enabled = a->isEnabled()]() mutable {
        if (a->isEnabled() == enabled)
            return;
        // Updated before the signal, so a handler that changes the history again is compared with
        // the new state.
        enabled = a->isEnabled();
        emit CommandStateChange(command, enabled);
    });
}

QWidget *WebEngineBrowser::widget()
{
    return m_view;
}

void WebEngineBrowser::Navigate(const QString &address)
{
    m_view->load(QUrl::fromUserInput(address));
}

bool WebEngineBrowser::GoBack()
{
    if (!m_view->history()->canGoBack())
        return false;
    // Loading is asynchronous, so true means that the move has begun, not that the page is there.
    m_view->back();
    return true;
}

bool WebEngineBrowser::GoForward()
{
    if (!m_view->history()->canGoForward())
        return false;
    m_view->forward();
    return true;
}

void WebEngineBrowser::Stop()
{
    m_view->stop();
}

void WebEngineBrowser::Refresh()
{
    m_view->reload();
}

QString WebEngineBrowser::LocationURL() const
{
    return m_view->url().toString();
}

QString WebEngineBrowser::LocationName() const
{
    return m_view->title();
}

QObject *WebEngineBrowser::Application()
{
    return m_view->page();
}

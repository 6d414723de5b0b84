/*
 * Makes one action per row of a table that pairs a press with a member function, and keeps the
 * actions in a map by press. The page holder's load and page-change signals all lead to
 * showLoading(), which sets Stop and Refresh from the page in front. The handlers ask for that
 * page at each click, so no page pointer is kept here.
 */
#include "links/navigationbuttons.h"

#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "links/destinations.h"

#include <QAction>
#include <QWidget>

namespace {
struct Move
{
    catalogue::Press press;
    void (NavigationButtons::*run)();
};

// Stop and Refresh must keep their rows: showLoading() uses what button() returns for them without
// a null check.
constexpr Move kMoves[] = {
    {catalogue::Press::Back, &NavigationButtons::goBack},
    {catalogue::Press::Forward, &NavigationButtons::goForward},
    {catalogue::Press::Stop, &NavigationButtons::stop},
    {catalogue::Press::Refresh, &NavigationButtons::reload},
    {catalogue::Press::Home, &NavigationButtons::goHome},
    {catalogue::Press::Federation, &NavigationButtons::goToFederation},
};
} // namespace

NavigationButtons::NavigationButtons(QWidget *window, PageHolder &pages, SettingsStore &store, Dialogs &dialogs)
    : QObject(window), m_window(window), m_pages(pages), m_store(store), m_dialogs(dialogs)
{
    for (const Move &move : kMoves) {
        auto *button = new QAction(this);
        connect(button, &QAction::triggered, this, [this, run = move.run] { (this->*run)(); });
        m_buttons.emplace(move.press, button);
    }
    connect(&m_pages, &PageHolder::loadStarted, this, &NavigationButtons::showLoading);
    connect(&m_pages, &PageHolder::loadFinished, this, &NavigationButtons::showLoading);
    connect(&m_pages, &PageHolder::currentChanged, this, &NavigationButtons::showLoading);
    // The signals tell of later changes only, so the first state is set here. It needs the map
    // filled and a page already in front, since current() is dereferenced.
    showLoading();
}

void NavigationButtons::showLoading()
{
    // Read from the page in front whichever signal came, so switching to a page in mid-load gives
    // the same result as a load that starts there: Stop on, Refresh off.
    const bool loading = m_pages.current()->isLoading();
    button(catalogue::Press::Stop)->setEnabled(loading);
    button(catalogue::Press::Refresh)->setEnabled(!loading);
}

QAction *NavigationButtons::button(catalogue::Press press) const
{
    // A lookup with find() adds nothing to the map, where operator[] would insert a null entry for
    // an unknown press.
    const auto found = m_buttons.find(press);
    return found == m_buttons.end() ? nullptr : found->second;
}

void NavigationButtons::goBack()
{
    if (!m_pages.current()->goBack())
        m_dialogs.message(m_window, QStringLiteral("Your as back as your gonna get!"), QStringLiteral("Turnbuckle"));
}

void NavigationButtons::goForward()
{
    if (!m_pages.current()->goForward())
        m_dialogs.message(m_window, QStringLiteral("Your as foward as your gonna get!"), QStringLiteral("Turnbuckle"));
}

void NavigationButtons::stop()
{
    m_pages.current()->stop();
}

void NavigationButtons::reload()
{
    m_pages.current()->reload();
}

void NavigationButtons::goHome()
{
    // Read at each click: a new home page counts from the next click on.
    m_pages.current()->navigate(settingkeys::read(m_store, settingkeys::kHomeAddress));
}

void NavigationButtons::goToFederation()
{
    m_pages.current()->navigate(QLatin1String(destinations::kFederation));
}

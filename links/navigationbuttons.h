// The toolbar's own buttons: back, forward, stop, refresh, home and the federation's
// site. Each goes to the page in front; Back and Forward say so when there is no page
// in that direction; Stop is offered while that page loads, Refresh while it does not.
#pragma once

#include "browser/catalogue.h"

#include <QObject>
#include <map>

class Dialogs;
class PageHolder;
class QAction;
class QWidget;
class SettingsStore;

class NavigationButtons : public QObject
{
    Q_OBJECT
public:
    NavigationButtons(QWidget *window, PageHolder &pages, SettingsStore &store, Dialogs &dialogs);

    // The button that does `press`, for the toolbar to show; null for a press of
    // another part.
    QAction *button(catalogue::Press press) const;

    void goBack();
    void goForward();
    void stop();
    void reload();
    void goHome();
    void goToFederation();

private:
    void showLoading();

    QWidget *m_window;
    PageHolder &m_pages;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
    std::map<catalogue::Press, QAction *> m_buttons;
};

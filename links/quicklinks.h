// The strip of quick links under the toolbar: nine tabs to fan and news sites, the
// first one to the user's home page. A tab looks chosen only while the page in front
// is at its address.
#pragma once

#include "browser/choicefollower.h"

#include <QObject>

class BrowserControl;
class PageHolder;
class QTabBar;
class QWidget;

class QuickLinks : public QObject
{
    Q_OBJECT
public:
    QuickLinks(QWidget *client, PageHolder &pages, SettingsStore &store);

    // At load: every tab, the first carrying the home page.
    void restoreTabs();
    // Opens the first tab's address in `page`: the window's first activation does.
    void openFirst(BrowserControl &page);
    // Goes to the current tab's page.
    void openCurrent();

    QTabBar *strip() const { return m_strip; }

private:
    void showHomePage();
    void followPage();

    PageHolder &m_pages;
    ChoiceFollower m_choices;
    QTabBar *m_strip;
};

// A main window's controls as tests reach them: by the names screen readers and the
// settings know them by, and the window's parts for what a user would do.
#pragma once

#include "browser/addressbar/addressbar.h"
#include "browser/addressbar/addresscompletion.h"
#include "browser/catalogue.h"
#include "browser/engine/browsercontrol.h"
#include "browser/window/frmbrowser.h"
#include "browser/window/maintoolbar.h"
#include "browser/pages/pageholder.h"
#include "browser/statusbar/statuspanels.h"
#include "customize/colorchoices.h"
#include "favorites/favoritebuttons.h"
#include "favorites/favoriteslots.h"
#include "links/navigationbuttons.h"
#include "links/quicklinks.h"
#include "search/searchbox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>

namespace controls {

template <class Control>
Control *named(const QWidget &window, const char *name)
{
    auto *found = window.findChild<Control *>(QLatin1String(name));
    Q_ASSERT_X(found, "controls::named", name);
    return found;
}

inline QComboBox *addressBar(const QWidget &w) { return named<QComboBox>(w, "Combo1"); }
inline QPushButton *surfButton(const QWidget &w) { return named<QPushButton>(w, "Command2"); }
inline QLineEdit *searchBox(const QWidget &w) { return named<QLineEdit>(w, "Text1"); }
inline QPushButton *searchButton(const QWidget &w) { return named<QPushButton>(w, "Command1"); }
inline QTabBar *quickLinks(const QWidget &w) { return named<QTabBar>(w, "TabStrip1"); }
inline QToolBar *toolbar(const QWidget &w) { return named<QToolBar>(w, "Toolbar1"); }
inline QToolBar *secondToolbar(const QWidget &w) { return named<QToolBar>(w, "UCmoreToolbar"); }
inline QWidget *frame(const QWidget &w) { return named<QWidget>(w, "Picture1"); }
inline QLabel *label(const QWidget &w, const char *name) { return named<QLabel>(w, name); }
inline QTimer *clock(const QWidget &w) { return named<QTimer>(w, "Timer3"); }
inline QTabBar *pageTabs(const QWidget &w) { return named<QTabBar>(w, "PageTabs"); }

// Status-bar panel 1 to 3.
inline QLabel *panel(const QWidget &w, int position)
{
    return w.findChild<QLabel *>(QStringLiteral("Panel%1").arg(position));
}

// The menu entry or menu named `name`.
inline QAction *menuEntry(const QMainWindow &w, const QString &name)
{
    return w.menuBar()->findChild<QAction *>(name);
}

// The toolbar button at 1-based `position`, separators counted.
inline QAction *toolbarButton(const QWidget &w, int position)
{
    return toolbar(w)->actions().value(position - 1);
}

// The toolbar button whose key is `key`.
inline QAction *toolbarButton(const QWidget &w, const QString &key)
{
    for (QAction *action : toolbar(w)->actions()) {
        if (action->objectName() == key)
            return action;
    }
    return nullptr;
}

// The toolbar button of favorite slot `slot`.
inline QAction *favoriteButton(const QWidget &w, int slot)
{
    for (std::size_t i = 0; i < catalogue::kToolbar.size(); ++i) {
        if (catalogue::kToolbar[i].press == catalogue::Press::Favorite && catalogue::kToolbar[i].slot == slot)
            return toolbarButton(w, int(i) + 1);
    }
    return nullptr;
}

// The page in front.
inline BrowserControl *page(const frmBrowser &w) { return w.pages().current(); }

// What the platform sends when the window comes to the front.
inline void activate(QWidget &w)
{
    QEvent activation(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activation);
}

// What the platform sends when a field takes the focus, without the window having it.
inline void focusIn(QWidget *field)
{
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(field, &focus);
}

} // namespace controls

// The ten favorite buttons: each slot a toolbar button and two menu entries, one that
// asks for the address and one that goes there (or, while the slot is empty, adds the
// page on screen), and the button's own menu, which fills the slot from a bookmark.
// The buttons' tooltips show the stored addresses, in every window.
#pragma once

#include "browser/choicefollower.h"

#include <QObject>
#include <array>

class Dialogs;
namespace favoriteslots {
struct Slot;
}
class PageHolder;
class QAction;
class QMenu;
class QWidget;
namespace bookmarks {
struct Bookmark;
class BookmarkStore;
}

class FavoriteButtons : public QObject
{
    Q_OBJECT
public:
    // `bookmarks` null: no slot is filled from a bookmark.
    FavoriteButtons(QWidget *window, PageHolder &pages, SettingsStore &store, Dialogs &dialogs, bool offTheRecord,
                    bookmarks::BookmarkStore *bookmarks);

    // The toolbar button of slot 1 to 10, for the toolbar to show.
    QAction *button(int slot) const;
    // "&Edit My Favorite Buttons" and "&Favorite Buttons", for the menu bar.
    QMenu *editMenu(QWidget *parent);
    QMenu *useMenu(QWidget *parent);
    // The menu of slot 1 to 10's button, made when the button is right-clicked:
    // "Fill From a Bookmark" with the bookmarks to choose from; null without bookmarks.
    QMenu *buttonMenu(int slot, QWidget *parent);
    // At load, and whenever another window changes a slot: the stored addresses.
    void restoreTooltips();

    // Asks for the address of slot 1 to 10.
    void edit(int slot);
    // Goes to the slot's address, or adds the page on screen to an empty slot.
    void open(int slot);
    // Puts the bookmark's address into the slot.
    void fill(int slot, const bookmarks::Bookmark &bookmark);

private:
    // A menu of one entry per slot: the entry the slot's row names, running `run` on the slot.
    QMenu *slotMenu(QWidget *parent, const char *name, const char *caption,
                    const char *favoriteslots::Slot::*entry, void (FavoriteButtons::*run)(int));
    void showAddress(int slot, const QString &address);

    QWidget *m_window;
    PageHolder &m_pages;
    ChoiceFollower m_choices;
    Dialogs &m_dialogs;
    bool m_offTheRecord;
    bookmarks::BookmarkStore *m_bookmarks;
    std::array<QAction *, 10> m_buttons{};
};

/*
 * Turns clicks on the favorite buttons and their menu entries into reads and writes of the address
 * stored under each slot's key. The constructor makes one action per row of kSlots, and a click
 * carries its slot number to open, edit or fill. Whichever of them stores an address does so
 * through m_choices.writeOwn and then calls showAddress for this window's button, while followHome
 * is given restoreTooltips to run for the same keys.
 */
#include "favorites/favoritebuttons.h"

#include "bookmarks/bookmark.h"
#include "browser/namedmenu.h"
#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "favorites/bookmarkmenu.h"
#include "favorites/favoriteslots.h"

#include <QAction>
#include <QMenu>

namespace {
// Slots count from 1 and the array from 0, so slot 10 is at index 9, and the rows must stand in
// the order of their numbers. The assertion checks the range in debug builds only.
const favoriteslots::Slot &slotNumber(int number)
{
    Q_ASSERT(number >= 1 && std::size_t(number) <= favoriteslots::kSlots.size());
    return favoriteslots::kSlots[std::size_t(number - 1)];
}
} // namespace

FavoriteButtons::FavoriteButtons(QWidget *window, PageHolder &pages, SettingsStore &store, Dialogs &dialogs,
                                 bool offTheRecord, bookmarks::BookmarkStore *bookmarks)
    : QObject(window), m_window(window), m_pages(pages), m_choices(store, this), m_dialogs(dialogs),
      m_offTheRecord(offTheRecord), m_bookmarks(bookmarks)
{
    // m_buttons is indexed by slot number, so its size has to equal the table's; a row added
    // without widening the array stops the build.
    static_assert(std::tuple_size_v<decltype(m_buttons)> == favoriteslots::kSlots.size());
    QStringList keys;
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        auto *button = new QAction(this);
        connect(button, &QAction::triggered, this, [this, number = slot.number] { open(number); });
        m_buttons[std::size_t(slot.number - 1)] = button;
        keys << QLatin1String(slot.key);
    }
    m_choices.followHome(keys, [this] { restoreTooltips(); });
}

// at() checks the index: slot 0 wraps round to a huge one and throws std::out_of_range instead of
// reading outside the array.
QAction *FavoriteButtons::button(int slot) const
{
    return m_buttons.at(std::size_t(slot - 1));
}

// One loop serves both menus: `entry` points to the member of the row that holds the action's
// object name, and `run` to the method its click calls, so editMenu and useMenu differ only in the
// arguments they pass.
QMenu *FavoriteButtons::slotMenu(QWidget *parent, const char *name, const char *caption,
                                 const char *favoriteslots::Slot::*entry, void (FavoriteButtons::*run)(int))
{
    QMenu *menu = namedmenu::make(name, QLatin1String(caption), parent);
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        QAction *action = menu->addAction(QLatin1String(slot.caption));
        action->setObjectName(QLatin1String(slot.*entry));
        connect(action, &QAction::triggered, this, [this, run, number = slot.number] { (this->*run)(number); });
    }
    return menu;
}

QMenu *FavoriteButtons::editMenu(QWidget *parent)
{
    return slotMenu(parent, "mnueditmyfavorites", "&Edit My Favorite Buttons", &favoriteslots::Slot::editEntry,
                    &FavoriteButtons::edit);
}

QMenu *FavoriteButtons::useMenu(QWidget *parent)
{
    return slotMenu(parent, "mnufavoritebuttons", "&Favorite Buttons", &favoriteslots::Slot::useEntry,
                    &FavoriteButtons::open);
}

// Each call makes a new menu and has the store list the bookmarks again. The menu lives until
// `parent` is deleted unless the caller deletes it sooner, and it takes the bookmark submenu with
// it.
QMenu *FavoriteButtons::buttonMenu(int slot, QWidget *parent)
{
    if (!m_bookmarks)
        return nullptr;
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("favoriteButtonMenu"));
    auto *bookmarks = new BookmarkMenu(*m_bookmarks, QStringLiteral("&Fill From a Bookmark"), menu);
    bookmarks->menuAction()->setObjectName(QStringLiteral("fillFromBookmark"));
    menu->addMenu(bookmarks);
    connect(bookmarks, &BookmarkMenu::chosen, this,
            [this, slot](const bookmarks::Bookmark &bookmark) { fill(slot, bookmark); });
    return menu;
}

void FavoriteButtons::restoreTooltips()
{
    for (const favoriteslots::Slot &slot : favoriteslots::kSlots) {
        // The startup tooltip is the fallback here, whereas open passes an empty one, so that
        // isEmpty() tells it the slot is free.
        button(slot.number)->setToolTip(
            settingkeys::readHome(m_choices.store(), slot.key, QLatin1String(slot.startupTooltip)));
    }
}

void FavoriteButtons::edit(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString stored = settingkeys::readHome(m_choices.store(), slot.key, QString());
    const QString typed = m_dialogs.inputText(m_window, QLatin1String(slot.prompt), QLatin1String(slot.title), stored);
    // An empty answer changes nothing, so a slot cannot be emptied this way.
    if (typed.isEmpty())
        return;
    m_choices.writeOwn([&] { settingkeys::writeHome(m_choices.store(), slot.key, settingkeys::keptAddress(typed)); });
    showAddress(number, typed);
}

// A stored address wins and is opened; only an empty slot takes the current page's address, so a
// click here does not replace a favorite. The write comes before the message that reports it.
void FavoriteButtons::open(int number)
{
    const favoriteslots::Slot &slot = slotNumber(number);
    const QString stored = settingkeys::readHome(m_choices.store(), slot.key, QString());
    BrowserControl *page = m_pages.current();
    if (!stored.isEmpty()) {
        page->navigate(stored);
        return;
    }
    const QString address = page->address();
    if (address.isEmpty()) {
        // Storing the empty text would report success for nothing and lose the
        // button's default tooltip for good.
        m_dialogs.message(m_window,
                          QStringLiteral("There is no page on screen to add to favorite button %1.").arg(number),
                          QStringLiteral("Turnbuckle"));
        return;
    }
    // The store outlives a private window, and this click would keep its page there.
    if (m_offTheRecord
        && !m_dialogs.question(m_window,
                               QStringLiteral("This is a private window. Add %1 to favorite button %2? "
                                              "The address will be kept after the window closes.")
                                   .arg(address)
                                   .arg(number),
                               QStringLiteral("Turnbuckle")))
        return;
    m_choices.writeOwn([&] { settingkeys::writeHome(m_choices.store(), slot.key, settingkeys::keptAddress(address)); });
    m_dialogs.message(m_window, QStringLiteral("You added ") + address + QLatin1String(slot.addedSuffix),
                      page->title() + QStringLiteral(" was added to your favorites"));
    showAddress(number, address);
}

void FavoriteButtons::fill(int number, const bookmarks::Bookmark &bookmark)
{
    // Chosen by name, like an address typed into the slot: a private window asks nothing.
    m_choices.writeOwn([&] { settingkeys::writeHome(m_choices.store(), slotNumber(number).key, bookmark.url); });
    showAddress(number, bookmark.url);
}

// Puts the address the caller has just stored on the button without reading the store again; the
// property holds the same text as the tooltip.
void FavoriteButtons::showAddress(int slot, const QString &address)
{
    QAction *shown = button(slot);
    shown->setToolTip(address);
    shown->setProperty("tag", address);
}

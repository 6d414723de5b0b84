/*
 * Tracks whether the current page's address has a bookmark and drives the mark and the panel from
 * that. A change of address clears what is known and asks the store; the answer, accepted only for
 * the latest ticket, sets m_bookmark. A request to bookmark the page opens the panel on a known
 * bookmark, waits if the answer is pending, or else adds one. Writes made here or in the panel go
 * through wrote, which updates the state without waiting for the store.
 */
#include "browser/bookmarking/pagebookmark.h"

#include "bookmarks/bookmarkstore.h"
#include "browser/artwork.h"
#include "browser/bookmarking/bookmarkpanel.h"
#include "browser/pages/pageholder.h"
#include "browser/settingkeys.h"

#include <QAction>
#include <QMenu>
#include <QTimer>
#include <utility>

PageBookmark::PageBookmark(const Needs &needs)
    : QObject(needs.client), m_pages(needs.pages), m_bookmarks(needs.bookmarks), m_store(needs.store),
      m_mark(new QAction(this)), m_panel(new BookmarkPanel(needs.bookmarks, needs.client))
{
    m_mark->setObjectName(QStringLiteral("bookmarkMark"));
    m_mark->setIcon(artwork::drawnIcon(QStringLiteral(":/art/marks/bookmarked.svg")));
    m_mark->setText(QStringLiteral("Bookmarked"));
    m_mark->setToolTip(QStringLiteral("This page is bookmarked: click to change its bookmark"));
    m_mark->setVisible(false);
    connect(m_mark, &QAction::triggered, this, &PageBookmark::bookmarkPage);

    connect(&m_pages, &PageHolder::navigationStateChanged, this, [this](int command) {
        if (command == BrowserControl::AddressChanged)
            followPage();
    });
    connect(&m_pages, &PageHolder::currentChanged, this, &PageBookmark::followPage);
    connect(&m_pages, &PageHolder::pageMenuOpening, this, &PageBookmark::addMenuEntry);
    connect(&m_bookmarks, &bookmarks::BookmarkStore::answered, this, &PageBookmark::answered);
    connect(&m_bookmarks, &bookmarks::BookmarkStore::changed, this, &PageBookmark::landed);

    connect(m_panel, &BookmarkPanel::edited, this, [this](const bookmarks::Bookmark &b) { wrote(b); });
    connect(m_panel, &BookmarkPanel::removed, this, [this] { wrote(std::nullopt); });
    connect(m_panel, &BookmarkPanel::folderChosen, this, [this](const QString &folder) {
        // The top folder is stored as an empty string, which bookmarkPage turns back into the
        // root's id when it reads the setting.
        settingkeys::write(m_store, settingkeys::kBookmarkFolder,
                           folder == QLatin1String(bookmarks::kRootId) ? QString() : folder);
    });
    followPage();
}

void PageBookmark::followPage()
{
    const BrowserControl *page = m_pages.current();
    const QString address = page ? page->address() : QString();
    // Switching to another page with the same address changes nothing, so an open panel stays
    // open.
    if (address == m_address)
        return;
    // The panel was about the page that has gone.
    m_panel->finish(true);
    m_address = address;
    m_bookmark.reset();
    m_bookmarkWanted = false;
    showMark();
    ask();
}

void PageBookmark::ask()
{
    // Zero means that no question is open. Asking again replaces the ticket but leaves
    // m_bookmarkWanted alone, so a waiting request is served by the newer answer.
    m_ticket = m_address.isEmpty() ? 0 : m_bookmarks.findByAddress(m_address);
}

void PageBookmark::answered(quint64 ticket, const QList<bookmarks::Bookmark> &items)
{
    // An answer about an address the page has left, or from before a write of ours.
    if (ticket == 0 || ticket != m_ticket)
        return;
    m_ticket = 0;
    // When several bookmarks share the address, the first one listed is the one shown and edited.
    if (items.isEmpty())
        m_bookmark.reset();
    else
        m_bookmark = items.first();
    showMark();
    if (m_panel->isVisible() && !m_bookmark)
        m_panel->finish(false); // removed elsewhere
    // The flag is cleared before the call, so one waiting request is carried out once.
    if (std::exchange(m_bookmarkWanted, false))
        bookmarkPage();
}

void PageBookmark::landed()
{
    // Another window or the bookmarks page may have changed this page's bookmarks.
    ask();
}

void PageBookmark::bookmarkPage()
{
    if (m_address.isEmpty())
        return;
    // Only brings the panel forward; filling it again would throw away what has been typed.
    if (m_panel->isVisible()) {
        m_panel->present();
        return;
    }
    if (m_bookmark) {
        openPanel(false);
        return;
    }
    // Until the answer is in, adding could make a second bookmark for a page that has one.
    if (m_ticket != 0) {
        m_bookmarkWanted = true;
        return;
    }
    QString folder = settingkeys::read(m_store, settingkeys::kBookmarkFolder);
    if (folder.isEmpty())
        folder = QLatin1String(bookmarks::kRootId);
    const QString title = m_pages.current()->title();
    bookmarks::Bookmark added;
    added.folder = folder;
    added.title = title.isEmpty() ? m_address : title;
    added.url = m_address;
    added.added = QDateTime::currentDateTimeUtc();
    added.id = m_bookmarks.addBookmark(added.url, added.title, added.folder);
    // Has to precede openPanel, which dereferences m_bookmark.
    wrote(added);
    openPanel(true);
}

void PageBookmark::wrote(std::optional<bookmarks::Bookmark> bookmark)
{
    m_bookmark = std::move(bookmark);
    m_ticket = 0;
    m_bookmarkWanted = false;
    showMark();
}

void PageBookmark::openPanel(bool added)
{
    m_panel->edit(*m_bookmark, added);
    // Between edit and present: the panel has its size by now but is not yet visible, so it does
    // not appear in one place and jump to another.
    if (m_placePanel)
        m_placePanel(*m_panel);
    m_panel->present();
}

void PageBookmark::addMenuEntry(QMenu *menu)
{
    menu->addSeparator();
    QAction *entry = menu->addAction(QStringLiteral("Bookmark This Page"));
    entry->setObjectName(QStringLiteral("bookmarkThisPage"));
    entry->setEnabled(!m_address.isEmpty());
    // After the menu has closed and given the focus back, or the panel would lose it.
    connect(entry, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, &PageBookmark::bookmarkPage); });
}

void PageBookmark::showMark()
{
    m_mark->setVisible(m_bookmark.has_value());
}

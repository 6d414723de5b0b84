/*
 * Edits one bookmark through a copy, m_bookmark, which stands for what the store is believed to
 * hold. Filling the panel asks the store for its tree, and the answer arrives later through a
 * signal, matched by ticket, to fill the folder box. A folder choice is written at once, while the
 * title and keyword wait in their fields until finish compares them with the copy and writes what
 * differs. Buttons, keys and a focus change inside the window all lead to finish or remove, and
 * signals tell the owner what was written.
 */
#include "browser/bookmarking/bookmarkpanel.h"

#include "bookmarks/bookmarkstore.h"
#include "browser/designfont.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

const QString kTop = QLatin1String(bookmarks::kRootId);

// Without mnemonics: the window's menus and keys have taken the letters.
QLabel *fieldLabel(const QString &caption, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setBuddy(field);
    // The accessible name drops the caption's last character, the colon: "Title:" is read out as
    // "Title".
    field->setAccessibleName(caption.chopped(1));
    return label;
}

} // namespace

BookmarkPanel::BookmarkPanel(bookmarks::BookmarkStore &bookmarks, QWidget *parent)
    : QFrame(parent), m_bookmarks(bookmarks), m_heading(new QLabel(this)), m_title(new QLineEdit(this)),
      m_folder(new QComboBox(this)), m_keyword(new QLineEdit(this)),
      m_remove(new QPushButton(QStringLiteral("Remove"), this)), m_done(new QPushButton(QStringLiteral("Done"), this))
{
    setObjectName(QStringLiteral("bookmarkPanel"));
    setAccessibleName(QStringLiteral("Bookmark"));
    setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    setAutoFillBackground(true);
    m_heading->setObjectName(QStringLiteral("bookmarkHeading"));
    m_heading->setFont(designfont::font(9.75, true));
    m_title->setObjectName(QStringLiteral("bookmarkTitle"));
    m_folder->setObjectName(QStringLiteral("bookmarkFolder"));
    m_keyword->setObjectName(QStringLiteral("bookmarkKeyword"));
    m_keyword->setPlaceholderText(QStringLiteral("typed alone, opens the page"));
    m_remove->setObjectName(QStringLiteral("bookmarkRemove"));
    m_done->setObjectName(QStringLiteral("bookmarkDone"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_heading, 0, 0, 1, 2);
    grid->addWidget(fieldLabel(QStringLiteral("Title:"), m_title, this), 1, 0);
    grid->addWidget(m_title, 1, 1);
    grid->addWidget(fieldLabel(QStringLiteral("Folder:"), m_folder, this), 2, 0);
    grid->addWidget(m_folder, 2, 1);
    grid->addWidget(fieldLabel(QStringLiteral("Keyword:"), m_keyword, this), 3, 0);
    grid->addWidget(m_keyword, 3, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(m_done);
    grid->addLayout(buttons, 4, 0, 1, 2);
    grid->setColumnMinimumWidth(1, 260);
    hide();

    connect(&m_bookmarks, &bookmarks::BookmarkStore::answered, this, &BookmarkPanel::listFolders);
    connect(m_folder, &QComboBox::activated, this, &BookmarkPanel::chooseFolder);
    connect(m_remove, &QPushButton::clicked, this, &BookmarkPanel::remove);
    connect(m_done, &QPushButton::clicked, this, [this] { finish(true); });
    // Key events go to the widget that has the focus, not to the panel, so each field that can
    // take it is filtered for Esc and Enter.
    for (QWidget *field : {static_cast<QWidget *>(m_title), static_cast<QWidget *>(m_keyword),
                           static_cast<QWidget *>(m_folder), static_cast<QWidget *>(m_remove),
                           static_cast<QWidget *>(m_done)})
        field->installEventFilter(this);
    // A click elsewhere in the window closes the panel as Done does; the folders'
    // list, a window of its own, does not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        // `now` is null when the application loses the focus, and another window's widget has a
        // different window(): in both cases the panel stays open with what was typed.
        if (isVisible() && now && now->window() == window() && !holds(now))
            finish(true);
    });
}

void BookmarkPanel::edit(const bookmarks::Bookmark &bookmark, bool added)
{
    // This copy is the baseline for finish, so it must be set together with the fields; otherwise
    // untouched text would count as an edit.
    m_bookmark = bookmark;
    m_heading->setText(added ? QStringLiteral("Page bookmarked") : QStringLiteral("Edit this bookmark"));
    m_title->setText(bookmark.title);
    m_keyword->setText(bookmark.keyword);
    m_folder->clear();
    // Disabled while empty, so no folder can be picked before the list is there. A second edit
    // replaces the ticket, and the answer to the first is then ignored.
    m_folder->setEnabled(false);
    m_foldersTicket = m_bookmarks.listTree();
    adjustSize();
}

void BookmarkPanel::present()
{
    show();
    raise();
    m_title->setFocus(Qt::OtherFocusReason);
    m_title->selectAll();
}

void BookmarkPanel::listFolders(quint64 ticket, const QList<bookmarks::Bookmark> &items)
{
    // The signal carries the answers to everyone who asks the store, so only the ticket tells
    // which list is this panel's.
    if (ticket != m_foldersTicket)
        return;
    m_foldersTicket = 0;
    m_folder->clear();
    m_folder->addItem(QStringLiteral("Top of the bookmarks"), kTop);
    // The tree lists each folder before what it holds, so a folder's path is known
    // before its folders'.
    QHash<QString, QString> paths;
    for (const bookmarks::Bookmark &item : items) {
        if (!item.isFolder)
            continue;
        const QString name = item.title.isEmpty() ? QStringLiteral("Untitled folder") : item.title;
        const QString in = paths.value(item.folder);
        // For a folder "Recipes" inside "Food", whose own path is already in the hash, this gives
        // "Food / Recipes". A parent not in the hash yields an empty string, and the name stands
        // alone.
        const QString path = in.isEmpty() ? name : in + QStringLiteral(" / ") + name;
        paths.insert(item.id, path);
        m_folder->addItem(path, item.id);
    }
    // A folder removed meanwhile: the store has put the bookmark at the top.
    m_folder->setCurrentIndex(std::max(0, m_folder->findData(m_bookmark.folder)));
    m_folder->setEnabled(true);
}

void BookmarkPanel::chooseFolder(int index)
{
    const QString folder = m_folder->itemData(index).toString();
    if (folder.isEmpty())
        return;
    // Choosing the folder the bookmark is already in writes nothing, yet folderChosen below is
    // still emitted, since the user did make a choice.
    if (folder != m_bookmark.folder) {
        m_bookmarks.move(m_bookmark.id, folder);
        m_bookmark.folder = folder;
        emit edited(m_bookmark);
    }
    emit folderChosen(folder);
}

void BookmarkPanel::remove()
{
    // Hidden before the removal: hiding moves the focus away, and the focus handler must find the
    // panel invisible, or it would call finish and write the typed title to a bookmark about to
    // go.
    hide();
    m_bookmarks.remove(m_bookmark.id);
    emit removed(m_bookmark.id);
}

void BookmarkPanel::finish(bool keep)
{
    // Makes closing idempotent: the focus change that hide causes comes back here and stops, as
    // does a call for a panel that was never shown.
    if (!isVisible())
        return;
    hide();
    // A folder list still on its way is no longer wanted.
    m_foldersTicket = 0;
    if (!keep)
        return;
    bool changed = false;
    // Each field is written only if it differs, and the copy is updated first so that the signal
    // carries the new values. With both changed, the store gets two writes but edited is emitted
    // once.
    if (m_title->text() != m_bookmark.title) {
        m_bookmark.title = m_title->text();
        m_bookmarks.rename(m_bookmark.id, m_bookmark.title);
        changed = true;
    }
    // Spaces around the keyword do not count: " news " against a stored "news" is no change.
    if (m_keyword->text().trimmed() != m_bookmark.keyword) {
        m_bookmark.keyword = m_keyword->text().trimmed();
        m_bookmarks.setKeyword(m_bookmark.id, m_bookmark.keyword);
        changed = true;
    }
    if (changed)
        emit edited(m_bookmark);
}

bool BookmarkPanel::holds(const QWidget *widget) const
{
    // Not isAncestorOf, which stops at a window's edge: the folders' list is a window.
    for (; widget; widget = widget->parentWidget()) {
        if (widget == this)
            return true;
    }
    return false;
}

bool BookmarkPanel::eventFilter(QObject *, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    const bool closes = key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!closes)
        return false;
    // Esc and Enter are the panel's while it has the focus, not the window's keys.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing a shortcut. That second event comes through this filter too, and it is the one
        // that closes the panel.
        event->accept();
        return true;
    }
    // Enter keeps the edits whichever field has the focus, so on the Remove button it closes the
    // panel and does not remove.
    finish(key != Qt::Key_Escape);
    return true;
}

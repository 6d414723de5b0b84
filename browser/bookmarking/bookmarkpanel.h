// The small panel under the address bar that edits one bookmark: its title, the
// folder it is in (the folders as the store lists them), its keyword, or its removal.
// A new folder is taken at once; the title and keyword when the panel closes with
// Done, Enter or a click elsewhere in the window, and not with Esc.
#pragma once

#include "bookmarks/bookmark.h"

#include <QFrame>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace bookmarks {
class BookmarkStore;
}

class BookmarkPanel : public QFrame
{
    Q_OBJECT
public:
    BookmarkPanel(bookmarks::BookmarkStore &bookmarks, QWidget *parent);

    // Fills the panel with `bookmark` and sizes it, hidden still; `added`: the page
    // was bookmarked just now, as the heading says. The folders follow when the store
    // has listed them.
    void edit(const bookmarks::Bookmark &bookmark, bool added);
    // Shows the filled panel over its neighbours, the title focused and selected.
    void present();
    // Hides the panel; `keep`: with the title and keyword as typed.
    void finish(bool keep);

    const bookmarks::Bookmark &bookmark() const { return m_bookmark; }

signals:
    // What the panel wrote to the store: a new title, keyword or folder.
    void edited(const bookmarks::Bookmark &bookmark);
    // The user put the bookmark into `folder`.
    void folderChosen(const QString &folder);
    void removed(const QString &id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void listFolders(quint64 ticket, const QList<bookmarks::Bookmark> &items);
    void chooseFolder(int index);
    void remove();
    // Whether `widget` is the panel or lies in it, its combo box's list included.
    bool holds(const QWidget *widget) const;

    bookmarks::BookmarkStore &m_bookmarks;
    QLabel *m_heading;
    QLineEdit *m_title;
    QComboBox *m_folder;
    QLineEdit *m_keyword;
    QPushButton *m_remove;
    QPushButton *m_done;
    bookmarks::Bookmark m_bookmark;
    quint64 m_foldersTicket = 0;
};

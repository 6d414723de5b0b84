// The address bar: "Location:", the field with the list of addresses sent (the last
// one is kept in the store for the next start), the list of bookmarks and visited
// pages offered while typing, and Surf. It follows the address of the page in front,
// sends what is typed as an address or as words for the search service (a bookmark's
// keyword typed alone opens the bookmark), and hands the keyboard to the page once it
// has sent.
#pragma once

#include <QObject>
#include <QPalette>

class AddressCompletion;
class ScriptPasteGuard;
class SecurityMark;
class Dialogs;
class KeywordLookup;
class PageHolder;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class SettingsStore;
namespace bookmarks {
class BookmarkStore;
}
namespace history {
class HistoryStore;
}

class AddressBar : public QObject
{
    Q_OBJECT
public:
    struct Needs
    {
        QWidget *window;  // where its messages show
        QWidget *client;  // where its controls sit
        PageHolder &pages;
        SettingsStore &store;
        Dialogs &dialogs;
        history::HistoryStore *history; // null: nothing is offered while typing
        bookmarks::BookmarkStore *bookmarks; // null: no bookmark is offered, no keyword known
        bool offTheRecord;              // a private window records no address in the store
    };
    explicit AddressBar(const Needs &needs);

    // At load: the address recorded last, as the list's one entry, and an empty field.
    void restoreRecent();
    // Goes to what the field holds, and records it: Enter, Surf, a chosen entry. The
    // page then has the focus, so that the keys move through it.
    void sendAddress();
    // Ctrl+L, Alt+D, F6: the field with its text selected.
    void focus();
    // Whether Surf shows as the button Enter presses.
    void showSurfAsDefault(bool shown);
    void setColor(QPalette::ColorRole role, const QColor &color);
    QColor color(QPalette::ColorRole role) const;
    // Shows `mark` at the field's end, while it is visible: another part's sign about
    // the page in front.
    void showInField(QAction *mark);

    // The field's place in the window's keyboard order.
    QWidget *firstControl() const;
    QWidget *lastControl() const;
    AddressCompletion *completion() const { return m_completion; }

signals:
    // The field took the focus or was typed in: Enter now surfs.
    void claimsEnter();
    // Words were typed, for the service chosen in the search box's menu.
    void searchRequested(const QString &words);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPageAddress();
    // Esc: the page's address back in place of an edit, or else the page focused.
    void undoEditOrLeave();
    void showContextMenu(const QPoint &globalPosition);
    // Sends the clipboard's text in place of what the field holds.
    void pasteAndGo();
    void record(const QString &typed);
    bool fieldEvent(QEvent *event);

    QWidget *m_window;
    PageHolder &m_pages;
    SettingsStore &m_store;
    Dialogs &m_dialogs;
    bool m_offTheRecord;
    QLabel *m_label;
    QComboBox *m_field;
    QPushButton *m_surf;
    AddressCompletion *m_completion;
    SecurityMark *m_securityMark;
    ScriptPasteGuard *m_pasteGuard;
    // A click that gave the field the focus selects the whole address when it ends,
    // unless it dragged a selection of its own.
    bool m_selectOnRelease = false;
    KeywordLookup *m_keywords;
};

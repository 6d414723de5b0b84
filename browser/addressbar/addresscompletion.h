// The list under the address bar that offers visited pages while the user types:
// every typed word starts a word of the page's title or address, best first. The
// history answers off this thread; only the answer to the newest keystroke shows.
#pragma once

#include "history/records.h"

#include <QObject>

class QComboBox;
class QKeyEvent;
class QTreeWidget;
class QWidget;
namespace history {
class HistoryStore;
}

class AddressCompletion : public QObject
{
    Q_OBJECT
public:
    // The list floats over `area`, under `addressBar`.
    AddressCompletion(history::HistoryStore *store, QComboBox *addressBar, QWidget *area);

    static constexpr int kRows = 10;

    bool isOpen() const;
    // Whether a key belongs to the open list rather than to the window's shortcuts
    // (the arrows and Esc). Esc drops a question not answered yet either way.
    bool takesShortcut(const QKeyEvent *key);
    // Up and Down choose a row and show its address in the address bar, and Esc closes
    // the list and puts the typed text back (true: the key is used up). Enter closes the
    // list on the chosen row's address, and the key goes on to send it as if typed.
    bool keyPress(const QKeyEvent *key);
    void close();

    QTreeWidget *list() const { return m_list; }

signals:
    // A row was clicked: its address is in the address bar, to be sent as if typed.
    void chosen();

private:
    void typed(const QString &text);
    void answered(quint64 ticket, const QList<history::Visit> &visits);
    void place();
    void choose(int row);
    // The row the keys moved to (-1: none), its address in the address bar, or the
    // typed text without one.
    void moveTo(int row);

    history::HistoryStore *m_store;
    QComboBox *m_addressBar;
    QTreeWidget *m_list;
    // What the user typed, which the rows' addresses stand in for while chosen.
    QString m_typed;
    // The newest question, while its answer is wanted.
    quint64 m_ticket = 0;
    bool m_asking = false;
};

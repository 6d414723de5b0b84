// What closing a window would lose, asked before it closes: the downloads in progress
// when it is the program's last window, then each of its pages through the page's own
// beforeunload, one after another, since each may ask the user.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class BrowserControl;
class Dialogs;
class PageHolder;
class QWidget;

class CloseQuestions : public QObject
{
    Q_OBJECT
public:
    CloseQuestions(QWidget *window, PageHolder &pages, Dialogs &dialogs);

    // "2 downloads are in progress: quit anyway?"
    static QString downloadsQuestion(int downloads);

    // Asks, then runs `agreed` once every answer was yes; a no ends the asking, and the
    // window stays. `downloads` running downloads are asked about first (0: none).
    // Asked again while an answer is awaited, it waits for that one instead.
    void ask(int downloads, std::function<void()> agreed);
    // Whether `downloads` may end, asking when there are any.
    bool mayEndDownloads(int downloads);

private:
    // Asks the pages from `next` on.
    void askPages(int next);
    // A page closed meanwhile is not asked.
    bool stillHeld(const BrowserControl *page) const;

    QWidget *m_window;
    PageHolder &m_pages;
    Dialogs &m_dialogs;
    bool m_asking = false;
    // The pages when the asking began.
    QList<QPointer<BrowserControl>> m_asked;
    std::function<void()> m_agreed;
};

// The questions before a window closes, and the order the pages answer them in.
#include "browser/window/closequestions.h"

#include "browser/engine/browsercontrol.h"
#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"

#include <utility>

CloseQuestions::CloseQuestions(QWidget *window, PageHolder &pages, Dialogs &dialogs)
    : QObject(&pages), m_window(window), m_pages(pages), m_dialogs(dialogs)
{
}

QString CloseQuestions::downloadsQuestion(int downloads)
{
    return downloads == 1 ? QStringLiteral("1 download is in progress: quit anyway?")
                          : QStringLiteral("%1 downloads are in progress: quit anyway?").arg(downloads);
}

bool CloseQuestions::mayEndDownloads(int downloads)
{
    return downloads <= 0 || m_dialogs.question(m_window, downloadsQuestion(downloads), QStringLiteral("Turnbuckle"));
}

void CloseQuestions::ask(int downloads, std::function<void()> agreed)
{
    // m_asking is tested first, so a repeated call shows no second downloads question, and its
    // `agreed` is dropped.
    if (m_asking || !mayEndDownloads(downloads))
        return;
    m_asking = true;
    m_agreed = std::move(agreed);
    m_asked.clear();
    // A fixed list keeps `next` meaning the same page while tabs open or close between answers; a
    // page opened later is not asked.
    for (int i = 0; i < m_pages.count(); ++i)
        m_asked << m_pages.page(i);
    askPages(0);
}

bool CloseQuestions::stillHeld(const BrowserControl *page) const
{
    // Compares pointers only, so `page` is never dereferenced.
    for (int i = 0; i < m_pages.count(); ++i) {
        if (m_pages.page(i) == page)
            return true;
    }
    return false;
}

void CloseQuestions::askPages(int next)
{
    while (next < m_asked.size() && !stillHeld(m_asked.at(next)))
        ++next;
    if (next == m_asked.size()) {
        // Both members are reset before the call, so `agreed` may itself start a new asking. With
        // no page left to ask, it runs at once.
        m_asking = false;
        std::exchange(m_agreed, nullptr)();
        return;
    }
    // The page may answer at once, or long after this object is gone.
    m_asked.at(next)->askToClose([guard = QPointer<CloseQuestions>(this), next](bool mayClose) {
        if (!guard)
            return;
        if (mayClose) {
            // One page's yes leads to the next: of three pages, the third yes calls askPages(3),
            // which ends the asking.
            guard->askPages(next + 1);
        } else {
            // A no drops `agreed` unrun, and a later ask starts again from the first page.
            guard->m_asking = false;
            guard->m_agreed = nullptr;
        }
    });
}

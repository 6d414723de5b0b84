// Find in page as a bar at the bottom of the window: it finds as the user types,
// steps to the next or previous match, counts them ("3 of 12", or "No matches" in
// red), matches case on request, and clears the highlights when it closes.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

class FindBar : public QWidget
{
    Q_OBJECT
public:
    struct Key
    {
        const char *keys; // in QKeySequence's portable text
        // In the field only, where it goes before the window's own keys; or wherever
        // the focus is in the window while the bar is open.
        bool inFieldOnly;
        void (FindBar::*run)();
    };

    explicit FindBar(QWidget *parent = nullptr);

    // The page the bar finds in: the one on screen. Its count goes with the old page.
    void setPage(BrowserControl *page);

    // Shows the bar, its field focused and its text selected, and finds that text again.
    void open();
    // Hides the bar, clears the page's highlights and gives the page the focus.
    void closeBar();
    void findNext();
    void findPrevious();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void find(BrowserControl::FindDirection direction);
    void showCount(int activeMatch, int matches);

    QLineEdit *m_text;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_count;
    QCheckBox *m_matchCase;
    QToolButton *m_close;
    QPalette m_countPalette;
    QPointer<BrowserControl> m_page;
    QList<QMetaObject::Connection> m_followed;
};

// The bar's keys; the field's go before the window's own.
inline constexpr std::array<FindBar::Key, 8> kFindBarKeys{{
    {"Return", true, &FindBar::findNext},
    {"Enter", true, &FindBar::findNext},
    {"Shift+Return", true, &FindBar::findPrevious},
    {"Shift+Enter", true, &FindBar::findPrevious},
    {"Esc", true, &FindBar::closeBar},
    {"F3", false, &FindBar::findNext},
    {"Ctrl+G", false, &FindBar::findNext},
    {"Shift+F3", false, &FindBar::findPrevious},
}};

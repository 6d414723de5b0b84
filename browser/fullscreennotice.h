// The notice over a page that has taken the whole screen: which site has it, and
// that Esc gives it back. Shown for a few seconds at the top of the screen, and
// gone with the full screen if that ends first; a site that could take the screen
// unannounced could pass for anything, the program's own window included.
#pragma once

#include <QLabel>

class QUrl;

class FullScreenNotice : public QLabel
{
    Q_OBJECT
public:
    // Shows the notice for `page` (the address of the page that took the screen)
    // over `window`, which has just gone full screen.
    static void showOver(QWidget *window, const QUrl &page);

    static constexpr int kShownMs = 4000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FullScreenNotice(QWidget *window, const QString &site);
    void place();
};

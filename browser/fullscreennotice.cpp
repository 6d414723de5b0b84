/*
 * Lays a label over a window that has gone full screen. Its timer or the window leaving full
 * screen closes it, and closing deletes it, so no pointer is kept.
 */
#include "browser/fullscreennotice.h"

#include <QEvent>
#include <QTimer>
#include <QUrl>

namespace {
constexpr int kMargin = 24;
}

void FullScreenNotice::showOver(QWidget *window, const QUrl &page)
{
    // Addresses such as local files have no host to name.
    const QString site = page.host().isEmpty() ? QStringLiteral("This page") : page.host();
    auto *notice = new FullScreenNotice(window, site);
    notice->place();
    notice->show();
    notice->raise();
}

FullScreenNotice::FullScreenNotice(QWidget *window, const QString &site) : QLabel(window)
{
    setObjectName(QStringLiteral("fullScreenNotice"));
    setTextFormat(Qt::PlainText);
    setText(QStringLiteral("%1 is now full screen. Press Esc to leave full screen.").arg(site));
    setAccessibleName(text());
    setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_DeleteOnClose);
    // Clicks pass through to the page beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QLabel { background: rgba(32, 32, 32, 220); color: white; "
                                 "border-radius: 8px; padding: 12px 20px; font-size: 15px; }"));
    window->installEventFilter(this);
    // Tied to the notice, the timer is dropped if the notice is deleted first.
    QTimer::singleShot(kShownMs, this, &QWidget::close);
}

void FullScreenNotice::place()
{
    // The width must be settled before centring: 400 wide in a 1920 window starts at 760.
    adjustSize();
    const QWidget *window = parentWidget();
    move((window->width() - width()) / 2, kMargin);
}

bool FullScreenNotice::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != parentWidget())
        return false;
    if (event->type() == QEvent::Resize)
        place();
    // The page gave the screen back, or the user took it: the notice has had its say.
    else if (event->type() == QEvent::WindowStateChange && !parentWidget()->isFullScreen())
        close();
    // The window still has to handle these events itself.
    return false;
}

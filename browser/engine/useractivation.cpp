#include "browser/engine/useractivation.h"

#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// Long enough for a slow server's answer to a click; an act not used by then lapses.
constexpr qint64 kLastsMs = 10000;
} // namespace

UserActivation::UserActivation(QWebEngineView *view) : QObject(view)
{
    watch(view);
    for (QWidget *inside : view->findChildren<QWidget *>())
        watch(inside);
    // A new document on screen: the address that brought it has been used.
    connect(view->page(), &QWebEnginePage::urlChanged, this, [this] { m_sent = false; });
}

void UserActivation::watch(QObject *widget)
{
    widget->installEventFilter(this);
}

void UserActivation::noteSent()
{
    m_sent = true;
}

bool UserActivation::consume()
{
    const bool active = m_sent || (m_input && m_sinceInput.elapsed() <= kLastsMs);
    m_sent = false;
    m_input = false;
    return active;
}

bool UserActivation::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine makes the widget that takes a page's input when the page first shows.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            watch(child);
        break;
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
        // Esc only ever leaves something: the full screen above all.
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape) {
            m_input = true;
            m_sinceInput.start();
        }
        break;
    default:
        break;
    }
    return false;
}

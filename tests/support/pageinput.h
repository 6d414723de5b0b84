// Scripts and clicks in a page of the real engine, as a user's input reaches it.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QVariant>

class QWebEngineView;

namespace pageinput {

// Runs `script` in the view's page and returns its value; waits up to 20 s.
QVariant js(QWebEngineView *view, const QString &script);
// The page's text; waits up to 10 s, and gives the empty text after.
QString text(QWebEngineView *view);

// Clicks the middle of the first element that `selector` finds, with `modifiers`
// held. The renderer drops input until its first frame is on screen, so the page
// is clicked in a corner until it reports a click first.
void click(QWebEngineView *view, const QString &selector, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The box of the first element that `selector` finds, in the view's coordinates,
// scrolled into view first if it was not; empty when there is none.
QRect box(QWebEngineView *view, const QString &selector);

// Clicks the page at `at`, in the view's coordinates, once the renderer takes input.
void clickAt(QWebEngineView *view, QPoint at, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Turns the wheel over the page at `at` by `delta` (eighths of a degree; one notch is
// 120), with `modifiers` held, as the window system delivers it.
void wheelAt(QWebEngineView *view, QPoint at, int delta, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace pageinput

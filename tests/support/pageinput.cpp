/*
 * Each call blocks the test while the event loop runs. The page's answers arrive through
 * callbacks, which awaitAnswer() turns into return values. box() and clickAt() query the page
 * through js(), and click() joins the two, taking the middle of the box as the point to press.
 * Mouse and wheel events go to the view's focus proxy, not to the view itself.
 */
#include "support/pageinput.h"

#include <QApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>
#include <optional>

namespace pageinput {

namespace {
// What `ask` hands the callback it is given, waited for up to `ms`. The answer lives
// apart from this frame: the engine may still call back after the wait gave up.
template <typename Answer, typename Ask>
std::optional<Answer> awaitAnswer(Ask ask, int ms)
{
    auto answer = std::make_shared<std::optional<Answer>>();
    // The callback owns a share of the answer, so a late call writes to live memory.
    ask([answer](const Answer &value) { *answer = value; });
    if (!QTest::qWaitFor([&] { return answer->has_value(); }, ms))
        return std::nullopt;
    return *answer;
}
} // namespace

QVariant js(QWebEngineView *view, const QString &script)
{
    // A script whose value is undefined still counts as answered. Only a timeout warns, though
    // both give an invalid QVariant.
    const std::optional<QVariant> result = awaitAnswer<QVariant>(
        [&](auto answered) { view->page()->runJavaScript(script, answered); }, 20000);
    if (!result)
        qWarning("script did not answer: %s", qPrintable(script));
    return result.value_or(QVariant());
}

QString text(QWebEngineView *view)
{
    const std::optional<QString> result =
        awaitAnswer<QString>([&](auto answered) { view->page()->toPlainText(answered); }, 10000);
    if (!result)
        qWarning("the page did not give its text");
    return result.value_or(QString());
}

void click(QWebEngineView *view, const QString &selector, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QRect element = box(view, selector);
    // A failed check returns from this helper only; the calling test goes on, marked as failed.
    QVERIFY(!element.isEmpty());
    clickAt(view, element.center(), button, modifiers);
}

QRect box(QWebEngineView *view, const QString &selector)
{
    // The selector is pasted between single quotes, so it must not contain one itself.
    const QVariantList box = js(view, QStringLiteral("(() => { const e = document.querySelector('%1'); if (!e) "
                                                     "return []; e.scrollIntoViewIfNeeded(); const r = e.getBoundingClientRect(); "
                                                     "return [r.x, r.y, r.width, r.height]; })()")
                                          .arg(selector))
                                 .toList();
    if (box.size() != 4)
        return QRect();
    return QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(), box[3].toInt());
}

void clickAt(QWebEngineView *view, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    QTRY_VERIFY(view->focusProxy());
    // Resetting the flag keeps an earlier call's click from counting. The listener captures on the
    // window, ahead of handlers on the page's elements.
    js(view, QStringLiteral("window.inputSeen = false;"
                            "addEventListener('mousedown', () => { window.inputSeen = true; }, true)"));
    // Each retry clicks the corner, then reads the flag, so the page may see several left clicks
    // before the real one.
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(1, 1)),
                              js(view, QStringLiteral("window.inputSeen")).toBool()),
                             20000);
    QTest::mouseClick(view->focusProxy(), button, modifiers, at);
}

void wheelAt(QWebEngineView *view, QPoint at, int delta, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = view->focusProxy();
    QVERIFY(target);
    // Only the vertical angle is set: a delta of -120 turns one notch down.
    QWheelEvent turn(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &turn);
}

} // namespace pageinput

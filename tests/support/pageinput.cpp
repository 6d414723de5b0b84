#include "support/pageinput.h"

#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace pageinput {

QVariant js(QWebEngineView *view, const QString &script)
{
    QVariant result;
    bool done = false;
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 20000))
        qWarning("script did not answer: %s", qPrintable(script));
    return result;
}

void click(QWebEngineView *view, const QString &selector, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QVariantList box = js(view, QStringLiteral("(() => { const r = document.querySelector('%1')"
                                                     ".getBoundingClientRect(); return [r.x + r.width / 2, "
                                                     "r.y + r.height / 2]; })()")
                                          .arg(selector))
                                 .toList();
    QVERIFY(box.size() == 2);
    const QPoint centre(box[0].toInt(), box[1].toInt());
    QTRY_VERIFY(view->focusProxy());
    js(view, QStringLiteral("window.inputSeen = false;"
                            "addEventListener('mousedown', () => { window.inputSeen = true; }, true)"));
    QTRY_VERIFY_WITH_TIMEOUT((QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(1, 1)),
                              js(view, QStringLiteral("window.inputSeen")).toBool()),
                             20000);
    QTest::mouseClick(view->focusProxy(), button, modifiers, centre);
}

} // namespace pageinput

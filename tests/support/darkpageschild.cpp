// A child process for the dark pages tests: the real program (process::run), which
// hands the engine its switches from the store as it starts, driven from inside. It
// reads what its start page and a local page show, prints one line for each, and
// when asked photographs the start page and the history page.
// Prints:
//   start-background COLOUR   the start page's computed background
//   start-unanswered          when the start page gave no background in time
//   start-pixel #RRGGBB       a pixel of the start page's canvas on screen
//   local-dark true|false     what matchMedia('(prefers-color-scheme: dark)') says
//                             on the local page
//   local-pixel #RRGGBB       a pixel of the local page (white, without a dark style)
//   history-empty             when the history page listed no visit in time
//   not-painted               when a page painted no frame in time
//   done
// Usage: darkpageschild (TURNBUCKLE_LOCAL_PAGE: the local page's address;
// TURNBUCKLE_SHOTS: the folder for start.png and history.png, or unset)
#include "app/process.h"
#include "app/program.h"
#include "browser/engine/makersite.h"
#include "browser/engine/webenginebrowser.h"
#include "browser/window/frmbrowser.h"
#include "support/windowcontrols.h"

#include <QDir>
#include <QEventLoop>
#include <QImage>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <cstdio>

namespace {
void say(const QByteArray &line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool load(WebEngineBrowser &browser, const QString &address)
{
    QWebEngineView *view = browser.view();
    QSignalSpy finished(view, &QWebEngineView::loadFinished);
    browser.navigate(address);
    while (finished.wait(30000)) {
        if (view->url() == QUrl(address))
            return finished.last().first().toBool();
    }
    return false;
}

QString evaluate(QWebEngineView *view, const QString &script)
{
    QEventLoop wait;
    QString result = QStringLiteral("(no answer)");
    view->page()->runJavaScript(script, [&](const QVariant &value) {
        result = value.toString();
        wait.quit();
    });
    QTimer::singleShot(30000, &wait, &QEventLoop::quit);
    wait.exec();
    return result;
}

// What the screen shows once the page has painted: two frames after the load, and
// a moment for the frame to reach the window.
QImage shot(QWebEngineView *view)
{
    evaluate(view, "window.painted = false; requestAnimationFrame(() => requestAnimationFrame(() => "
                   "{ window.painted = true; })); ''");
    if (!QTest::qWaitFor([view] { return evaluate(view, "String(window.painted)") == "true"; }, 10000))
        say("not-painted");
    QTest::qWait(300);
    return view->grab().toImage();
}

// Near the bottom left corner: the canvas beside the page's column, under the header.
QByteArray canvasPixel(const QImage &image)
{
    return "#" + QByteArray::number(image.pixel(4, image.height() - 4) & 0xffffff, 16).rightJustified(6, '0');
}

void check(WebEngineBrowser &browser)
{
    QWebEngineView *view = browser.view();
    const QString shots = qEnvironmentVariable("TURNBUCKLE_SHOTS");
    if (load(browser, QLatin1String(makersite::startPage))) {
        // The window's own first load of the same page may still be giving way to this
        // one: asked meanwhile, the page answers nothing.
        QString background;
        if (!QTest::qWaitFor([&] {
                background = evaluate(view, "document.readyState === 'complete' ? "
                                            "getComputedStyle(document.body).backgroundColor : ''");
                return !background.isEmpty();
            }, 10000))
            say("start-unanswered");
        say("start-background " + background.toUtf8());
        const QImage start = shot(view);
        say("start-pixel " + canvasPixel(start));
        if (!shots.isEmpty())
            start.save(QDir(shots).filePath(QStringLiteral("start.png")));
    }
    if (load(browser, qEnvironmentVariable("TURNBUCKLE_LOCAL_PAGE"))) {
        say("local-dark " + evaluate(view, "String(matchMedia('(prefers-color-scheme: dark)').matches)").toUtf8());
        say("local-pixel " + canvasPixel(shot(view)));
    }
    if (!shots.isEmpty() && load(browser, QLatin1String(makersite::historyPage))) {
        // The page lists the visit just made once the store has written it.
        if (!QTest::qWaitFor([&] { return evaluate(view, "String(document.querySelectorAll('.visit').length)") != "0"; },
                             10000))
            say("history-empty");
        shot(view).save(QDir(shots).filePath(QStringLiteral("history.png")));
    }
    say("done");
}
} // namespace

int main(int argc, char *argv[])
{
    return process::run(argc, argv, [](Program &program) {
        // Once the event loop runs, which the program's end needs.
        QTimer::singleShot(0, &program, [&program] {
            // Room for the rows of the history in the photographs.
            program.browserWindow().resize(1100, 900);
            check(*qobject_cast<WebEngineBrowser *>(controls::page(program.browserWindow())));
            program.closeAll();
        });
    });
}

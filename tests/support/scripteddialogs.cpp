/*
 * Each dialog call first records what it was asked, then takes the oldest answer from the queue
 * for its kind. An empty queue fails the test through unasked() and gives the caller the same
 * result as a cancelled dialog. message() has no answer to take, and openQuestion() either hands
 * over to other dialogs or borrows question()'s queue. The destructor closes the account by
 * failing the test for answers left over.
 */
#include "support/scripteddialogs.h"

#include <QPrinter>
#include <QTest>
#include <QTimer>

ScriptedDialogs::~ScriptedDialogs()
{
    QStringList unused;
    // Kinds with nothing left add no text. Two input answers and one save answer left give "2
    // unused input answer(s), 1 unused save answer(s)".
    const auto count = [&unused](const char *kind, qsizetype left) {
        if (left)
            unused << QStringLiteral("%1 unused %2 answer(s)").arg(left).arg(QLatin1String(kind));
    };
    count("input", inputAnswers.size());
    count("colour", colorAnswers.size());
    count("save", saveAnswers.size());
    count("question", questionAnswers.size());
    count("credentials", credentialAnswers.size());
    count("print", printAnswers.size());
    count("clear", clearAnswers.size());
    // A scripted answer nobody asked for means the dialog the test counted on
    // never came: the test must not pass on the strength of it.
    if (!unused.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("scripted dialogs: ") + unused.join(QStringLiteral(", "))),
                     __FILE__, __LINE__);
}

// qFail() records the failure and returns, so each caller must still return its own cancel value.
void ScriptedDialogs::unasked(const QString &dialog)
{
    // Answered as Cancel, so the program goes on, but the test fails where it runs.
    QTest::qFail(qPrintable(QStringLiteral("unexpected ") + dialog), __FILE__, __LINE__);
}

void ScriptedDialogs::message(QWidget *, const QString &text, const QString &title)
{
    messages << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
    // The text is already in `messages` when the hook runs, so the hook can look at it. The box
    // counts as closed once the hook returns.
    if (whileMessageOpen)
        whileMessageOpen();
}

QString ScriptedDialogs::inputText(QWidget *, const QString &prompt, const QString &title, const QString &initial)
{
    inputs << Input{prompt, title, initial};
    if (inputAnswers.isEmpty()) {
        unasked(QStringLiteral("input dialog: ") + title);
        return QString();
    }
    return inputAnswers.dequeue();
}

bool ScriptedDialogs::chooseColor(QWidget *, QColor &current)
{
    colorsOffered << current;
    if (colorAnswers.isEmpty()) {
        unasked(QStringLiteral("colour dialog"));
        return false;
    }
    // Two kinds of empty meet here: an empty queue is an unexpected dialog, while a queued
    // std::nullopt is a scripted Cancel and no failure. On either, `current` keeps the caller's
    // colour.
    const std::optional<QColor> answer = colorAnswers.dequeue();
    if (!answer)
        return false;
    current = *answer;
    return true;
}

QString ScriptedDialogs::saveFileName(QWidget *, const QString &suggestedPath)
{
    savesOffered << suggestedPath;
    if (saveAnswers.isEmpty()) {
        unasked(QStringLiteral("save dialog: ") + suggestedPath);
        return QString();
    }
    return saveAnswers.dequeue();
}

bool ScriptedDialogs::question(QWidget *, const QString &text, const QString &title)
{
    // Recorded before the queue is checked, so an unexpected question is listed too.
    questions << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
    if (questionAnswers.isEmpty()) {
        unasked(QStringLiteral("question: ") + text);
        return false;
    }
    return questionAnswers.dequeue();
}

void ScriptedDialogs::openQuestion(QWidget *parent, const QString &text, const QString &title,
                                   std::function<void(bool yes)> answered)
{
    if (openQuestionsOn) {
        // Recorded here because this path skips question(), which records on the other one. No
        // queued answer is used up.
        questions << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
        openQuestionsOn->openQuestion(parent, text, title, std::move(answered));
        return;
    }
    const bool yes = question(parent, text, title);
    // The answer is taken now, so queue order follows the order of asking, but it is delivered
    // only after this call has returned to the event loop. The lambda holds copies and not `this`,
    // so it can still run once these dialogs are gone.
    QTimer::singleShot(0, [answered = std::move(answered), yes] { answered(yes); });
}

bool ScriptedDialogs::credentials(QWidget *, const QString &site, QString &user, QString &password)
{
    credentialSites << site;
    if (credentialAnswers.isEmpty()) {
        unasked(QStringLiteral("credentials: ") + site);
        return false;
    }
    const std::optional<QPair<QString, QString>> answer = credentialAnswers.dequeue();
    // On Cancel, `user` and `password` stay as the caller passed them.
    if (!answer)
        return false;
    user = answer->first;
    password = answer->second;
    return true;
}

bool ScriptedDialogs::print(QWidget *, QPrinter &printer)
{
    printsOffered << printer.docName();
    if (printAnswers.isEmpty()) {
        unasked(QStringLiteral("print dialog: ") + printer.docName());
        return false;
    }
    const QString path = printAnswers.dequeue();
    // A scripted Cancel returns before the printer is touched.
    if (path.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return true;
}

std::optional<ClearChoice> ScriptedDialogs::chooseDataToClear(QWidget *)
{
    ++clearsOffered;
    if (clearAnswers.isEmpty()) {
        unasked(QStringLiteral("clear data dialog"));
        return std::nullopt;
    }
    // A queued std::nullopt passes through as Cancel, without failing the test.
    return clearAnswers.dequeue();
}

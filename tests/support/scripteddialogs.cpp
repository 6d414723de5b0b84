#include "support/scripteddialogs.h"

#include <QPointer>
#include <QPrinter>
#include <QTest>
#include <QTimer>

ScriptedDialogs::~ScriptedDialogs()
{
    QStringList unused;
    const auto count = [&unused](const char *kind, qsizetype left) {
        if (left)
            unused << QStringLiteral("%1 unused %2 answer(s)").arg(left).arg(QLatin1String(kind));
    };
    count("input", inputAnswers.size());
    count("colour", colorAnswers.size());
    count("save", saveAnswers.size());
    count("open", openAnswers.size());
    count("question", questionAnswers.size());
    count("page question", askAnswers.size());
    count("credentials", credentialAnswers.size());
    count("print", printAnswers.size());
    count("clear", clearAnswers.size());
    // A scripted answer nobody asked for means the dialog the test counted on
    // never came: the test must not pass on the strength of it.
    if (!unused.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("scripted dialogs: ") + unused.join(QStringLiteral(", "))),
                     __FILE__, __LINE__);
}

void ScriptedDialogs::unasked(const QString &dialog)
{
    // Answered as Cancel, so the program goes on, but the test fails where it runs.
    QTest::qFail(qPrintable(QStringLiteral("unexpected ") + dialog), __FILE__, __LINE__);
}

void ScriptedDialogs::message(QWidget *, const QString &text, const QString &title)
{
    messages << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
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
    const std::optional<QColor> answer = colorAnswers.dequeue();
    if (!answer)
        return false;
    current = *answer;
    return true;
}

void ScriptedDialogs::later(QWidget *page, std::function<void()> answer)
{
    QTimer::singleShot(0, [alive = QPointer<QWidget>(page), hadPage = page != nullptr, answer = std::move(answer)] {
        if (alive || !hadPage)
            answer();
    });
}

void ScriptedDialogs::ask(QWidget *page, const Ask &question, std::function<void(const Answer &)> answered)
{
    asks << question;
    if (askAnswers.isEmpty()) {
        unasked(QStringLiteral("page question: ") + question.text);
        later(page, [answered] { answered(Answer()); });
        return;
    }
    const std::optional<Answer> answer = askAnswers.dequeue();
    if (!answer) {
        openAsks << OpenAsk{question, std::move(answered)};
        return;
    }
    later(page, [answered, answer = *answer] { answered(answer); });
}

void ScriptedDialogs::saveFileName(QWidget *page, const QString &suggestedPath,
                                   std::function<void(const QString &path)> answered)
{
    savesOffered << suggestedPath;
    if (saveAnswers.isEmpty())
        unasked(QStringLiteral("save dialog: ") + suggestedPath);
    const QString path = saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
    later(page, [answered, path] { answered(path); });
}

QString ScriptedDialogs::openFileName(QWidget *, const QString &title, const QString &)
{
    opensOffered << title;
    if (openAnswers.isEmpty()) {
        unasked(QStringLiteral("open dialog: ") + title);
        return QString();
    }
    return openAnswers.dequeue();
}

bool ScriptedDialogs::question(QWidget *, const QString &text, const QString &title)
{
    questions << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
    if (questionAnswers.isEmpty()) {
        unasked(QStringLiteral("question: ") + text);
        return false;
    }
    return questionAnswers.dequeue();
}

void ScriptedDialogs::credentials(QWidget *page, const QString &site, const QString &,
                                  std::function<void(const std::optional<Credentials> &)> answered)
{
    credentialSites << site;
    if (credentialAnswers.isEmpty())
        unasked(QStringLiteral("credentials: ") + site);
    const std::optional<Credentials> answer = credentialAnswers.isEmpty() ? std::nullopt : credentialAnswers.dequeue();
    later(page, [answered, answer] { answered(answer); });
}

bool ScriptedDialogs::print(QWidget *, QPrinter &printer)
{
    printsOffered << printer.docName();
    if (printAnswers.isEmpty()) {
        unasked(QStringLiteral("print dialog: ") + printer.docName());
        return false;
    }
    const QString path = printAnswers.dequeue();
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
    return clearAnswers.dequeue();
}

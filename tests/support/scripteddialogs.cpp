#include "support/scripteddialogs.h"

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
        unexpected << QStringLiteral("input dialog: ") + title;
        return QString();
    }
    return inputAnswers.dequeue();
}

bool ScriptedDialogs::chooseColor(QWidget *, QColor &current)
{
    colorsOffered << current;
    if (colorAnswers.isEmpty()) {
        unexpected << QStringLiteral("colour dialog");
        return false;
    }
    const std::optional<QColor> answer = colorAnswers.dequeue();
    if (!answer)
        return false;
    current = *answer;
    return true;
}

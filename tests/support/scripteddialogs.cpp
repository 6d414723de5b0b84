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

QString ScriptedDialogs::saveFileName(QWidget *, const QString &suggestedPath)
{
    savesOffered << suggestedPath;
    if (saveAnswers.isEmpty()) {
        unexpected << QStringLiteral("save dialog: ") + suggestedPath;
        return QString();
    }
    return saveAnswers.dequeue();
}

bool ScriptedDialogs::question(QWidget *, const QString &text, const QString &title)
{
    questions << Message{text, title.isEmpty() ? QStringLiteral("Turnbuckle") : title};
    if (questionAnswers.isEmpty()) {
        unexpected << QStringLiteral("question: ") + text;
        return false;
    }
    return questionAnswers.dequeue();
}

bool ScriptedDialogs::credentials(QWidget *, const QString &site, QString &user, QString &password)
{
    credentialSites << site;
    if (credentialAnswers.isEmpty()) {
        unexpected << QStringLiteral("credentials: ") + site;
        return false;
    }
    const std::optional<QPair<QString, QString>> answer = credentialAnswers.dequeue();
    if (!answer)
        return false;
    user = answer->first;
    password = answer->second;
    return true;
}

// Dialogs that answer from a script: each test queues the answers it expects to
// be asked for. A dialog nobody scripted fails the running test where it opens,
// and answers still queued when the dialogs go fail it too.
#pragma once

#include "browser/seams/dialogs.h"

#include <QList>
#include <QQueue>
#include <QStringList>
#include <functional>
#include <optional>

class ScriptedDialogs : public Dialogs
{
public:
    ~ScriptedDialogs() override;

    struct Message
    {
        QString text;
        QString title;
    };
    struct Input
    {
        QString prompt;
        QString title;
        QString initial;
    };

    void message(QWidget *parent, const QString &text, const QString &title) override;
    QString inputText(QWidget *parent, const QString &prompt, const QString &title,
                      const QString &initial) override;
    bool chooseColor(QWidget *parent, QColor &current) override;
    QString saveFileName(QWidget *parent, const QString &suggestedPath) override;
    bool question(QWidget *parent, const QString &text, const QString &title) override;
    // Asked as question() is, from the same answers, which come from the event loop
    // as the user's would; with `openQuestionsOn`, put on screen by those dialogs.
    void openQuestion(QWidget *parent, const QString &text, const QString &title,
                      std::function<void(bool yes)> answered) override;
    bool credentials(QWidget *parent, const QString &site, QString &user, QString &password) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    std::optional<ClearChoice> chooseDataToClear(QWidget *parent) override;

    // Answers, in the order they will be asked for. An empty text is Cancel;
    // std::nullopt for a colour is Cancel.
    QQueue<QString> inputAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    // An empty path refuses the save dialog.
    QQueue<QString> saveAnswers;
    QQueue<bool> questionAnswers;
    // std::nullopt is Cancel; otherwise name and password.
    QQueue<std::optional<QPair<QString, QString>>> credentialAnswers;
    // A path prints to a PDF file there; an empty text is Cancel.
    QQueue<QString> printAnswers;
    // std::nullopt is Cancel; otherwise the kinds ticked.
    QQueue<std::optional<ClearChoice>> clearAnswers;

    // What was asked.
    QList<Message> messages;
    QList<Input> inputs;
    QList<QColor> colorsOffered;
    QStringList savesOffered;
    QList<Message> questions;
    QStringList credentialSites;
    // The document name of each print dialog's printer.
    QStringList printsOffered;
    int clearsOffered = 0;
    // Runs while a message box is open, as the user would see the window then.
    std::function<void()> whileMessageOpen;
    // Dialogs that show the questions openQuestion() is asked, for a test that
    // answers them on screen.
    Dialogs *openQuestionsOn = nullptr;

private:
    void unasked(const QString &dialog);
};

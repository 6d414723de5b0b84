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
    QString openFileName(QWidget *parent, const QString &title, const QString &folder) override;
    bool question(QWidget *parent, const QString &text, const QString &title) override;
    void ask(QWidget *page, const Ask &question, std::function<void(const Answer &)> answered) override;
    void saveFileName(QWidget *page, const QString &suggestedPath,
                      std::function<void(const QString &path)> answered) override;
    void credentials(QWidget *page, const QString &site, const QString &user,
                     std::function<void(const std::optional<Credentials> &)> answered) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    std::optional<ClearChoice> chooseDataToClear(QWidget *parent) override;

    // Answers, in the order they will be asked for. An empty text is Cancel;
    // std::nullopt for a colour is Cancel.
    QQueue<QString> inputAnswers;
    QQueue<std::optional<QColor>> colorAnswers;
    // An empty path refuses the save dialog, or the open dialog.
    QQueue<QString> saveAnswers;
    QQueue<QString> openAnswers;
    QQueue<bool> questionAnswers;
    // A page's question answered with Yes or OK, or with No or Cancel; `ticked` with its box ticked.
    static Answer accepted(bool ticked = false) { return Answer{true, ticked, QString()}; }
    static Answer refused(bool ticked = false) { return Answer{false, ticked, QString()}; }
    // The answers to a page's questions, given from the event loop as a user would;
    // std::nullopt leaves that question open, in openAsks, for the test to answer.
    QQueue<std::optional<Answer>> askAnswers;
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
    QStringList opensOffered; // the titles of the open dialogs
    QList<Message> questions;
    QList<Ask> asks;
    struct OpenAsk
    {
        Ask question;
        std::function<void(const Answer &)> answered;
    };
    QList<OpenAsk> openAsks;
    QStringList credentialSites;
    // The document name of each print dialog's printer.
    QStringList printsOffered;
    int clearsOffered = 0;
    // Runs while a message box is open, as the user would see the window then.
    std::function<void()> whileMessageOpen;

private:
    void unasked(const QString &dialog);
    // Runs `answer` from the event loop, unless `page` is gone by then.
    static void later(QWidget *page, std::function<void()> answer);
};

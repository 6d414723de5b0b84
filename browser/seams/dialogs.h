// The modal questions the program asks: message box, text input, colour choice,
// printing, and the questions a web page makes the browser ask. Tests replace them with
// scripted answers.
#pragma once

#include "browser/seams/clearchoice.h"

#include <QColor>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QPrinter;
class QWidget;

class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A plain box with an OK button only and no icon; an empty title shows "Turnbuckle".
    virtual void message(QWidget *parent, const QString &text, const QString &title) = 0;
    // The typed text; Cancel gives the empty text.
    virtual QString inputText(QWidget *parent, const QString &prompt, const QString &title,
                              const QString &initial) = 0;
    // Opens on `current`; true and the chosen colour in `current` on OK.
    virtual bool chooseColor(QWidget *parent, QColor &current) = 0;
    // A file to read, chosen in `folder` under the dialog's `title`; empty when refused.
    virtual QString openFileName(QWidget *parent, const QString &title, const QString &folder) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget *parent, const QString &text, const QString &title) = 0;

    // The questions a page raises do not wait: each returns at once and calls
    // `answered` later, from the event loop, once, or never when `page` (the area that
    // shows the page) is gone first. Until then the question holds `page` alone: the
    // rest of its window, its close button included, and every other window stay in use.
    struct Ask
    {
        enum Buttons { Ok, OkCancel, YesNo };
        QString text;
        QString title; // empty: "Turnbuckle"
        Buttons buttons = YesNo;
        QString checkBox; // a box to tick under the text, unticked; none when empty
        std::optional<QString> input; // a line to type into, opening on this text
    };
    struct Answer
    {
        bool accepted = false; // OK or Yes
        bool checked = false;
        QString input;
    };
    virtual void ask(QWidget *page, const Ask &question, std::function<void(const Answer &)> answered) = 0;
    // Where to save a file, opening on `suggestedPath`; an empty path when refused.
    virtual void saveFileName(QWidget *page, const QString &suggestedPath,
                              std::function<void(const QString &path)> answered) = 0;
    // A name and password for `site`, the name filled in with `user`; none on Cancel.
    // The password is handed straight to `answered` and kept nowhere else.
    using Credentials = QPair<QString, QString>;
    virtual void credentials(QWidget *page, const QString &site, const QString &user,
                             std::function<void(const std::optional<Credentials> &)> answered) = 0;
    // The system's print dialog: a printer, or a file, and the pages; true and
    // `printer` set up on Print, false on Cancel.
    virtual bool print(QWidget *parent, QPrinter &printer) = 0;
    // Which of the engine's cookies, cache and history to clear; none on Cancel.
    virtual std::optional<ClearChoice> chooseDataToClear(QWidget *parent) = 0;
};

// The real dialogs, on screen.
class QtDialogs : public Dialogs
{
public:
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
};

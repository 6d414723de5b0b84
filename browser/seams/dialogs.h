// The modal questions the program asks: message box, text input, colour choice,
// printing, and the questions a web page makes the browser ask. Tests replace them with
// scripted answers.
#pragma once

#include "browser/seams/clearchoice.h"

#include <QColor>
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
    // Where to save a file, opening on `suggestedPath`; empty when refused.
    virtual QString saveFileName(QWidget *parent, const QString &suggestedPath) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(QWidget *parent, const QString &text, const QString &title) = 0;
    // The same question for what a page asks, modal to `parent`'s window alone, which
    // returns at once: no event loop of its own runs, so other windows, and the engine
    // that waits for the answer, go on. `answered` gets true for Yes, false for No or
    // a closed question; at most once.
    virtual void openQuestion(QWidget *parent, const QString &text, const QString &title,
                              std::function<void(bool yes)> answered) = 0;
    // A name and password for `site`; false on Cancel. The password is handed
    // straight back to the caller and kept nowhere else.
    virtual bool credentials(QWidget *parent, const QString &site, QString &user, QString &password) = 0;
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
    QString saveFileName(QWidget *parent, const QString &suggestedPath) override;
    bool question(QWidget *parent, const QString &text, const QString &title) override;
    void openQuestion(QWidget *parent, const QString &text, const QString &title,
                      std::function<void(bool yes)> answered) override;
    bool credentials(QWidget *parent, const QString &site, QString &user, QString &password) override;
    bool print(QWidget *parent, QPrinter &printer) override;
    std::optional<ClearChoice> chooseDataToClear(QWidget *parent) override;
};

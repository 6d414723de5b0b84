// The modal questions the program asks: message box, text input, colour choice.
// Tests replace them with scripted answers.
#pragma once

#include <QColor>
#include <QString>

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
};

// The real dialogs, on screen.
class QtDialogs : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, const QString &title) override;
    QString inputText(QWidget *parent, const QString &prompt, const QString &title,
                      const QString &initial) override;
    bool chooseColor(QWidget *parent, QColor &current) override;
};

// The real dialogs over Qt's message box, input dialog and colour dialog.
#include "browser/dialogs.h"

#include <QColorDialog>
#include <QInputDialog>
#include <QMessageBox>

// Each method opens a modal Qt dialog and returns only after the user closes it, so the caller
// gets the answer as a plain result.
void QtDialogs::message(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QStringLiteral("Turnbuckle") : title,
                    text, QMessageBox::Ok, parent);
    box.exec();
}

QString QtDialogs::inputText(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &initial)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    // OK on an empty field gives the same empty text as Cancel.
    return ok ? text : QString();
}

bool QtDialogs::chooseColor(QWidget *parent, QColor &current)
{
    const QColor chosen = QColorDialog::getColor(current, parent);
    // Cancel gives an invalid colour; returning here leaves `current` as the caller set it.
    if (!chosen.isValid())
        return false;
    current = chosen;
    return true;
}

// The real dialogs over Qt's message box, input, colour, file and print dialogs.
#include "browser/seams/dialogs.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Qt leaves the colour dialog's pickers and swatch without names; they are
// known only by their classes, and a class Qt renames simply goes unnamed. The
// namespace around them is Qt's to move (QtPrivate:: from 6.8), so it is not
// part of the match.
struct PickerName
{
    const char *className;
    const char *name;
};

constexpr PickerName kPickerNames[] = {
    {"QColorPicker", "Hue and saturation"},
    {"QColorLuminancePicker", "Brightness"},
    {"QColorShowLabel", "Chosen color"},
};

QLatin1String unqualifiedClassName(const QObject &object)
{
    const QLatin1String name(object.metaObject()->className());
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.sliced(scope + 2);
}

void namePickers(QColorDialog &dialog)
{
    for (QWidget *child : dialog.findChildren<QWidget *>()) {
        for (const PickerName &picker : kPickerNames) {
            if (unqualifiedClassName(*child) == QLatin1String(picker.className) && child->accessibleName().isEmpty())
                child->setAccessibleName(QLatin1String(picker.name));
        }
    }
}

// Yes and No, No the default.
void shapeAsQuestion(QMessageBox &box, const QString &text, const QString &title)
{
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("Turnbuckle") : title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // The picture says it is a question; Qt gives it no words to say so.
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(QStringLiteral("Question"));
}

} // namespace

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
    return ok ? text : QString();
}

bool QtDialogs::chooseColor(QWidget *parent, QColor &current)
{
    QColorDialog dialog(parent);
    dialog.setCurrentColor(current);
    namePickers(dialog);
    dialog.exec();
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    current = chosen;
    return true;
}

QString QtDialogs::saveFileName(QWidget *parent, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), suggestedPath);
}

bool QtDialogs::question(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(parent);
    shapeAsQuestion(box, text, title);
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::openQuestion(QWidget *parent, const QString &text, const QString &title,
                             std::function<void(bool yes)> answered)
{
    auto *box = new QMessageBox(parent);
    shapeAsQuestion(*box, text, title);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, box, [answered = std::move(answered)](int result) {
        answered(result == QMessageBox::Yes);
    });
    // Window-modal, and shown without an event loop of its own.
    box->open();
}

bool QtDialogs::credentials(QWidget *parent, const QString &site, QString &user, QString &password)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Log in to %1").arg(site));
    auto *form = new QFormLayout(&dialog);
    form->addRow(new QLabel(QStringLiteral("%1 asks for a name and password.").arg(site)));
    auto *name = new QLineEdit(user);
    auto *secret = new QLineEdit;
    secret->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Name:"), name);
    form->addRow(QStringLiteral("&Password:"), secret);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    user = name->text();
    password = secret->text();
    return true;
}

bool QtDialogs::print(QWidget *parent, QPrinter &printer)
{
    // On Linux the dialog lists the CUPS printers and always offers a PDF file.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    return dialog.exec() == QDialog::Accepted;
}

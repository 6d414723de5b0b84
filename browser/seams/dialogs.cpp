// The real dialogs over Qt's message box, input, colour, file and print dialogs.
#include "browser/seams/dialogs.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

// Qt leaves the colour dialog's pickers and swatch without names; they are
// known only by their classes, and a class Qt renames simply goes unnamed. The
// namespace around them is Qt's to move (QtPrivate:: from 6.8), so it is not
// part of the match.
struct PickerName
{
    // Matched through the meta-object, so a class derived from this one matches too.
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

// While a page's question is open the page takes no input, as if the question were
// modal to it alone; its window does, so that it can still be closed. A page may
// have more than one question open.
constexpr char kQuestionsOpen[] = "turnbuckleQuestionsOpen";

void holdPage(QWidget *page, QDialog *dialog)
{
    page->setProperty(kQuestionsOpen, page->property(kQuestionsOpen).toInt() + 1);
    page->setEnabled(false);
    // Let go once: when answered, or when the question goes unanswered.
    auto held = std::make_shared<bool>(true);
    const auto release = [page, held] {
        if (!std::exchange(*held, false))
            return;
        const int open = page->property(kQuestionsOpen).toInt() - 1;
        page->setProperty(kQuestionsOpen, open);
        if (open == 0)
            page->setEnabled(true);
    };
    QObject::connect(dialog, &QDialog::finished, page, release);
    QObject::connect(dialog, &QObject::destroyed, page, release);
}

// Shows `dialog` for `page` without waiting: a window of its own over the page's
// window, which stays usable. `done` gets the dialog's result, unless the page went first.
void showForPage(QWidget *page, QDialog *dialog, std::function<void(int result)> done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::NonModal);
    QPointer<QWidget> alive(page);
    if (page) {
        holdPage(page, dialog);
        QObject::connect(page, &QObject::destroyed, dialog, &QObject::deleteLater);
    }
    const bool hadPage = page != nullptr;
    QObject::connect(dialog, &QDialog::finished, dialog, [alive, hadPage, done = std::move(done)](int result) {
        if (alive || !hadPage)
            done(result);
    });
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QWidget *windowOf(QWidget *page)
{
    return page ? page->window() : nullptr;
}

QDialog *questionDialog(QWidget *parent, const Dialogs::Ask &ask, QLineEdit *&input, QCheckBox *&checkBox)
{
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("pageQuestion"));
    dialog->setWindowTitle(ask.title.isEmpty() ? QStringLiteral("Turnbuckle") : ask.title);
    auto *layout = new QVBoxLayout(dialog);
    // A page's words are shown as words, never as markup of their own.
    auto *text = new QLabel(ask.text);
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(text);
    input = nullptr;
    if (ask.input) {
        input = new QLineEdit(*ask.input);
        input->setAccessibleName(ask.text);
        layout->addWidget(input);
    }
    checkBox = nullptr;
    if (!ask.checkBox.isEmpty()) {
        checkBox = new QCheckBox(ask.checkBox);
        layout->addWidget(checkBox);
    }
    using B = QDialogButtonBox;
    const B::StandardButtons shown = ask.buttons == Dialogs::Ask::Ok ? B::Ok
        : ask.buttons == Dialogs::Ask::OkCancel                      ? B::Ok | B::Cancel
                                                                     : B::Yes | B::No;
    auto *buttons = new B(shown);
    // Enter on a Yes/No question must not say yes to what a page asked for.
    for (QAbstractButton *button : buttons->buttons())
        static_cast<QPushButton *>(button)->setAutoDefault(false);
    buttons->button(ask.buttons == Dialogs::Ask::YesNo ? B::No : B::Ok)->setDefault(true);
    QObject::connect(buttons, &B::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &B::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return dialog;
}

QDialog *credentialsDialog(QWidget *parent, const QString &site, const QString &user, QLineEdit *&name,
                           QLineEdit *&secret)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(QStringLiteral("Log in to %1").arg(site));
    auto *form = new QFormLayout(dialog);
    auto *intro = new QLabel(QStringLiteral("%1 asks for a name and password.").arg(site));
    intro->setTextFormat(Qt::PlainText);
    form->addRow(intro);
    name = new QLineEdit(user);
    secret = new QLineEdit;
    secret->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("&Name:"), name);
    form->addRow(QStringLiteral("&Password:"), secret);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    form->addRow(buttons);
    return dialog;
}

} // namespace

// Blocks until the box is closed; how it was closed is not reported.
void QtDialogs::message(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title.isEmpty() ? QStringLiteral("Turnbuckle") : title,
                    text, QMessageBox::Ok, parent);
    box.exec();
}

// OK on an empty field also gives an empty text, so a caller testing isEmpty cannot tell it from
// Cancel.
QString QtDialogs::inputText(QWidget *parent, const QString &prompt, const QString &title,
                             const QString &initial)
{
    bool ok = false;
    // Qt takes the title before the prompt, the reverse of this method's order.
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, initial, &ok);
    return ok ? text : QString();
}

// Changes the caller's color only when one was chosen; on Cancel it keeps its value.
bool QtDialogs::chooseColor(QWidget *parent, QColor &current)
{
    QColorDialog dialog(parent);
    dialog.setCurrentColor(current);
    namePickers(dialog);
    dialog.exec();
    // Stands in for exec's result: after Cancel the selected color is invalid, while currentColor
    // would still hold the last one shown.
    const QColor chosen = dialog.selectedColor();
    if (!chosen.isValid())
        return false;
    current = chosen;
    return true;
}

QString QtDialogs::openFileName(QWidget *parent, const QString &title, const QString &folder)
{
    return QFileDialog::getOpenFileName(parent, title, folder);
}

// Anything but a click on Yes counts as false, closing the box included.
bool QtDialogs::question(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Turnbuckle") : title,
                    text, QMessageBox::Yes | QMessageBox::No, parent);
    // Enter pressed straight away therefore answers No.
    box.setDefaultButton(QMessageBox::No);
    // The picture says it is a question; Qt gives it no words to say so.
    if (auto *icon = box.findChild<QLabel *>(QStringLiteral("qt_msgboxex_icon_label")))
        icon->setAccessibleName(QStringLiteral("Question"));
    return box.exec() == QMessageBox::Yes;
}

void QtDialogs::ask(QWidget *page, const Ask &question, std::function<void(const Answer &)> answered)
{
    QLineEdit *input = nullptr;
    QCheckBox *checkBox = nullptr;
    QDialog *dialog = questionDialog(windowOf(page), question, input, checkBox);
    showForPage(page, dialog, [input, checkBox, answered = std::move(answered)](int result) {
        answered(Answer{result == QDialog::Accepted, checkBox && checkBox->isChecked(),
                        input ? input->text() : QString()});
    });
}

void QtDialogs::saveFileName(QWidget *page, const QString &suggestedPath,
                             std::function<void(const QString &path)> answered)
{
    auto *dialog = new QFileDialog(windowOf(page), QStringLiteral("Save As"), suggestedPath);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->selectFile(suggestedPath);
    showForPage(page, dialog, [dialog, answered = std::move(answered)](int result) {
        answered(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
}

void QtDialogs::credentials(QWidget *page, const QString &site, const QString &user,
                            std::function<void(const std::optional<Credentials> &)> answered)
{
    QLineEdit *name = nullptr;
    QLineEdit *secret = nullptr;
    QDialog *dialog = credentialsDialog(windowOf(page), site, user, name, secret);
    showForPage(page, dialog, [name, secret, answered = std::move(answered)](int result) {
        answered(result == QDialog::Accepted ? std::make_optional(Credentials{name->text(), secret->text()})
                                             : std::nullopt);
    });
}

// Only sets up the printer, and the caller does the printing afterwards, as frmBrowser::printPage
// does. The dialog works on the caller's object directly, so settings made on it beforehand, such
// as the document name, are there when it opens.
bool QtDialogs::print(QWidget *parent, QPrinter &printer)
{
    // On Linux the dialog lists the CUPS printers and always offers a PDF file.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print"));
    return dialog.exec() == QDialog::Accepted;
}

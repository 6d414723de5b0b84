// The dialog that asks what to clear: one check box per kind of the table.
#include "browser/seams/dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// Builds the dialog from kClearKinds, runs it modally and turns the ticks into a ClearChoice. The
// dialog lives on the stack and owns its widgets through the layout, so the boxes can still be
// read after exec returns.
std::optional<ClearChoice> QtDialogs::chooseDataToClear(QWidget *parent)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("clearData"));
    dialog.setWindowTitle(QStringLiteral("Clear Browsing Data"));
    dialog.setAccessibleName(dialog.windowTitle());
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Clear what sites and pages have left on this computer:")));
    // Box i belongs to row i of kClearKinds; the read-back at the end relies on the same index.
    std::array<QCheckBox *, kClearKinds.size()> boxes{};
    for (std::size_t i = 0; i < kClearKinds.size(); ++i) {
        boxes[i] = new QCheckBox(QLatin1String(kClearKinds[i].caption));
        boxes[i]->setObjectName(QLatin1String(kClearKinds[i].objectName));
        boxes[i]->setAccessibleName(QLatin1String(kClearKinds[i].caption));
        boxes[i]->setChecked(kClearKinds[i].tickedAtFirst);
        layout->addWidget(boxes[i]);
    }
    layout->addWidget(new QLabel(QStringLiteral("Favorites, recent addresses and colours stay.")));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // Only the text changes: the button keeps its Ok role, so a click still emits accepted.
    ok->setText(QStringLiteral("Clear"));
    ok->setAccessibleName(QStringLiteral("Clear"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    // Clearing nothing is no choice to confirm.
    const auto anyTicked = [boxes, ok] {
        ok->setEnabled(std::any_of(boxes.cbegin(), boxes.cend(), [](const QCheckBox *b) { return b->isChecked(); }));
    };
    for (QCheckBox *box : boxes)
        QObject::connect(box, &QCheckBox::toggled, &dialog, anyTicked);
    // The boxes got their first ticks before toggled was connected, so the button's first state
    // has to be set by hand.
    anyTicked();
    // Escape and closing the window end here too, not just Cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    ClearChoice choice;
    // Each row's member pointer picks the field to set. With the first ticks left alone, cookies
    // becomes false, cache and history true.
    for (std::size_t i = 0; i < kClearKinds.size(); ++i)
        choice.*kClearKinds[i].chosen = boxes[i]->isChecked();
    return choice;
}

// Colour scheme of the address bar and the search box, and the home page; what
// any window chooses shows in every window.
#include "browser/frmbrowser.h"

#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"
#include "customize/colorscheme.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

void frmBrowser::wireCustomizeMenus()
{
    for (const colorscheme::Target &target : colorscheme::kTargets) {
        QAction *entry = menuEntry(QLatin1String(target.menuEntry));
        entry->setText(QLatin1String(target.caption));
        connect(entry, &QAction::triggered, this, [this, &target] { chooseColor(target); });
    }
    connect(menuEntry(QStringLiteral("mnusetmypage")), &QAction::triggered, this, &frmBrowser::mnusetmypage_Click);
    const QString homeAddress = QLatin1String(settingkeys::kHomeAddress.key);
    QStringList keys{homeAddress};
    for (const colorscheme::Target &target : colorscheme::kTargets)
        keys << QLatin1String(target.key);
    followHomeKeys(keys, &frmBrowser::restoreColors);
    followHomeKeys({homeAddress}, &frmBrowser::showHomePage);
}

void frmBrowser::restoreColors()
{
    // The search button shows the user's own home page, or nothing.
    Command1->setToolTip(settingkeys::readHome(store(), settingkeys::kHomeAddress.key, QString()));

    // A stored colour is applied whatever it is; an absent one leaves the design
    // colour, except that text starts black.
    for (const colorscheme::Target &target : colorscheme::kTargets) {
        const bool isText = target.role == QPalette::Text;
        const QString stored = settingkeys::readHome(store(), target.key,
                                                     isText ? colorscheme::toStored(Qt::black) : QString());
        if (const std::optional<QColor> color = colorscheme::fromStored(stored))
            colorscheme::apply(colorControl(target), target.role, *color);
    }
}

void frmBrowser::chooseColor(const colorscheme::Target &target)
{
    // The picker opens on the colour chosen last, for whichever target.
    if (!dialogs().chooseColor(this, CommonDialog1->color))
        return;
    colorscheme::apply(colorControl(target), target.role, CommonDialog1->color);
    writeOwnChoice([&] { settingkeys::writeHome(store(), target.key, colorscheme::toStored(CommonDialog1->color)); });
}

QWidget *frmBrowser::colorControl(const colorscheme::Target &target) const
{
    return target.addressBar ? static_cast<QWidget *>(Combo1) : Text1;
}

void frmBrowser::mnusetmypage_Click()
{
    const QString typed = dialogs().inputText(this, QStringLiteral("Enter the URL of your homepage "),
                                              QStringLiteral("Enter the URL of your homepage"), QString());
    if (typed.isEmpty())
        return;
    writeOwnChoice([&] { settingkeys::write(store(), settingkeys::kHomeAddress, settingkeys::keptAddress(typed)); });
    showHomePage();
}

void frmBrowser::showHomePage()
{
    const QString address = settingkeys::read(store(), settingkeys::kHomeAddress);
    TabStrip1->setTabData(0, address);
    TabStrip1->setTabToolTip(0, address);
}

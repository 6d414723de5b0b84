// Colour scheme of the address bar and the search box, and the home page.
#include "browser/frmbrowser.h"

#include "app/program.h"
#include "browser/dialogs.h"
#include "browser/settingsstore.h"
#include "customize/colorscheme.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>

void frmBrowser::chooseColor(const QString &entryName)
{
    const colorscheme::Target *target = colorscheme::byMenuEntry(entryName);
    // The picker opens on the colour chosen last, for whichever target.
    if (!m_program.dialogs().chooseColor(this, CommonDialog1->color))
        return;
    colorscheme::apply(colorControl(*target), target->role, CommonDialog1->color);
    m_program.store().write(QStringLiteral("Home"), QLatin1String(target->key),
                            colorscheme::toStored(CommonDialog1->color));
}

QWidget *frmBrowser::colorControl(const colorscheme::Target &target) const
{
    return target.addressBar ? static_cast<QWidget *>(Combo1) : Text1;
}

void frmBrowser::mnuchangefontcoloraddressbar_Click() { chooseColor(QStringLiteral("mnuchangefontcoloraddressbar")); }
void frmBrowser::mnuchangebackgroundcoloraddressbar_Click() { chooseColor(QStringLiteral("mnuchangebackgroundcoloraddressbar")); }
void frmBrowser::mnuchangefontcolorsearchbox_Click() { chooseColor(QStringLiteral("mnuchangefontcolorsearchbox")); }
void frmBrowser::mnuchangebackgroundcolorsearchbox_Click() { chooseColor(QStringLiteral("mnuchangebackgroundcolorsearchbox")); }

void frmBrowser::mnusetmypage_Click()
{
    const QString typed = m_program.dialogs().inputText(this, QStringLiteral("Enter the URL of your homepage "),
                                                        QStringLiteral("Enter the URL of your homepage"),
                                                        QString());
    if (typed.isEmpty())
        return;
    m_program.store().write(QStringLiteral("Home"), QStringLiteral("Address"), typed);
    TabStrip1->setTabData(0, typed);
    TabStrip1->setTabToolTip(0, typed);
}

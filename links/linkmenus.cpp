// Menu entries that lead to one fixed page each.
#include "browser/frmbrowser.h"

#include "browser/browsercontrol.h"
#include "links/destinations.h"

void frmBrowser::goToDestination(const QString &entryName)
{
    for (const destinations::MenuLink &link : destinations::kMenuLinks) {
        if (entryName == QLatin1String(link.entry)) {
            WebBrowser1->Navigate(QString::fromLatin1(link.address));
            return;
        }
    }
}

void frmBrowser::mnuwwfcom_Click() { goToDestination(QStringLiteral("mnuwwfcom")); }
void frmBrowser::mnuperformer1_Click() { goToDestination(QStringLiteral("mnuperformer1")); }
void frmBrowser::mnuperformer2_Click() { goToDestination(QStringLiteral("mnuperformer2")); }
void frmBrowser::mnuperformer3_Click() { goToDestination(QStringLiteral("mnuperformer3")); }
void frmBrowser::mnuperformer4_Click() { goToDestination(QStringLiteral("mnuperformer4")); }
void frmBrowser::mnuperformer5_Click() { goToDestination(QStringLiteral("mnuperformer5")); }
void frmBrowser::mnuperformer6_Click() { goToDestination(QStringLiteral("mnuperformer6")); }
void frmBrowser::mnuperformer7_Click() { goToDestination(QStringLiteral("mnuperformer7")); }
void frmBrowser::mnuperformer8_Click() { goToDestination(QStringLiteral("mnuperformer8")); }
void frmBrowser::mnuperformer9_Click() { goToDestination(QStringLiteral("mnuperformer9")); }
void frmBrowser::mnuperformer10_Click() { goToDestination(QStringLiteral("mnuperformer10")); }
void frmBrowser::mnuperformer11_Click() { goToDestination(QStringLiteral("mnuperformer11")); }
void frmBrowser::mnurestofthewwflockerroom_Click() { goToDestination(QStringLiteral("mnurestofthewwflockerroom")); }
void frmBrowser::mnuturnbucklehelphelp_Click() { goToDestination(QStringLiteral("mnuturnbucklehelphelp")); }

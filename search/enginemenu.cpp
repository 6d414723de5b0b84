// Engine menu: the chosen service is stored at once and carries the check mark.
#include "browser/frmbrowser.h"

#include "app/program.h"
#include "browser/settingsstore.h"
#include "search/enginecatalogue.h"

#include <QAction>

void frmBrowser::selectEngine(const QString &entryName)
{
    const enginecatalogue::Engine *chosen = enginecatalogue::byMenuEntry(entryName);
    m_program.store().write(QStringLiteral("Home"), QStringLiteral("Engine"),
                            QString::fromLatin1(chosen->key));
    // Hidden entries too: a mark put there at start-up goes with the next choice.
    for (const enginecatalogue::Engine &e : enginecatalogue::kEngines)
        menuEntry(QString::fromLatin1(e.menuEntry))->setChecked(&e == chosen);
}

void frmBrowser::mnuyahoo_Click() { selectEngine(QStringLiteral("mnuyahoo")); }
void frmBrowser::mnugoogle_Click() { selectEngine(QStringLiteral("mnugoogle")); }
void frmBrowser::mnuexcite_Click() { selectEngine(QStringLiteral("mnuexcite")); }
void frmBrowser::mnusearchcom_Click() { selectEngine(QStringLiteral("mnusearchcom")); }
void frmBrowser::mnudogpile_Click() { selectEngine(QStringLiteral("mnudogpile")); }
void frmBrowser::mnualtavista_Click() { selectEngine(QStringLiteral("mnualtavista")); }
void frmBrowser::mnugotosearch_Click() { selectEngine(QStringLiteral("mnugotosearch")); }
void frmBrowser::mnuseekways_Click() { selectEngine(QStringLiteral("mnuseekways")); }
void frmBrowser::mnuabc_Click() { selectEngine(QStringLiteral("mnuabc")); }
void frmBrowser::mnucbsnewssearch_Click() { selectEngine(QStringLiteral("mnucbsnewssearch")); }
void frmBrowser::mnufoxnewssearch_Click() { selectEngine(QStringLiteral("mnufoxnewssearch")); }
void frmBrowser::mnucnnnewssearch_Click() { selectEngine(QStringLiteral("mnucnnnewssearch")); }
void frmBrowser::mnunbcsearch_Click() { selectEngine(QStringLiteral("mnunbcsearch")); }

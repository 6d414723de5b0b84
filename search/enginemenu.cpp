// Engine menu: one checkable entry per service; the chosen service is stored at
// once and carries the check mark; at load, and when any window chooses, the
// stored choice is marked again.
#include "browser/frmbrowser.h"

#include "browser/settingkeys.h"
#include "search/enginecatalogue.h"

#include <QAction>

void frmBrowser::wireEngineMenu()
{
    for (const enginecatalogue::Engine &engine : enginecatalogue::kEngines) {
        QAction *entry = menuEntry(QLatin1String(engine.menuEntry));
        entry->setText(QLatin1String(engine.caption));
        entry->setCheckable(true);
        connect(entry, &QAction::triggered, this, [this, &engine] { selectEngine(engine); });
    }
    followHomeKeys({QLatin1String(settingkeys::kEngine.key)}, &frmBrowser::restoreEngineChoice);
}

void frmBrowser::restoreEngineChoice()
{
    const enginecatalogue::Engine *marked =
        enginecatalogue::checkMarked(settingkeys::read(store(), settingkeys::kEngine));
    // Hidden entries too: a mark put there at start-up goes with the next choice.
    for (const enginecatalogue::Engine &e : enginecatalogue::kEngines)
        menuEntry(QLatin1String(e.menuEntry))->setChecked(&e == marked);
}

void frmBrowser::selectEngine(const enginecatalogue::Engine &chosen)
{
    writeOwnChoice([&] { settingkeys::write(store(), settingkeys::kEngine, QLatin1String(chosen.key)); });
    restoreEngineChoice();
}

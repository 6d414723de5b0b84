// Spelling in the page's context menu. The engine offers no way to add a word to its
// dictionaries (Qt WebEngine has no call for it), so there is no "Add to Dictionary".
#include "browser/engine/spellingmenu.h"

#include "browser/engine/spellchecking.h"
#include "spelling/dictionaries.h"
#include "spelling/languages.h"

#include <QAction>
#include <QMenu>
#include <QWebEngineContextMenuRequest>
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {
// The engine's own entries stop at four.
constexpr qsizetype kSuggestions = 5;

void putSuggestionsFirst(QMenu *menu, QWebEnginePage *page, const QStringList &suggestions)
{
    // The engine's entries for them are the menu's own; its other entries are the page's.
    for (QAction *action : menu->actions()) {
        if (action->parent() == menu && !action->isSeparator() && suggestions.contains(action->text()))
            delete action;
    }
    QAction *first = menu->actions().value(0);
    for (const QString &word : suggestions.mid(0, kSuggestions)) {
        auto *action = new QAction(QString(word).replace(QLatin1Char('&'), QLatin1String("&&")), menu);
        action->setObjectName(QStringLiteral("spellingSuggestion"));
        QObject::connect(action, &QAction::triggered, page, [page, word] { page->replaceMisspelledWord(word); });
        menu->insertAction(first, action);
    }
    menu->insertSeparator(first);
}

void addLanguages(QMenu *menu, QWebEngineProfile *profile, const std::function<void(const QStringList &)> &chosen)
{
    const QStringList installed = spelling::engineDictionaries().languages;
    if (installed.isEmpty())
        return;
    menu->addSeparator();
    QMenu *languages = menu->addMenu(QStringLiteral("Spelling &Languages"));
    languages->setObjectName(QStringLiteral("spellingLanguages"));
    const QStringList checked = spellchecking::checkedIn(profile);
    for (const QString &language : installed) {
        QAction *tick = languages->addAction(spelling::displayName(language));
        tick->setObjectName(QStringLiteral("spellingLanguage"));
        tick->setData(language);
        tick->setCheckable(true);
        tick->setChecked(checked.contains(language));
        QObject::connect(tick, &QAction::toggled, languages, [languages, profile, chosen] {
            QStringList now;
            for (const QAction *entry : languages->actions()) {
                if (entry->isChecked())
                    now << entry->data().toString();
            }
            spellchecking::checkIn(profile, now);
            chosen(now);
        });
    }
}
} // namespace

void spellingmenu::addTo(QMenu *menu, QWebEngineView *view, const std::function<void(const QStringList &)> &chosen)
{
    const QWebEngineContextMenuRequest *request = view->lastContextMenuRequest();
    if (!request || !request->isContentEditable())
        return;
    if (!request->misspelledWord().isEmpty() && !request->spellCheckerSuggestions().isEmpty())
        putSuggestionsFirst(menu, view->page(), request->spellCheckerSuggestions());
    addLanguages(menu, view->page()->profile(), chosen);
}

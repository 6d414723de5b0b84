#include "search/searchbox.h"

#include "browser/accessiblenames.h"
#include "browser/designfont.h"
#include "browser/fieldcolors.h"
#include "browser/namedmenu.h"
#include "browser/pages/pageholder.h"
#include "browser/settingkeys.h"
#include "search/enginecatalogue.h"
#include "search/enginemenu.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <limits>

namespace {
// The caption of the field's label, which names the field too, and the field's prompt.
constexpr char kCaption[] = "Search the Internet:";
constexpr char kPrompt[] = "Enter your search keyword here";
} // namespace

SearchBox::SearchBox(QWidget *client, PageHolder &pages, SettingsStore &store)
    : QObject(client), m_pages(pages), m_choices(store, this)
{
    m_search = new QPushButton(QStringLiteral("Search"), client);
    m_search->setObjectName(QStringLiteral("Command1"));

    m_field = new QLineEdit(client);
    m_field->setObjectName(QStringLiteral("Text1"));
    // Named by its label, not by the text it holds.
    m_field->setAccessibleName(accessiblenames::fromCaption(QLatin1String(kCaption)));
    // Shown, never held: as text, the prompt was typed into and sent as keywords.
    m_field->setPlaceholderText(QLatin1String(kPrompt));
    // Keywords are texts of any length: lift the line edit's default cut at 32767
    // characters.
    m_field->setMaxLength(std::numeric_limits<int>::max());

    m_label = new QLabel(QLatin1String(kCaption), client);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(designfont::font(9.75, true));
    m_label->setBuddy(m_field);

    connect(m_search, &QPushButton::clicked, this, &SearchBox::search);
    m_field->installEventFilter(this);
    m_choices.followHome({QLatin1String(settingkeys::kEngine.key)}, [this] { markStoredEngine(); });
    m_choices.followHome({QLatin1String(settingkeys::kHomeAddress.key)}, [this] { showHomeOnButton(); });
}

QWidget *SearchBox::firstControl() const
{
    return m_field;
}

QWidget *SearchBox::lastControl() const
{
    return m_search;
}

QMenu *SearchBox::engineMenu(QWidget *parent)
{
    QMenu *menu = namedmenu::make("mnuintegratedsearchengine", QStringLiteral("Integrated &Search Engine"), parent);
    for (const enginemenu::Entry &entry : enginemenu::kEntries) {
        if (entry.engine == enginemenu::kSeparator) {
            namedmenu::addSeparator(menu, entry.separatorName);
            continue;
        }
        const enginecatalogue::Engine *engine = &enginecatalogue::kEngines[entry.engine];
        QAction *action = menu->addAction(QLatin1String(engine->caption));
        action->setObjectName(QLatin1String(engine->menuEntry));
        action->setCheckable(true);
        action->setVisible(entry.visible);
        connect(action, &QAction::triggered, this, [this, engine] { selectEngine(*engine); });
        m_engineEntries.push_back({engine, action});
    }
    return menu;
}

void SearchBox::restoreChoices()
{
    markStoredEngine();
    showHomeOnButton();
}

void SearchBox::markStoredEngine()
{
    const enginecatalogue::Engine *marked =
        enginecatalogue::checkMarked(settingkeys::read(m_choices.store(), settingkeys::kEngine));
    // Hidden entries too: a mark put there at start-up goes with the next choice.
    for (const auto &[engine, entry] : m_engineEntries)
        entry->setChecked(engine == marked);
}

void SearchBox::showHomeOnButton()
{
    // Search shows the user's own home page, or nothing.
    m_search->setToolTip(settingkeys::readHome(m_choices.store(), settingkeys::kHomeAddress.key, QString()));
}

void SearchBox::selectEngine(const enginecatalogue::Engine &chosen)
{
    m_choices.writeOwn(
        [&] { settingkeys::write(m_choices.store(), settingkeys::kEngine, QLatin1String(chosen.key)); });
    markStoredEngine();
}

void SearchBox::search()
{
    if (!m_field->text().trimmed().isEmpty())
        searchFor(m_field->text());
}

void SearchBox::searchFor(const QString &words)
{
    // Read afresh: a choice in the engine menu counts from the next search on.
    const enginecatalogue::Engine *engine =
        enginecatalogue::find(settingkeys::read(m_choices.store(), settingkeys::kEngine));
    if (!engine)
        return;
    m_pages.current()->navigate(enginecatalogue::queryAddress(*engine, words));
}

void SearchBox::focus()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->selectAll();
}

void SearchBox::showSearchAsDefault(bool shown)
{
    m_search->setDefault(shown);
}

void SearchBox::setColor(QPalette::ColorRole role, const QColor &color)
{
    fieldcolors::paint(m_field, role, color);
}

QColor SearchBox::color(QPalette::ColorRole role) const
{
    return m_field->palette().color(role);
}

bool SearchBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field)
        return false;
    if (event->type() == QEvent::FocusIn) {
        emit claimsEnter();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        search();
        return true;
    }
    // Typing here claims Enter for Search, as taking the focus does.
    if (!key->text().isEmpty())
        emit claimsEnter();
    return false;
}

#include "browser/addressbar/addressbar.h"

#include "browser/accessiblenames.h"
#include "browser/addressbar/addresscompletion.h"
#include "browser/addressbar/scriptpasteguard.h"
#include "browser/addressbar/securitymark.h"
#include "browser/addressbar/typedinput.h"
#include "browser/addressbar/keywordlookup.h"
#include "browser/designfont.h"
#include "browser/fieldcolors.h"
#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"

#include <QAction>
#include <QGuiApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <limits>
#include <utility>

namespace {
constexpr char kCaption[] = "Location:";
constexpr char kGreeting[] = "Ocnnig Jyfc sw opx drw";
constexpr char kPasteAndGo[] = "Paste and Go";
} // namespace

AddressBar::AddressBar(const Needs &needs)
    : QObject(needs.client), m_window(needs.window), m_pages(needs.pages), m_store(needs.store),
      m_dialogs(needs.dialogs), m_offTheRecord(needs.offTheRecord)
{
    m_surf = new QPushButton(QStringLiteral("Surf"), needs.client);
    m_surf->setObjectName(QStringLiteral("Command2"));
    m_surf->setDefault(true);

    m_field = new QComboBox(needs.client);
    m_field->setObjectName(QStringLiteral("Combo1"));
    // Named before anything else is done to it: the first question a screen
    // reader asks settles how the box is read.
    m_field->setAccessibleName(accessiblenames::fromCaption(QLatin1String(kCaption)));
    m_field->setEditable(true);
    // Only the program appends to the list.
    m_field->setInsertPolicy(QComboBox::NoInsert);
    m_field->setCompleter(nullptr);
    m_field->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    // When the focus leaves an editable combo box, Qt goes to the list entry that
    // equals its text, as if the user had chosen it: after Enter had sent and
    // recorded an address, the first click in the page sent it again. Only Enter,
    // Surf and a chosen entry send what the address bar holds.
    QObject::disconnect(m_field->lineEdit(), &QLineEdit::editingFinished, m_field, nullptr);
    m_completion = new AddressCompletion(needs.history, needs.bookmarks, m_field, needs.client);
    m_keywords = new KeywordLookup(needs.bookmarks, this);
    m_securityMark = new SecurityMark(m_field->lineEdit());
    m_pasteGuard = new ScriptPasteGuard(m_field->lineEdit());

    m_label = new QLabel(QLatin1String(kCaption), needs.client);
    m_label->setObjectName(QStringLiteral("Label2"));
    m_label->setFont(designfont::font(9.75, true));
    m_label->setBuddy(m_field);

    connect(m_field, &QComboBox::activated, this, &AddressBar::sendAddress);
    connect(m_completion, &AddressCompletion::chosen, this, &AddressBar::sendAddress);
    connect(m_surf, &QPushButton::clicked, this, &AddressBar::sendAddress);
    // A keyword sends its bookmark's address in place of the typed text.
    connect(m_field->lineEdit(), &QLineEdit::textEdited, m_keywords, &KeywordLookup::typed);
    connect(m_keywords, &KeywordLookup::resolved, this, [this](const QString &address) {
        m_field->setEditText(address);
        sendAddress();
    });
    connect(&m_pages, &PageHolder::navigationStateChanged, this, &AddressBar::showPageAddress);
    connect(&m_pages, &PageHolder::currentChanged, this, &AddressBar::showPageAddress);
    connect(&m_pages, &PageHolder::securityChanged, m_securityMark, &SecurityMark::setSecurity);
    connect(&m_pages, &PageHolder::currentChanged, this,
            [this] { m_securityMark->setSecurity(m_pages.current()->security()); });
    // The window went somewhere by other means: what was offered for the typing is gone.
    connect(&m_pages, &PageHolder::loadStarted, m_completion, &AddressCompletion::close);
    connect(&m_pages, &PageHolder::currentChanged, m_completion, &AddressCompletion::close);
    m_field->installEventFilter(this);
    m_field->lineEdit()->installEventFilter(this);
}

QWidget *AddressBar::firstControl() const
{
    return m_field;
}

QWidget *AddressBar::lastControl() const
{
    return m_surf;
}

void AddressBar::restoreRecent()
{
    m_field->addItem(settingkeys::read(m_store, settingkeys::kRecentAddress));
    m_field->setCurrentIndex(-1);
    m_field->setEditText(QString());
}

void AddressBar::showPageAddress()
{
    // The edit text only: the list of sent addresses is the address bar's alone.
    if (BrowserControl *page = m_pages.current())
        m_field->setEditText(page->address());
}

void AddressBar::sendAddress()
{
    // Sent: a late answer to the typing must not open the list again.
    m_completion->close();
    m_surf->setDefault(true);
    const QString typed = m_field->currentText();
    if (m_keywords->holds(typed))
        return;
    if (typed == QLatin1String(kGreeting)) {
        m_dialogs.message(m_window, QStringLiteral("wjuu pihd"), QString());
        return;
    }
    const typedinput::TypedInput input = typedinput::classify(typed);
    if (input.kind == typedinput::TypedInput::Kind::Nothing)
        return;
    // Recorded first: the page then shows its own address in the field as it moves.
    record(typed);
    BrowserControl *page = m_pages.current();
    switch (input.kind) {
    case typedinput::TypedInput::Kind::Open:
        if (input.httpsFirst)
            page->navigateHttpsFirst(input.address);
        else
            page->navigate(input.address);
        break;
    case typedinput::TypedInput::Kind::Search:
        emit searchRequested(input.words);
        break;
    case typedinput::TypedInput::Kind::CannotOpen:
        page->showCannotOpen(typed, input.whyNot);
        break;
    case typedinput::TypedInput::Kind::Nothing:
        break;
    }
    // The keys now scroll the page; left in the field, Down and Up would walk the
    // list of sent addresses and Space would type into it.
    page->widget()->setFocus(Qt::OtherFocusReason);
}

void AddressBar::record(const QString &typed)
{
    m_field->addItem(typed);
    // addItem may select the new entry; the edit text is the typed text either way.
    m_field->setEditText(typed);
    // A private window's addresses stay in its own list, gone with it.
    if (m_offTheRecord)
        return;
    // Behind: a durable write here would hold this thread, which the engine needs to
    // start the navigation, for a flush to disk.
    using settingkeys::kRecentAddress;
    using settingkeys::kRecentCount;
    m_store.writeBehind({{QLatin1String(kRecentAddress.section), QLatin1String(kRecentAddress.key),
                          settingkeys::keptAddress(typed)},
                         {QLatin1String(kRecentCount.section), QLatin1String(kRecentCount.key),
                          QLatin1String(kRecentAddress.key)}});
}

void AddressBar::undoEditOrLeave()
{
    const QString pageAddress = m_pages.current()->address();
    if (m_field->currentText() != pageAddress) {
        m_field->setEditText(pageAddress);
        m_field->lineEdit()->selectAll();
        return;
    }
    m_pages.current()->widget()->setFocus(Qt::OtherFocusReason);
}

void AddressBar::showContextMenu(const QPoint &globalPosition)
{
    QMenu *menu = m_field->lineEdit()->createStandardContextMenu();
    QAction *paste = m_pasteGuard->guard(menu);
    menu->setObjectName(QStringLiteral("addressBarMenu"));
    menu->setAccessibleName(QStringLiteral("Address bar menu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto *pasteAndGo = new QAction(QLatin1String(kPasteAndGo), menu);
    pasteAndGo->setObjectName(QStringLiteral("pasteAndGo"));
    pasteAndGo->setEnabled(!QGuiApplication::clipboard()->text().trimmed().isEmpty());
    connect(pasteAndGo, &QAction::triggered, this, &AddressBar::pasteAndGo);
    // Beside Paste.
    const QList<QAction *> entries = menu->actions();
    const qsizetype after = paste ? entries.indexOf(paste) + 1 : entries.size();
    menu->insertAction(after < entries.size() ? entries.at(after) : nullptr, pasteAndGo);
    menu->popup(globalPosition);
}

void AddressBar::pasteAndGo()
{
    m_field->lineEdit()->selectAll();
    m_pasteGuard->paste();
    sendAddress();
}

void AddressBar::focus()
{
    m_field->setFocus(Qt::ShortcutFocusReason);
    m_field->lineEdit()->selectAll();
}

void AddressBar::showSurfAsDefault(bool shown)
{
    m_surf->setDefault(shown);
}

void AddressBar::setColor(QPalette::ColorRole role, const QColor &color)
{
    fieldcolors::paint(m_field, role, color);
}

QColor AddressBar::color(QPalette::ColorRole role) const
{
    return m_field->palette().color(role);
}

void AddressBar::showInField(QAction *mark)
{
    m_field->lineEdit()->addAction(mark, QLineEdit::TrailingPosition);
}

bool AddressBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field->lineEdit()) {
        // The one menu of the field, wherever it is asked for.
        if (event->type() == QEvent::ContextMenu) {
            showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && std::exchange(m_selectOnRelease, false)
            && !m_field->lineEdit()->hasSelectedText())
            m_field->lineEdit()->selectAll();
        return false;
    }
    return watched == m_field && fieldEvent(event);
}

bool AddressBar::fieldEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        m_selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        emit claimsEnter();
        return false;
    case QEvent::FocusOut:
        m_selectOnRelease = false;
        m_completion->close();
        return false;
    case QEvent::MouseButtonRelease:
        // On the arrow, which opens the list of sent addresses instead.
        m_selectOnRelease = false;
        return false;
    case QEvent::Wheel:
        // The box would step through the sent addresses and load each it passes.
        return true;
    case QEvent::ContextMenu:
        showContextMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    case QEvent::ShortcutOverride: {
        // While the list of visited pages is open, Esc and the arrows are its own; Esc
        // is the field's in any case, not the window's Stop.
        auto *key = static_cast<QKeyEvent *>(event);
        const bool escape = key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier;
        if (m_completion->takesShortcut(key) || escape) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_completion->keyPress(key))
            return true;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (key->modifiers() & Qt::ControlModifier)
                m_field->setEditText(typedinput::asDotCom(m_field->currentText()));
            sendAddress();
            return true;
        case Qt::Key_Escape:
            if (key->modifiers() != Qt::NoModifier)
                break;
            undoEditOrLeave();
            return true;
        // The box would step through the sent addresses and load each: the list opens
        // with Alt+Down or its arrow, and is chosen from there.
        case Qt::Key_Up:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        case Qt::Key_Down:
            return !(key->modifiers() & Qt::AltModifier);
        default:
            break;
        }
        // Typing here claims Enter for Surf, as taking the focus does.
        if (!key->text().isEmpty())
            emit claimsEnter();
        return false;
    }
    default:
        return false;
    }
}

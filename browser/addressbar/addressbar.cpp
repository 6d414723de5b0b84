#include "browser/addressbar/addressbar.h"

#include "browser/accessiblenames.h"
#include "browser/addressbar/addresscompletion.h"
#include "browser/addressbar/keywordlookup.h"
#include "browser/designfont.h"
#include "browser/fieldcolors.h"
#include "browser/pages/pageholder.h"
#include "browser/seams/dialogs.h"
#include "browser/settingkeys.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace {
constexpr char kCaption[] = "Location:";
constexpr char kGreeting[] = "Ocnnig Jyfc sw opx drw";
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
    m_field->installEventFilter(this);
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
    const QString address = m_field->currentText();
    if (m_keywords->holds(address))
        return;
    if (address == QLatin1String(kGreeting)) {
        m_dialogs.message(m_window, QStringLiteral("wjuu pihd"), QString());
        return;
    }
    m_pages.current()->navigate(address);
    m_field->addItem(address);
    // addItem may select the new entry; the edit text is the address either way.
    m_field->setEditText(address);
    // A private window's addresses stay in its own list, gone with it.
    if (m_offTheRecord)
        return;
    // Behind: a durable write here would hold this thread, which the engine needs to
    // start the navigation, for a flush to disk.
    using settingkeys::kRecentAddress;
    using settingkeys::kRecentCount;
    m_store.writeBehind({{QLatin1String(kRecentAddress.section), QLatin1String(kRecentAddress.key), address},
                         {QLatin1String(kRecentCount.section), QLatin1String(kRecentCount.key),
                          QLatin1String(kRecentAddress.key)}});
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
    if (watched != m_field)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        emit claimsEnter();
        return false;
    case QEvent::FocusOut:
        m_completion->close();
        return false;
    case QEvent::ShortcutOverride:
        // While the list of visited pages is open, Esc and the arrows are its own, not
        // the window's shortcuts.
        if (m_completion->takesShortcut(static_cast<QKeyEvent *>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_completion->keyPress(key))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            sendAddress();
            return true;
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

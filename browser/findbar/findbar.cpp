// The find bar: its controls, its keys, and the count the page answers with.
#include "browser/findbar/findbar.h"

#include "browser/artwork.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>


namespace {
// Readable on the light grey of a window, and plainly red.
constexpr QColor kNoMatches{0xb0, 0x00, 0x00};

// Runs a find on the current page from the bar's field, buttons and shortcuts, and shows the count
// that comes back. Typing, stepping and the case box all go through find, which sends the text to
// the page; the page answers later through findFinished, which showCount turns into the label's
// text. One key table drives two routes: keys for the field only are caught by eventFilter, the
// others become window shortcuts. setPage must supply a page first, as without one a find does
// nothing.
QKeySequence sequence(const FindBar::Key &key)
{
    return QKeySequence(QString::fromLatin1(key.keys), QKeySequence::PortableText);
}

// Looks the pressed key up among the field-only entries and returns null for any other key. Shift
// with the keypad's Enter arrives as Shift, Keypad and Key_Enter; with the keypad flag masked off
// it equals "Shift+Enter" and so steps backwards.
const FindBar::Key *fieldKey(const QKeyEvent *event)
{
    // The keypad's Enter is Enter.
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const FindBar::Key &key : kFindBarKeys) {
        if (key.inFieldOnly && sequence(key) == pressed)
            return &key;
    }
    return nullptr;
}

QToolButton *button(QWidget *parent, const char *objectName, const QString &accessibleName)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(objectName));
    b->setAccessibleName(accessibleName);
    b->setToolTip(accessibleName);
    b->setAutoRaise(true);
    // A click leaves the focus where it is, so the user can press a button and go on typing in the
    // field.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
} // namespace

FindBar::FindBar(QWidget *parent)
    : QWidget(parent), m_text(new QLineEdit(this)),
      m_previous(button(this, "findPrevious", QStringLiteral("Previous match"))),
      m_next(button(this, "findNext", QStringLiteral("Next match"))), m_count(new QLabel(this)),
      m_matchCase(new QCheckBox(QStringLiteral("Match case"), this)),
      m_close(button(this, "findClose", QStringLiteral("Close find bar")))
{
    setObjectName(QStringLiteral("findBar"));
    setAccessibleName(QStringLiteral("Find in page"));
    m_text->setObjectName(QStringLiteral("findText"));
    m_text->setAccessibleName(QStringLiteral("Find in page"));
    m_text->setPlaceholderText(QStringLiteral("Find in page"));
    m_text->installEventFilter(this);
    m_previous->setArrowType(Qt::UpArrow);
    m_next->setArrowType(Qt::DownArrow);
    m_count->setObjectName(QStringLiteral("findCount"));
    // Kept before any colour change, so that showCount can return from red to the normal colour.
    m_countPalette = m_count->palette();
    m_matchCase->setObjectName(QStringLiteral("findMatchCase"));
    m_close->setIcon(artwork::drawnIcon(QStringLiteral(":/art/marks/close.svg")));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_text);
    layout->addWidget(m_previous);
    layout->addWidget(m_next);
    layout->addWidget(m_count);
    layout->addWidget(m_matchCase);
    layout->addStretch();
    layout->addWidget(m_close);

    // Field-only keys are left to eventFilter. As window shortcuts, Return and Esc would be taken
    // from the rest of the window while the bar is open.
    for (const FindBar::Key &key : kFindBarKeys) {
        if (key.inFieldOnly)
            continue;
        auto *action = new QAction(this);
        action->setShortcut(sequence(key));
        // Only while the bar shows: a hidden widget's keys are off.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, key.run);
        addAction(action);
    }
    // textEdited fires for the user's changes only, not for text set by code.
    connect(m_text, &QLineEdit::textEdited, this, [this] { find(BrowserControl::FindDirection::Forward); });
    connect(m_previous, &QToolButton::clicked, this, &FindBar::findPrevious);
    connect(m_next, &QToolButton::clicked, this, &FindBar::findNext);
    connect(m_matchCase, &QCheckBox::toggled, this, [this] { find(BrowserControl::FindDirection::Forward); });
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeBar);
    // An explicit hide keeps the bar hidden when its parent is shown, until open() is called.
    hide();
}

void FindBar::setPage(BrowserControl *page)
{
    // Cut off from the old page first, so that a late answer from it cannot write its count beside
    // the new page.
    for (const QMetaObject::Connection &c : std::as_const(m_followed))
        disconnect(c);
    m_followed.clear();
    m_page = page;
    m_count->clear();
    if (!page)
        return;
    m_followed << connect(page, &BrowserControl::findFinished, this, &FindBar::showCount)
               // A new page has none of the old one's matches.
               << connect(page, &BrowserControl::loadStarted, m_count, &QLabel::clear);
}

void FindBar::open()
{
    show();
    m_text->setFocus(Qt::ShortcutFocusReason);
    m_text->selectAll();
    find(BrowserControl::FindDirection::Forward);
}

void FindBar::closeBar()
{
    hide();
    m_count->clear();
    if (!m_page)
        return;
    // Sent directly rather than through find(), which would search for the field's text again. The
    // text stays in the field, so open() can select it and repeat the search.
    m_page->find(QString(), BrowserControl::FindDirection::Forward, Qt::CaseInsensitive);
    m_page->widget()->setFocus(Qt::OtherFocusReason);
}

void FindBar::findNext()
{
    find(BrowserControl::FindDirection::Forward);
}

void FindBar::findPrevious()
{
    find(BrowserControl::FindDirection::Backward);
}

void FindBar::find(BrowserControl::FindDirection direction)
{
    if (!m_page)
        return;
    // Cleared at once, without waiting for the page's answer.
    if (m_text->text().isEmpty())
        m_count->clear();
    // An empty text clears the highlights.
    m_page->find(m_text->text(), direction, m_matchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive);
}

void FindBar::showCount(int activeMatch, int matches)
{
    // The answer to the find that cleared the highlights.
    if (m_text->text().isEmpty()) {
        m_count->clear();
        return;
    }
    // Starts from the saved palette each time, so the red of an earlier "No matches" is gone once
    // a count such as "3 of 12" is shown.
    QPalette palette = m_countPalette;
    if (matches == 0) {
        m_count->setText(QStringLiteral("No matches"));
        palette.setColor(QPalette::WindowText, kNoMatches);
    } else {
        m_count->setText(QStringLiteral("%1 of %2").arg(activeMatch).arg(matches));
    }
    m_count->setPalette(palette);
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    // Qt offers a key as ShortcutOverride before it looks for shortcuts, and sends it as KeyPress
    // if that offer is accepted. Both have to be caught here.
    if (watched != m_text || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return QWidget::eventFilter(watched, event);
    const Key *key = fieldKey(static_cast<QKeyEvent *>(event));
    if (!key)
        return QWidget::eventFilter(watched, event);
    // Taken here, the key is not a shortcut of the window (Esc would stop the page).
    event->accept();
    // One press passes through here twice, so the action runs on KeyPress alone; otherwise one
    // Enter would step two matches.
    if (event->type() == QEvent::KeyPress)
        (this->*key->run)();
    // Returning true keeps the event from the line edit.
    return true;
}

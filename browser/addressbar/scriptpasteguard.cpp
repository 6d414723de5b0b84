/*
 * Puts pasted text through addresses::withoutScriptScheme() before it reaches the field. The event
 * filter takes the paste keys and the middle button's release ahead of the field's own handling,
 * and guard() turns a menu entry over to paste(); all of them end in insert().
 */
#include "browser/addressbar/scriptpasteguard.h"

#include "addresses/pastedaddress.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {
// The field's menu entry that pastes: named so from Qt 6.5, known by Qt's own words before.
QAction *pasteEntry(const QMenu *menu)
{
    if (auto *named = menu->findChild<QAction *>(QStringLiteral("edit-paste")))
        return named;
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction *entry : menu->actions()) {
        // The text may carry its shortcut after a tab: "&Paste\tCtrl+V" is compared as "&Paste".
        if (entry->text().section(QLatin1Char('\t'), 0, 0) == paste)
            return entry;
    }
    return nullptr;
}
} // namespace

ScriptPasteGuard::ScriptPasteGuard(QLineEdit *field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
}

void ScriptPasteGuard::insert(const QString &text)
{
    m_field->insert(addresses::withoutScriptScheme(text));
}

void ScriptPasteGuard::paste()
{
    insert(QGuiApplication::clipboard()->text());
}

QAction *ScriptPasteGuard::guard(QMenu *menu)
{
    QAction *entry = pasteEntry(menu);
    if (entry) {
        // Drops the field's own paste slot; left connected, it would paste the unfiltered text as
        // well.
        entry->disconnect();
        connect(entry, &QAction::triggered, this, &ScriptPasteGuard::paste);
    }
    return entry;
}

bool ScriptPasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    // QLineEdit::insert() changes even a read-only field, so such a field keeps its own handling.
    if (watched != m_field || m_field->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        paste();
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        // Moves the cursor to the click and deselects, so the text goes in there and replaces
        // nothing.
        m_field->setCursorPosition(m_field->cursorPositionAt(mouse->position().toPoint()));
        insert(clipboard->text(QClipboard::Selection));
        return true;
    }
    default:
        return false;
    }
}

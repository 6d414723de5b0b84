#include "browser/addressbar/scriptpasteguard.h"

#include "addresses/pastedaddress.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

ScriptPasteGuard::ScriptPasteGuard(QLineEdit *field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
}

void ScriptPasteGuard::insert(const QString &text)
{
    m_field->insert(addresses::withoutScriptScheme(text));
}

bool ScriptPasteGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_field || m_field->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
            return false;
        insert(QGuiApplication::clipboard()->text());
        return true;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        m_field->setCursorPosition(m_field->cursorPositionAt(mouse->position().toPoint()));
        insert(clipboard->text(QClipboard::Selection));
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        // Text moved about inside the field is the field's own.
        if (!drop->mimeData()->hasText() || drop->source() == m_field)
            return false;
        m_field->setCursorPosition(m_field->cursorPositionAt(drop->position().toPoint()));
        insert(drop->mimeData()->text());
        drop->acceptProposedAction();
        return true;
    }
    case QEvent::ContextMenu: {
        // The field's own menu, with its Paste going through here.
        QMenu *menu = m_field->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        if (QAction *paste = menu->findChild<QAction *>(QStringLiteral("edit-paste"))) {
            paste->disconnect();
            connect(paste, &QAction::triggered, this, [this] { insert(QGuiApplication::clipboard()->text()); });
        }
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    default:
        return false;
    }
}

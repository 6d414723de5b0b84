// Pastes into the address bar's field without a leading "javascript:": a page's
// "copy this into your address bar" would otherwise run its script on whatever
// page is on screen. Every way text is pasted goes through it (the paste keys and
// the middle button's selection here, the field's menu and Paste and Go through
// paste()); typing is left alone.
#pragma once

#include <QObject>

class QAction;
class QLineEdit;
class QMenu;

class ScriptPasteGuard : public QObject
{
    Q_OBJECT
public:
    explicit ScriptPasteGuard(QLineEdit *field);

    // The clipboard's text, over the selection.
    void paste();
    // `menu`'s Paste entry (the field's standard menu) pastes through paste(); returns
    // that entry, null when the menu has none.
    QAction *guard(QMenu *menu);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insert(const QString &text);

    QLineEdit *m_field;
};

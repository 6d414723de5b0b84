// Pastes into the address bar's field without a leading "javascript:": a page's
// "copy this into your address bar" would otherwise run its script on whatever
// page is on screen. Every way text is pasted goes through it (the paste keys, the
// field's menu, the middle button's selection); typing is left alone.
#pragma once

#include <QObject>

class QLineEdit;

class ScriptPasteGuard : public QObject
{
    Q_OBJECT
public:
    explicit ScriptPasteGuard(QLineEdit *field);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void insert(const QString &text);

    QLineEdit *m_field;
};

// The mark at the start of the address bar: how the page on screen came. A lock for
// a page over an encrypted connection whose certificate checked out, "Not secure"
// for every page over plain http (what it shows and what is typed into it can be
// read and changed on the way, a password field or not), a warning where a
// certificate was refused, and nothing for the program's own pages and local files.
#pragma once

#include "browser/engine/browsercontrol.h"

#include <QLabel>

class QLineEdit;

class SecurityMark : public QLabel
{
    Q_OBJECT
public:
    // Sits inside `field`, at its start, and keeps the field's text clear of itself.
    explicit SecurityMark(QLineEdit *field);

    void setSecurity(BrowserControl::Security security);
    BrowserControl::Security security() const { return m_security; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QLineEdit *m_field;
    BrowserControl::Security m_security = BrowserControl::Security::None;
};

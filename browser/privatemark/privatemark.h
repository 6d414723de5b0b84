// What tells a private window apart at a glance: a dark band over the whole of the
// toolbar it is given, with a mask and "Private". Only a private window has one; a
// normal window keeps its designed look.
#pragma once

#include <QIcon>
#include <QWidget>

class PrivateMark : public QWidget
{
    Q_OBJECT
public:
    // Covers `toolbar`, whatever its size.
    explicit PrivateMark(QWidget *toolbar);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QIcon m_mask;
};

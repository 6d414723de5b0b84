// The About window: artwork, the maker's name in changing colours, links home.
#pragma once

#include <QDialog>
#include <QRandomGenerator>

#include "browser/seams/seams.h"

class QLabel;
class QPushButton;
class QTimer;

class frmAbout : public QDialog
{
    Q_OBJECT
public:
    explicit frmAbout(const Seams &seams);

    QLabel *Picture1;
    QLabel *Image1;
    QWidget *Line1;
    QLabel *Label4;
    QLabel *Lblme;
    QLabel *Label1;
    // The engine's versions in one small line under the artwork; whole numbers in its tooltip.
    QLabel *lblEngine;
    QPushButton *cmdOK;
    QTimer *Timer1;

    void Form_Load();
    void Form_QueryUnload();
    void Timer1_Timer();
    void Image1_Click();
    void Label1_Click();
    void Lblme_Click();
    void cmdOK_Click();

    // The sound played at each load.
    static constexpr char kSound[] = ":/sound/bell.wav";
    // Not from the clock: the colours come in the same order in every run.
    static constexpr quint32 kColourSeed = 0x7E4B0C1E;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void reject() override;

private:
    void visitMaker();

    Seams m_seams;
    QRandomGenerator m_colours{kColourSeed};
};

// The splash window: the picture on screen while the main window loads.
#pragma once

#include <QWidget>

class Program;
class QLabel;

class frmSplash : public QWidget
{
    Q_OBJECT
public:
    frmSplash();

    QLabel *Image1;

    // The whole start-up sequence.
    void Form_Load(Program &program);

    static constexpr int kEventRounds = 7500;
};

// Printing the view's page, one job at a time: on a printer, or into a PDF file
// when the print dialog chose a file. Reports its start and end as status lines.
#pragma once

#include <QObject>
#include <QString>

class QPrinter;
class QWebEngineView;

class Printing : public QObject
{
    Q_OBJECT
public:
    Printing(QWebEngineView *view, QObject *parent);

    // `printer` must stay until finished(); a job asked for while another runs is
    // refused with a status line, and the running one finishes as it would.
    void start(QPrinter *printer);

signals:
    void status(const QString &text);
    void finished(bool ok);

private:
    void end(bool ok);

    QWebEngineView *m_view;
    bool m_busy = false;
    // The printer's name or the file's path, for the status lines.
    QString m_target;
};

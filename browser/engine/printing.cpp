// Printing: the engine's own PDF for a file, the engine's print for a printer.
#include "browser/engine/printing.h"

#include <QDir>
#include <QPrinter>
#include <QWebEngineView>

Printing::Printing(QWebEngineView *view, QObject *parent) : QObject(parent), m_view(view)
{
    connect(m_view, &QWebEngineView::printFinished, this, &Printing::end);
    connect(m_view, &QWebEngineView::pdfPrintingFinished, this, [this](const QString &, bool ok) { end(ok); });
}

void Printing::start(QPrinter *printer)
{
    if (m_busy) {
        // The engine silently drops a second job; say why nothing comes of it.
        emit status(QStringLiteral("Could not print: still printing to %1").arg(m_target));
        return;
    }
    m_busy = true;
    const bool toFile = printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty();
    m_target = toFile ? QDir::toNativeSeparators(printer->outputFileName()) : printer->printerName();
    emit status(QStringLiteral("Printing to %1…").arg(m_target));
    // The engine's print paints each page as a picture; its own PDF keeps the
    // text, so a file can still be searched and copied from.
    if (toFile)
        m_view->printToPdf(printer->outputFileName(), printer->pageLayout(), printer->pageRanges());
    else
        m_view->print(printer);
}

void Printing::end(bool ok)
{
    if (!m_busy)
        return;
    m_busy = false;
    emit status((ok ? QStringLiteral("Printed to %1") : QStringLiteral("Could not print to %1")).arg(m_target));
    emit finished(ok);
}

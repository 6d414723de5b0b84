// Printing the page through the system's print dialog.
#include "browser/frmbrowser.h"

#include "browser/engine/browsercontrol.h"
#include "browser/seams/dialogs.h"

#include <QPrinter>
#include <QRegularExpression>

void frmBrowser::printPage()
{
    // The engine takes one print at a time and drops the next without a word.
    if (m_printer) {
        WebBrowser1_statusText(QStringLiteral("Still printing the last page"));
        return;
    }
    QString name = WebBrowser1->title().simplified();
    // The dialog offers the name as the file's, so it must be one.
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(name.isEmpty() ? QStringLiteral("page") : name);
    if (!dialogs().print(this, *printer))
        return;
    m_printer = std::move(printer);
    WebBrowser1->print(m_printer.get());
}

#include "platform/services/printer_service.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

namespace rw {

PrinterService::PrinterService(Messages& messages, QString installFolder)
    : m_messages(messages), m_installFolder(std::move(installFolder))
{
}

QString PrinterService::nextPdfFile() const
{
    const QDir dir(m_installFolder);
    for (int n = 1;; ++n) {
        const QString p = dir.filePath(QStringLiteral("printout%1.pdf").arg(n));
        if (!QFileInfo::exists(p))
            return p;
    }
}

bool PrinterService::begin(QPrinter& printer, bool& toPdf)
{
    toPdf = true;
    QString pdf = m_pdfFile;
    if (pdf.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull()) {
            printer.setPrinterName(info.printerName());
            toPdf = false;
        } else {
            QDir().mkpath(m_installFolder);
            pdf = nextPdfFile();
        }
    }
    if (toPdf) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    printer.setDocName(QStringLiteral("Ridgewild"));
    m_lastDestination = toPdf ? pdf : printer.printerName();
    return true;
}

void PrinterService::reportPdf(bool toPdf)
{
    // Only a job that went to a file because no printer is set up is
    // announced; a file the caller chose is no news to it.
    if (toPdf && m_pdfFile.isEmpty())
        m_messages.show(QStringLiteral("No printer is set up, so the page was saved as a PDF file:\r\n") +
                            QDir::toNativeSeparators(m_lastDestination),
                        mb::OKOnly | mb::Information, QStringLiteral("Printing"));
}

bool PrinterService::printScreen(QWidget* screen)
{
    if (!screen)
        return false;
    return printImage(screen->grab().toImage());
}

bool PrinterService::printImage(const QImage& image)
{
    if (image.isNull())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    bool toPdf = false;
    begin(printer, toPdf);
    if (image.width() > image.height())
        printer.setPageOrientation(QPageLayout::Landscape);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((page.width() - size.width()) / 2, 0), size);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    const bool ok = p.end();
    if (ok)
        reportPdf(toPdf);
    return ok;
}

void PrinterService::printLine(const QString& text)
{
    m_lines.push_back({text, m_fontSize, m_bold, false});
}

void PrinterService::newPage()
{
    m_lines.push_back({QString(), m_fontSize, m_bold, true});
}

bool PrinterService::endDoc()
{
    std::vector<Line> lines;
    lines.swap(m_lines);
    QPrinter printer(QPrinter::HighResolution);
    bool toPdf = false;
    begin(printer, toPdf);
    printer.setPageOrientation(m_landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Page coordinates are the printer's device pixels; fonts are sized in
    // points against the printer's resolution, so the text stays text.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    double y = 0;
    for (const Line& line : lines) {
        if (line.pageBreak) {
            printer.newPage();
            y = 0;
            continue;
        }
        QFont font(m_family);
        font.setPointSizeF(line.size > 0 ? line.size : 12);
        font.setBold(line.bold);
        // No ligatures: the page keeps the very letters of the line, so a
        // reader of the file (or a search in it) finds "fi" as two letters.
        font.setStyleStrategy(QFont::PreferNoShaping);
        p.setFont(font);
        const QFontMetricsF fm(font, &printer);
        if (y + fm.height() > page.height() && y > 0) {
            printer.newPage();
            y = 0;
        }
        // A line wider than the page is cut at the margin, as a printer does.
        p.drawText(QRectF(0, y, page.width(), fm.height()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   line.text);
        y += fm.lineSpacing();
    }
    const bool ok = p.end();
    if (ok)
        reportPdf(toPdf);
    return ok;
}

}  // namespace rw

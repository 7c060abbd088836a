#pragma once
// The printer: an image of a whole screen, or pages of text lines with a font
// size and one emphasis (bold) switch, the way the print routines of the
// trophy page and the safety test use it. Prints on the default printer; when
// none is set up the job goes to a PDF file in the installation folder and a
// message box says where.
#include "core/services.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;
class QImage;
class QPrinter;

namespace rw {

class PrinterService {
public:
    // installFolder: a host folder; PDF files are written there.
    PrinterService(Messages& messages, QString installFolder);

    // Sends every job to this PDF file instead of a printer and says nothing
    // (tests, or a player's choice). Empty: back to the default printer.
    void setPdfFile(const QString& hostPath) { m_pdfFile = hostPath; }
    // Where the last job went: the printer's name or the PDF file's path.
    const QString& lastDestination() const { return m_lastDestination; }

    // Prints an image of the whole screen, scaled to fit the page. False when
    // the job could not be started.
    bool printScreen(QWidget* screen);
    bool printImage(const QImage& image);

    // A text job, built line by line and printed by endDoc().
    void setFontSize(double points) { m_fontSize = points; }
    // Text pages across the long side of the sheet (for lines of many characters).
    void setLandscape(bool on) { m_landscape = on; }
    void setBold(bool on) { m_bold = on; }
    double fontSize() const { return m_fontSize; }
    bool bold() const { return m_bold; }
    void printLine(const QString& text = {});
    void newPage();
    // Prints the lines so far and starts a new job. False when the job could
    // not be started (nothing printed).
    bool endDoc();

    // The name of the next free PDF file in the installation folder.
    QString nextPdfFile() const;

private:
    struct Line {
        QString text;
        double size;
        bool bold;
        bool pageBreak;
    };
    // Sets up the printer or the PDF file; returns false when neither works.
    bool begin(QPrinter& printer, bool& toPdf);
    void reportPdf(bool toPdf);

    Messages& m_messages;
    QString m_installFolder;
    QString m_pdfFile;
    QString m_lastDestination;
    double m_fontSize = 12;
    bool m_bold = false;
    bool m_landscape = false;
    std::vector<Line> m_lines;
    QString m_family = QStringLiteral("Serif");
};

}  // namespace rw

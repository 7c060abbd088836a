// Printing text pages and screen images; PDF output is read back with
// pdftotext, so the test sees the text a printer would get.
#include "platform/services/printer_service.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QLabel>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// Gives back an empty string when the tool cannot be started or takes longer than 30 seconds. With
// layout set, pdftotext tries to keep the physical arrangement of the page.
QString pdfText(const QString& pdf, bool layout = true)
{
    QProcess p;
    QStringList args;
    if (layout)
        args << "-layout";
    // Options have to come before the file name; "-" as the output name sends the text to standard
    // output, where it is read below.
    args << pdf << "-";
    p.start("pdftotext", args);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePdfToText()
{
    return !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

}  // namespace

TEST(PrinterService, TextPagesKeepTheirLines)
{
    // The tool is an outside program, so a machine without it skips the test and does not fail it.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    rw::test::TempFolder dir;
    rw::test::ScriptedMessages messages;
    PrinterService printer(messages, dir.path());
    const QString pdf = dir.file("test.pdf");
    // Choosing a file sends the job there without a word to the user, which is why no message may
    // have been shown further down.
    printer.setPdfFile(pdf);

    printer.setFontSize(24);
    printer.setBold(true);
    printer.printLine("Hunting Test");
    printer.printLine("For Jo Hunter");
    printer.setFontSize(16);
    printer.setBold(false);
    printer.printLine();
    printer.printLine("1.  T  F   -Always treat a firearm as if it were loaded.");
    printer.printLine("               and the rest of a long statement");
    // This break puts the answers on a page of their own; the checks on pages[0] and pages[1] rely
    // on it.
    printer.newPage();
    printer.setBold(true);
    printer.printLine("Answers");
    printer.setBold(false);
    printer.printLine("1-T, 2-F, 3-T");
    // The file is read only after endDoc has reported success, as the job is complete only then.
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastDestination(), pdf);
    EXPECT_TRUE(messages.shown.empty());

    const QString text = pdfText(pdf);
    // Set RW_SHOW_PDF in the environment to see the extracted text when one of the checks below
    // fails.
    if (qEnvironmentVariableIsSet("RW_SHOW_PDF"))
        printf("%s\n", qPrintable(text));
    // pdftotext puts a form feed after each page, the last included. Two pages come out as
    // "A\fB\f", which splits into three parts; skipping the empty one leaves two.
    const QStringList pages = text.split(QChar('\f'), Qt::SkipEmptyParts);
    // Has to stop the test, because pages[0] and pages[1] are indexed next.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Hunting Test"));
    EXPECT_TRUE(pages[0].contains("For Jo Hunter"));
    // pdftotext closes up runs of blanks; the words and their order are what count.
    EXPECT_TRUE(pages[0].simplified().contains("1. T F -Always treat a firearm as if it were loaded."));
    EXPECT_TRUE(pages[0].contains("and the rest of a long statement"));
    EXPECT_FALSE(pages[0].contains("Answers"));
    EXPECT_TRUE(pages[1].contains("Answers"));
    EXPECT_TRUE(pages[1].contains("1-T, 2-F, 3-T"));
    // The title comes before the question on its page.
    EXPECT_LT(pages[0].indexOf("Hunting Test"), pages[0].indexOf("Always"));

    // The job is spent: a second endDoc prints an empty page, not the lines again.
    const QString again = dir.file("again.pdf");
    printer.setPdfFile(again);
    printer.printLine("only this");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_FALSE(pdfText(again).contains("Hunting Test"));
}

TEST(PrinterService, ManyLinesRunOntoMorePages)
{
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    rw::test::TempFolder dir;
    rw::test::ScriptedMessages messages;
    PrinterService printer(messages, dir.path());
    printer.setPdfFile(dir.file("long.pdf"));
    printer.setFontSize(16);
    // No newPage call here: 120 lines at size 16 do not fit on one page, so the service has to
    // break the pages itself.
    for (int i = 1; i <= 120; ++i)
        printer.printLine(QString("line number %1").arg(i));
    ASSERT_TRUE(printer.endDoc());
    const QString text = pdfText(dir.file("long.pdf"), false);
    EXPECT_GE(text.split(QChar('\f'), Qt::SkipEmptyParts).size(), 2);
    // First, middle and last line, to show that none of these is lost at a page break. The "\n" in
    // the needle keeps "line number 1" from matching "line number 10" or "line number 120".
    for (int i : {1, 60, 120})
        EXPECT_TRUE(text.contains(QString("line number %1\n").arg(i))) << i;
}

TEST(PrinterService, ScreenImageGoesToTheFile)
{
    rw::test::TempFolder dir;
    rw::test::ScriptedMessages messages;
    PrinterService printer(messages, dir.path());
    printer.setPdfFile(dir.file("screen.pdf"));
    // The label is never shown, so no layout gives it a size; it is set by hand.
    QLabel screen("Trophy");
    screen.resize(320, 200);
    ASSERT_TRUE(printer.printScreen(&screen));
    // Only the signature at the start of the file is checked, so this test runs without pdftotext.
    const QByteArray pdf = rw::test::TempFolder::read(dir.file("screen.pdf"));
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_FALSE(printer.printScreen(nullptr));
}

TEST(PrinterService, WithoutAPrinterAPdfInTheInstallationFolderIsAnnounced)
{
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    rw::test::TempFolder dir;
    rw::test::ScriptedMessages messages;
    PrinterService printer(messages, dir.path());
    // Ask before printing: once the job has written this file, the call gives another name, as the
    // last check shows. Asking does not use the name up, since endDoc still writes to it.
    const QString expected = printer.nextPdfFile();
    EXPECT_TRUE(expected.startsWith(dir.path()));
    printer.printLine("A line");
    ASSERT_TRUE(printer.endDoc());
    EXPECT_EQ(printer.lastDestination(), expected);
    EXPECT_TRUE(QFileInfo::exists(expected));
    // Must hold before shown[0] is read. The path is compared with native separators, so on
    // Windows the message is expected to have backslashes.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.contains(QDir::toNativeSeparators(expected)));
    // The next job does not overwrite the first file.
    EXPECT_NE(printer.nextPdfFile(), expected);
}

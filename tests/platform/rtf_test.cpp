// The rich-text reader and view: formatting kept, unknown parts skipped,
// damaged or missing files harmless.
#include "platform/richtext/rich_text_view.h"
#include "platform/richtext/rtf_reader.h"
#include "support/fixtures.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextTable>
#include <QThreadPool>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include <gtest/gtest.h>

using namespace rw;

namespace {

// The char format at the first occurrence of needle.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& needle)
{
    // A fragment is a run of text with one char format, so needle must lie wholly inside one run;
    // words that change format halfway are not found.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.text().contains(needle))
                return f.charFormat();
        }
    // This failure is not fatal: the caller goes on with a default format, so its own expectations
    // may fail as well.
    ADD_FAILURE() << "no text " << needle.toStdString();
    return {};
}

QTextBlock blockWith(const QTextDocument& doc, const QString& needle)
{
    // Searches the whole paragraph's text, so unlike formatAt it also finds a needle that spans
    // several formats.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text().contains(needle))
            return b;
    ADD_FAILURE() << "no block " << needle.toStdString();
    return {};
}

const QByteArray kSmall =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
    "{\\*\\unknowndest hidden words}"
    "Plain {\\b bold} {\\i italic} {\\fs40 big} {\\cf1 red} caf\\'e9 dash\\u8212?end"
    "{\\madeupword visible}\\par second}";

}  // namespace

TEST(RtfReader, SmallDocumentKeepsItsFormatting)
{
    QTextDocument doc;
    ASSERT_TRUE(readRtf(kSmall, doc));
    // The space that ends a control word is not text, which is why "visible" follows "end"
    // directly. \'e9 is one byte of the ANSI code page, and \par becomes the line break.
    EXPECT_EQ(doc.toPlainText(),
              QString::fromUtf8("Plain bold italic big red caf\u00e9 dash\u2014endvisible\nsecond"));
    EXPECT_FALSE(doc.toPlainText().contains("hidden"));

    EXPECT_EQ(formatAt(doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatAt(doc, "Plain").fontWeight(), QFont::Normal);
    EXPECT_TRUE(formatAt(doc, "italic").fontItalic());
    EXPECT_FALSE(formatAt(doc, "bold").fontItalic());
    // \fs counts half points, so \fs40 is 20 points. "Plain" has no \fs and gets the format's
    // default of 24 half points, 12 points.
    EXPECT_DOUBLE_EQ(formatAt(doc, "big").fontPointSize(), 20.0);
    EXPECT_DOUBLE_EQ(formatAt(doc, "Plain").fontPointSize(), 12.0);
    // The colour table starts with an empty entry, the automatic colour, so \cf1 is the red one.
    // Text without \cf must carry no brush at all rather than an explicit black.
    EXPECT_EQ(formatAt(doc, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatAt(doc, "Plain").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatAt(doc, "Plain").fontFamilies().toStringList(), QStringList{"Arial"});
}

TEST(RtfReader, WordProcessorDocument)
{
    QTextDocument doc;
    const QByteArray data = rw::test::TempFolder::read(RIDGEWILD_TEST_DIR "/fixtures/wordproc.rtf");
    ASSERT_FALSE(data.isEmpty());
    ASSERT_TRUE(readRtf(data, doc));
    const QString text = doc.toPlainText();
    // None of these words may leak into the text, yet the font table must still be used: "Times"
    // is hidden here while "Times New Roman" is expected as a font family below.
    for (const char* hidden : {"Normal", "heading", "Safety rules", "Riched", "Arial", "0100090000", "Times"})
        EXPECT_FALSE(text.contains(hidden)) << hidden;

    const QTextBlock title = blockWith(doc, "Hunter Safety");
    EXPECT_EQ(title.text(), "Hunter Safety");
    // The alignment value can hold vertical flags as well, so only the horizontal part is
    // compared.
    EXPECT_EQ(title.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(formatAt(doc, "Hunter Safety").fontWeight(), QFont::Bold);
    EXPECT_DOUBLE_EQ(formatAt(doc, "Hunter Safety").fontPointSize(), 16.0);
    EXPECT_EQ(formatAt(doc, "Hunter Safety").foreground().color(), QColor(128, 0, 0));

    // \plain after \pard ends the colour and the bold of the title.
    EXPECT_EQ(formatAt(doc, "Treat").fontWeight(), QFont::Normal);
    EXPECT_FALSE(formatAt(doc, "Treat").hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(formatAt(doc, "Treat").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    EXPECT_TRUE(formatAt(doc, "loaded").fontItalic());
    EXPECT_EQ(blockWith(doc, "Treat").text(), "Treat every firearm as if it were loaded.");

    const QTextBlock rules = blockWith(doc, "rules");
    // U+2028 breaks the line without ending the paragraph, so both lines belong to the same block
    // and share its alignment.
    EXPECT_EQ(rules.text(), QString::fromUtf8("Caf\u00e9 rules \u2013 the warden\u2019s word\u2028second line\ttabbed"));
    EXPECT_EQ(rules.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(formatAt(doc, "rules").fontPointSize(), 10.0);

    const QTextBlock right = blockWith(doc, "Right");
    EXPECT_EQ(right.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_TRUE(formatAt(doc, "Right").fontUnderline());
    EXPECT_FALSE(formatAt(doc, "end").fontUnderline());
    EXPECT_EQ(formatAt(doc, "Right").foreground().color(), QColor(0, 0, 255));
}

TEST(RtfReader, UnicodeFallbacksAndEscapes)
{
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 a\\u8212?b}", QString::fromUtf8("a\u2014b")},
        {"{\\rtf1\\uc2 a\\u8212??b}", QString::fromUtf8("a\u2014b")},
        {"{\\rtf1\\uc1 a\\u8212\\'97b}", QString::fromUtf8("a\u2014b")},
        {"{\\rtf1\\uc0 a\\u233 b}", QString::fromUtf8("a\u00e9b")},
        {"{\\rtf1 \\u-3913?}", QString(QChar(0xF0B7))},
        {"{\\rtf1 x\\u55357?\\u56832?y}", QString::fromUtf8("x\U0001F600y")},
        {"{\\rtf1 \\{braces\\} and \\\\}", "{braces} and \\"},
        {"{\\rtf1 \\'80\\'93q\\'94}", QString::fromUtf8("\u20ac\u201cq\u201d")},
        {"{\\rtf1 a\\~b\\-c}", QString::fromUtf8("a\u00a0bc")},
        {"{\\rtf1 a\\bin3 {}}b}", "ab"},
    };
    for (const auto& c : cases) {
        QTextDocument doc;
        readRtf(c.rtf, doc);
        // toPlainText() would turn the no-break space into an ordinary one, so the raw text is
        // compared.
        EXPECT_EQ(doc.toRawText(), c.text) << c.rtf.toStdString();
    }
}

TEST(RtfReader, DamagedInputIsHarmless)
{
    // 5000 groups are opened and never closed; a reader that called itself for each group could
    // run out of stack here.
    QByteArray deep = "{\\rtf1 start";
    for (int i = 0; i < 5000; ++i)
        deep += "{\\b x";
    deep += "end";
    // Besides cut-off escapes and unbalanced braces, these hold a number too large for an int,
    // font and colour indexes outside their tables, a \bin length beyond the end of the data and a
    // colour part above 255. The last one gives its length, 13, because a plain literal would end
    // at the NUL.
    const QByteArray cases[] = {
        deep,
        "{\\rtf1 unclosed {\\b bold",
        "{\\rtf1 extra}}}} closing}",
        "{\\rtf1 \\",
        "{\\rtf1 \\'",
        "{\\rtf1 \\'4",
        "{\\rtf1 \\u",
        "{\\rtf1 \\fs99999999999999999999 big\\f-5 \\cf77 x}",
        "{\\rtf1 \\bin999999 y}",
        "{\\rtf1 {\\colortbl;\\red300;}{\\fonttbl;;;}\\cf1 z}",
        QByteArray("{\\rtf1 \0 nul}", 13),
    };
    for (const QByteArray& c : cases) {
        QTextDocument doc;
        // Damage does not make the result false; input that is not RTF at all does, as the next
        // test shows.
        EXPECT_TRUE(readRtf(c, doc));
    }
    // For the deep input only the beginning of the text is promised, not what becomes of the
    // innermost groups.
    QTextDocument doc;
    readRtf(deep, doc);
    EXPECT_TRUE(doc.toPlainText().startsWith("start"));
}

TEST(RtfReader, TextThatIsNotRtfIsShownPlain)
{
    QTextDocument doc;
    // False does not mean an empty document: the input has been put into doc as it stands.
    EXPECT_FALSE(readRtf("just words\nand more", doc));
    EXPECT_EQ(doc.toPlainText(), "just words\nand more");
}

TEST(RichTextView, LoadsAFileAndShowsNothingForAMissingOne)
{
    RichTextView view;
    EXPECT_TRUE(view.isReadOnly());
    EXPECT_TRUE(view.loadFile(RIDGEWILD_TEST_DIR "/fixtures/wordproc.rtf"));
    EXPECT_TRUE(view.toPlainText().contains("Hunter Safety"));

    // The same view still holds the document loaded above, so a failed load has to clear it and
    // not just return false.
    EXPECT_FALSE(view.loadFile(RIDGEWILD_TEST_DIR "/fixtures/no-such-file.rtf"));
    EXPECT_TRUE(view.toPlainText().isEmpty());

    rw::test::TempFolder dir;
    EXPECT_FALSE(view.loadFile(dir.path()));  // a folder, not a file
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

TEST(RichTextView, ScaleRebuildsTheTextAtTheShownSize)
{
    RichTextView view;
    view.setRtf("{\\rtf1\\fs24 twelve}");
    EXPECT_DOUBLE_EQ(formatAt(*view.document(), "twelve").fontPointSize(), 12.0);
    // The scale is set after the text, so it must reach a document already shown: 12 points x 2 =
    // 24. The document is fetched from the view again for the second check, which therefore holds
    // even if scaling replaces it.
    view.setScale(2.0);
    EXPECT_DOUBLE_EQ(formatAt(*view.document(), "twelve").fontPointSize(), 24.0);
    EXPECT_EQ(view.toPlainText(), "twelve");
}

TEST(RtfReader, TabStopsAreTheParagraphsOwn)
{
    QTextDocument doc;
    // \tqr applies to the next \tx only, so the stop at 720 stays a left one and the stop at 2880
    // is a right one. A twip is 1/1440 inch, which at 96 pixels an inch makes 15 twips a pixel:
    // 2880 / 15 = 192.
    ASSERT_TRUE(readRtf("{\\rtf1\\pard\\tx720\\tqr\\tx2880 a\\tab b\\tab c\\par\\pard plain\\tab d\\par}", doc));
    const QList<QTextOption::Tab> tabs = blockWith(doc, "a\tb").blockFormat().tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, 48.0);  // 720 twips
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, 192.0);
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
    EXPECT_TRUE(blockWith(doc, "plain").blockFormat().tabPositions().isEmpty());  // \pard clears them
    QTextDocument scaled;
    // Tab stops must scale with the text, or columns would no longer line up: 720 / 15 x 2 = 96.
    readRtf("{\\rtf1\\pard\\tx720 a\\tab b}", scaled, RtfOptions{2.0});
    const auto scaledTabs = blockWith(scaled, "a").blockFormat().tabPositions();
    ASSERT_EQ(scaledTabs.size(), 1);
    EXPECT_DOUBLE_EQ(scaledTabs[0].position, 96.0) << scaledTabs[0].position;
}

TEST(RtfReader, TableRowsBecomeATable)
{
    QTextDocument doc;
    // \cellx gives a cell's right edge, not its width: edges at 1500 and 4500 mean widths of 1500
    // and 3000 twips, 100 and 200 pixels. Each row repeats its own \trowd, yet all three must join
    // one table. The second row has an empty last cell, and the third has two paragraphs in one
    // cell.
    ASSERT_TRUE(readRtf("{\\rtf1 before\\par"
                        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl Species\\cell Season\\cell\\row"
                        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl Elk\\cell\\cell\\row"
                        "\\trowd\\cellx1500\\cellx4500\\pard\\intbl Deer\\cell Fall\\par late\\cell\\row"
                        "\\pard after\\par}",
                        doc));
    QTextTable* table = nullptr;
    // The cast's result is assigned on each pass, so table is null after the loop unless a table
    // frame ended it.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 3);
    EXPECT_EQ(table->columns(), 2);
    // In an empty cell the first and last positions are the same, so the selection is empty.
    // selectedText() marks a paragraph break with U+2029 instead of a newline, hence the expected
    // text of cell (2, 1).
    auto cellText = [&](int r, int c) {
        QTextCursor cur = table->cellAt(r, c).firstCursorPosition();
        cur.setPosition(table->cellAt(r, c).lastPosition(), QTextCursor::KeepAnchor);
        return cur.selectedText();
    };
    EXPECT_EQ(cellText(0, 0), "Species");
    EXPECT_EQ(cellText(0, 1), "Season");
    EXPECT_EQ(cellText(1, 0), "Elk");
    EXPECT_EQ(cellText(1, 1), "");
    EXPECT_EQ(cellText(2, 1), QString("Fall") + QChar(0x2029) + "late");
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 100.0);  // 1500 twips
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 200.0);
    EXPECT_TRUE(doc.toPlainText().startsWith("before"));
    // The final \par opens one more, empty paragraph, which gives the trailing newline.
    EXPECT_TRUE(doc.toPlainText().endsWith("after\n"));
    EXPECT_FALSE(blockWith(doc, "after").textList());
    // \pard without \intbl ends the table, so this paragraph must lie behind it and not inside the
    // last cell.
    EXPECT_EQ(blockWith(doc, "after").position() > table->lastPosition(), true);
}

TEST(RichTextView, ShowsNoCaret)
{
    RichTextView view;
    view.setRtf("{\\rtf1 words}");
    // Qt shows a text cursor when text can be edited or selected by keyboard, so both flags must
    // be off as well as the width being 0.
    EXPECT_EQ(view.cursorWidth(), 0);
    EXPECT_FALSE(view.textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_FALSE(view.textInteractionFlags() & Qt::TextEditable);
}

TEST(RichTextView, ALargeDocumentIsReadWithoutHoldingTheScreen)
{
    QByteArray big = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}";
    // The loop runs until the text reaches 2,662,400 bytes, so the size and not the number of
    // rules decides when it stops.
    for (int i = 0; big.size() < 2600 * 1024; ++i)
        big += "\\pard\\li360\\tx720 {\\b Rule " + QByteArray::number(i) + "}\\tab Keep the muzzle pointed in a safe direction, always.\\par\n";
    big += "\\pard The end.\\par}";
    RichTextView view;
    QSignalSpy ready(&view, &RichTextView::documentReady);
    view.setRtf(big);
    EXPECT_TRUE(view.isReading());  // handed to a worker: the call returned at once
    // wait() sees only signals that arrive after it starts, so one that has already come is
    // checked first; otherwise the test would sit out the full minute and fail.
    ASSERT_TRUE(ready.count() == 1 || ready.wait(60000));
    EXPECT_FALSE(view.isReading());
    EXPECT_TRUE(view.toPlainText().endsWith("The end.\n") || view.toPlainText().endsWith("The end."));
    // A newer document wins over a read still under way.
    view.setRtf(big);
    // The small text is expected in the view as soon as this call returns, while the large read
    // may still be running.
    view.setRtf("{\\rtf1 small}");
    EXPECT_EQ(view.toPlainText(), "small");
    QTest::qWait(50);
    // Let work on the global pool finish, then deliver the events it queued; only after that would
    // a late result of the large read show by replacing "small".
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(view.toPlainText(), "small");
}

// The picture of a PNG or JPEG \pict group, as the document's own image at
// its goal size; other pictures and broken data show nothing and harm nothing.
TEST(RtfReader, PicturesAreShownAtTheirGoalSize)
{
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(QColor(200, 30, 30));
    auto encoded = [&](const char* format) {
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, format);
        // \pict data is written as hexadecimal digits unless \bin announces raw bytes.
        return bytes.toHex();
    };
    struct Case {
        QByteArray group;
        bool shown;
        double width, height;  // pixels at scale 1
    };
    // Goal sizes are in twips: 1200 / 15 = 80 and 900 / 15 = 60. Without a goal the picture is 8 x
    // 6. The scale words are percentages: 300 / 15 = 20, so 200% gives 40 and 50% gives 10; the
    // digits in the nested \blipuid group must not be taken for picture data. The metafile case
    // holds a valid PNG, so the declared type decides. The last one keeps 40 digits, 20 bytes, and
    // ends inside the PNG header.
    const Case cases[] = {
        {"{\\pict\\pngblip\\picw8\\pich6\\picwgoal1200\\pichgoal900 " + encoded("PNG") + "}", true, 80, 60},
        {"{\\pict\\jpegblip\\picw8\\pich6 " + encoded("JPG") + "}", true, 8, 6},
        {"{\\pict\\pngblip\\picwgoal300\\pichgoal300\\picscalex200\\picscaley50{\\*\\blipuid 00ff}" + encoded("PNG") + "}", true, 40, 10},
        {"{\\pict\\wmetafile8\\picw8\\pich6 " + encoded("PNG") + "}", false, 0, 0},
        {"{\\pict\\pngblip 0011223344}", false, 0, 0},
        {"{\\pict\\pngblip " + encoded("PNG").left(40) + "}", false, 0, 0},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        ASSERT_TRUE(readRtf("{\\rtf1 before " + c.group + " after\\par}", doc, RtfOptions{}));
        // An image stands in the text as one object replacement character. With it removed, two
        // spaces may meet, which simplified() joins into one.
        EXPECT_EQ(doc.toPlainText().trimmed().remove(QChar::ObjectReplacementCharacter).simplified(), "before after")
            << c.group.left(40).toStdString();
        int images = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (!f.isImageFormat())
                    continue;
                ++images;
                const QTextImageFormat im = f.toImageFormat();
                EXPECT_DOUBLE_EQ(im.width(), c.width) << c.group.left(40).toStdString();
                EXPECT_DOUBLE_EQ(im.height(), c.height) << c.group.left(40).toStdString();
                // The stored image keeps its own 8 x 6 pixels; only the format's width and height
                // carry the shown size.
                const QImage shown = doc.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>();
                EXPECT_EQ(shown.size(), QSize(8, 6));
            }
        EXPECT_EQ(images, c.shown ? 1 : 0) << c.group.left(40).toStdString();
    }
    // At the screen's scale the picture grows with the text.
    QTextDocument doc;
    readRtf("{\\rtf1 {\\pict\\pngblip\\picwgoal1200\\pichgoal900 " + encoded("PNG") + "}}", doc, RtfOptions{2.0});
    bool found = false;
    // There is no \par, so looking through the first block is enough.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it)
        if (it.fragment().charFormat().isImageFormat()) {
            EXPECT_DOUBLE_EQ(it.fragment().charFormat().toImageFormat().width(), 160);
            found = true;
        }
    // Without this the test would pass when no picture was found, since the width check would
    // never run.
    EXPECT_TRUE(found);
}

/*
 * Turns RTF bytes into the content of a QTextDocument in a single forward pass. readRtf checks the
 * signature and hands real RTF to a Reader, while anything else becomes plain text decoded as
 * Windows-1252. The Reader keeps the current formatting in a State that is pushed at each opening
 * brace and restored at the closing one, and the state's destination decides whether bytes are
 * text, font names, colours, picture data or nothing. Text collects in a pending run with one
 * character format and is written by flush, so a change of format, cell or paragraph has to flush
 * first. Tables and their rows are created only when content arrives for them.
 */
#include "platform/richtext/rtf_reader.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <QTextOption>
#include <QTextTable>

#include <algorithm>
#include <limits>
#include <vector>

namespace rw {

// Only 0x80 to 0x9F go through the table; every other byte equals its Latin-1 code point. So 0x93
// gives 0x201C, a left double quote, while 0xE9 stays 0x00E9.
char16_t windows1252(unsigned char byte)
{
    // 0x80..0x9F differ from Latin-1; 0x81, 0x8D, 0x8F, 0x90 and 0x9D are
    // unassigned and shown as they are.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    if (byte >= 0x80 && byte <= 0x9F)
        return high[byte - 0x80];
    return byte;
}

namespace {

// Where the bytes of the current group go. The value is part of State, so nested groups inherit
// it, and a group inside a skipped one is skipped too.
enum class Dest { Text, Skip, FontTable, ColorTable, Picture };

// Everything a closing brace must undo. Whatever has to outlive its group, such as the font and
// colour tables or the open table, belongs in Reader instead.
struct State {
    Dest dest = Dest::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    // Half points, as \fs gives them: 24 is 12 point.
    int fontSizeHalf = 24;
    // -1 means no \f is in force, and charFormat falls back to the \deff font.
    int font = -1;
    // Index into the colour table; 0 leaves the text in the view's own colour.
    int color = 0;
    int uc = 1;
    Qt::Alignment align = Qt::AlignLeft;
    // Paragraph measures are kept as the file gives them, negative values included; blockFormat
    // converts and limits them.
    int leftIndent = 0;   // twips
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    QList<QTextOption::Tab> tabs;  // the paragraph's tab stops (\txN, in pixels at scale 1 times the scale)
    QTextOption::TabType nextTab = QTextOption::LeftTab;
    bool inTable = false;          // \intbl: the paragraph is part of a table row
};

// Limits that keep a damaged table or tab list from growing without end.
constexpr int kMaxTabs = 64;
// Bounds both the stored \cellx edges and the columns added for surplus cells.
constexpr int kMaxColumns = 64;
// Past this no row is appended, and further cell text stays in the cell where the cursor stands.
constexpr qsizetype kMaxTableRows = 20000;
constexpr qsizetype kMaxPictureHex = 32 * 1024 * 1024;  // 16 MB of picture

class Reader {
public:
    Reader(const QByteArray& data, QTextDocument& doc, const RtfOptions& options)
        : m_data(data), m_cursor(&doc), m_options(options)
    {
    }

    // Makes the one pass over the data. Each handler is entered with m_pos just past the character
    // that chose it and moves m_pos over whatever else it consumes.
    void run()
    {
        const qsizetype n = m_data.size();
        m_pos = 0;
        while (m_pos < n) {
            const char c = m_data[m_pos++];
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlSequence();
                break;
            // Bare line breaks only wrap the source of an RTF file; paragraphs come from \par or
            // an escaped line break.
            case '\r':
            case '\n':
                break;
            default:
                byteChar(static_cast<unsigned char>(c));
                break;
            }
        }
        flush();
        if (!m_documentClosed)  // a document cut short: the last paragraph as it stands
            m_cursor.setBlockFormat(blockFormat());
    }

private:
    // --- tables -----------------------------------------------------------
    // A row is defined by \trowd and its right cell edges \cellxN (twips);
    // its paragraphs carry \intbl, each cell ends with \cell, the row with
    // \row. Rows follow one another in one table until a paragraph outside
    // the table comes.
    void enterTableCell()
    {
        // Makes sure the cursor stands in a real cell before something is inserted. It creates the
        // table, the next row or an extra column when needed, and otherwise leaves the cursor
        // alone.
        if (!m_state.inTable || skipping() || m_state.dest != Dest::Text)
            return;
        if (!m_table) {
            // The edges are read only here, when the table is made, so its first row sets the
            // widths. A row without any \cellx gets one column.
            const int columns = std::clamp<int>(static_cast<int>(m_rowEdges.size()), 1, kMaxColumns);
            QTextTableFormat tf;
            tf.setBorder(1);
            tf.setCellPadding(3 * m_options.scale);
            tf.setCellSpacing(0);
            QList<QTextLength> widths;
            // Edges are measured from the left, so a width is the difference between neighbours:
            // at scale 1, edges 1440 and 4320 give 96 and 192 pixels. The clamp gives edges that
            // repeat or run backwards a width of one pixel instead of zero or less.
            int previous = 0;
            for (int i = 0; i < columns && i < static_cast<int>(m_rowEdges.size()); ++i) {
                const int w = std::clamp(m_rowEdges[i] - previous, 15, 15 * 2000);
                widths << QTextLength(QTextLength::FixedLength, w * m_options.scale / 15.0);
                previous = m_rowEdges[i];
            }
            if (!widths.isEmpty())
                tf.setColumnWidthConstraints(widths);
            m_table = m_cursor.insertTable(1, columns, tf);
            m_row = 0;
            m_column = 0;
            m_rowDone = false;
            m_cursor = m_table->cellAt(0, 0).firstCursorPosition();
            return;
        }
        // The row is appended on the first content after \row, not at \row itself, so a table does
        // not end with an empty row.
        if (m_rowDone) {
            if (m_table->rows() >= kMaxTableRows)
                return;
            m_table->appendRows(1);
            ++m_row;
            m_column = 0;
            m_rowDone = false;
            m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        }
        if (m_column >= m_table->columns()) {
            // More cells than the row defined: one more column, as far as
            // a table may go; beyond that the last cell takes the text.
            if (m_table->columns() < kMaxColumns)
                m_table->appendColumns(1);
            // The column is set again from the real count: with two columns a third cell finds
            // m_column at 2, a column is appended and 2 becomes valid. At the column limit it
            // falls back to the last one, 63.
            m_column = m_table->columns() - 1;
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
        }
    }

    void leaveTable()
    {
        if (!m_table)
            return;
        // The block after the table's last position is the one following the table; without this
        // move, later text would land in the last cell.
        m_cursor = m_table->lastCursorPosition();
        m_cursor.movePosition(QTextCursor::NextBlock);
        m_table = nullptr;
    }

    void endCell()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        // flush places the cursor only when text is pending; the call after it makes an empty cell
        // count as well, so blank cells keep their column.
        flush();
        placeCursor();
        if (!m_table) {
            symbol(u'\t');  // a cell outside any row: a tab, as before
            return;
        }
        if (m_rowDone)
            return;
        // The next cell is made only when something is put into it: the
        // \cell that ends a row's last cell adds no column.
        ++m_column;
        // After the last defined cell m_column equals the column count and the cursor stays put;
        // enterTableCell settles it if more content comes before \row.
        if (m_column < m_table->columns())
            m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
    }

    void endRow()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        flush();
        // The cursor is placed only when no table is open. In an open row the last \cell has
        // already moved m_column past the end, and placing the cursor there would add a column to
        // each row.
        if (!m_table)
            placeCursor();
        // Still no table means that \row stood outside \intbl, so it acts as a plain paragraph
        // end.
        if (!m_table) {
            paragraph();
            return;
        }
        // Only a mark; enterTableCell acts on it when the next cell receives something.
        m_rowDone = true;
    }

    // Text or a paragraph mark arrives: inside a row it goes to the cell,
    // outside it ends a table that was open.
    void placeCursor()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        if (m_state.inTable)
            enterTableCell();
        else if (m_table)
            leaveTable();
    }

    // --- groups -----------------------------------------------------------
    void openGroup()
    {
        flushIfText();
        // Groups beyond maxDepth are counted rather than stacked, which bounds memory while braces
        // still match up. With a maxDepth of 2, a third opening brace sets m_overflow to 1 and its
        // closing brace brings it back to 0, leaving the stack untouched.
        if (m_overflow > 0 || static_cast<int>(m_stack.size()) >= m_options.maxDepth) {
            ++m_overflow;
            return;
        }
        m_stack.push_back(m_state);
        m_skipNext = 0;
    }

    void closeGroup()
    {
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        if (m_stack.empty())
            return;  // a stray brace: nothing to close
        // Saves an entry that was not ended by a semicolon; after one the name is empty and this
        // does nothing.
        if (m_state.dest == Dest::FontTable)
            endFontEntry();
        // True only for the outermost picture group, since groups nested inside it inherit
        // Picture. The enclosing state is put in place first because insertPicture works only
        // where text may go and uses that state's table flag. Picture is then set again so that
        // the steps below do not take this group for text.
        if (m_state.dest == Dest::Picture && m_stack.back().dest != Dest::Picture) {
            m_state = m_stack.back();  // the picture goes where its group stands
            insertPicture();
            m_state.dest = Dest::Picture;
        }
        // The whole state is about to be replaced without setChar, so pending text must go out
        // now; otherwise the text after the brace would join this run and take its format.
        flushIfText();
        // The document's own group ends: its last paragraph keeps the
        // properties it was written with.
        if (m_stack.size() == 1 && m_state.dest == Dest::Text && !skipping()) {
            // This must come before the state is restored, as the one beneath holds only defaults.
            // m_documentClosed then keeps run from overwriting the format with those defaults.
            m_cursor.setBlockFormat(blockFormat());
            m_documentClosed = true;
        }
        m_state = m_stack.back();
        m_stack.pop_back();
        m_skipNext = 0;
    }

    // Overflowing groups have no State of their own, so m_overflow has to be tested beside the
    // destination.
    bool skipping() const { return m_overflow > 0 || m_state.dest == Dest::Skip; }

    // --- control words ----------------------------------------------------
    void controlSequence()
    {
        // Reads what follows a backslash: a word of letters with an optional signed number, or a
        // single control symbol. A backslash at the very end of the data is ignored.
        const qsizetype n = m_data.size();
        if (m_pos >= n)
            return;
        const char c = m_data[m_pos];
        if (isLetter(c)) {
            QByteArray word;
            while (m_pos < n && isLetter(m_data[m_pos]) && word.size() < 32)
                word += m_data[m_pos++];
            while (m_pos < n && isLetter(m_data[m_pos]))
                ++m_pos;  // an absurdly long word: the rest is dropped
            bool hasParam = false;
            long long param = 0;
            bool negative = false;
            // A minus belongs to the word only when a digit follows, as in \fi-360; otherwise it
            // is left in the input as text.
            if (m_pos < n && m_data[m_pos] == '-' && m_pos + 1 < n && isDigit(m_data[m_pos + 1])) {
                negative = true;
                ++m_pos;
            }
            int digits = 0;
            while (m_pos < n && isDigit(m_data[m_pos])) {
                // Ten digits always fit a long long, so the sum cannot overflow. Further digits
                // are consumed but not added, and the clamp below brings the result into int
                // range.
                if (digits < 10)
                    param = param * 10 + (m_data[m_pos] - '0');
                ++digits;
                ++m_pos;
                hasParam = true;
            }
            // One space ends a control word and is part of it; a second space is text.
            if (m_pos < n && m_data[m_pos] == ' ')
                ++m_pos;
            param = std::clamp<long long>(negative ? -param : param, std::numeric_limits<int>::min(),
                                          std::numeric_limits<int>::max());
            word_(word, hasParam, static_cast<int>(param));
            return;
        }
        ++m_pos;
        switch (c) {
        // Up to two hex digits name a byte, so \'93 becomes a left double quote. Passing it as
        // escaped keeps it from acting as syntax, for example as the semicolon that ends a font
        // name.
        case '\'': {
            int value = 0;
            int got = 0;
            while (got < 2 && m_pos < n && isHex(m_data[m_pos])) {
                value = value * 16 + hexValue(m_data[m_pos++]);
                ++got;
            }
            if (got > 0)
                byteChar(static_cast<unsigned char>(value), true);
            break;
        }
        case '*':
            // An optional destination this reader does not know: skip the group.
            m_state.dest = Dest::Skip;
            break;
        case '\\':
        case '{':
        case '}':
            byteChar(static_cast<unsigned char>(c), true);
            break;
        case '~':
            symbol(0x00A0);
            break;
        case '_':
            symbol(0x2011);
            break;
        case '-':
            countSkippable();
            break;
        case '\r':
        case '\n':
            if (!consumeSkipped())
                paragraph();
            break;
        case '\t':
            symbol(u'\t');
            break;
        default:
            countSkippable();
            break;
        }
    }

    void word_(const QByteArray& w, bool hasParam, int param)
    {
        // Words that start a destination decide how the group is read.
        static const QHash<QByteArray, Dest> destinations = {
            {"fonttbl", Dest::FontTable}, {"colortbl", Dest::ColorTable}, {"stylesheet", Dest::Skip},
            {"info", Dest::Skip},         {"pict", Dest::Picture},          {"header", Dest::Skip},
            {"headerl", Dest::Skip},      {"headerr", Dest::Skip},        {"headerf", Dest::Skip},
            {"footer", Dest::Skip},       {"footerl", Dest::Skip},        {"footerr", Dest::Skip},
            {"footerf", Dest::Skip},      {"footnote", Dest::Skip},       {"object", Dest::Skip},
            {"nonshppict", Dest::Skip},   {"shp", Dest::Skip},            {"xe", Dest::Skip},
            {"tc", Dest::Skip},           {"txe", Dest::Skip},            {"rxe", Dest::Skip},
            {"fldinst", Dest::Skip},      {"listtable", Dest::Skip},      {"listoverridetable", Dest::Skip},
            {"revtbl", Dest::Skip},       {"rsidtbl", Dest::Skip},        {"filetbl", Dest::Skip},
            {"author", Dest::Skip},       {"operator", Dest::Skip},       {"title", Dest::Skip},
            {"subject", Dest::Skip},      {"keywords", Dest::Skip},       {"comment", Dest::Skip},
            {"doccomm", Dest::Skip},      {"buptim", Dest::Skip},         {"creatim", Dest::Skip},
            {"revtim", Dest::Skip},       {"printim", Dest::Skip},        {"falt", Dest::Skip},
            {"panose", Dest::Skip},       {"themedata", Dest::Skip},      {"colorschememapping", Dest::Skip},
            {"latentstyles", Dest::Skip}, {"datastore", Dest::Skip},      {"xmlnstbl", Dest::Skip},
            {"generator", Dest::Skip},    {"pgdsctbl", Dest::Skip},       {"mmathPr", Dest::Skip}};
        // Comes before the fallback test because the bytes must be jumped even when the word
        // itself is dropped; read as text, they could hold braces that upset the groups. The jump
        // stops at the end of the data.
        if (w == "bin") {
            // Binary data of the given length: never read as text.
            const qsizetype len = hasParam && param > 0 ? param : 0;
            m_pos = std::min(m_data.size(), m_pos + len);
            return;
        }
        if (consumeSkipped())
            return;
        if (const auto it = destinations.find(w); it != destinations.end()) {
            // Fonts, colours and pictures start only from body text, so a \pict inside a skipped
            // group cannot bring it back. A Skip word works anywhere: \falt in a font entry hides
            // the alternative name from the entry.
            if (m_state.dest == Dest::Text || it.value() == Dest::Skip) {
                flushIfText();
                m_state.dest = it.value();
                if (it.value() == Dest::FontTable)
                    m_fontName.clear();
                if (it.value() == Dest::Picture) {
                    m_pict = Pict{};
                    m_pictHex.clear();
                }
            }
            return;
        }
        if (m_state.dest == Dest::FontTable) {
            // A new number ends the entry before it, so lists without inner groups are read as
            // well.
            if (w == "f" && hasParam) {
                endFontEntry();
                m_fontEntry = param;
            }
            return;
        }
        if (m_state.dest == Dest::Picture) {
            pictureWord(w, hasParam, param);
            return;
        }
        if (m_state.dest == Dest::ColorTable) {
            const int v = std::clamp(param, 0, 255);
            m_hadColor = true;
            if (w == "red")
                m_red = v;
            else if (w == "green")
                m_green = v;
            else if (w == "blue")
                m_blue = v;
            return;
        }
        if (skipping())
            return;

        // Only body text gets this far, so the words below need no destination test of their own.
        // A switch without a number turns on: \b and \b1 set bold, \b0 clears it.
        const bool on = !hasParam || param != 0;
        if (w == "par" || w == "sect" || w == "page") {
            paragraph();
        } else if (w == "row") {
            endRow();
        } else if (w == "cell") {
            endCell();
        } else if (w == "trowd") {
            m_rowEdges.clear();
        } else if (w == "cellx") {
            if (m_rowEdges.size() < kMaxColumns)
                m_rowEdges.push_back(std::max(0, param));
        } else if (w == "intbl") {
            m_state.inTable = true;
        } else if (w == "tx" || w == "tb") {
            if (hasParam && param >= 0 && m_state.tabs.size() < kMaxTabs) {
                // Twips to pixels: \tx2880 is 192 pixels at scale 1.
                const double px = std::min(param, 15 * 5000) * m_options.scale / 15.0;
                m_state.tabs.push_back(QTextOption::Tab(px, m_state.nextTab));
                std::sort(m_state.tabs.begin(), m_state.tabs.end(),
                          [](const QTextOption::Tab& a, const QTextOption::Tab& b) { return a.position < b.position; });
            }
            // An alignment word such as \tqr applies to the next stop only.
            m_state.nextTab = QTextOption::LeftTab;
        } else if (w == "tqr") {
            m_state.nextTab = QTextOption::RightTab;
        } else if (w == "tqc") {
            m_state.nextTab = QTextOption::CenterTab;
        } else if (w == "tqdec") {
            m_state.nextTab = QTextOption::DelimiterTab;
        } else if (w == "line") {
            symbol(0x2028);
        } else if (w == "tab") {
            symbol(u'\t');
        } else if (w == "b") {
            setChar([&] { m_state.bold = on; });
        } else if (w == "i") {
            setChar([&] { m_state.italic = on; });
        } else if (w == "ul") {
            setChar([&] { m_state.underline = on; });
        } else if (w == "ulnone") {
            setChar([&] { m_state.underline = false; });
        } else if (w == "strike") {
            setChar([&] { m_state.strike = on; });
        } else if (w == "fs") {
            // A missing or non-positive size means 12 point, and the upper limit is 1638 point.
            setChar([&] { m_state.fontSizeHalf = hasParam && param > 0 ? std::min(param, 3276) : 24; });
        } else if (w == "f") {
            setChar([&] { m_state.font = param; });
        } else if (w == "cf") {
            setChar([&] { m_state.color = param; });
        } else if (w == "plain") {
            setChar([&] {
                m_state.bold = m_state.italic = m_state.underline = m_state.strike = false;
                m_state.fontSizeHalf = 24;
                m_state.font = -1;
                m_state.color = 0;
            });
        } else if (w == "pard") {
            // Resets the paragraph only; bold, font and colour stay as they are. It also clears
            // the table flag, so \intbl has to be repeated after it, or the next text leaves the
            // table.
            m_state.align = Qt::AlignLeft;
            m_state.leftIndent = m_state.rightIndent = m_state.firstIndent = 0;
            m_state.spaceBefore = m_state.spaceAfter = 0;
            m_state.tabs.clear();
            m_state.nextTab = QTextOption::LeftTab;
            m_state.inTable = false;
        } else if (w == "ql") {
            m_state.align = Qt::AlignLeft;
        } else if (w == "qc") {
            m_state.align = Qt::AlignHCenter;
        } else if (w == "qr") {
            m_state.align = Qt::AlignRight;
        } else if (w == "qj") {
            m_state.align = Qt::AlignJustify;
        } else if (w == "li") {
            m_state.leftIndent = param;
        } else if (w == "ri") {
            m_state.rightIndent = param;
        } else if (w == "fi") {
            m_state.firstIndent = param;
        } else if (w == "sb") {
            m_state.spaceBefore = param;
        } else if (w == "sa") {
            m_state.spaceAfter = param;
        } else if (w == "deff") {
            m_defaultFont = param;
        } else if (w == "uc") {
            m_state.uc = std::clamp(param, 0, 10);
        } else if (w == "u") {
            const int code = param < 0 ? param + 65536 : param;
            appendText(QChar(static_cast<char16_t>(code & 0xFFFF)));
            m_skipNext = m_state.uc;
        } else if (w == "emdash") {
            symbol(0x2014);
        } else if (w == "endash") {
            symbol(0x2013);
        } else if (w == "emspace") {
            symbol(0x2003);
        } else if (w == "enspace") {
            symbol(0x2002);
        } else if (w == "bullet") {
            symbol(0x2022);
        } else if (w == "lquote") {
            symbol(0x2018);
        } else if (w == "rquote") {
            symbol(0x2019);
        } else if (w == "ldblquote") {
            symbol(0x201C);
        } else if (w == "rdblquote") {
            symbol(0x201D);
        }
        // Any other word changes nothing this view shows.
    }

    // --- pictures ---------------------------------------------------------
    // {\pict\pngblip or \jpegblip \picwN \pichN \picwgoalN \pichgoalN hex}:
    // shown at its goal size (twips), or its own size in pixels; other kinds
    // of picture (metafiles, bitmaps) are passed over.
    void pictureWord(const QByteArray& w, bool hasParam, int param)
    {
        if (w == "pngblip" || w == "jpegblip")
            m_pict.known = true;
        else if (w == "wmetafile" || w == "emfblip" || w == "macpict" || w == "dibitmap" || w == "wbitmap")
            m_pict.known = false;
        else if (w == "picw" && hasParam)
            m_pict.w = param;
        else if (w == "pich" && hasParam)
            m_pict.h = param;
        else if (w == "picwgoal" && hasParam)
            m_pict.goalW = param;
        else if (w == "pichgoal" && hasParam)
            m_pict.goalH = param;
        else if (w == "picscalex" && hasParam)
            m_pict.scaleX = param;
        else if (w == "picscaley" && hasParam)
            m_pict.scaleY = param;
    }

    void insertPicture()
    {
        // The collected data is taken over and cleared before any early return, so nothing of a
        // rejected picture reaches the next one.
        const Pict pict = m_pict;
        const QByteArray bytes = QByteArray::fromHex(m_pictHex);
        m_pict = Pict{};
        m_pictHex.clear();
        if (!pict.known || bytes.isEmpty() || skipping() || m_state.dest != Dest::Text)
            return;
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return;
        // Text before the picture is written first to keep the order; placeCursor then covers a
        // picture that is the first thing in a cell.
        flush();
        placeCursor();
        // Goal sizes are twips (15 to a pixel); without them the picture's own pixels.
        double w = pict.goalW > 0 ? pict.goalW / 15.0 : (pict.w > 0 ? pict.w : image.width());
        double h = pict.goalH > 0 ? pict.goalH / 15.0 : (pict.h > 0 ? pict.h : image.height());
        // The percentage and the limits come before the screen scale: a goal of 1440 twips at
        // \picscalex50 is 48 pixels, and 96 at scale 2.
        w = std::clamp(w * std::clamp(pict.scaleX, 1, 1000) / 100.0, 1.0, 4000.0) * m_options.scale;
        h = std::clamp(h * std::clamp(pict.scaleY, 1, 1000) / 100.0, 1.0, 4000.0) * m_options.scale;
        // The image format refers to its picture by name, so each one needs a name of its own
        // within the document.
        const QString name = QStringLiteral("rtfpict:%1").arg(++m_pictures);
        m_cursor.document()->addResource(QTextDocument::ImageResource, QUrl(name), QVariant(image));
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(w);
        f.setHeight(h);
        m_cursor.insertImage(f);
        m_hasText = true;
    }

    // --- text -------------------------------------------------------------
    // The fallback characters after \uN are dropped: a text byte, a \'hh or a
    // control symbol each count as one.
    bool consumeSkipped()
    {
        if (m_skipNext > 0) {
            --m_skipNext;
            return true;
        }
        return false;
    }
    void countSkippable() { consumeSkipped(); }

    void byteChar(unsigned char b, bool escaped = false)
    {
        // Comes before the destination is looked at, so a fallback byte is dropped wherever it
        // stands.
        if (consumeSkipped())
            return;
        if (m_overflow > 0)
            return;
        const QChar ch(windows1252(b));
        switch (m_state.dest) {
        case Dest::Skip:
            return;
        case Dest::Picture:
            // Line breaks and other non-hex bytes are passed over, and digits beyond the size
            // limit are dropped.
            if (!escaped && isHex(static_cast<char>(b)) && m_pictHex.size() < kMaxPictureHex)
                m_pictHex += static_cast<char>(b);
            return;
        case Dest::FontTable:
            if (b == ';' && !escaped)
                endFontEntry();
            else
                m_fontName += ch;
            return;
        case Dest::ColorTable:
            if (b == ';') {
                // An entry without components becomes an invalid colour, meaning the default. In
                // ";\red255\green0\blue0;" index 0 is the default and index 1 is red.
                m_colors.push_back(m_hadColor ? QColor(m_red, m_green, m_blue) : QColor());
                m_red = m_green = m_blue = 0;
                m_hadColor = false;
            }
            return;
        case Dest::Text:
            if (b == '\t' && !escaped) {
                appendText(QChar(u'\t'));
                return;
            }
            // Raw control bytes are not text; the tab was handled above.
            if (b < 0x20 && !escaped)
                return;
            appendText(ch);
            return;
        }
    }

    void symbol(char16_t c)
    {
        // The fallback count is tested first so that it runs down even where the symbol would not
        // be shown.
        if (consumeSkipped() || skipping() || m_state.dest != Dest::Text)
            return;
        appendText(QChar(c));
    }

    void endFontEntry()
    {
        const QString name = m_fontName.trimmed();
        // The first definition of a number wins. -1 means no \f has been seen yet, and such a name
        // is discarded.
        if (m_fontEntry >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontEntry))
            m_fonts.insert(m_fontEntry, name);
        m_fontName.clear();
    }

    // Changes a character property. The flush must come first, because the pending run keeps the
    // format of its first character and later text would otherwise join it unchanged.
    template <typename F> void setChar(F change)
    {
        flush();
        change();
    }

    void appendText(QChar c)
    {
        // The format is taken once, with the first character of a run, and holds until the run is
        // flushed.
        if (m_pending.isEmpty())
            m_pendingFormat = charFormat();
        m_pending += c;
        m_hasText = true;
    }

    void flushIfText()
    {
        if (m_state.dest == Dest::Text)
            flush();
    }

    void flush()
    {
        if (m_pending.isEmpty())
            return;
        // Decides between table cell and body just before the insertion, as the text itself may be
        // what opens or leaves a table.
        placeCursor();
        m_cursor.insertText(m_pending, m_pendingFormat);
        m_pending.clear();
    }

    void paragraph()
    {
        if (skipping() || m_state.dest != Dest::Text)
            return;
        flush();
        placeCursor();
        // Paragraph properties apply as they stand at the paragraph's end, so a \qc after the text
        // still centres all of it. The new block starts with the same properties, which last until
        // \pard or another word changes them.
        m_cursor.setBlockFormat(blockFormat());
        m_cursor.insertBlock(blockFormat(), charFormat());
    }

    QTextCharFormat charFormat() const
    {
        QTextCharFormat f;
        f.setFontWeight(m_state.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(m_state.italic);
        f.setFontUnderline(m_state.underline);
        f.setFontStrikeOut(m_state.strike);
        // Scaling the size itself keeps text sharp: \fs24 at scale 1.5 is 18 point.
        f.setFontPointSize(m_state.fontSizeHalf / 2.0 * m_options.scale);
        const int font = m_state.font >= 0 ? m_state.font : m_defaultFont;
        // With an unknown font number no family is set, and the document's default font applies.
        if (const auto it = m_fonts.find(font); it != m_fonts.end())
            f.setFontFamilies({it.value()});
        // Index 0, an index past the table and a default entry all leave the colour unset.
        if (m_state.color > 0 && m_state.color < static_cast<int>(m_colors.size()) &&
            m_colors[m_state.color].isValid())
            f.setForeground(m_colors[m_state.color]);
        return f;
    }

    QTextBlockFormat blockFormat() const
    {
        // Indents are in twips: 15 to a pixel at the game's nominal 96 dots
        // per inch.
        const double px = m_options.scale / 15.0;
        QTextBlockFormat f;
        f.setAlignment(m_state.align);
        f.setLeftMargin(std::max(0, m_state.leftIndent) * px);
        f.setRightMargin(std::max(0, m_state.rightIndent) * px);
        // Unlike the margins this may be negative, which makes a hanging indent: \li720\fi-360
        // gives a 48 pixel margin with the first line starting 24 pixels to its left.
        f.setTextIndent(m_state.firstIndent * px);
        f.setTopMargin(std::max(0, m_state.spaceBefore) * px);
        f.setBottomMargin(std::max(0, m_state.spaceAfter) * px);
        if (!m_state.tabs.isEmpty())
            f.setTabPositions(m_state.tabs);
        return f;
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
    static int hexValue(char c)
    {
        if (isDigit(c))
            return c - '0';
        // Setting bit 0x20 turns capitals into small letters, so C and c both give 12. The caller
        // must have checked isHex.
        return (c | 0x20) - 'a' + 10;
    }

    // A reference, not a copy: the bytes must outlive the Reader, as they do within readRtf.
    const QByteArray& m_data;
    QTextCursor m_cursor;
    RtfOptions m_options;
    qsizetype m_pos = 0;
    State m_state;
    std::vector<State> m_stack;
    // Open groups beyond maxDepth; while above 0, closing braces lower it before the stack is
    // touched.
    int m_overflow = 0;
    int m_skipNext = 0;
    QString m_pending;
    QTextCharFormat m_pendingFormat;
    bool m_hasText = false;
    QHash<int, QString> m_fonts;
    int m_fontEntry = -1;
    QString m_fontName;
    int m_defaultFont = 0;
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_hadColor = false;
    std::vector<int> m_rowEdges;  // \cellx of the row being defined
    // The table being filled, or null outside one. It belongs to the document and is never deleted
    // here.
    QTextTable* m_table = nullptr;
    int m_row = 0, m_column = 0;
    bool m_rowDone = false;
    bool m_documentClosed = false;
    struct Pict {
        bool known = false;  // a PNG or JPEG picture
        int w = 0, h = 0, goalW = 0, goalH = 0, scaleX = 100, scaleY = 100;
    };
    Pict m_pict;
    QByteArray m_pictHex;
    int m_pictures = 0;
};

}  // namespace

// Replaces whatever the document held. Returns true when the data begins with the RTF signature
// and was read as such, even if it is cut short, and false when it was shown as plain text.
bool readRtf(const QByteArray& data, QTextDocument& doc, const RtfOptions& options)
{
    doc.clear();
    // Leading blanks are skipped only for the signature test; both branches work on the whole
    // data.
    qsizetype start = 0;
    while (start < data.size() && (data[start] == ' ' || data[start] == '\r' || data[start] == '\n' ||
                                   data[start] == '\t'))
        ++start;
    if (!data.mid(start, 5).startsWith("{\\rtf")) {
        QString text;
        text.reserve(data.size());
        for (const char c : data)
            text += QChar(windows1252(static_cast<unsigned char>(c)));
        doc.setPlainText(text);
        return false;
    }
    Reader reader(data, doc, options);
    reader.run();
    return true;
}

}  // namespace rw

/*
 * Turns light markup into a flat list of blocks and renders that list as RTF or HTML bytes.
 * Parsing goes line by line and remembers which block may still take text; reading a file is the
 * same parse on its UTF-8 contents. Named placeholders have to be filled with insert before
 * rendering, because both renderers drop one that is left, without a message. Rendering changes
 * nothing in the document, so one parse can serve both formats. Block text passes through runs,
 * which finds the bold parts, and then through the escape function of the format.
 */
#include "contentlib/document.h"

#include "contentlib/source_file.h"

#include <QFile>
#include <QRegularExpression>

namespace rw::content {

Document Document::read(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot read the file"));
    return parse(QString::fromUtf8(f.readAll()));
}

Document Document::parse(const QString& text)
{
    Document d;
    // Points into d.blocks, whose storage may move on push_back. Each branch that pushes a block
    // therefore sets it again, to null or to the new last block, before the next line can use it.
    DocBlock* open = nullptr;  // a paragraph or item still taking lines
    for (QString line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString t = line.trimmed();
        // The blank after '#' is required, so a line such as "#1 rule" stays text. A comment
        // leaves open as it is: a paragraph continues across it.
        if (t.startsWith(QLatin1String("# ")) || t == QLatin1String("#")) {
            // A comment is a setting when a single lower-case word stands before the '='. "#
            // accent = #7a3b12" stores "#7a3b12" under accent, while "# see note = 3" has two
            // words there and is skipped. A repeated name keeps its last value.
            static const QRegularExpression setting(QStringLiteral("^#\\s*([a-z]+)\\s*=\\s*(.+)$"));
            const auto m = setting.match(t);
            if (m.hasMatch())
                d.settings[m.captured(1)] = m.captured(2).trimmed();
            continue;
        }
        if (t.isEmpty()) {
            open = nullptr;
            continue;
        }
        if (t.startsWith(QLatin1String("== "))) {
            d.blocks.push_back({DocBlock::Heading, t.mid(3).trimmed()});
            open = nullptr;
        } else if (t.startsWith(QLatin1String("= "))) {
            d.blocks.push_back({DocBlock::Title, t.mid(2).trimmed()});
            open = nullptr;
        } else if (t.startsWith(QLatin1String("- "))) {
            d.blocks.push_back({DocBlock::Item, t.mid(2).trimmed()});
            open = &d.blocks.back();
        } else if (t.startsWith('{') && t.endsWith('}')) {
            // The braces must enclose the whole line; {name} inside a sentence stays text. Blanks
            // within them are dropped, so "{ map }" is the placeholder map.
            d.blocks.push_back({DocBlock::Insert, t.mid(1, t.size() - 2).trimmed()});
            open = nullptr;
        } else if (open) {
            // Both parts are already trimmed, so the single blank stands for the line break.
            open->text += ' ' + t;
        } else {
            d.blocks.push_back({DocBlock::Paragraph, t});
            open = &d.blocks.back();
        }
    }
    return d;
}

// The first title wins; a document without one gives an empty string.
QString Document::title() const
{
    for (const auto& b : blocks)
        if (b.kind == DocBlock::Title)
            return b.text;
    return {};
}

// Works on a copy of the list, so blocks is not changed while it is being walked. Each block with
// this name is replaced, and an empty part simply removes it. The inserted blocks are not searched
// again, and the settings of part are not taken over.
void Document::insert(const QString& name, const Document& part)
{
    std::vector<DocBlock> out;
    for (const auto& b : blocks) {
        if (b.kind == DocBlock::Insert && b.text == name)
            out.insert(out.end(), part.blocks.begin(), part.blocks.end());
        else
            out.push_back(b);
    }
    blocks = std::move(out);
}

namespace {

// Splits text at "**" into plain and bold runs.
template <typename Plain, typename Bold>
void runs(const QString& text, Plain plain, Bold bold)
{
    // Pieces at odd positions lay between two marks: "a **b** c" splits into "a ", "b", " c", and
    // piece 1 is bold. Text that starts with a mark yields an empty piece 0, which is skipped but
    // still counted, so the parity holds.
    const QStringList parts = text.split(QStringLiteral("**"));
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i].isEmpty())
            continue;
        if (i % 2)
            bold(parts[i]);
        else
            plain(parts[i]);
    }
}

QString rtfEscape(const QString& s)
{
    QString r;
    for (const QChar c : s) {
        const ushort u = c.unicode();
        if (c == '\\' || c == '{' || c == '}')
            r += '\\' + QString(c);
        else if (u < 128)
            r += c;
        else
            r += QStringLiteral("\\u%1?").arg(short(u));
    }
    return r;
}

QString htmlEscape(const QString& s) { return s.toHtmlEscaped(); }

}  // namespace

QByteArray Document::toRtf() const
{
    QString r = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
                               "{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss\\fcharset0 Arial;}}\n"
                               "{\\colortbl;\\red0\\green0\\blue0;\\red122\\green59\\blue18;\\red61\\green90\\blue42;}\n"
                               "\\viewkind4\\uc1\n");
    // Escaping happens per run, after the split, so the braces of the bold group are not escaped
    // themselves.
    const auto text = [&](const QString& t) {
        QString out;
        runs(t, [&](const QString& p) { out += rtfEscape(p); }, [&](const QString& b) { out += QStringLiteral("{\\b ") + rtfEscape(b) + '}'; });
        return out;
    };
    for (const auto& b : blocks) {
        switch (b.kind) {
        case DocBlock::Title:
            r += QStringLiteral("\\pard\\qc\\sb120\\sa240\\f1\\fs36\\b\\cf2 ") + text(b.text) + QStringLiteral("\\b0\\cf1\\par\n");
            break;
        case DocBlock::Heading:
            r += QStringLiteral("\\pard\\sb240\\sa120\\keepn\\f1\\fs28\\b\\cf3 ") + text(b.text) + QStringLiteral("\\b0\\cf1\\par\n");
            break;
        case DocBlock::Paragraph:
            r += QStringLiteral("\\pard\\sa120\\f0\\fs22 ") + text(b.text) + QStringLiteral("\\par\n");
            break;
        case DocBlock::Item:
            // \'95 is the bullet in code page 1252, which the header selects. The negative
            // first-line indent hangs it left of the text.
            r += QStringLiteral("\\pard\\fi-200\\li440\\sa80\\f0\\fs22 \\'95  ") + text(b.text) + QStringLiteral("\\par\n");
            break;
        case DocBlock::Pictured: {
            // A table row of two cells: the picture, and the text beside it.
            const int pw = b.pictureSize.width() * 15, ph = b.pictureSize.height() * 15;
            // RTF measures in twips, 1440 to the inch, so 15 per pixel means 96 pixels to the
            // inch. A picture 200 pixels wide gives pw = 3000 and cell edges at 3240 and 9640.
            r += QStringLiteral("\\trowd\\trgaph80\\cellx%1\\cellx%2\n").arg(pw + 240).arg(pw + 240 + 6400);
            r += QStringLiteral("\\pard\\intbl\\qc{\\pict\\jpegblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                     .arg(b.pictureSize.width())
                     .arg(b.pictureSize.height())
                     .arg(pw)
                     .arg(ph);
            const QByteArray hex = b.jpeg.toHex();
            // Breaks the hex digits into lines of 128, which is 64 picture bytes; RTF readers skip
            // line breaks within the data.
            for (qsizetype i = 0; i < hex.size(); i += 128)
                r += QString::fromLatin1(hex.mid(i, 128)) + '\n';
            r += QStringLiteral("}\\cell\n\\pard\\intbl\\sa80\\f0\\fs22 ") + text(b.text) + QStringLiteral("\\cell\\row\n\\pard\n");
            break;
        }
        case DocBlock::Insert:
            break;
        }
    }
    r += QStringLiteral("}\n");
    // Nothing is lost here, since rtfEscape leaves nothing but ASCII in the text. Line ends become
    // CR LF in one go, so the code above must write plain "\n".
    QByteArray bytes = r.toLatin1();
    bytes.replace("\n", "\r\n");
    return bytes;
}

// An accent setting in the document goes before the default passed in.
QByteArray Document::toHtml(const QString& accentDefault) const
{
    const auto it = settings.find(QStringLiteral("accent"));
    const QString accent = it != settings.end() ? it->second : accentDefault;
    const auto text = [&](const QString& t) {
        QString out;
        runs(t, [&](const QString& p) { out += htmlEscape(p); }, [&](const QString& b) { out += QStringLiteral("<b>") + htmlEscape(b) + QStringLiteral("</b>"); });
        return out;
    };
    QString h = QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
                               "<style>\n"
                               "body { font-family: Georgia, 'Times New Roman', serif; background: #f6f1e7; color: #2b2418; margin: 0; }\n"
                               "header { background: %2; color: #fbf7ef; padding: 28px 10%; }\n"
                               "header h1 { margin: 0; font-family: Verdana, Arial, sans-serif; letter-spacing: 1px; }\n"
                               // Viewers that do not know the header element (the game's own help
                               // viewer) still draw the title light on the accent colour.
                               "h1 { background-color: %2; color: #fbf7ef; }\n"
                               "main { padding: 12px 10% 40px; max-width: 52em; line-height: 1.5; }\n"
                               "h2 { color: %2; font-family: Verdana, Arial, sans-serif; font-size: 1.15em; border-bottom: 1px solid %2; margin-top: 1.6em; }\n"
                               "li { margin: 0.3em 0; }\n"
                               "footer { padding: 12px 10%; font-size: 0.8em; color: #6b604c; }\n"
                               "</style>\n</head>\n<body>\n")
                    .arg(htmlEscape(title()), accent);
    // These two flags track which elements are open, so that each is opened once and closed again.
    // List items arrive as separate blocks with no list around them.
    bool inList = false;
    bool inMain = false;
    const auto closeList = [&] {
        if (inList)
            h += QStringLiteral("</ul>\n");
        inList = false;
    };
    const auto openMain = [&] {
        if (!inMain)
            h += QStringLiteral("<main>\n");
        inMain = true;
    };
    for (const auto& b : blocks) {
        // The list has to be closed before the next block is written, or that block would land
        // inside the ul element.
        if (b.kind != DocBlock::Item)
            closeList();
        switch (b.kind) {
        case DocBlock::Title:
            h += QStringLiteral("<header><h1>") + text(b.text) + QStringLiteral("</h1></header>\n");
            break;
        case DocBlock::Heading:
            openMain();
            h += QStringLiteral("<h2>") + text(b.text) + QStringLiteral("</h2>\n");
            break;
        case DocBlock::Paragraph:
            openMain();
            h += QStringLiteral("<p>") + text(b.text) + QStringLiteral("</p>\n");
            break;
        case DocBlock::Item:
            openMain();
            if (!inList)
                h += QStringLiteral("<ul>\n");
            inList = true;
            h += QStringLiteral("<li>") + text(b.text) + QStringLiteral("</li>\n");
            break;
        case DocBlock::Pictured:
            openMain();
            // The picture is embedded as base64, so the page needs no file beside it. The text is
            // appended after the arg calls, so a "%1" in it is not taken for a marker.
            h += QStringLiteral("<p style=\"overflow: hidden\"><img style=\"float: left; margin: 0 12px 6px 0\" width=\"%1\" height=\"%2\" alt=\"\" src=\"data:image/jpeg;base64,%3\">")
                     .arg(b.pictureSize.width())
                     .arg(b.pictureSize.height())
                     .arg(QString::fromLatin1(b.jpeg.toBase64())) +
                 text(b.text) + QStringLiteral("</p>\n");
            break;
        case DocBlock::Insert:
            break;
        }
    }
    // A document that ends in a list item still has its ul open here, and it must close before
    // main does.
    closeList();
    if (inMain)
        h += QStringLiteral("</main>\n");
    h += QStringLiteral("<footer>Ridgewild Ver 1.43nc</footer>\n</body>\n</html>\n");
    return h.toUtf8();
}

}  // namespace rw::content

#pragma once
// The light markup of the written documents (the hunter's guide, the help
// document, the partner pages) and its two renderings, RTF and HTML.
//
//   # comment              (a line starting with '#' followed by a blank)
//   = Title
//   == Heading
//   - list item
//   {name}                 a block the generator fills in
//   paragraph text, joined across lines; **bold** inside any text
//   key = value            in a comment line: a setting (accent = #7a3b12)
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace rw::content {

struct DocBlock {
    // Pictured: a picture with its text beside it (the generator makes these).
    enum Kind { Title, Heading, Paragraph, Item, Insert, Pictured } kind = Paragraph;
    QString text;
    QByteArray jpeg;     // Pictured: the picture, JPEG
    QSize pictureSize;   // its size in pixels
};

struct Document {
    std::vector<DocBlock> blocks;
    std::map<QString, QString> settings;

    static Document read(const QString& path);
    static Document parse(const QString& text);
    QString title() const;
    // Replaces each {name} block by the blocks of another document.
    void insert(const QString& name, const Document& part);

    QByteArray toRtf() const;
    QByteArray toHtml(const QString& accent = QStringLiteral("#5a3d1e")) const;
};

}  // namespace rw::content

// The written documents: the hunter's guide (data\safety.rtf), the help
// document and the four partner page folders.
#include "generate.h"

#include <QDir>

namespace rw::gen {

using namespace rw::content;

namespace {

// One section per region, from the world sources and the species notes;
// both content sets, since the guide is shared.
Document regions(const Sources& s)
{
    Document d;
    d.blocks.push_back({DocBlock::Heading, QStringLiteral("The regions and their game")});
    d.blocks.push_back({DocBlock::Paragraph,
                        QStringLiteral("Each region has its own game, its own weather and its own country. Buy tags only for the "
                                       "species of the region you hunt, and dress for the place: what is warm enough in the "
                                       "Piedmont will not do in the Yukon.")});
    for (const bool exp : {false, true}) {
        for (const World& w : s.worlds.set(exp)) {
            d.blocks.push_back({DocBlock::Heading, w.name + (exp ? QStringLiteral(" (Highcountry)") : QString())});
            d.blocks.push_back({DocBlock::Paragraph, w.description});
            QString land = w.landscape;
            if (!land.isEmpty())
                land[0] = land[0].toUpper();
            d.blocks.push_back({DocBlock::Paragraph, QStringLiteral("**The country.** %1; %2.").arg(land, w.season)});
            for (int sp : w.species) {
                const Species& info = s.species[sp];
                const QString limit = info.tagLimit == 1 ? QStringLiteral("one animal a tag")
                                                         : QStringLiteral("up to %1 animals a tag").arg(info.tagLimit);
                d.blocks.push_back({DocBlock::Item, QStringLiteral("**%1** (tag $%2, %3). %4")
                                                        .arg(info.name)
                                                        .arg(info.tagCost)
                                                        .arg(limit, info.about)});
            }
        }
    }
    return d;
}

}  // namespace

void writeDocuments(const Sources& s, Output& out)
{
    const QDir d(s.folder);
    Document guide = Document::read(d.filePath(QStringLiteral("guide/safety.doc")));
    guide.insert(QStringLiteral("regions"), regions(s));
    out.write(QStringLiteral("data/safety.rtf"), guide.toRtf());

    // The game names its help file ridgewild.hlp; it is an HTML document, and
    // a copy named ridgewild.htm sits beside it for a browser.
    const QByteArray help = Document::read(d.filePath(QStringLiteral("help/help.doc"))).toHtml();
    out.write(QStringLiteral("ridgewild.hlp"), help);
    out.write(QStringLiteral("ridgewild.htm"), help);

    for (const char* page : {"bfpage", "larkspur", "cvpage", "fallowmere"}) {
        const QString name = QString::fromLatin1(page);
        const Document doc = Document::read(d.filePath(QStringLiteral("web/%1.doc").arg(name)));
        out.write(name + QStringLiteral("/index.htm"), doc.toHtml());
    }
}

}  // namespace rw::gen

// The written documents: the hunter's guide (data\safety.rtf), the help
// document and the four partner page folders.
#include "generate.h"

#include "animal_source.h"
#include "guide_notes.h"

#include "contentlib/source_file.h"

#include <QBuffer>
#include <QDir>

namespace rw::gen {

using namespace rw::content;

namespace {

// The guide's picture of an animal in the landscape of a world, as JPEG.
constexpr QSize kPictureSize(180, 117);
// Paints the animal and encodes it in memory as JPEG at quality 80, without a temporary file. An
// empty world letter falls back to 'P', the same default regions uses when it picks animals and
// look-alikes.
QByteArray pictureOf(const clips::AnimalDef& a, const QString& world)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    clips::guidePicture(a, world.isEmpty() ? QChar('P') : world[0], kPictureSize).save(&buf, "JPG", 80);
    return bytes;
}

DocBlock pictured(const QString& text, const QByteArray& jpeg)
{
    DocBlock b{DocBlock::Pictured, text};
    b.jpeg = jpeg;
    // The same constant sizes the painted picture in pictureOf, so the size given to the document
    // matches the JPEG's own pixels. Change both together through kPictureSize.
    b.pictureSize = kPictureSize;
    return b;
}

// The animals of the clips and the guide's notes on them, from content/animals.
struct Wildlife {
    // The two are joined by animal number: the notes' about lines and look-alike pairs are looked
    // up by the numbers that key the animals.
    clips::AnimalSource animals;
    clips::GuideNotes notes;
};

// Reads both sources and raises the first problem of either as a SourceError, so the guide is
// never built from half-read notes. The generator's main calls writeDataFiles before
// writeDocuments, so the data files may already be written when this throws.
Wildlife readWildlife(const Sources& s)
{
    const QDir d(s.folder);
    Wildlife w;
    const QString animals = d.filePath(QStringLiteral("animals/animals.txt"));
    w.animals = clips::readAnimalSource(animals);
    if (!w.animals.problems.isEmpty())
        throw SourceError(animals, 0, w.animals.problems.first());
    const QString notes = d.filePath(QStringLiteral("animals/guide.txt"));
    w.notes = clips::readGuideNotes(notes);
    if (!w.notes.problems.isEmpty())
        throw SourceError(notes, 0, w.notes.problems.first());
    // regions fetches these notes with value(), which gives an empty text for a number that is
    // absent. Checking here turns a forgotten note into an error instead of an animal with no
    // description.
    for (int n = 17; n <= 42; ++n)
        if (!w.notes.about.contains(n))
            throw SourceError(notes, 0, QStringLiteral("no about line for animal %1").arg(n));
    return w;
}

// One section per region, from the world sources, the species notes and the
// animals of the region's clips, each beside its picture; both content sets,
// since the guide is shared.
Document regions(const Sources& s)
{
    const Wildlife life = readWildlife(s);
    Document d;
    d.blocks.push_back({DocBlock::Heading, QStringLiteral("The regions and their game")});
    d.blocks.push_back({DocBlock::Paragraph,
                        QStringLiteral("Each region has its own game, its own weather and its own country. Buy tags only for the "
                                       "species of the region you hunt, and dress for the place: what is warm enough in the "
                                       "Piedmont will not do in the Yukon.")});
    d.blocks.push_back({DocBlock::Paragraph,
                        QStringLiteral("Not every animal that comes to a stand is game. Shooting a non-game animal spooks the "
                                       "stand; shooting a protected animal ends the hunt in jail. Some of them look like the "
                                       "game of the region: know the difference before you shoot. Each region below shows "
                                       "every animal that lives there.")});
    // The base worlds come first, then the expansion's. Worlds are not merged by code as
    // writeDataFiles does, so one present in both sets gets a section in each.
    for (const bool exp : {false, true}) {
        for (const World& w : s.worlds.set(exp)) {
            d.blocks.push_back({DocBlock::Heading, w.name + (exp ? QStringLiteral(" (Highcountry)") : QString())});
            d.blocks.push_back({DocBlock::Paragraph, w.description});
            // Works on a copy, since the world is const; the empty test guards the access to the
            // first character.
            QString land = w.landscape;
            if (!land.isEmpty())
                land[0] = land[0].toUpper();
            d.blocks.push_back({DocBlock::Paragraph, QStringLiteral("**The country.** %1; %2.").arg(land, w.season)});
            const QChar letter = w.letter.isEmpty() ? QChar('P') : w.letter[0];
            // Finds the look-alike pairs of this region that involve animal n. With lawful true, n
            // is matched against the game side of the pair; with false, against the other side. A
            // pair (lawful 3, other 20) is thus found by pairsOf(3, true) and by pairsOf(20,
            // false), and each animal's entry can name its counterpart.
            auto pairsOf = [&](int n, bool lawful) {
                QList<clips::Lookalike> out;
                for (const clips::Lookalike& p : life.notes.pairs)
                    if (p.worlds.contains(letter) && (lawful ? p.lawful : p.other) == n)
                        out.append(p);
                return out;
            };
            for (int sp : w.species) {
                const Species& info = s.species[sp];
                // A tagLimit of 1 reads "one animal a tag"; a limit of 3 with a cost of 40 gives
                // "(tag $40, up to 3 animals a tag)".
                const QString limit = info.tagLimit == 1 ? QStringLiteral("one animal a tag")
                                                         : QStringLiteral("up to %1 animals a tag").arg(info.tagLimit);
                QString text = QStringLiteral("**%1** (tag $%2, %3). %4").arg(info.name).arg(info.tagCost).arg(limit, info.about);
                // The warning stands with the game species and names the animal it could be
                // confused with, followed by how to tell them apart from the pair's look text.
                for (const clips::Lookalike& p : pairsOf(sp, true))
                    text += QStringLiteral(" **Not to be mistaken for the %1:** %2").arg(life.animals.animals[p.other].name, p.look);
                // A species with no entry among the drawn animals still gets its text, as a plain
                // item without a picture.
                d.blocks.push_back(life.animals.animals.contains(sp) ? pictured(text, pictureOf(life.animals.animals[sp], w.letter))
                                                                     : DocBlock{DocBlock::Item, text});
            }
            // Two passes over the same animals, so that the non-game ones are listed together
            // before the protected ones.
            for (const bool prot : {false, true}) {
                bool any = false;
                for (const clips::AnimalDef& a : life.animals.animals) {
                    // Game is skipped because the species loop above has listed it. The middle
                    // test keeps only the class of this pass: a protected animal gives true, which
                    // differs from prot in the first pass and matches it in the second.
                    if (a.isGame() || (a.cls == clips::AnimalClass::Protected) != prot || !a.worlds.contains(QString(letter)))
                        continue;
                    // The warning is added just before the first animal that passes the filter, so
                    // a region without animals of this class gets no warning with nothing under
                    // it.
                    if (!any)
                        d.blocks.push_back({DocBlock::Paragraph, prot ? QStringLiteral("**Protected: never shoot.** Shooting one ends the hunt in jail.")
                                                                      : QStringLiteral("**Non-game: do not shoot.** Shooting one spooks the stand.")});
                    any = true;
                    QString text = QStringLiteral("**%1** (%2). %3").arg(a.name, prot ? QStringLiteral("protected") : QStringLiteral("non-game"),
                                                                       life.notes.about.value(a.number));
                    // The reverse of the warning above: here the entry is the animal that must not
                    // be shot, and the text names the game species it resembles.
                    for (const clips::Lookalike& p : pairsOf(a.number, false))
                        text += QStringLiteral(" **Looks like the %1.**").arg(s.species[p.lawful].name);
                    // No check for a missing drawing is needed here, since the animal comes from
                    // the list itself.
                    d.blocks.push_back(pictured(text, pictureOf(a, w.letter)));
                }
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
    // The regions are generated from the sources on every run and must be inserted before toRtf
    // turns the guide into its output bytes. If regions throws, safety.rtf is not written.
    guide.insert(QStringLiteral("regions"), regions(s));
    out.write(QStringLiteral("data/safety.rtf"), guide.toRtf());

    // The game names its help file ridgewild.hlp; it is an HTML document, and
    // a copy named ridgewild.htm sits beside it for a browser.
    const QByteArray help = Document::read(d.filePath(QStringLiteral("help/help.doc"))).toHtml();
    out.write(QStringLiteral("ridgewild.hlp"), help);
    out.write(QStringLiteral("ridgewild.htm"), help);

    // Each name serves as both the source file and the output folder: bfpage is read from
    // web/bfpage.doc and written to bfpage/index.htm. A new page needs its name here and a
    // matching source document.
    for (const char* page : {"bfpage", "larkspur", "cvpage", "fallowmere"}) {
        const QString name = QString::fromLatin1(page);
        const Document doc = Document::read(d.filePath(QStringLiteral("web/%1.doc").arg(name)));
        out.write(name + QStringLiteral("/index.htm"), doc.toHtml());
    }
}

}  // namespace rw::gen

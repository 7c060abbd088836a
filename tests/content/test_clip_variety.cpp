// What a week at the stands shows: every world's video table, read as the
// encounter reads it, gives each hunted species several different scenes,
// brings the region's non-game and protected animals, and every lookalike
// pair of the guide differs in its clips where the guide says to look.
#include "animal_source.h"
#include "avi_io.h"
#include "clip_plan.h"
#include "guide_notes.h"
#include "hit_zones.h"
#include "render.h"

#include "contentlib/document.h"
#include "core/data_table.h"
#include "platform/richtext/rtf_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>

#include <map>

using namespace rw::clips;

namespace {

// Checks the built clip content against the sources it comes from. The worlds' video tables name
// the clips; from there the tests go to the clip and hit-zone files, the species flags, the animal
// list and the guide. Tests on the WorldClips fixture first make sure that the sources were read
// without problems and that the clips are built, and most of them then loop over kWorlds. The
// animal list and the guide notes are parsed once and shared. The remaining tests use the animal
// list alone or small texts, images and documents made in place.
const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");

const AnimalSource& animals()
{
    // Parsed on the first call and kept until the program ends, so references into it stay valid.
    // Parse errors are stored in problems and are reported by the fixture, not here.
    static const AnimalSource src = readAnimalSource(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/animals/animals.txt"));
    return src;
}

const GuideNotes& notes()
{
    static const GuideNotes n = readGuideNotes(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/animals/guide.txt"));
    return n;
}

// A file that cannot be opened gives an empty array, just like an empty file. The callers rely on
// this: aviFrames then returns -1, and huntableFlags returns a single 0, which fails the check for
// 16 flags.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// dbase is the folder under install, letter the first character of the table's file name, and code
// the middle of the flag file's name. Dbase P and Xdbase P have separate video tables but share
// one flag file, data/HPiedmo.csv.
struct World {
    const char* dbase;
    char letter;
    const char* code;
};
const World kWorlds[] = {
    {"Dbase", 'P', "Piedmo"}, {"Dbase", 'D', "Dakota"}, {"Dbase", 'B', "Bitter"}, {"Dbase", 'Y', "Yukon"},
    {"Xdbase", 'P', "Piedmo"}, {"Xdbase", 'D', "Dakota"}, {"Xdbase", 'T', "Teton"}, {"Xdbase", 'Y', "Yukon"},
};

// One line of a video table. hit and arrow name clips in VHits and escape one in VEscapes; the
// text EMPTY stands for no clip.
struct Row {
    int animal = 0;
    QString name, hit, arrow, escape;
};

std::vector<Row> videoRows(const World& w)
{
    rw::DataTable t;
    t.setEnabled(true);
    t.setFileName(kContent + "install/" + w.dbase + "/" + QChar(w.letter) + "video.isd");
    t.open();
    std::vector<Row> rows;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        rows.push_back({t.field("Animalnum").toInt(), t.text("Videoname"), t.text("HitGun"), t.text("HitArrow"), t.text("Escape")});
    t.close();
    return rows;
}

// The frame count an AVI file's main header gives (dwTotalFrames of "avih").
int aviFrames(const QString& path)
{
    const QByteArray head = readAll(path).left(512);
    const qsizetype at = head.indexOf("avih");
    // The tag is followed by a 4-byte size and then the header fields. The frame count is the
    // fifth 4-byte field, so it starts 8 + 16 bytes after the tag and ends at 8 + 20, which must
    // still lie within the bytes kept.
    if (at < 0 || at + 8 + 20 > head.size())
        return -1;
    const auto* p = reinterpret_cast<const unsigned char*>(head.constData() + at + 8 + 16);
    // The count is little-endian: the bytes 44, 1, 0, 0 give 44 + 256 = 300. Reading them as
    // unsigned keeps a byte above 127 from turning negative.
    return int(p[0] | p[1] << 8 | p[2] << 16 | unsigned(p[3]) << 24);
}

// The huntable-species flags of a world code: a 0 is tag state 255 there.
std::vector<int> huntableFlags(const char* code)
{
    // Species n is at index n - 1, since the file has no entry for a species 0.
    std::vector<int> flags;
    for (const QByteArray& v : readAll(kContent + "data/H" + code + ".csv").trimmed().split(','))
        flags.push_back(v.trimmed().toInt());
    return flags;
}

class WorldClips : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are fatal, so a test body does not start on a half-read animal list or guide.
        ASSERT_TRUE(animals().problems.isEmpty()) << animals().problems.join('\n').toStdString();
        ASSERT_TRUE(notes().problems.isEmpty()) << notes().problems.join('\n').toStdString();
        ASSERT_TRUE(QFileInfo::exists(kContent + "install/Dbase/Pvideo.isd"))
            << "the clips are made by the content_clips target; build it first";
    }
};

}  // namespace

TEST_F(WorldClips, EveryRowOfEveryWorldHasItsClipsAndAZoneFileOfItsLength)
{
    for (const World& w : kWorlds) {
        const std::vector<int> flags = huntableFlags(w.code);
        // The rows index this list by animal - 1 for animals 1 to 16, so a shorter list would be
        // read past its end.
        ASSERT_EQ(flags.size(), 16u) << w.code;
        std::map<int, int> perAnimal;
        int nonGame = 0;
        QSet<int> protectedAnimals;
        for (const Row& r : videoRows(w)) {
            const std::string where = std::string(w.dbase) + ' ' + r.name.toStdString();
            // The number decides all that follows: 1 to 16 are game, 17 to 26 non-game, 27 to 42
            // protected. It must be in range before it is used as an index.
            ASSERT_GE(r.animal, 1) << where;
            ASSERT_LE(r.animal, 42) << where;
            ++perAnimal[r.animal];
            const bool game = r.animal <= 16;
            if (game) {
                EXPECT_EQ(flags[std::size_t(r.animal - 1)], 1) << where << ": rows for a species without tags here (tag state 255)";
            }
            // Non-game animals are counted by rows, so one animal with three clips is enough;
            // protected ones go into a set and count once each.
            nonGame += r.animal >= 17 && r.animal <= 26;
            if (r.animal >= 27)
                protectedAnimals.insert(r.animal);
            // The clip and its hit-zone file share this path and differ only in the ending.
            const QString main = kContent + (game ? "Vmain/" : "VProt/") + r.name;
            const int frames = aviFrames(main + ".avi");
            ASSERT_GT(frames, 0) << where << ": no clip";
            // The hit test reads the record of each moment: one for every 360 ms to the clip's end.
            const QByteArray zones = readAll(main + ".dat");
            ASSERT_FALSE(zones.isEmpty()) << where << ": no hit-zone file";
            // Checked apart from the count below, because the whole-number division there would
            // drop an incomplete record at the end unnoticed.
            EXPECT_EQ(zones.size() % ZoneRecordBytes, 0) << where;
            EXPECT_EQ(zones.size() / ZoneRecordBytes, recordCount(frames)) << where;
            if (game) {
                EXPECT_TRUE(QFileInfo::exists(kContent + "VHits/" + r.hit + ".avi")) << where;
                EXPECT_TRUE(QFileInfo::exists(kContent + "VEscapes/" + r.escape + ".avi")) << where;
                // A game animal may do without an arrow clip, but its gun hit and its escape must
                // exist.
                EXPECT_TRUE(r.arrow == "EMPTY" || QFileInfo::exists(kContent + "VHits/" + r.arrow + ".avi")) << where;
            } else {
                EXPECT_EQ(r.hit, "EMPTY") << where;
                EXPECT_EQ(r.arrow, "EMPTY") << where;
                EXPECT_EQ(r.escape, "EMPTY") << where;
            }
        }
        for (const auto& [animal, n] : perAnimal)
            EXPECT_LE(n, 16) << w.dbase << ' ' << w.letter << " animal " << animal;
        // The random draw brings animals that must not be shot: non-game
        // animals, and at least two protected ones (few, since each one
        // looked at is a chance of a mistaken shot and jail).
        EXPECT_GE(nonGame, 3) << w.dbase << ' ' << w.letter;
        EXPECT_GE(protectedAnimals.size(), 2) << w.dbase << ' ' << w.letter;
    }
}

TEST_F(WorldClips, EachHuntedSpeciesHasSeveralScenesFromBothSidesNearAndFar)
{
    const QList<ClipSet> all = clipCatalogue(animals());
    for (const World& w : kWorlds) {
        const std::vector<int> flags = huntableFlags(w.code);
        // A set, so a clip listed in several rows counts as one scene.
        std::map<int, QSet<QString>> names;
        for (const Row& r : videoRows(w))
            names[r.animal].insert(r.name);
        for (int sp = 1; sp <= 16; ++sp) {
            if (flags[std::size_t(sp - 1)] != 1)
                continue;
            const std::string where = std::string(w.dbase) + ' ' + w.letter + " species " + std::to_string(sp);
            EXPECT_GE(names[sp].size(), 4u) << where;
            QSet<int> sides, manners;
            QSet<bool> far;
            for (const ClipSet& c : all) {
                // Sets are matched by letter and species alone, so the two worlds that share a
                // letter are judged on the same sets.
                if (c.world != QChar(w.letter) || c.animal != sp)
                    continue;
                // The animal list is indexed by the species number itself, unlike the flags, which
                // are one lower.
                const ClipScript s = planClip(animals().animals[sp], c, ClipKind::Main);
                // The direction in the first frame stands for the side the animal comes from.
                sides.insert(s.frames.front().dir);
                far.insert(s.quartering);
                manners.insert(int(mannerOf(c)));
            }
            EXPECT_EQ(sides.size(), 2) << where << ": from one side only";
            EXPECT_EQ(far.size(), 2u) << where << ": all near or all far";
            EXPECT_GE(manners.size(), 2) << where << ": one manner only";
        }
    }
}

TEST(GuideNotesSource, ReadsPairsAndRefusesWhatItCannotUse)
{
    // The worlds are given in lower case and come back in upper case, and the measures are split
    // at the space.
    const GuideNotes ok = parseGuideNotes(QStringLiteral("[17] Raccoon\nabout = masked\n[8 / 35] Coyote and Wolf\nworlds = y\ndiffer = size colour\nlook = big and grey\n"));
    ASSERT_TRUE(ok.problems.isEmpty()) << ok.problems.join('\n').toStdString();
    EXPECT_EQ(ok.about.value(17), QStringLiteral("masked"));
    ASSERT_EQ(ok.pairs.size(), 1);
    EXPECT_EQ(ok.pairs[0].worlds, QStringLiteral("Y"));
    EXPECT_EQ(ok.pairs[0].differ, (QStringList{"size", "colour"}));
    struct Case { const char* text; const char* problem; };
    // Each text breaks one rule, and the second string is a part of the message it must bring. In
    // the first, 16 is itself a game species and so cannot be the lookalike of another.
    const Case bad[] = {
        {"[3 / 16] Bear and Deer\nworlds = P\ndiffer = size\nlook = x\n", "a game species 1-16 and an animal 17-42"},
        {"[8 / 35] Coyote\nworlds = Y\ndiffer = smell\nlook = x\n", "not smell"},
        {"[8 / 35] Coyote\nworlds = Y\n", "needs worlds, differ and look"},
        {"[5] Caribou\nabout = x\n", "animals 17-42"},
        {"about = loose\n", "under a [block]"},
    };
    for (const Case& c : bad) {
        const GuideNotes n = parseGuideNotes(QString::fromLatin1(c.text));
        EXPECT_TRUE(n.problems.join('\n').contains(QLatin1String(c.problem))) << c.text << " -> " << n.problems.join('\n').toStdString();
    }
}

TEST_F(WorldClips, LookalikePairsLiveTogetherAndDifferInTheirClipsWhereTheGuideSays)
{
    const QList<ClipSet> all = clipCatalogue(animals());
    ASSERT_GE(notes().pairs.size(), 4);
    for (const Lookalike& pair : notes().pairs) {
        for (const QChar w : pair.worlds) {
            const std::string where = QStringLiteral("%1 / %2 in %3").arg(pair.lawful).arg(pair.other).arg(w).toStdString();
            // worlds holds one letter per world. B and X select the Dbase and Xdbase worlds of
            // that letter, and it is enough that the lawful species is hunted in one of them.
            EXPECT_TRUE(huntable('B', w).contains(pair.lawful) || huntable('X', w).contains(pair.lawful)) << where << ": not hunted there";
            EXPECT_TRUE(animals().animals[pair.other].worlds.contains(QString(w))) << where << ": does not live there";
            // Index 0 is the lawful species and index 1 its lookalike, in the same order as
            // numbers.
            FigureLook looks[2];
            const int numbers[2] = {pair.lawful, pair.other};
            for (int k = 0; k < 2; ++k) {
                const ClipSet* c = closeSet(all, w, numbers[k]);
                ASSERT_NE(c, nullptr) << where;
                ASSERT_TRUE(lookOfClip(animals().animals[numbers[k]], *c, kContent, looks[k])) << where << ": " << c->name.toStdString();
                // Comes before the comparison, since ratios and mean colours taken from a handful
                // of pixels would say little.
                ASSERT_GT(looks[k].area, 500) << where << ": the animal hardly shows";
            }
            // Every measure the guide names must tell the pair apart by itself; a strong
            // difference in size does not make up for a weak one in colour.
            for (const QString& m : pair.differ) {
                QString why;
                EXPECT_TRUE(looksDiffer(looks[0], looks[1], m, &why)) << where << ": " << why.toStdString();
            }
        }
    }
}

TEST(FigureLooks, MeasureAreaHeightAndColourOfWhatWasDrawn)
{
    QImage land(40, 30, QImage::Format_RGB32);
    land.fill(QColor(100, 140, 60));
    QImage drawn = land.copy();
    QPainter p(&drawn);
    p.fillRect(QRect(10, 5, 10, 20), QColor(200, 40, 40));
    p.end();
    // The shown frame carries the clip's encoding: a few levels off everywhere.
    QImage shown = drawn.copy();
    // Paints over the whole copy, ground included, so every pixel differs from land. The area
    // still comes out as 10 x 20 = 200, because the figure is found by comparing drawn with land,
    // while its mean colour is taken from shown.
    shown.fill(QColor(103, 137, 62));
    QPainter q(&shown);
    q.fillRect(QRect(10, 5, 10, 20), QColor(196, 44, 40));
    q.end();
    const FigureLook l = lookOf(shown, drawn, land);
    EXPECT_EQ(l.area, 200);
    EXPECT_EQ(l.height, 20);
    EXPECT_EQ(l.mean, QColor(196, 44, 40));
    FigureLook small = l;
    small.area = 140;
    small.height = 17;
    small.mean = QColor(170, 60, 40);
    EXPECT_TRUE(looksDiffer(l, small, "size"));      // 200 / 140 = 1.43
    EXPECT_FALSE(looksDiffer(l, small, "height"));   // 20 / 17 = 1.18
    EXPECT_FALSE(looksDiffer(l, small, "colour"));   // 33 levels apart
    // A measure that is not known counts as no difference, so a misspelt one cannot pass a pair.
    EXPECT_FALSE(looksDiffer(l, small, "smell"));
}

// The hunter's guide as the game's reader shows it: every region's section
// holds a picture beside the text of each animal that lives there, and the
// hint of each lookalike pair of the region.
TEST_F(WorldClips, GuideShowsEveryAnimalOfEachRegionBesideItsPicture)
{
    const QByteArray rtf = readAll(kContent + "data/safety.rtf");
    ASSERT_FALSE(rtf.isEmpty());
    QTextDocument doc;
    ASSERT_TRUE(rw::readRtf(rtf, doc));
    struct Section {
        QString text;
        int pictures = 0;
    };
    std::map<QString, Section> sections;
    QString current;
    // In the order of the letters PDBTY, which are used below to turn a world's letter into an
    // index here.
    const QStringList names = {"Piedmont", "Dakota", "Bitterroot", "Teton", "Yukon"};
    // Goes through the blocks in document order, table cells included, and files each under the
    // last heading seen. A heading must be the whole text of its block, so a region's name inside
    // a sentence does not start a section. What comes before the first heading is left out.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QString t = b.text().trimmed();
        for (const QString& n : names)
            if (t == n || t == n + " (Highcountry)")
                current = t;
        if (current.isEmpty())
            continue;
        sections[current].text += t + ' ';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            // The picture's format carries only a name; the image itself is a resource of the
            // document under that name, and comes back null if the reader did not store it.
            const QImage img = doc.resource(QTextDocument::ImageResource, QUrl(it.fragment().charFormat().toImageFormat().name())).value<QImage>();
            EXPECT_FALSE(img.isNull()) << current.toStdString();
            ++sections[current].pictures;
        }
    }
    for (const World& w : kWorlds) {
        // Xdbase with letter T gives index 3 and so the section "Teton (Highcountry)"; Dbase with
        // B gives plain "Bitterroot".
        const QString key = names[int(QStringLiteral("PDBTY").indexOf(QChar(w.letter)))] +
                            (QLatin1String(w.dbase) == QLatin1String("Xdbase") ? " (Highcountry)" : "");
        ASSERT_TRUE(sections.count(key)) << key.toStdString();
        const Section& s = sections[key];
        int expected = 0;
        for (const AnimalDef& a : animals().animals) {
            // Game animals depend on which of the two worlds it is, the others only on the letter,
            // so those are expected in both sections of a region.
            const bool lives = a.isGame() ? huntable(w.dbase[0] == 'X' ? 'X' : 'B', QChar(w.letter)).contains(a.number)
                                          : a.worlds.contains(QString(QChar(w.letter)));
            if (!lives)
                continue;
            ++expected;
            EXPECT_TRUE(s.text.contains(a.name)) << key.toStdString() << ": no " << a.name.toStdString();
            if (!a.isGame()) {
                EXPECT_TRUE(s.text.contains(notes().about.value(a.number))) << key.toStdString() << ": " << a.name.toStdString();
            }
        }
        // An exact count, so a picture too many fails as well as one left out.
        EXPECT_EQ(s.pictures, expected) << key.toStdString();
        for (const Lookalike& p : notes().pairs)
            if (p.worlds.contains(QChar(w.letter))) {
                EXPECT_TRUE(s.text.contains(p.look)) << key.toStdString() << ": " << p.title.toStdString();
            }
    }
}

// The record book's medals are measured on the range of a species' clip
// sizes: the later sets of a world keep within its first two, so a trophy
// already in a book keeps its medal.
TEST(AnimalSourceFile, LaterSetsKeepTheSizeRangeOfTheFirstTwo)
{
    for (const AnimalDef& a : animals().animals) {
        for (auto it = a.sets.begin(); it != a.sets.end(); ++it) {
            const QList<TrophyMeasure>& sets = it.value();
            // Fatal because the first two sets are read right after it.
            ASSERT_GE(sets.size(), 2) << a.name.toStdString();
            // The first two may stand in either order. With sizes 140 and 120 the range is 120 to
            // 140: a third set of 130 passes and one of 150 does not.
            const double lo = std::min(sets[0].size.toDouble(), sets[1].size.toDouble());
            const double hi = std::max(sets[0].size.toDouble(), sets[1].size.toDouble());
            for (int i = 2; i < sets.size(); ++i) {
                EXPECT_GE(sets[i].size.toDouble(), lo) << a.name.toStdString() << ' ' << it.key().toLatin1() << i;
                EXPECT_LE(sets[i].size.toDouble(), hi) << a.name.toStdString() << ' ' << it.key().toLatin1() << i;
            }
        }
    }
}

// A pictured block of the documents: in the guide's RTF a table row with the
// picture in its first cell and the text in the second, in HTML an image
// beside the paragraph.
TEST(DocumentPictures, RowOfPictureAndTextInBothRenderings)
{
    QImage img(6, 4, QImage::Format_RGB32);
    img.fill(QColor(30, 90, 160));
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 90);
    rw::content::Document d;
    rw::content::DocBlock b{rw::content::DocBlock::Pictured, QStringLiteral("**Gray Wolf** (protected). Big and grey.")};
    // The encoded bytes are kept in jpeg so that the HTML can be compared with exactly what went
    // in.
    b.jpeg = jpeg;
    b.pictureSize = QSize(6, 4);
    d.blocks.push_back(b);
    // A plain paragraph after the picture shows that the text goes on once the table has ended.
    d.blocks.push_back({rw::content::DocBlock::Paragraph, QStringLiteral("after")});
    QTextDocument doc;
    ASSERT_TRUE(rw::readRtf(d.toRtf(), doc));
    QTextTable* table = nullptr;
    // A table is one of the root frame's child frames. The cast gives null for other frames, so
    // table is still null after the loop if there is none.
    for (QTextFrame* f : doc.rootFrame()->childFrames())
        if ((table = qobject_cast<QTextTable*>(f)))
            break;
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->columns(), 2);
    int images = 0;
    // Goes through the blocks of the first cell only, stopping where the second cell begins.
    for (QTextBlock blk = table->cellAt(0, 0).firstCursorPosition().block(); blk.isValid() && blk.position() < table->cellAt(0, 1).firstPosition(); blk = blk.next())
        for (auto it = blk.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                ++images;
                EXPECT_DOUBLE_EQ(it.fragment().charFormat().toImageFormat().width(), 6);
            }
    EXPECT_EQ(images, 1);
    QTextCursor text = table->cellAt(0, 1).firstCursorPosition();
    text.setPosition(table->cellAt(0, 1).lastPosition(), QTextCursor::KeepAnchor);
    // selectedText() drops the formatting, so this shows that the ** marks were taken as bold and
    // not written out as text.
    EXPECT_EQ(text.selectedText(), "Gray Wolf (protected). Big and grey.");
    EXPECT_TRUE(doc.toPlainText().trimmed().endsWith("after"));
    const QByteArray html = d.toHtml();
    // The picture is embedded in the page itself as base64, so the HTML needs no image file beside
    // it.
    EXPECT_TRUE(html.contains("src=\"data:image/jpeg;base64," + jpeg.toBase64() + "\"")) << html.left(400).toStdString();
    EXPECT_TRUE(html.contains("<b>Gray Wolf</b> (protected). Big and grey.</p>"));
}

// The animal clips as the game meets them: video table rows, clips that
// decode to their planned length, and hit zones that lie on the animal.
#include "animal_source.h"
#include "avi_io.h"
#include "clip_plan.h"
#include "hit_zones.h"
#include "render.h"

#include "core/data_table.h"
#include "core/game_state.h"
#include "core/hunt/shot_card.h"
#include "platform/media/media_decoder.h"
#include "startup/gamestart.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <thread>

using namespace rw::clips;

namespace {

// Compares the built clips, zone files and video tables with what the clip planner works out
// afresh from the animal source. clipCatalogue lists the clip sets, planClip gives the frames of
// one clip, and from these the tests derive zones, lengths and drawn frames to hold against the
// files under the content folder. Tests on ClipContent need that built content and fail in SetUp
// without it; the source and record layout tests run on the source file or on data made in memory.
const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");

// The source is parsed on the first call and shared by all later ones. Parse errors do not stop
// it; they stay in problems, which callers check before relying on the animals.
const AnimalSource& animals()
{
    static const AnimalSource src = readAnimalSource(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/animals/animals.txt"));
    return src;
}

// A file that cannot be opened gives empty bytes, not an error of its own. The callers still
// notice: decodeZoneRecords refuses zero bytes, and a comparison with the wanted bytes fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ClipContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(animals().problems.isEmpty()) << animals().problems.join('\n').toStdString();
        // One table stands in for the whole build here; single missing clips are found by the
        // tests that open them.
        ASSERT_TRUE(QFileInfo::exists(kContent + "install/Dbase/Pvideo.isd"))
            << "the clips are made by the content_clips target; build it first";
    }
};

// The game's own search of a record (first filled slot containing the point).
int zoneHit(const ZoneRecord& r, QPoint p)
{
    for (const Zone& z : r) {
        if (z.code <= 0)
            return 0;  // the game stops at an empty slot
        // All four edges count as inside, which agrees with QRect's corner form: a zone from 100
        // to 140 has right() == 140, and a point at 140 is a hit.
        if (p.x() >= z.rect.left() && p.x() <= z.rect.right() && p.y() >= z.rect.top() && p.y() <= z.rect.bottom())
            return z.code;
    }
    return 0;
}

}  // namespace

// --- the source ---------------------------------------------------------------------

TEST(AnimalSourceFile, NamesAllFortyTwoAnimals)
{
    const AnimalSource& src = animals();
    ASSERT_TRUE(src.problems.isEmpty()) << src.problems.join('\n').toStdString();
    EXPECT_EQ(src.animals.size(), 42);
    EXPECT_EQ(src.animals[16].name, QStringLiteral("Whitetail Deer"));
    EXPECT_EQ(src.animals[1].name, QStringLiteral("Bighorn Sheep"));
}

TEST(AnimalSourceFile, ReportsBadBlocksWithoutStopping)
{
    // Each block breaks one rule: an unknown body, a number out of range, a coat that is no
    // colour. The complaint about animal 42 shows that the check for missing animals still runs
    // after these errors.
    const AnimalSource src = parseAnimalSource(QStringLiteral("[16] Deer\nbody = dragon\n[50] Nothing\nbody = deer\n[3] Bear\nbody = bear\ncoat = red-ish\n"));
    QString all = src.problems.join('\n');
    EXPECT_TRUE(all.contains("unknown body")) << all.toStdString();
    EXPECT_TRUE(all.contains("outside 1..42")) << all.toStdString();
    EXPECT_TRUE(all.contains("colour coat")) << all.toStdString();
    EXPECT_TRUE(all.contains("animal 42 is missing")) << all.toStdString();
}

// --- the record layout --------------------------------------------------------------

TEST(HitZoneRecords, AreFiftyBytesOfLittleEndianNumbers)
{
    // Zeroed, so the slots not filled below are empty ones. A slot takes ten bytes, four edges and
    // a code of two bytes each, and a record of 50 bytes therefore holds five.
    ZoneRecord r{};
    r[0] = Zone{QRect(QPoint(100, 60), QPoint(140, 90)), 7};
    r[1] = Zone{QRect(QPoint(-3, 40), QPoint(300, 239)), 9};
    const QByteArray b = encodeZoneRecords({r});
    ASSERT_EQ(b.size(), 50);
    // Low byte first, in the order left, top, right, bottom, code. -3 is 0xfffd and becomes fd ff;
    // 300 is 0x012c and becomes 2c 01.
    const unsigned char expect[] = {100, 0, 60, 0, 140, 0, 90, 0, 7, 0, 0xfd, 0xff, 40, 0, 0x2c, 1, 239, 0, 9, 0};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(static_cast<unsigned char>(b[i]), expect[i]) << "byte " << i;
    for (int i = 20; i < 50; ++i)
        EXPECT_EQ(b[i], 0) << "byte " << i;
    std::vector<ZoneRecord> back;
    QString why;
    // Two records in a row, so that reading index 1 proves the second one is taken from byte 50
    // onward.
    ASSERT_TRUE(decodeZoneRecords(b + b, back, why));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1][1].rect, r[1].rect);
    EXPECT_EQ(back[1][1].code, 9);
}

TEST(HitZoneRecords, RejectsPartRecords)
{
    std::vector<ZoneRecord> back;
    QString why;
    // Zero is refused too, although it is a multiple of 50, so an empty file never passes as a
    // clip without zones.
    for (int size : {0, 1, 49, 51, 99}) {
        EXPECT_FALSE(decodeZoneRecords(QByteArray(size, '\0'), back, why)) << size << " bytes";
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(HitZoneRecords, CoverEveryMomentOfTheClip)
{
    // HitFrame = clip time / 120 / 3, raised to 1: the last moment of the clip needs its record.
    struct Case { int frames; int records; };
    // At 15 frames a second 120 frames last 8000 ms; 8000 / 360 is 22 and a rest, so 23 records
    // are needed. 287 frames last 19133 ms, which gives 53 and a rest, so 54.
    for (const Case c : {Case{120, 23}, Case{150, 28}, Case{287, 54}, Case{300, 56}}) {
        EXPECT_EQ(recordCount(c.frames), c.records) << c.frames << " frames";
        const int lastMs = c.frames * 1000 / FramesPerSecond;
        EXPECT_LE(lastMs / RecordMs, recordCount(c.frames));
    }
}

// --- zones on the drawn animal ------------------------------------------------------

TEST_F(ClipContent, ZoneOfTheMomentHoldsTheHeartDrawnInThatFrame)
{
    int checked = 0;
    for (const ClipSet& c : clipCatalogue(animals())) {
        const AnimalDef& a = animals().animals[c.animal];
        const QString path = kContent + c.mainFolder() + '/' + c.name + ".dat";
        std::vector<ZoneRecord> records;
        QString why;
        ASSERT_TRUE(decodeZoneRecords(readAll(path), records, why)) << path.toStdString() << ": " << why.toStdString();
        // Planned again from the same inputs as the built files, so the zones can be checked
        // against the skeleton without decoding the video.
        const ClipScript script = planClip(a, c, ClipKind::Main);
        ASSERT_EQ(int(records.size()), recordCount(int(script.frames.size()))) << c.name.toStdString();
        const QImage bg = paintBackground(c.world, script.seed);
        int inView = 0;
        for (int r = 1; r <= int(records.size()); ++r) {
            // Record numbers start at 1 and stand for the moment r * RecordMs. The last one can
            // lie past the end, so the frame is held at the final one: with 120 frames, record 23
            // means 8280 ms of an 8000 ms clip and uses frame 119.
            const int frame = std::min(frameAt(r * RecordMs), int(script.frames.size()) - 1);
            const Figure fig = solveFigure(a, script.frames[frame]);
            const QPoint heart = fig.heart.toPoint();
            // Moments with the heart outside the picture or within 8 pixels of its edge are passed
            // over; inView below makes sure that enough remain.
            if (!QRect(8, 8, ClipWidth - 16, ClipHeight - 16).contains(heart))
                continue;
            ++inView;
            // zoneHit returns the first matching slot, so this also fails when an earlier zone
            // with another code covers the heart.
            EXPECT_EQ(zoneHit(records[r - 1], heart), 7) << c.name.toStdString() << " record " << r << " frame " << frame;
            // The heart point is on the animal as drawn, not on the landscape.
            if (r % 7 == 0) {
                const QImage img = renderFrame(a, bg, script.frames[frame], QChar('P'), script.seed, frame);
                // bg is the very picture the frame was drawn over, so a differing pixel means
                // something was painted at the heart.
                EXPECT_NE(img.pixel(heart), bg.pixel(heart)) << c.name.toStdString() << " frame " << frame;
            }
        }
        EXPECT_GT(inView, 5) << c.name.toStdString() << ": the animal hardly shows";
        // The animal comes into view: at the first frame there is nothing to hit,
        // and no zone of any record reaches outside the picture.
        for (const Zone& z : frameZones(a, script, 0))
            EXPECT_LE(z.code, 0) << c.name.toStdString() << " starts in view";
        for (const ZoneRecord& rec : records)
            for (const Zone& z : rec) {
                // Slots without a positive code are empty and their rectangles mean nothing, so
                // only used ones must lie inside the picture.
                if (z.code > 0) {
                    EXPECT_TRUE(QRect(0, 0, ClipWidth, ClipHeight).contains(z.rect)) << c.name.toStdString();
                }
            }
        ++checked;
    }
    // An empty or shortened catalogue would pass the loop with little or nothing checked; this
    // count catches that.
    EXPECT_GT(checked, 80);
}

// The shot card names the zone struck by its code. A shot at a point of the
// drawn animal (the heart, the lungs above and behind it, the body just
// behind the middle, the hindquarters) gets the card's name of that part,
// read from the clip's own hit-zone file as the game reads it, at every
// moment the animal stands still in full view.
TEST_F(ClipContent, TheShotCardNamesThePartOfTheAnimalTheShotStruck)
{
    // Each part where no other zone searched before it reaches: its span
    // along the torso (torso lengths from the middle, four-legged and birds)
    // and its height (depths from the belly line).
    struct Part {
        const char* name;
        double from, to, birdFrom, birdTo, y;
    };
    const Part parts[] = {
        {"lungs", 0.10, 0.36, 0.00, 0.30, 0.70},
        {"forward body", -0.25, 0.06, -0.20, -0.05, 0.50},
        {"gut and hindquarters", -0.54, -0.25, -0.52, -0.20, 0.50},
    };
    rw::GameState gs;
    gs.ContentRoot = kContent;
    const QRect inside(8, 8, ClipWidth - 16, ClipHeight - 16);
    int checked = 0;
    for (const ClipSet& c : clipCatalogue(animals())) {
        if (c.animal > 16)
            continue;  // no hit test for an animal that is no game species
        const AnimalDef& a = animals().animals[c.animal];
        const ClipScript script = planClip(a, c, ClipKind::Main);
        const int frames = int(script.frames.size());
        gs.ClipMain = c.name;
        for (int r = 1; r <= recordCount(frames); ++r) {
            const int frame = std::min(frameAt(r * RecordMs), frames - 1);
            const Figure f = solveFigure(a, script.frames[frame]);
            // Still while this record is read: the widening of a moving animal's
            // zones over the record's frames makes one part's box reach another.
            const int first = std::min(frameAt(r == 1 ? 0 : r * RecordMs), frames - 1);
            const int last = std::min(frameAt((r + 1) * RecordMs - 1), frames - 1);
            const QPointF from = solveFigure(a, script.frames[first]).torso;
            const QPointF to = solveFigure(a, script.frames[last]).torso;
            if (std::abs(from.x() - to.x()) > 1.0 || std::abs(from.y() - to.y()) > 1.0 || (std::abs(f.tilt) > 0.5 && !a.bird))
                continue;
            const double yb = f.pivot.y() - a.depth / 2;
            const QPointF rump = f.map(-0.54, yb), chest = f.map(0.52, yb + a.depth);
            if (!inside.contains(rump.toPoint()) || !inside.contains(chest.toPoint()) || !inside.contains(f.heart.toPoint()))
                continue;
            std::vector<std::pair<QString, QPointF>> shots = {{QStringLiteral("heart"), f.heart}};
            for (const Part& p : parts) {
                const double lo = a.bird ? p.birdFrom : p.from, hi = a.bird ? p.birdTo : p.to;
                if ((hi - lo) * f.scale * f.squeeze < 8)
                    continue;  // too narrow in this clip to tell from its neighbours' edges
                shots.emplace_back(QString::fromLatin1(p.name), f.map((lo + hi) / 2, yb + a.depth * p.y));
            }
            for (const auto& [name, at] : shots) {
                rw::ShotVerdict v;
                v.species = c.animal;
                v.hitTested = true;
                rw::ShotPlace place;
                place.ShotX = std::round(at.x());
                place.ShotY = std::round(at.y());
                place.HitFrame = r;
                const rw::ShotCard card = rw::MakeShotCard(gs, v, place, r * RecordMs);
                EXPECT_EQ(card.zoneName.toStdString(), name.toStdString()) << c.name.toStdString() << " record " << r << " at " << at.x() << ',' << at.y();
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

TEST_F(ClipContent, ZoneFilesMatchTheSkeleton)
{
    for (const ClipSet& c : clipCatalogue(animals())) {
        const AnimalDef& a = animals().animals[c.animal];
        // Compares whole files byte for byte, so a change to the planner, the skeleton or the
        // encoding fails here until the content is built again.
        const QByteArray want = encodeZoneRecords(zoneRecords(a, planClip(a, c, ClipKind::Main)));
        EXPECT_EQ(readAll(kContent + c.mainFolder() + '/' + c.name + ".dat"), want) << c.name.toStdString();
    }
}

// --- clips through the game's media layer ------------------------------------------

TEST_F(ClipContent, EveryClipHasItsPlannedLength)
{
    int clips = 0;
    for (const ClipSet& c : clipCatalogue(animals())) {
        const AnimalDef& a = animals().animals[c.animal];
        // Every set has a main clip. Only game animals add a hit and an escape clip, and an arrow
        // clip only where the set has one.
        QList<std::pair<QString, ClipKind>> files = {{c.mainFolder() + '/' + c.name, ClipKind::Main}};
        if (c.game) {
            files.append({"VHits/" + c.hitName(), ClipKind::Hit});
            files.append({"VEscapes/" + c.escapeName(), ClipKind::Escape});
            if (c.arrow)
                files.append({"VHits/" + c.arrowName(), ClipKind::Arrow});
        }
        for (const auto& [file, kind] : files) {
            const ClipScript s = planClip(a, c, kind);
            rw::ClipInfo info;
            QString problem;
            ASSERT_TRUE(rw::probeClip(kContent + file + ".avi", info, problem)) << problem.toStdString();
            EXPECT_TRUE(info.hasVideo) << file.toStdString();
            EXPECT_EQ(info.videoSize, QSize(320, 240)) << file.toStdString();
            // A frame at 15 a second lasts 66.7 ms, rounded to 67. The length is therefore checked
            // against the frame count, not as a multiple of 67, with about one frame of tolerance.
            EXPECT_EQ(info.frameMs, 67) << file.toStdString();
            EXPECT_NEAR(double(info.lengthMs), s.frames.size() * 1000.0 / FramesPerSecond, 70.0) << file.toStdString();
            if (kind == ClipKind::Main) {
                EXPECT_GE(info.lengthMs, 8000) << file.toStdString();
                EXPECT_LE(info.lengthMs, 20000) << file.toStdString();
            }
            ++clips;
        }
    }
    EXPECT_GT(clips, 150);
}

TEST_F(ClipContent, MainClipDecodesFrameByFrame)
{
    const ClipSet c = clipCatalogue(animals()).first();
    const AnimalDef& a = animals().animals[c.animal];
    const ClipScript s = planClip(a, c, ClipKind::Main);
    const QString path = kContent + c.mainFolder() + '/' + c.name + ".avi";
    rw::ClipInfo info;
    QString problem;
    ASSERT_TRUE(rw::probeClip(path, info, problem)) << problem.toStdString();
    rw::VideoDecoder dec(path, info.frameMs);
    dec.restart(0);
    int frames = 0;
    rw::VideoFrame f;
    // A guard against a stuck decoder, not a timing check.
    for (int spins = 0; spins < 200000 && !dec.finished(); ++spins) {
        if (dec.front(f)) {
            EXPECT_EQ(f.image.size(), QSize(320, 240));
            ++frames;
            // The frame stays at the front until it is popped; without this the same one would be
            // counted again.
            dec.pop();
        } else {
            // Nothing is decoded yet. The short sleep gives the decoder time and makes the guard
            // long: 200000 turns of 200 microseconds are at least 40 seconds of waiting.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    // Also fails if the guard ran out first, since the count then falls short of the plan.
    EXPECT_EQ(frames, int(s.frames.size()));
}

TEST_F(ClipContent, ClipsComeOutTheSameEveryTime)
{
    const ClipSet c = clipCatalogue(animals()).first();
    const AnimalDef& a = animals().animals[c.animal];
    const ClipScript s = planClip(a, c, ClipKind::Hit);
    const QImage bg = paintBackground(c.world, s.seed);
    const QString dir = QStringLiteral(RIDGEWILD_BINARY_DIR "/test_clips_tmp/");
    QDir().mkpath(dir);
    QByteArray first;
    for (int round = 0; round < 2; ++round) {
        // Both rounds write to the same name, so the first file's bytes are kept in memory for the
        // comparison. A time stamp or an unseeded random value in drawing or writing would make
        // the rounds differ.
        AviWriter w(dir + "again.avi", 320, 240, 15, 5);
        for (size_t i = 0; i < s.frames.size(); ++i)
            w.addFrame(renderFrame(a, bg, s.frames[i], c.world, s.seed, int(i)));
        ASSERT_TRUE(w.finish()) << w.error().toStdString();
        const QByteArray bytes = readAll(dir + "again.avi");
        if (round == 0)
            first = bytes;
        else
            EXPECT_TRUE(bytes == first);
    }
    EXPECT_EQ(readAviFrames(dir + "again.avi", [](const QImage&, int) { return true; }), int(s.frames.size()));
    QDir(dir).removeRecursively();
}

// --- the video tables ---------------------------------------------------------------

TEST_F(ClipContent, VideoTableLookupsWithTheGamesFilter)
{
    struct Case { const char* dbase; char world; int animal; bool rows; };
    const Case cases[] = {
        {"Dbase", 'P', 16, true},  {"Dbase", 'P', 15, true},  {"Dbase", 'P', 3, true},   {"Dbase", 'P', 9, false},
        {"Dbase", 'D', 2, true},   {"Dbase", 'D', 14, true},  {"Dbase", 'D', 3, false},  {"Dbase", 'B', 10, true},
        {"Dbase", 'B', 16, false}, {"Dbase", 'Y', 11, true},  {"Dbase", 'Y', 9, false},  {"Xdbase", 'P', 15, true},
        {"Xdbase", 'P', 3, true},  {"Xdbase", 'D', 14, true}, {"Xdbase", 'T', 13, true}, {"Xdbase", 'T', 16, false},
        {"Xdbase", 'Y', 1, true}, {"Xdbase", 'Y', 5, true},  {"Xdbase", 'P', 9, false},
        // A world both sets play hunts the same species in both: the huntable
        // file and the clips are one per world.
        {"Xdbase", 'D', 2, true},  {"Xdbase", 'Y', 12, true}, {"Xdbase", 'Y', 9, false},
    };
    for (const Case& c : cases) {
        rw::DataTable t;
        t.setEnabled(true);
        t.setFileName(kContent + "install/" + c.dbase + "/" + QChar(c.world) + "video.isd");
        t.open();
        t.setFilter(QStringLiteral("Field(\"Animalnum\") = %1").arg(c.animal, 3));  // signed number text: two blanks
        int n = 0;
        for (t.moveFirst(); !t.eof(); t.moveNext()) {
            ++n;
            const QString name = t.text("Videoname");
            EXPECT_TRUE(name.startsWith(QChar(c.world))) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(kContent + "Vmain/" + name + ".avi")) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(kContent + "Vmain/" + name + ".dat")) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(kContent + "trophy/" + name + ".jpg")) << name.toStdString();
            EXPECT_TRUE(QFileInfo::exists(kContent + "VHits/" + t.text("HitGun") + ".avi")) << name.toStdString();
            const QString arrow = t.text("HitArrow");
            EXPECT_TRUE(arrow == "EMPTY" || QFileInfo::exists(kContent + "VHits/" + arrow + ".avi")) << arrow.toStdString();
            EXPECT_TRUE(QFileInfo::exists(kContent + "VEscapes/" + t.text("Escape") + ".avi")) << name.toStdString();
            EXPECT_GT(t.text("Size").toDouble(), 0) << name.toStdString();
            EXPECT_GT(t.text("Weight").toDouble(), 0) << name.toStdString();
        }
        t.close();
        EXPECT_EQ(n > 0, c.rows) << c.dbase << ' ' << c.world << " animal " << c.animal << ": " << n << " rows";
        EXPECT_LE(n, 16);
    }
}

TEST_F(ClipContent, OtherAnimalsHaveOnlyAMainClip)
{
    rw::DataTable t;
    t.setEnabled(true);
    t.setFileName(kContent + "install/Dbase/Yvideo.isd");
    t.open();
    int others = 0;
    for (t.moveFirst(); !t.eof(); t.moveNext()) {
        // Numbers up to 16 are skipped, as their rows may name hit and escape clips. The rest must
        // have a main clip, kept in VProt, and EMPTY in the three other clip fields.
        if (t.field("Animalnum").toInt() <= 16)
            continue;
        ++others;
        const QString name = t.text("Videoname");
        EXPECT_TRUE(QFileInfo::exists(kContent + "VProt/" + name + ".avi")) << name.toStdString();
        EXPECT_EQ(t.text("HitGun"), "EMPTY");
        EXPECT_EQ(t.text("HitArrow"), "EMPTY");
        EXPECT_EQ(t.text("Escape"), "EMPTY");
    }
    EXPECT_GE(others, 4);
}

// --- the movies ---------------------------------------------------------------------

TEST(MovieAnimals, HeadAndAntlersStayInsideTheIntroOnEveryScreen)
{
    // Start-up enlarges the intro by the screen height over 240, rounded,
    // and centres it: on some screens it is taller than the screen and its
    // top is cut. The walking animal of every movie scene, in every frame,
    // stays below the most any screen from 600 to 2160 pixels high cuts.
    double worstCut = 0;
    for (int h = 600; h <= 2160; ++h) {
        const int scale = rw::IntroScale(false, h);
        worstCut = std::max(worstCut, (240.0 * scale - h) / 2.0 / scale);
    }
    ASSERT_GT(worstCut, 8.0) << "the screens cut at most " << worstCut;
    for (const auto& [number, a] : animals().animals.asKeyValueRange()) {
        for (int frames : {75, 90}) {
            for (std::uint32_t seed : {1997u + 31u, 1997u + 62u}) {
                double top = 1e9;
                for (int i = 0; i < frames; ++i)
                    top = std::min(top, figureTop(a, moviePose(a, i, frames, seed)));
                EXPECT_GT(top, worstCut) << a.name.toStdString() << " (" << number << ")";
            }
        }
    }
}

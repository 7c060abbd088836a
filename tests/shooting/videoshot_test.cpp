// The shot scene over the real generated clips and hit-zone files, driven by
// real mouse events and a driven clip clock: kills on the skeleton's heart
// point, misses beside the clip, every result code, the queued click that
// fires nothing, the second click, and the animal that walks out.
#include "shooting/videoshot.h"

#include "animal_source.h"
#include "clip_plan.h"
#include "skeleton.h"

#include "core/paths.h"
#include "core/wait_until.h"
#include "support/fakes.h"
#include "support/fixtures.h"
#include "support/case_names.h"

#include <QApplication>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rw::test {
namespace {

using namespace rw::clips;

const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");

const AnimalSource& animals()
{
    static const AnimalSource src = readAnimalSource(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/animals/animals.txt"));
    return src;
}

// The skeleton's heart point (clip pixels) of a main clip at a clip time.
QPointF heartAt(const QString& clipName, int ms)
{
    for (const ClipSet& c : clipCatalogue(animals())) {
        if (c.name != clipName)
            continue;
        const AnimalDef& a = animals().animals[c.animal];
        const ClipScript script = planClip(a, c, ClipKind::Main);
        const int frame = std::min(frameAt(ms), int(script.frames.size()) - 1);
        return solveFigure(a, script.frames[size_t(frame)]).heart;
    }
    return {-1, -1};
}

// The recordSlots of record r of a hit-zone file: x1, y1, x2, y2, code each.
std::vector<std::array<int, 5>> zoneRecord(const QString& clipName, int record)
{
    const QByteArray d = TempFolder::read(kContent + QStringLiteral("Vmain/") + clipName + QStringLiteral(".dat"));
    std::vector<std::array<int, 5>> recordSlots;
    for (int k = 0; k < 5; ++k) {
        std::array<int, 5> v{};
        for (int i = 0; i < 5; ++i) {
            const int at = (record - 1) * 50 + k * 10 + 2 * i;
            if (at + 1 >= d.size())
                return {};
            v[size_t(i)] = std::int16_t(quint8(d[at]) | (quint8(d[at + 1]) << 8));
        }
        recordSlots.push_back(v);
    }
    return recordSlots;
}

bool inside(const std::array<int, 5>& z, QPoint p)
{
    return z[4] > 0 && p.x() >= z[0] && p.x() <= z[2] && p.y() >= z[1] && p.y() <= z[3];
}

// A clip point of the zone with this code that no earlier slot holds (a
// corner, so an edge, when one is free), or (-1, -1).
QPoint zonePoint(const QString& clipName, int record, int code)
{
    const auto recordSlots = zoneRecord(clipName, record);
    for (size_t k = 0; k < recordSlots.size(); ++k) {
        const auto& z = recordSlots[k];
        if (z[4] != code)
            continue;
        std::vector<QPoint> candidates = {{z[2], z[3]}, {z[0], z[3]}, {z[2], z[1]}, {z[0], z[1]}};
        for (int y = z[1]; y <= z[3]; ++y)
            for (int x = z[0]; x <= z[2]; ++x)
                candidates.emplace_back(x, y);
        for (QPoint p : candidates) {
            bool free = true;
            for (size_t j = 0; j < k; ++j)
                free = free && !inside(recordSlots[j], p);
            if (free)
                return p;
        }
    }
    return {-1, -1};
}

// The first record from 3 on whose moment shows the heart well inside the picture.
int heartRecord(const QString& clipName)
{
    for (int r = 3; r < 60; ++r) {
        const QPointF h = heartAt(clipName, r * kZoneRecordMs);
        if (QRectF(20, 20, 280, 200).contains(h))
            return r;
    }
    return -1;
}

bool waitForFrames(Videoshot& s)
{
    for (int i = 0; i < 400; ++i) {
        bool ready = true;
        for (const auto& src : {s.mainSource(), s.escapeSource(), s.hitSource()})
            if (src && src->isPlaying() && !src->frameReadyForNow())
                ready = false;
        if (ready)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

class ShotFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kContent + QStringLiteral("Vmain/P16a.dat")))
            GTEST_SKIP() << "the generated clips are missing (build content_clips)";
        ASSERT_TRUE(animals().problems.isEmpty());
        gs.ContentRoot = kContent;
        gs.TwipsX = 15;
        gs.TwipsY = 15;
        setDialogPixels(1014, 607);
        gs.Weapon = 3;
        gs.WeaponPic = QStringLiteral("rifle0");
        gs.AimOffX = 159;
        gs.AimOffY = 65;
        gs.ClothingScore = 60;
        gs.WeaponRating = 7;
        gs.Skill = 0;
        for (int s = 1; s <= 16; ++s)
            gs.TagState[s] = 128;
        animal(16, QStringLiteral("P16a"));
    }
    void TearDown() override
    {
        delete owner;
    }
    void setDialogPixels(int w, int h)
    {
        gs.DialogWidth = w * 15;
        gs.DialogHeight = h * 15;
        gs.DialogTop = 157 * 15;
    }
    void animal(int species, const QString& clip, bool escape = true)
    {
        gs.Species = species;
        gs.ClipMain = clip;
        gs.ClipHit = clip + 'H';
        gs.ClipEscape = escape ? clip + 'E' : QStringLiteral("EMPTY");
    }
    // Prepares the scene as the hunt screen does and shows it.
    Videoshot& open()
    {
        host.prepare();
        Videoshot& f = host.form();
        f.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&f));
        return f;
    }
    // Lets clip time pass and redraws, as the drawing timer would.
    void run(Videoshot& f, qint64 ms)
    {
        clock.advanceMs(ms);
        waitForFrames(f);
        f.ActiveRDX1->redraw();
    }
    // A real click at a screen pixel of the shot screen.
    void click(Videoshot& f, QPointF px)
    {
        const QPoint p(int(std::floor(px.x())), int(std::floor(px.y())));
        QTest::mouseMove(f.ActiveRDX1, p);
        QTest::mouseClick(f.ActiveRDX1, Qt::LeftButton, {}, p);
    }
    // Screen pixel of a clip pixel (the middle of its enlarged block).
    QPointF onScreen(const Videoshot& f, QPointF clipPx)
    {
        return {f.VidLeft + (std::floor(clipPx.x()) + 0.5) * f.VidScale, f.VidTop + (std::floor(clipPx.y()) + 0.5) * f.VidScale};
    }
    // Plays the clip after the shot to its end; true when the scene closed.
    bool playOut(Videoshot& f)
    {
        for (int i = 0; i < 40 && f.isVisible(); ++i)
            run(f, 1000);
        return !f.isVisible() && f.sceneState() == 0;
    }
    // Fires at the zone of the given code at the moment of record r.
    void fireAtZone(Videoshot& f, int code)
    {
        // The first moment from the heart's on that shows a free point of the zone.
        int r = heartRecord(gs.ClipMain);
        ASSERT_GT(r, 0);
        QPoint p = zonePoint(gs.ClipMain, r, code);
        while (p.x() < 0 && r < 40)
            p = zonePoint(gs.ClipMain, ++r, code);
        ASSERT_GE(p.x(), 0) << gs.ClipMain.toStdString() << " never shows a free point of zone " << code;
        run(f, r * kZoneRecordMs);
        // Exactly on the enlarged zone's edges when the point is a corner.
        click(f, QPointF(f.VidLeft + p.x() * f.VidScale, f.VidTop + p.y() * f.VidScale));
        EXPECT_EQ(f.HitFrame, r);
    }

    GameState gs;
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    RecordingScreens screens;
    FakeApp app;
    QWidget* owner = new QWidget;
    GameContext ctx = [this] {
        GameContext c{gs, messages, clock, random, screens, app};
        c.huntWindow = owner;
        return c;
    }();
    ShotScene host{ctx};
};

TEST(VideoScale, FromTheDialogHeightHalvesToEven)
{
    EXPECT_EQ(videoScaleFor(369, false), 2);
    EXPECT_EQ(videoScaleFor(468, false), 2);
    EXPECT_EQ(videoScaleFor(607, false), 3);
    EXPECT_EQ(videoScaleFor(600, false), 2);  // 2.5 to even
    EXPECT_EQ(videoScaleFor(360, false), 2);  // 1.5 to even
    EXPECT_EQ(videoScaleFor(607, true), 1);
}

TEST_F(ShotFixture, LayoutCentresTheEnlargedClip)
{
    Videoshot& f = host.form();
    EXPECT_EQ(f.size(), QSize(1014, 607));
    EXPECT_EQ(f.VidScale, 3);
    EXPECT_EQ(f.VidWidth, 960);
    EXPECT_EQ(f.VidHeight, 720);
    EXPECT_EQ(f.VidLeft, 27);
    EXPECT_EQ(f.VidTop, -57);  // (607 - 720) / 2 rounded down: cut at the edges
    EXPECT_EQ(f.ActiveRDX1->geometry(), QRect(0, 0, 1014, 607));
}

struct HeartCase {
    int species;
    const char* clip;
};

class HeartShot : public ShotFixture, public ::testing::WithParamInterface<HeartCase> {};

TEST_P(HeartShot, KillsAtTheDrivenClipTime)
{
    animal(GetParam().species, QString::fromLatin1(GetParam().clip));
    Videoshot& f = open();
    const int r = heartRecord(gs.ClipMain);
    ASSERT_GT(r, 0) << "the heart never shows";
    run(f, r * kZoneRecordMs);
    EXPECT_EQ(f.mainSource()->GetCurrentTime(), double(r * kZoneRecordMs));
    const QPointF heart = heartAt(gs.ClipMain, r * kZoneRecordMs);
    click(f, onScreen(f, heart));
    EXPECT_EQ(f.HitFrame, r);
    EXPECT_EQ(int(gs.HitZone), 7) << "the heart zone";
    EXPECT_EQ(int(gs.HitFlags), hit::KillClean);
    EXPECT_EQ(int(gs.ShotResult), shot::KillClean);
    EXPECT_EQ(f.sceneState(), 3);
    EXPECT_TRUE(f.hitSource()->isPlaying());
    EXPECT_TRUE(playOut(f));
    EXPECT_EQ(int(gs.ShotResult), shot::KillClean);
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Animals, HeartShot,
                         ::testing::Values(HeartCase{16, "P16a"}, HeartCase{15, "P15a"}, HeartCase{2, "D02a"}, HeartCase{3, "P03b"},
                                           HeartCase{9, "B09a"}),
    [](const ::testing::TestParamInfo<HeartCase>& i) { return std::string("Clip") + i.param.clip; });

TEST_F(ShotFixture, ClickBesideTheClipMissesEveryZone)
{
    Videoshot& f = open();
    run(f, heartRecord(gs.ClipMain) * kZoneRecordMs);  // the animal in full view
    click(f, QPointF(5, 300));  // left of the clip, which starts at x 27
    EXPECT_EQ(int(gs.HitFlags) & 1, 1) << "missed to the left";
    EXPECT_GE(int(gs.HitFlags), 1);
    EXPECT_LE(int(gs.HitFlags), 15);
    EXPECT_EQ(int(gs.ShotResult), shot::Miss);
    EXPECT_EQ(f.sceneState(), 2);
    EXPECT_TRUE(playOut(f));
}

TEST_F(ShotFixture, AimIsHeldInsideTheClipButTheShotIsNot)
{
    Videoshot& f = open();
    QTest::mouseMove(f.ActiveRDX1, QPoint(3, 5));
    EXPECT_DOUBLE_EQ(f.AimX, 27);
    EXPECT_DOUBLE_EQ(f.AimY, 5);
    QTest::mouseMove(f.ActiveRDX1, QPoint(1000, 600));
    EXPECT_DOUBLE_EQ(f.AimX, 987);
    EXPECT_DOUBLE_EQ(f.AimY, 600);
    QTest::mouseMove(f.ActiveRDX1, QPoint(400, 300));
    f.ActiveRDX1->redraw();
    EXPECT_EQ(f.sightHotPoint(), QPoint(400, 300));
    EXPECT_EQ(f.sightSprite()->depth(), 5);
}

struct ResultCase {
    const char* what;
    int species;
    const char* clip;
    int zone;       // zone code to fire at; 0 fires beside the clip
    int clothing;
    int rating;
    int tag;
    double woundDraw;  // the draw that may turn a wound into a miss
    int result;
};

class ResultCode : public ShotFixture, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultCode, ReachedThroughTheScreen)
{
    const ResultCase& c = GetParam();
    animal(c.species, QString::fromLatin1(c.clip), c.species <= 16);
    gs.ClothingScore = c.clothing;
    gs.WeaponRating = c.rating;
    if (c.species <= 16)
        gs.TagState[c.species] = c.tag;
    random.fallback = c.woundDraw;
    Videoshot& f = open();
    if (c.zone > 0) {
        fireAtZone(f, c.zone);
    } else {
        run(f, 1800);
        click(f, QPointF(5, 300));  // beside the clip
    }
    EXPECT_TRUE(f.shotDone());
    EXPECT_EQ(int(gs.ShotResult), c.result) << c.what;
    EXPECT_TRUE(playOut(f)) << c.what;
    EXPECT_EQ(int(gs.ShotResult), c.result) << c.what;
    EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ResultCode,
    ::testing::Values(ResultCase{"miss", 16, "P16a", 0, 60, 7, 128, 0.9, shot::Miss},
                      ResultCase{"clean kill", 16, "P16a", 7, 60, 7, 128, 0.9, shot::KillClean},
                      ResultCase{"spine kill", 16, "P16a", 8, 60, 7, 128, 0.9, shot::KillSpine},
                      // The gut and hindquarters (code 9) wound whatever the clothing.
                      ResultCase{"wound", 16, "P16a", 9, 60, 7, 128, 0.9, shot::Wound},
                      ResultCase{"wound turned miss", 16, "P16a", 9, 60, 7, 128, 0.3, shot::Miss},
                      ResultCase{"turkey is never wounded", 15, "P15a", 9, 60, 7, 128, 0.9, shot::Miss},
                      ResultCase{"non-game animal", 17, "P17a", 0, 60, 7, 128, 0.9, shot::NonGame},
                      ResultCase{"protected animal", 36, "P36a", 0, 60, 7, 128, 0.9, shot::Protected},
                      ResultCase{"no tag", 16, "P16a", 7, 60, 7, 64, 0.9, shot::NoTag},
                      ResultCase{"no tag, on a miss too", 16, "P16a", 0, 60, 7, 64, 0.9, shot::NoTag},
                      ResultCase{"tag filled", 16, "P16a", 7, 60, 7, 32, 0.9, shot::TagFilled},
                      ResultCase{"weapon not allowed", 16, "P16a", 7, 60, -10, 128, 0.9, shot::NotAllowed},
                      ResultCase{"grave wound", 16, "P16a", 7, -60, 1, 128, 0.9, shot::GraveWound}),
    test::NamedByWhat());

TEST_F(ShotFixture, QueuedClickBeforeTheSceneFiresNothing)
{
    host.prepare();  // the first redraw takes the pending input
    Videoshot& f = host.form();
    // A click the player made while the scene was being prepared, still in the queue.
    const QPointF p(500, 300);
    QCoreApplication::postEvent(f.ActiveRDX1, new QMouseEvent(QEvent::MouseButtonPress, p, f.ActiveRDX1->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(f.ActiveRDX1, new QMouseEvent(QEvent::MouseButtonRelease, p, f.ActiveRDX1->mapToGlobal(p),
                                                              Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    waitUntil([] { return false; }, 50);  // a few turns of the event loop
    EXPECT_FALSE(f.shotDone());
    EXPECT_EQ(f.sceneState(), 1);
    // A click made while the scene is up fires.
    run(f, 1800);
    click(f, QPointF(500, 300));
    EXPECT_TRUE(f.shotDone());
}

TEST_F(ShotFixture, OnlyTheFirstClickFires)
{
    random.fallback = 0.9;
    Videoshot& f = open();
    run(f, 1800);
    click(f, QPointF(5, 300));  // a miss
    ASSERT_EQ(int(gs.ShotResult), shot::Miss);
    const int r = heartRecord(gs.ClipMain);
    click(f, onScreen(f, heartAt(gs.ClipMain, r * kZoneRecordMs)));
    EXPECT_EQ(int(gs.ShotResult), shot::Miss);
    EXPECT_EQ(f.sceneState(), 2);
}

TEST_F(ShotFixture, AnimalWithoutEscapeThatWalksOutEndsWithNoShot)
{
    animal(16, QStringLiteral("P16a"), false);
    Videoshot& f = open();
    const qint64 length = f.mainSource()->lengthMs();
    run(f, length + 10);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.sceneState(), 0);
    EXPECT_EQ(int(gs.ShotResult), shot::NoShot);
    EXPECT_TRUE(f.shotDone());
    click(f, QPointF(500, 300));
    EXPECT_EQ(int(gs.ShotResult), shot::NoShot);
}

TEST_F(ShotFixture, AnimalWithEscapeWalksOutThroughItsEscapeClip)
{
    Videoshot& f = open();
    run(f, f.mainSource()->lengthMs() + 10);
    EXPECT_EQ(f.sceneState(), 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(playOut(f));
    EXPECT_EQ(int(gs.ShotResult), shot::NoShot);
}

TEST_F(ShotFixture, StaysLoadedBetweenShotsAndReportsAMissingZoneFile)
{
    Videoshot& first = open();
    run(first, first.mainSource()->lengthMs() + 10);
    playOut(first);
    ASSERT_TRUE(host.loaded());
    // The next animal's zone file is missing: one report, and the scene goes on.
    gs.ContentRoot = kContent;
    TempFolder copy;
    QDir().mkpath(copy.path() + "Vmain");
    QDir().mkpath(copy.path() + "VEscapes");
    QDir().mkpath(copy.path() + "VHits");
    QDir().mkpath(copy.path() + "pict");
    QFile::copy(kContent + "Vmain/P16a.avi", copy.path() + "Vmain/P16a.avi");
    QFile::copy(kContent + "VEscapes/P16aE.avi", copy.path() + "VEscapes/P16aE.avi");
    QFile::copy(kContent + "VHits/P16aH.avi", copy.path() + "VHits/P16aH.avi");
    for (int n = 0; n < 6; ++n)
        QFile::copy(kContent + QStringLiteral("pict/rifle0%1.bmp").arg(n), copy.path() + QStringLiteral("pict/rifle0%1.bmp").arg(n));
    gs.ContentRoot = copy.path();
    gs.HitFlags = 0;
    Videoshot& second = open();
    EXPECT_EQ(&second, &first);
    run(second, 1800);
    click(second, QPointF(500, 300));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("P16a.dat")));
    EXPECT_EQ(int(gs.ShotResult), shot::Miss);
    EXPECT_TRUE(playOut(second));
}

// A main clip that is not there or cannot be opened (cut short, empty): the
// file is named to the player and the scene ends unshown, as when the
// animal got away, for a game species and for a protected animal alike.
TEST_F(ShotFixture, AMainClipThatCannotBeOpenedIsNamedAndTheHuntGoesOn)
{
    struct Case {
        const char* what;
        int species;
        const char* folder;
        int keepBytes;  // -1: no file
        const char* error;
    };
    const Case cases[] = {
        {"game species, missing", 16, "Vmain", -1, "Error: 53 File not found\r\n"},
        {"game species, cut short", 16, "Vmain", 2000, "Error: 321 Invalid file format\r\n"},
        {"game species, empty", 16, "Vmain", 0, "Error: 321 Invalid file format\r\n"},
        {"protected animal, missing", 30, "VProt", -1, "Error: 53 File not found\r\n"},
    };
    QFile source(kContent + "Vmain/P16a.avi");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray whole = source.readAll();
    for (const Case& c : cases) {
        TempFolder copy;
        for (const char* d : {"Vmain", "VProt", "VEscapes", "VHits", "pict"})
            QDir().mkpath(copy.path() + d);
        QFile::copy(kContent + "VEscapes/P16aE.avi", copy.path() + "VEscapes/P16aE.avi");
        QFile::copy(kContent + "VHits/P16aH.avi", copy.path() + "VHits/P16aH.avi");
        QFile::copy(kContent + "Vmain/P16a.dat", copy.path() + "Vmain/P16a.dat");
        for (int n = 0; n < 6; ++n)
            QFile::copy(kContent + QStringLiteral("pict/rifle0%1.bmp").arg(n), copy.path() + QStringLiteral("pict/rifle0%1.bmp").arg(n));
        const QString clipFile = copy.path() + QString::fromLatin1(c.folder) + QStringLiteral("/P16a.avi");
        if (c.keepBytes >= 0)
            copy.write(QString::fromLatin1(c.folder) + QStringLiteral("/P16a.avi"), whole.left(c.keepBytes));
        gs.ContentRoot = copy.path();
        animal(c.species, QStringLiteral("P16a"));
        gs.ShotResult = 3;
        messages.shown.clear();
        host.prepare();
        ASSERT_EQ(messages.shown.size(), 1u) << c.what;
        EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test")) << c.what;
        EXPECT_EQ(messages.shown[0].text, QString::fromLatin1(c.error) + clipFile) << c.what;
        Videoshot& f = host.form();
        f.show();
        QCoreApplication::processEvents();  // the scene that ended unshown closes on the next turn
        EXPECT_FALSE(f.isVisible()) << c.what;
        EXPECT_EQ(int(gs.ShotResult), shot::NoShot) << c.what;
        EXPECT_EQ(f.sceneState(), 0) << c.what;
        click(f, QPointF(500, 300));
        EXPECT_EQ(int(gs.ShotResult), shot::NoShot) << c.what;
        EXPECT_EQ(messages.shown.size(), 1u) << c.what;
    }
    // The next animal's clip is there again: the scene plays as ever.
    gs.ContentRoot = kContent;
    animal(16, QStringLiteral("P16a"));
    Videoshot& f = open();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.sceneState(), 1);
    run(f, f.mainSource()->lengthMs() + 10);
    EXPECT_TRUE(playOut(f));
}


// The shot card: with the setting on it follows every shot (a heart kill, a
// miss beside the clip) once the last clip has run, holds the scene open
// with the clip's picture at the trigger, and one click or one key closes
// it and ends the scene; with the setting off the scene ends as before.
TEST_F(ShotFixture, TheCardFollowsEachShotUntilAClickOrAKeyAndNotWhenTurnedOff)
{
    struct Case {
        const char* what;
        bool on;
        bool heart;      // a heart kill, or a miss beside the clip
        bool closeByKey;
        const char* verdict;
    };
    const Case cases[] = {
        {"heart kill, closed by a click", true, true, false, "Kill. Lawful."},
        {"miss, closed by a key", true, false, true, "Miss, left. Lawful."},
        {"turned off", false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gs.ShotCardOn = c.on;
        Videoshot& f = open();
        if (c.heart) {
            fireAtZone(f, 7);
        } else {
            run(f, heartRecord(gs.ClipMain) * kZoneRecordMs);
            click(f, QPointF(5, 300));
        }
        EXPECT_EQ(f.cardView(), nullptr) << "not while the clip after the shot runs";
        for (int i = 0; i < 40 && f.isVisible() && !f.cardView(); ++i)
            run(f, 1000);
        if (!c.on) {
            EXPECT_EQ(f.cardView(), nullptr);
            EXPECT_FALSE(f.isVisible());
            continue;
        }
        ShotCardView* card = f.cardView();
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(f.isVisible()) << "the scene waits for the card";
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(card->geometry(), f.rect());
        EXPECT_EQ(card->card().verdict, QString::fromLatin1(c.verdict));
        EXPECT_EQ(card->card().zoneStruck, c.heart ? 7 : 0);
        EXPECT_EQ(card->card().zoneRecord, f.HitFrame);
        EXPECT_FALSE(card->card().zones.empty());
        EXPECT_TRUE(card->lines().contains(QString::fromLatin1(c.verdict)));
        EXPECT_EQ(int(gs.ShotResult), c.heart ? shot::KillClean : shot::Miss) << "the card reads the result only";
        const QImage drawn = card->grab().toImage();
        EXPECT_FALSE(drawn.isNull());
        if (c.closeByKey)
            QTest::keyClick(card, Qt::Key_Space);
        else
            QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(f.sceneState(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.cardView(), nullptr);
        EXPECT_EQ(int(gs.ShotResult), c.heart ? shot::KillClean : shot::Miss);
    }
}

// The reticle setting reaches the scene: the picture on screen has the
// preset's colour on the aim point, the classic one the scope's own wire,
// and the aim point stays where the mouse is.
TEST_F(ShotFixture, TheReticleSettingChangesTheDrawnSight)
{
    struct Case {
        const char* style;
        QRgb onAim;
    } const cases[] = {{"Classic", qRgb(10, 10, 10)}, {"Yellow", qRgb(255, 230, 0)}, {"White", qRgb(255, 255, 255)}, {"Bold", qRgb(10, 10, 10)}};
    QImage classic;
    for (const Case& c : cases) {
        gs.ReticleStyle = QString::fromLatin1(c.style);
        Videoshot& f = open();
        QTest::mouseMove(f.ActiveRDX1, QPoint(400, 300));
        f.ActiveRDX1->redraw();
        ASSERT_EQ(f.sightHotPoint(), QPoint(400, 300)) << c.style;
        const QImage shown = f.ActiveRDX1->picture();
        EXPECT_EQ(shown.pixel(400, 300) & 0xffffffu, c.onAim & 0xffffffu) << c.style;
        // One pixel beside the fine wire: see-through for the classic sight, the mark for the others.
        if (classic.isNull())
            classic = shown;
        else
            EXPECT_NE(shown.pixel(401, 290), classic.pixel(401, 290)) << c.style;
        EXPECT_EQ(shown.pixel(400 + 40, 300 - 40), classic.pixel(400 + 40, 300 - 40)) << c.style << ": the clip shows through the lens as before";
        click(f, QPointF(5, 5));  // a miss beside the clip ends the scene
        playOut(f);
    }
}

}  // namespace
}  // namespace rw::test

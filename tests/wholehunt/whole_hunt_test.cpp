// The whole hunt as a player plays it: the real program (the application
// controller, every real screen, the generated content) with a scripted
// sequence of random draws, a clock the test drives and scripted answers to
// the message boxes. Clicks and keys go to the real controls.
//
// The first run: start-up, a new Beginner in the Piedmont, a tag at the
// licence desk, a call and binoculars at the outfitter's, the inventory, the
// camp, a stand with quarry and weapon, encounter ticks until the whitetail
// comes, the view turned to its spot, a shot into the vital zone, the trophy
// page and the record book, back at the camp, nightfall, the next morning,
// Friday evening, the restart, and the trophy in the next game's book.
// The second run: a wound tracked to another stand and found there
// ("bodyfind"), then a shot at a protected animal and jail.
//
// Every wait and timer of the game runs on the test's clock: the test moves
// it 5.5 s for an encounter tick and 30 ms for the move after a shot; the
// player moves it on through the night, end and jail pictures and through
// every other wait of the game (the turns and steps of a walk).
#include "hunt_player.h"

#include "core/data_table.h"
#include "core/hunt/hit_zones.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/settings.h"
#include "core/text_format.h"
#include "core/wait_until.h"
#include "outfitting/inventory_screen.h"
#include "outfitting/licence_screen.h"
#include "outfitting/store_screen.h"
#include "outfitting/weapon_screen.h"
#include "platform/widgets/grid.h"
#include "platform/widgets/picture_list.h"
#include "platform/widgets/tab_strip.h"
#include "records/record_book_screen.h"
#include "records/shotdata.h"
#include "records/week_summary.h"
#include "platform/media/media_player.h"
#include "screens/aviplay.h"
#include "startup/postcard.h"
#include "support/fixtures.h"
#include "support/screen_fixture.h"
#include "ui/game_dialog.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <optional>

namespace rw::test {
namespace {

constexpr int kWhitetail = 16;
constexpr int kProtected = 36;  // a protected animal of the Piedmont (the red wolf)
const QString kWhitetailName = QStringLiteral("Whitetail Deer");

// A draw of u that gives r out of n (Int(n * u) = r).
double pick(int r, int n) { return (r + 0.5) / n; }

bool sameHotspot(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

// Where to click in a shot scene: a clip point of a zone at a record.
struct Aim {
    int record = 0;
    QPoint clipPoint;
    int code = 0;
    int result = 0;  // the ShotResult it gives
};

using Zone = std::array<int, 5>;  // x1, y1, x2, y2, code

// The zones of every record of a hit-zone file.
std::vector<std::vector<Zone>> readZoneFile(const QString& hostFile)
{
    QFile f(hostFile);
    std::vector<std::vector<Zone>> records;
    if (!f.open(QIODevice::ReadOnly))
        return records;
    const QByteArray d = f.readAll();
    for (qsizetype at = 0; at + kZoneRecordBytes <= d.size(); at += kZoneRecordBytes) {
        std::vector<Zone> zonesOf;
        for (int k = 0; k < kZoneSlots; ++k) {
            Zone z{};
            for (int i = 0; i < 5; ++i) {
                const qsizetype b = at + k * 10 + 2 * i;
                z[size_t(i)] = qint16(quint8(d[b]) | (quint8(d[b + 1]) << 8));
            }
            zonesOf.push_back(z);
        }
        records.push_back(zonesOf);
    }
    return records;
}

bool inZone(const Zone& z, QPoint p) { return z[4] > 0 && p.x() >= z[0] && p.x() <= z[2] && p.y() >= z[1] && p.y() <= z[3]; }

// The result a hit in a zone of this code gives the hunter as he stands
// (his clothing, his weapon's rating for this animal, his skill).
int resultOfHit(const GameState& g, int code)
{
    if (code >= 10)
        return -1;  // such zones give no class of their own
    int flags = code < 8 ? hit::KillClean : code == 8 ? hit::KillSpine : hit::Wound;
    const int q = hitQuality(g.ClothingScore, code, g.WeaponRating, g.Skill);
    if (q >= 2 && q <= 4)
        flags = hit::Wound;
    else if (q == 0 || q == 1)
        flags = hit::GraveWound;
    else if (q < 0)
        return -1;  // a miss in a random direction
    if (g.WeaponRating == -10)
        return -1;
    if (flags == hit::KillClean)
        return shot::KillClean;
    if (flags == hit::KillSpine)
        return shot::KillSpine;
    if (flags == hit::Wound)
        return shot::Wound;
    return shot::GraveWound;
}

// A moment and a point of the animal that give the wanted result: records
// from the middle of the clip outwards, the first free point of a zone (no
// earlier slot holds it) whose screen pixel lies on the scene.
std::optional<Aim> aimFor(const GameState& g, const Videoshot& f, const std::vector<int>& wanted)
{
    const auto records = readZoneFile(hostPath(hitZoneFile(g)));
    const int n = int(records.size());
    const qint64 length = f.mainSource() ? f.mainSource()->lengthMs() : 0;
    const QRect scene = f.ActiveRDX1->rect();
    for (int step = 0; step < n; ++step) {
        const int i = n / 2 + ((step % 2) ? -(step + 1) / 2 : step / 2);
        if (i < 0 || i >= n)
            continue;
        const int record = i + 1;
        if (record * kZoneRecordMs + kZoneRecordMs / 2 >= length)
            continue;
        const auto& zonesOf = records[size_t(i)];
        for (size_t k = 0; k < zonesOf.size(); ++k) {
            const Zone& z = zonesOf[k];
            const int result = z[4] > 0 ? resultOfHit(g, z[4]) : -1;
            if (std::find(wanted.begin(), wanted.end(), result) == wanted.end())
                continue;
            const QPoint centre((z[0] + z[2]) / 2, (z[1] + z[3]) / 2);
            for (int r = 0; r <= std::max(z[2] - z[0], z[3] - z[1]); ++r)
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx) {
                        const QPoint p = centre + QPoint(dx, dy);
                        if (!inZone(z, p))
                            continue;
                        bool free = true;
                        for (size_t j = 0; j < k; ++j)
                            free = free && !inZone(zonesOf[j], p);
                        const QPoint px(f.VidLeft + p.x() * f.VidScale, f.VidTop + p.y() * f.VidScale);
                        if (free && scene.contains(px))
                            return Aim{record, p, z[4], result};
                    }
        }
    }
    return std::nullopt;
}

// The rating of a weapon for a species at a range band (data\weptab.csv).
int ratingOf(const GameState& g, int weapon, int species, int band)
{
    QFile f(hostPath(g.ContentRoot + QStringLiteral("data\\weptab.csv")));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return -255;
    const QList<QByteArray> lines = f.readAll().split('\n');
    const int row = (weapon - 1) + 9 * band;
    if (row >= lines.size())
        return -255;
    const QList<QByteArray> values = lines[row].trimmed().split(',');
    return species + 1 < values.size() ? values[species + 1].trimmed().toInt() : -255;
}

// The paths table's "Range" of a point of interest.
int rangeBandOf(const GameState& g, const QString& poi)
{
    DataTable t;
    t.setEnabled(true);
    t.setFileName(TablePath(g, g.WorldLetter + QStringLiteral("paths.isd")));
    t.open();
    t.setFilter(QStringLiteral("Field(\"Hypername\") = \"") + poi + QStringLiteral("\""));
    t.moveFirst();
    const int band = t.eof() ? 0 : t.field(QStringLiteral("Range")).toInt();
    t.close();
    return band;
}

class WholeHunt : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* need : {"data/newgam.csv", "surnd/13lodge.svh", "install/Dbase/Ppaths.isd", "Vmain/P16a.dat", "art/Ptrak0.avi"})
            if (!builtContentHas(QString::fromLatin1(need)))
                GTEST_SKIP() << "the content has not been generated (" << need << ")";
        theGame() = GameState{};
        random.fallback = 0.75;
    }
    void TearDown() override
    {
        player.reset();
        app.reset();
    }

    // The settings the game reads at every start-up; the installation folder
    // (tables, trophy book) is this test's own.
    void settings(bool videos)
    {
        const QString ini = DefaultSettingsFile();
        QDir().mkpath(QFileInfo(ini).absolutePath());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[Hunt]\nVIDON=" + QByteArray(videos ? "0" : "1") + "\nFileloc=" + install.path().toUtf8() + "\n");
    }

    GameState& gs() { return app->context().gs; }
    HuntScreen* hunt() { return app->huntScreen(); }
    PanoramaView& view() { return hunt()->mainView(); }
    // A control of the hunt screen, by its name.
    template <typename W>
    W* control(const char* name)
    {
        return named<W>(hunt(), name);
    }
    QString text(const char* label) { return control<QLabel>(label)->text(); }
    bool shows(const QString& panoramaSuffix) { return view().panoramaName().endsWith(panoramaSuffix, Qt::CaseInsensitive); }
    QStringList cueNames() const
    {
        QStringList c;
        for (const auto& [cue, withText] : cues)
            c << cue;
        return c;
    }
    bool saidWithoutText(const QString& cue) const
    {
        for (const auto& [c, withText] : cues)
            if (c == cue && !withText)
                return true;
        return false;
    }
    bool messageShown(const QString& text) const
    {
        for (const auto& m : messages.shown)
            if (m.text == text)
                return true;
        return false;
    }

    // --- start-up and the world selection ----------------------------------

    void startTheProgram()
    {
        // The player moves the clock on while the game waits (below).
        clock.runWaits = false;
        app = std::make_unique<AppController>(&messages, &clock, &random);
        player = std::make_unique<Player>(*app, clock, steps);
    }
    // New Hunt, Beginner, a name, the Piedmont, and the picture that starts the hunt.
    void expectNewHunt(const std::string& step, const QString& name)
    {
        player->expect<Postcard>(step, [name](Postcard* p) {
            clickOn(named(p, "Nextbox"));
            // The option's own round button.
            QStyleOptionButton opt;
            auto* beginner = named<QRadioButton>(p, "Diffbutton", 0);
            opt.initFrom(beginner);
            clickOn(beginner, beginner->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, beginner).center());
            EXPECT_TRUE(beginner->isChecked());
            QTest::keyClicks(named<QLineEdit>(p, "Namebox"), name);
            clickOn(named(p, "Selectworld", 0));
            EXPECT_EQ(named<QTextEdit>(p, "Text1")->toPlainText(), WorldDescription(false, 0));
            clickOn(named(p, "Image2"));
        });
    }
    // Waits (on events, with a real limit) until the hunt screen of start-up n is up.
    void huntScreenComesUp(int startup, const QString& name)
    {
        ASSERT_TRUE(waitUntil([&] { return app->startups() == startup && hunt() && hunt()->isVisible(); }, 15000))
            << "the hunt screen did not come up; still expected: " << player->nextExpected();
        EXPECT_TRUE(player->allExpectedCame()) << player->nextExpected();
        if (!enteredConnected) {
            QObject::connect(&view(), &PanoramaView::enterHotspot, [this](const QString& n, int) { entered << n; });
            QObject::connect(hunt(), &HuntScreen::cueSaid, [this](const QString& cue, bool withText) { cues.push_back({cue, withText}); });
            enteredConnected = true;
        }
        EXPECT_EQ(gs().HunterName, name);
        EXPECT_EQ(int(gs().Skill), 0) << "a Beginner";
        EXPECT_EQ(gs().WorldLetter, QStringLiteral("P"));
        EXPECT_EQ(int(gs().Money), 2500);
        EXPECT_TRUE(shows(QStringLiteral("3lodge.svh"))) << qPrintable(view().panoramaName());
        EXPECT_EQ(text("Timebox"), QStringLiteral("6:00 AM"));
        EXPECT_EQ(text("Daybox"), QStringLiteral("Monday"));
    }

    // --- the panorama, with keys and the mouse -------------------------------

    // A hotspot of the shown panorama whose name starts with this text.
    QString hotspotStartingWith(const QString& start)
    {
        if (const auto& d = view().description())
            for (const SvhHotspot& h : d->hotspots)
                if (h.name.startsWith(start, Qt::CaseInsensitive))
                    return h.name;
        ADD_FAILURE() << "the panorama " << qPrintable(view().panoramaName()) << " has no hotspot " << qPrintable(start);
        return {};
    }
    // Turns the view with the arrow keys, the short way round, until it faces
    // the hotspot, then moves the pointer onto it (entering it, with whatever
    // that starts). Returns the point of the view the pointer is at.
    QPoint turnTo(const QString spot)
    {
        entered.clear();
        const double step = 3.0 * 3600 / view().zoom();  // one arrow key press
        for (int press = 0; press < 200; ++press) {
            if (!entered.isEmpty() && sameHotspot(entered.last(), spot))
                return view().rect().center();
            const qint64 want = view().hotspotDirection(spot);
            if (want < 0) {
                ADD_FAILURE() << "no hotspot " << qPrintable(spot) << " in " << qPrintable(view().panoramaName());
                return {};
            }
            qint64 delta = (want - view().viewDirection()) % PanoramaView::kFullTurn;
            if (delta > PanoramaView::kFullTurn / 2)
                delta -= PanoramaView::kFullTurn;
            if (delta < -PanoramaView::kFullTurn / 2)
                delta += PanoramaView::kFullTurn;
            if (std::abs(double(delta)) <= step / 2)
                break;
            QTest::keyClick(hunt(), delta > 0 ? Qt::Key_Right : Qt::Key_Left);
        }
        if (!entered.isEmpty() && sameHotspot(entered.last(), spot))
            return view().rect().center();
        // The spot is in front of the hunter: the pointer goes onto it, as
        // near the middle of the view as it lies.
        const QRect r = view().rect();
        QPoint best(-1, -1);
        for (int y = 0; y < r.height(); y += 3)
            for (int x = 0; x < r.width(); x += 3)
                if (sameHotspot(view().hotspotAt(QPointF(x, y)), spot) &&
                    (best.x() < 0 || (QPoint(x, y) - r.center()).manhattanLength() < (best - r.center()).manhattanLength()))
                    best = QPoint(x, y);
        if (best.x() < 0) {
            ADD_FAILURE() << "the view faces " << qPrintable(spot) << " but shows no point of it (view at " << view().viewDirection()
                          << ", the spot at " << view().hotspotDirection(spot) << ")";
            return {};
        }
        QTest::mouseMove(&view(), best);
        if (entered.isEmpty() || !sameHotspot(entered.last(), spot)) {
            // Pointed at while the hotspot events were off (the view counts
            // it as entered already): off it and back, as a player does.
            for (QPoint off : {QPoint(2, 2), QPoint(r.width() - 3, 2), QPoint(2, r.height() - 3), QPoint(r.width() - 3, r.height() - 3)})
                if (!sameHotspot(view().hotspotAt(off), spot)) {
                    QTest::mouseMove(&view(), off);
                    break;
                }
            QTest::mouseMove(&view(), best);
        }
        EXPECT_TRUE(!entered.isEmpty() && sameHotspot(entered.last(), spot)) << "pointing at " << qPrintable(spot) << " entered nothing";
        return best;
    }
    // Turns to the hotspot, points at it and clicks it.
    void clickHotspot(const QString spot)
    {
        ASSERT_FALSE(spot.isEmpty());
        QPoint at = turnTo(spot);
        if (::testing::Test::HasFailure())
            return;
        if (!sameHotspot(view().hotspotAt(at), spot))
            at = turnTo(spot);
        ASSERT_TRUE(sameHotspot(view().hotspotAt(at), spot)) << qPrintable(view().hotspotAt(at));
        QTest::mouseMove(&view(), at);
        QTest::mouseClick(&view(), Qt::LeftButton, {}, at);
    }

    // --- the stand -------------------------------------------------------------

    // One encounter tick: the player waits the timer's 5.5 s.
    void tick()
    {
        ASSERT_TRUE(hunt()->encounterTimerOn()) << "the encounter timer is off";
        hunt()->mainView().repaint();  // the stand is on screen, as a player sees it: the tick may roll
        clock.advanceMs(5500);
    }
    // The draws of a tick in which an animal comes to spot n of the stand.
    void nextTickBrings(int species, int spot)
    {
        const GameState& g = gs();
        const double threshold = 50 + g.ToolScore / 3.0 + g.OpticsPower;
        random.draws = {pick(60, 121), pick(spot, 10)};
        if (species == g.HuntSpecies && threshold < 99) {
            random.draws.push_back(0.995);  // above the threshold: the hunted species
        } else {
            ASSERT_GE(threshold, 0) << "with this gear only the hunted species comes";
            random.draws.push_back(0.0);  // any animal ...
            random.draws.push_back(pick(species - 1, 42));
        }
        random.draws.push_back(0.0);  // its first clip set
    }
    // The weapon that rates best for the species at the spot's range.
    int bestWeaponFor(int species, const QString& spot)
    {
        const int band = rangeBandOf(gs(), spot);
        int best = 1;
        for (int w = 1; w <= 9; ++w)
            if (ratingOf(gs(), w, species, band) > ratingOf(gs(), best, species, band))
                best = w;
        return best;
    }
    // The quarry and the weapon, as the screens at a stand ask for them.
    void expectQuarryAndWeapon(const std::string& step, int weapon)
    {
        player->expect<LicenceScreen>(step + ": the quarry", [this](LicenceScreen* s) {
            EXPECT_EQ(named<QLabel>(s, "Licencelab")->text(), QStringLiteral("What do you want to hunt?"));
            clickOn(named(s, "Tagpic", kWhitetail));
            EXPECT_EQ(messages.shown.back().text, kWhitetailName + QStringLiteral(" --- are you sure?"));
        });
        player->expect<WeaponScreen>(step + ": the weapon", [this, weapon](WeaponScreen* s) {
            const QString name = WeaponName(gs(), weapon);
            for (int i = 0; i < 9 && named<QLabel>(s, "lbWeaponName")->text() != name; ++i)
                clickOn(named(s, "Catnext"));
            ASSERT_EQ(named<QLabel>(s, "lbWeaponName")->text(), name);
            clickOn(named(s, "Selwep"));
        });
    }
    void walkToStand(const std::string& step, int stand, int weapon)
    {
        expectQuarryAndWeapon(step, weapon);
        const QDateTime before = gs().GameTime;
        clickHotspot(QStringLiteral("^3Pstnd") + QString::number(stand));
        EXPECT_TRUE(player->allExpectedCame()) << player->nextExpected();
        EXPECT_EQ(int(gs().LocKind), 3) << "the stand keeps the hunter";
        EXPECT_EQ(int(gs().StandNum), stand);
        EXPECT_EQ(int(gs().HuntSpecies), kWhitetail);
        EXPECT_EQ(int(gs().Weapon), weapon);
        EXPECT_TRUE(shows(QStringLiteral("3Pstnd") + QString::number(stand) + QStringLiteral(".svh")));
        EXPECT_EQ(before.secsTo(gs().GameTime), 3600);
        EXPECT_FALSE(control<QLabel>("Huntbox")->isHidden());
    }

    // --- the shot and the kill ---------------------------------------------------

    // The shot scene: the clip runs on to a moment the hit-zone file covers,
    // and a real click at a point of a zone that gives one of the results.
    void expectShot(const std::string& step, std::vector<int> wanted, std::function<void()> beforeTheClick = {})
    {
        player->expect<Videoshot>(step, [this, wanted, beforeTheClick](Videoshot* f) {
            ASSERT_EQ(f->sceneState(), 1) << "the scene is not aiming";
            ASSERT_TRUE(f->mainSource());
            const GameState& g = gs();
            moneyBeforeShot = g.Money;
            weightAtAppearance = g.TrophyWeight;
            timeOfShot = g.GameTime;
            QPoint px;
            int record = 0, code = 0, result = wanted.front();
            if (g.Species <= 16) {
                const auto aim = aimFor(g, *f, wanted);
                ASSERT_TRUE(aim.has_value()) << "no zone of " << qPrintable(g.ClipMain) << " gives the wanted result with rating "
                                             << int(g.WeaponRating) << ", clothing " << int(g.ClothingScore);
                record = aim->record;
                code = aim->code;
                result = aim->result;
                px = QPoint(f->VidLeft + aim->clipPoint.x() * f->VidScale, f->VidTop + aim->clipPoint.y() * f->VidScale);
            } else {
                record = 10;
                px = QPoint(f->VidLeft + f->VidWidth / 2, f->VidTop + f->VidHeight / 2);
                px.setY(std::clamp(px.y(), 0, named(f, "ActiveRDX1")->height() - 1));
            }
            // The clip runs to the middle of the record's moment.
            const double target = record * kZoneRecordMs + kZoneRecordMs / 2.0;
            const double now = f->mainSource()->GetCurrentTime();
            ASSERT_LT(now, target) << "the clip is already past the moment";
            clock.advanceMs(qint64(target - now));
            ASSERT_EQ(hitFrameFor(f->mainSource()->GetCurrentTime()), record);
            if (beforeTheClick)
                beforeTheClick();
            QTest::mouseMove(named(f, "ActiveRDX1"), px);
            QTest::mouseClick(named(f, "ActiveRDX1"), Qt::LeftButton, {}, px);
            ASSERT_TRUE(f->shotDone()) << "the click fired nothing";
            if (g.Species <= 16) {
                EXPECT_EQ(f->HitFrame, record);
                EXPECT_EQ(int(g.HitZone), code);
            }
            EXPECT_EQ(int(g.ShotResult), result);
            shotResult = g.ShotResult;
        });
    }
    // The trophy page of the kill, then the record book with its new row.
    void expectTrophy(const std::string& trophyStep, const std::string& bookStep)
    {
        player->expect<Shotdata>(trophyStep, [this](Shotdata* s) {
            GameState& g = gs();
            EXPECT_EQ(named<QLabel>(s, "Playnlab")->text(), QStringLiteral("Taken by: ") + g.HunterName);
            EXPECT_EQ(named<QLabel>(s, "Animallab")->text(), kWhitetailName);
            EXPECT_EQ(named<QLabel>(s, "Withweplab")->text(), QStringLiteral("Weapon: ") + WeaponName(g, g.Weapon));
            EXPECT_EQ(named<QLabel>(s, "Atrangelab")->text(), QStringLiteral("Range: ") + plainText(g.RangeYards) + QStringLiteral(" yards"));
            // The weight's raise (a whitetail keeps its points).
            EXPECT_GT(double(g.TrophyWeight), weightAtAppearance);
            EXPECT_EQ(named<QLabel>(s, "Weightlab")->text(), QStringLiteral("Weight: ") + fixed2Text(g.TrophyWeight) + QStringLiteral(" lbs"));
            // The time of the shot; the kill's three hours pass after the page.
            EXPECT_EQ(named<QLabel>(s, "timelab")->text(), QStringLiteral("Time: ") + dayTimeText(timeOfShot));
            // Above ten percent and not too much gun: the sponsor's award.
            if (g.TrophyWeight > weightAtAppearance * 1.1 && g.TooMuchGun == 0) {
                EXPECT_FALSE(named<QLabel>(s, "Sponsorlab")->isHidden());
                const QString award = named<QLabel>(s, "Sponsorlab")->text();
                const auto m = QRegularExpression(QStringLiteral("award of \\$(\\d+)$")).match(award);
                ASSERT_TRUE(m.hasMatch()) << qPrintable(award);
                EXPECT_EQ(int(g.Money), moneyBeforeShot + m.captured(1).toInt());
            }
            trophyWeightText = fixed2Text(g.TrophyWeight) + QStringLiteral(" lbs");
            clickOn(named(s, "Closebox"));
        });
        player->expect<RecordBook>(bookStep, [this](RecordBook* b) {
            EXPECT_EQ(int(gs().RecordMode), 4);
            EXPECT_EQ(b->CurSpecies, kWhitetail);
            EXPECT_EQ(named<QLabel>(b, "Animallab")->text(), kWhitetailName);
            const Grid* grid = named<Grid>(b, "VSFMyGrid");
            const int last = grid->rows() - 1;
            ASSERT_GE(last, 1) << "no row below the headings";
            EXPECT_EQ(grid->cellText(last, 0), kWhitetailName);
            EXPECT_EQ(grid->cellText(last, 1), gs().HunterName);
            EXPECT_EQ(grid->cellText(last, 3), trophyWeightText);
            EXPECT_EQ(grid->cellText(last, 5), WeaponName(gs(), gs().Weapon));
            clickOn(named(b, "Closebox"));
        });
    }
    // After the judgement of a kill.
    void theKillIsJudged()
    {
        const QStringList c = cueNames();
        EXPECT_TRUE(c.contains(QStringLiteral("goodhit")) || c.contains(QStringLiteral("almost")) || c.contains(QStringLiteral("toomuch")))
            << qPrintable(c.join(' '));
        const int limit = gs().TagLimit[kWhitetail];
        EXPECT_EQ(int(gs().TagState[kWhitetail]), limit == 1 ? 32 : 129);
        EXPECT_EQ(int(gs().Species), 0);
        EXPECT_EQ(int(gs().Tracking), 0);
        EXPECT_EQ(timeOfShot.secsTo(gs().GameTime), 3 * 3600);
    }
    void backAtCamp()
    {
        // The move is made by the 30 ms move timer, outside the view's handler.
        clock.advanceMs(30);
        ASSERT_TRUE(gs().LocKind == 2 && shows(QStringLiteral("Pcamp.svh")) && !hunt()->moveTimerActive())
            << qPrintable(view().panoramaName());
        EXPECT_FALSE(view().isHidden());
        EXPECT_FALSE(control<QLabel>("frmCamp")->isHidden());
        EXPECT_TRUE(hunt()->mainView().hotspotEvents());
    }
    // The picture the hunt screen held, as the content has it.
    bool held(const QString& picture) const
    {
        const QImage want = ContentPicture(app->context().gs, picture).toImage();
        for (const QImage& img : player->heldPictures())
            if (img == want)
                return true;
        return false;
    }

    TempFolder install;
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    Steps steps;
    std::unique_ptr<AppController> app;
    std::unique_ptr<Player> player;
    QStringList entered;
    bool enteredConnected = false;
    std::vector<std::pair<QString, bool>> cues;
    int moneyBeforeShot = 0;
    double weightAtAppearance = 0;
    QDateTime timeOfShot;
    int shotResult = -1;
    QString trophyWeightText;
};

TEST_F(WholeHunt, AKillTheTrophyTheRecordBookAndTheNextGameStillShowsIt)
{
    const QString hunter = QStringLiteral("Ada Lovelace");
    int weapon = 0;
    const int spot = 1;
    settings(false);
    if (HasFatalFailure())
        return;

    steps.run("start-up", [&] {
        startTheProgram();
        expectNewHunt("new hunt (a Beginner in the Piedmont)", hunter);
        app->start();
    });
    steps.run("at the lodge", [&] { huntScreenComesUp(1, hunter); });

    steps.run("licence desk: buy a tag", [&] {
        const int money = gs().Money;
        player->expect<LicenceScreen>("the licence screen", [this](LicenceScreen* s) {
            EXPECT_EQ(named<QLabel>(s, "Licencelab")->text(), QStringLiteral("What tag do you want to buy?"));
            EXPECT_EQ(named<QLabel>(s, "TagName", kWhitetail)->text(), kWhitetailName);
            clickOn(named(s, "Tagpic", kWhitetail));
            EXPECT_EQ(messages.shown.back().text, QStringLiteral("Do you want to buy a tag to hunt Whitetail Deer?"));
            EXPECT_TRUE(named(s, "Shape1")->isVisible());
            clickOn(named(s, "Closebox"));
        });
        clickHotspot(hotspotStartingWith(QStringLiteral("*")));
        EXPECT_TRUE(player->allExpectedCame());
        EXPECT_EQ(int(gs().TagState[kWhitetail]), 128);
        EXPECT_LT(int(gs().Money), money);
        EXPECT_EQ(int(gs().RecordMode), 1);
    });

    steps.run("outfitter (catalog store): buy a call and binoculars", [&] {
        const int money = gs().Money;
        player->expect<StoreScreen>("the catalog", [this](StoreScreen* s) {
            auto buy = [s](const QString& tab, const QString& subCategory, const QString& prefer) {
                auto* tabs = named<TabStrip>(s, "TabCat");
                const int t = tabs->tabNames().indexOf(tab);
                ASSERT_GE(t, 0) << "no tab " << qPrintable(tab);
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(t).center());
                // Pages through the category: the first item of the kind, the preferred one if there is one.
                QString first;
                for (int i = 0; i < 40; ++i) {
                    if (named<QLabel>(s, "lbSubCat")->text().contains(subCategory)) {
                        if (first.isEmpty())
                            first = named<QLabel>(s, "lbItem")->text();
                        if (named<QLabel>(s, "lbItem")->text().contains(prefer))
                            break;
                    }
                    clickOn(named(s, "Catnext"));
                    if (!first.isEmpty() && named<QLabel>(s, "lbItem")->text() == first)
                        break;  // round once: none preferred
                }
                ASSERT_TRUE(named<QLabel>(s, "lbSubCat")->text().contains(subCategory)) << "no " << qPrintable(subCategory) << " in " << qPrintable(tab);
                clickOn(named(s, "Buybutton"));
            };
            buy(QStringLiteral("Tools"), QStringLiteral("CALL"), QStringLiteral("Deer"));
            buy(QStringLiteral("Optics"), QStringLiteral("BINOCULARS"), QString());
            EXPECT_EQ(named<PictureList>(s, "dwMList2")->rowCount(), 1) << "the owned binoculars listed";
            clickOn(named(s, "Closebox"));
        });
        clickHotspot(hotspotStartingWith(QStringLiteral("!")));
        EXPECT_TRUE(player->allExpectedCame());
        EXPECT_NE(int(gs().Equip[7]), 0) << "the binoculars are put on";
        EXPECT_NE(int(gs().Equip[8]), 0) << "the call is carried";
        EXPECT_LT(int(gs().Money), money);
        EXPECT_TRUE(cueNames().contains(QStringLiteral("thankyou")));
    });

    steps.run("inventory", [&] {
        player->expect<InventoryScreen>("the inventory screen", [](InventoryScreen* s) {
            auto* pages = named<TabStrip>(s, "sstabequp");
            QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(1).center());  // "Hunting Aids"
            const QString optics = named<QLabel>(s, "InvEqupLabel", 7)->text(), calls = named<QLabel>(s, "InvEqupLabel", 8)->text();
            EXPECT_TRUE(named(s, "InvEqupLabel", 7)->isVisible());
            EXPECT_TRUE(optics.contains(QStringLiteral("Binoculars"))) << qPrintable(optics);
            EXPECT_TRUE(calls.contains(QStringLiteral("Call"))) << qPrintable(calls);
            EXPECT_EQ(named<QLabel>(s, "Weaponlab")->text(), QStringLiteral("No Weapon Selected"));
            clickOn(named(s, "Closebox"));
        });
        clickOn(control<PictureButton>("butinv"));
        EXPECT_TRUE(player->allExpectedCame());
        EXPECT_FALSE(control<PictureButton>("Scope")->isHidden());
        EXPECT_FALSE(control<PictureButton>("Callbutton")->isHidden());
    });

    steps.run("camp", [&] {
        const QDateTime before = gs().GameTime;
        clickHotspot(QStringLiteral("^camp"));
        EXPECT_EQ(int(gs().LocKind), 2);
        EXPECT_TRUE(shows(QStringLiteral("Pcamp.svh")));
        EXPECT_EQ(before.secsTo(gs().GameTime), 2 * 3600);
        EXPECT_EQ(text("Timebox"), QStringLiteral("8:00 AM"));
    });

    steps.run("trail to a stand: quarry and weapon", [&] {
        weapon = bestWeaponFor(kWhitetail, QStringLiteral("~Ppoi1") + QString::number(spot));
        walkToStand("trail to a stand", 1, weapon);
    });

    steps.run("encounter ticks until the quarry comes", [&] {
        random.draws = {pick(45, 121)};  // a quiet tick
        tick();
        EXPECT_EQ(int(gs().Species), 0);
        nextTickBrings(kWhitetail, spot);
        tick();
        EXPECT_TRUE(random.draws.empty()) << "draws left over: the tick drew less than an animal's coming";
        ASSERT_EQ(int(gs().Species), kWhitetail);
        EXPECT_EQ(hunt()->rules().PoiName, QStringLiteral("~PPOI1") + QString::number(spot));
        EXPECT_TRUE(gs().ClipMain.startsWith(QStringLiteral("P16"))) << qPrintable(gs().ClipMain);
        EXPECT_GE(int(gs().WeaponRating), 0);
        EXPECT_TRUE(hunt()->encounterTimerOn());
        EXPECT_EQ(text("Timebox"), QStringLiteral("9:10 AM"));
    });

    steps.run("turn the view to its spot", [&] {
        expectShot("the shot scene: a real click on the vital zone at a known clip time", {shot::KillClean, shot::KillSpine});
        expectTrophy("trophy page (with its raise)", "record book (the new row)");
        cues.clear();
        turnTo(hunt()->rules().PoiName);
        EXPECT_TRUE(player->allExpectedCame()) << "not shown: " << player->nextExpected();
    });
    steps.run("the kill is judged", [&] { theKillIsJudged(); });
    steps.run("back at camp", [&] { backAtCamp(); });

    steps.run("nightfall", [&] {
        player->clearHeldPictures();
        cues.clear();
        const QString day = text("Daybox");
        for (int i = 0; i < 400 && text("Daybox") == day && !HasFatalFailure(); ++i)
            tick();
        EXPECT_TRUE(cueNames().contains(QStringLiteral("endCamp"))) << qPrintable(cueNames().join(' '));
        EXPECT_TRUE(held(QStringLiteral("art\\nitec.bmp"))) << "the night picture of the camp";
    });
    steps.run("the next morning", [&] {
        EXPECT_EQ(text("Timebox"), QStringLiteral("6:00 AM"));
        EXPECT_EQ(text("Daybox"), QStringLiteral("Tuesday"));
        EXPECT_TRUE(control<QLabel>("Sleeppic")->isHidden());
        EXPECT_FALSE(view().isHidden());
        EXPECT_TRUE(view().navigation());
        EXPECT_TRUE(hunt()->encounterTimerOn());
        EXPECT_EQ(int(gs().LocKind), 2);
    });

    steps.run("Friday evening", [&] {
        player->clearHeldPictures();
        cues.clear();
        // The week's summary comes before the guide's verdict and the end picture.
        bool verdictBeforeSummary = true;
        WeekDay week;
        player->expect<WeekSummary>("the week's summary", [&](WeekSummary* s) {
            verdictBeforeSummary = cueNames().contains(QStringLiteral("endhunts")) || held(QStringLiteral("art\\endgame.bmp"));
            if (app->context().hunt)
                week = app->context().hunt->week().total();
            QTest::keyClick(s, Qt::Key_Return);
        });
        QStringList days;
        for (int i = 0; i < 1200 && !messageShown(QStringLiteral("Press OK to RESTART")) && !HasFatalFailure(); ++i) {
            tick();
            if (days.isEmpty() || days.last() != text("Daybox"))
                days << text("Daybox");
        }
        EXPECT_EQ(days, (QStringList{"Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
        EXPECT_TRUE(cueNames().contains(QStringLiteral("endhunts"))) << "a hunt with a trophy: " << qPrintable(cueNames().join(' '));
        EXPECT_TRUE(held(QStringLiteral("art\\endgame.bmp"))) << "the end picture of a successful hunt";
        EXPECT_TRUE(player->allExpectedCame()) << player->nextExpected();
        EXPECT_FALSE(verdictBeforeSummary);
        EXPECT_EQ(week.kills, 1) << "the whitetail of Monday";
        EXPECT_GE(week.met, 1);
    });
    steps.run("\"Press OK to RESTART\"", [&] {
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Press OK to RESTART"));
        EXPECT_EQ(messages.shown.back().title, QStringLiteral("RESTART GAME"));
        EXPECT_TRUE(hunt()->isHidden());
        EXPECT_FALSE(hunt()->encounterTimerOn());
        EXPECT_TRUE(gs().FlowState.isEmpty());
        expectNewHunt("the next game: new hunt", QStringLiteral("Grace Hopper"));
        huntScreenComesUp(2, QStringLiteral("Grace Hopper"));
        EXPECT_EQ(int(gs().TagState[kWhitetail]), 64) << "a fresh game";
    });

    steps.run("the next game's record book still shows the trophy", [&] {
        player->expect<RecordBook>("the record book, browsed", [&](RecordBook* b) {
            EXPECT_EQ(b->CurSpecies, 1);
            clickOn(named(b, "Catback"));  // from the first species round to the last
            EXPECT_EQ(b->CurSpecies, kWhitetail);
            EXPECT_EQ(named<QLabel>(b, "Animallab")->text(), kWhitetailName);
            const Grid* grid = named<Grid>(b, "VSFMyGrid");
            bool found = false;
            for (int r = 1; r < grid->rows(); ++r)
                found = found || (grid->cellText(r, 1) == hunter && grid->cellText(r, 3) == trophyWeightText);
            EXPECT_TRUE(found) << "no row of " << qPrintable(hunter) << " with " << qPrintable(trophyWeightText);
            clickOn(named(b, "Closebox"));
        });
        clickHotspot(hotspotStartingWith(QStringLiteral("+")));
        EXPECT_TRUE(player->allExpectedCame());
        EXPECT_EQ(int(gs().RecordMode), 3);
        EXPECT_EQ(player->cardsClosed(), 1) << "a shot card after the one shot";
    });
    for (const auto& m : messages.shown)
        EXPECT_NE(m.title, QStringLiteral("Error Test")) << qPrintable(m.text);
}

TEST_F(WholeHunt, AWoundTrackedToABodyfindThenAProtectedAnimalAndJail)
{
    const QString hunter = QStringLiteral("Dan Boone");
    int weapon = 0;
    const int spot = 1;
    int newStand = 0;
    settings(true);  // videos on: the intro (skipped with Escape) and the tracking movie
    if (HasFatalFailure())
        return;

    steps.run("start-up: the intro skipped with Escape", [&] {
        startTheProgram();
        expectNewHunt("new hunt (a Beginner in the Piedmont)", hunter);
        app->start();
        huntScreenComesUp(1, hunter);
        EXPECT_EQ(player->introsSkipped(), 1);
    });
    steps.run("licence desk: buy a tag", [&] {
        player->expect<LicenceScreen>("the licence screen", [](LicenceScreen* s) {
            clickOn(named(s, "Tagpic", kWhitetail));
            clickOn(named(s, "Closebox"));
        });
        clickHotspot(hotspotStartingWith(QStringLiteral("*")));
        EXPECT_EQ(int(gs().TagState[kWhitetail]), 128);
    });
    steps.run("camp", [&] {
        clickHotspot(QStringLiteral("^camp"));
        EXPECT_EQ(int(gs().LocKind), 2);
        // A tag of two, whatever the content's limit: the kill leaves it open for the walk back.
        gs().TagLimit[kWhitetail] = 2;
    });
    steps.run("trail to a stand: quarry and weapon", [&] {
        weapon = bestWeaponFor(kWhitetail, QStringLiteral("~Ppoi1") + QString::number(spot));
        walkToStand("trail to a stand", 1, weapon);
    });
    steps.run("encounter ticks until the quarry comes", [&] {
        nextTickBrings(kWhitetail, spot);
        tick();
        ASSERT_EQ(int(gs().Species), kWhitetail);
    });

    steps.run("turn the view to its spot: a wound", [&] {
        // The wound stays a wound (70 of 100), the animal runs to stand 4, to its spot 2.
        expectShot("the shot scene: a real click on a wounding zone", {shot::Wound},
                   [this] { random.draws = {0.70, pick(3, 4), pick(2, 10)}; });
        player->expect<Aviplay>(
            std::string("the tracking movie: Exit"),
            [this](Aviplay* a) {
                EXPECT_TRUE(gs().FlowState.startsWith(QStringLiteral("Ptrak"))) << qPrintable(gs().FlowState);
                EXPECT_TRUE(view().isHidden()) << "the movie plays over the hidden panorama";
                EXPECT_TRUE(named(a, "MCIWnd1")->isVisible()) << "the movie is not shown";
                clickOn(named(a, "Closebut"));
            },
            // Exit once the movie runs.
            std::function<bool(Aviplay*)>([](Aviplay* a) { return !named(a, "Closebut")->isHidden() && a->pausedSeen() && named(a, "MCIWnd1")->isVisible(); }));
        cues.clear();
        turnTo(hunt()->rules().PoiName);
        EXPECT_TRUE(player->allExpectedCame()) << "not shown: " << player->nextExpected();
        const QStringList c = cueNames();
        const qsizetype hitAt = c.indexOf(QStringLiteral("bodyhit"));
        ASSERT_GE(hitAt, 0) << qPrintable(c.join(' '));
        EXPECT_EQ(c.mid(hitAt, 3), (QStringList{"bodyhit", "tracking", "newstand"}));
        newStand = gs().StandNum;
        EXPECT_EQ(newStand, 4);
        EXPECT_NE(int(gs().Tracking), 0);
        EXPECT_EQ(int(gs().Species), kWhitetail);
        EXPECT_EQ(hunt()->rules().PoiName, QStringLiteral("~PPOI42"));
        EXPECT_EQ(timeOfShot.secsTo(gs().GameTime), 30 * 60);
    });
    steps.run("tracking: to the new stand", [&] {
        clock.advanceMs(30);
        ASSERT_TRUE(shows(QStringLiteral("3Pstnd4.svh")) && !hunt()->moveTimerActive()) << qPrintable(view().panoramaName());
        EXPECT_EQ(int(gs().LocKind), 3);
        EXPECT_FALSE(view().isHidden());
    });
    steps.run("bodyfind: the wounded animal found and taken", [&] {
        expectShot("the shot scene at the new stand: the vital zone", {shot::KillClean, shot::KillSpine});
        expectTrophy("trophy page", "record book");
        cues.clear();
        random.draws = {0.70};  // not lost on the way (70 of 100)
        turnTo(hunt()->rules().PoiName);
        EXPECT_TRUE(player->allExpectedCame()) << "not shown: " << player->nextExpected();
        EXPECT_TRUE(saidWithoutText(QStringLiteral("bodyfind"))) << qPrintable(cueNames().join(' '));
        EXPECT_EQ(cueNames().value(0), QStringLiteral("bodyfind"));
        theKillIsJudged();
    });
    steps.run("back at camp", [&] { backAtCamp(); });
    steps.run("back to a stand", [&] { walkToStand("back to a stand", 1, weapon); });
    steps.run("a protected animal comes", [&] {
        nextTickBrings(kProtected, spot);
        tick();
        ASSERT_EQ(int(gs().Species), kProtected);
    });
    steps.run("a shot at the protected animal ends in jail", [&] {
        expectShot("the shot scene: a click on the protected animal", {shot::Protected});
        cues.clear();
        messages.shown.clear();
        player->clearHeldPictures();
        turnTo(hunt()->rules().PoiName);
        EXPECT_TRUE(player->allExpectedCame()) << "not shown: " << player->nextExpected();
        EXPECT_TRUE(cueNames().contains(QStringLiteral("protect"))) << qPrintable(cueNames().join(' '));
        EXPECT_TRUE(held(QStringLiteral("art\\jail.bmp"))) << "the jail picture";
        EXPECT_EQ(player->cardsClosed(), 3) << "a shot card after each of the three shots";
        ASSERT_FALSE(messages.shown.empty());
        EXPECT_EQ(messages.shown.back().text, QStringLiteral("Press OK to RESTART"));
        EXPECT_TRUE(hunt()->isHidden());
    });
    steps.run("the next game", [&] {
        expectNewHunt("the next game: new hunt", hunter);
        huntScreenComesUp(2, hunter);
        EXPECT_EQ(player->introsSkipped(), 2);
        EXPECT_EQ(int(gs().LocKind), 0);
    });
    for (const auto& m : messages.shown)
        EXPECT_NE(m.title, QStringLiteral("Error Test")) << qPrintable(m.text);
}

}  // namespace
}  // namespace rw::test

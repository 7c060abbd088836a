// The hunt's words for numbers, the places' panoramas, the after-load place
// rule and the one data-table look-up.
#include "hunt_core_support.h"

#include "core/names.h"
#include "core/hunt/places.h"
#include "core/hunt/words.h"
#include "core/table_lookup.h"

namespace rw::test {
namespace {

// Directions count 3600 to the degree, with 0 at south and 648000 (180 degrees) at north. A word
// holds to the last unit of its final degree: 22 * 3600 + 3599 is still "S" and 23 * 3600 is "SW".
// The 360th degree is south again, and beyond it there is no word. The -1 case matters because
// plain integer division by 3600 would round it to 0 and call it "S".
TEST(HuntWords, CompassWordsAtTheirBoundaries)
{
    const struct {
        qint64 direction;
        const char* word;
    } cases[] = {{0, "S"},           {22 * 3600 + 3599, "S"}, {23 * 3600, "SW"}, {68 * 3600 + 3599, "SW"},
                 {69 * 3600, "W"},   {112 * 3600, "W"},       {113 * 3600, "NW"}, {158 * 3600, "NW"},
                 {159 * 3600, "N"},  {648000, "N"},           {202 * 3600, "N"}, {203 * 3600, "NE"},
                 {248 * 3600, "NE"}, {249 * 3600, "E"},       {293 * 3600, "E"}, {294 * 3600, "SE"},
                 {338 * 3600, "SE"}, {339 * 3600, "S"},       {360 * 3600, "S"}, {360 * 3600 + 3599, "S"},
                 {361 * 3600, ""},   {-1, ""},                {-3600, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(compassWord(c.direction), QString::fromLatin1(c.word)) << c.direction;
}

// Of the species listed, only 7 changes with the content set: medium in the base game, small in
// the expansion. Numbers outside 1 to 16 give an empty word.
TEST(HuntWords, SizeWordsByContentSet)
{
    const struct {
        int species;
        const char* base;
        const char* expansion;
    } cases[] = {{6, "smallg", "smallg"},  {7, "mediumg", "smallg"}, {8, "smallg", "smallg"},  {16, "smallg", "smallg"},
                 {1, "mediumg", "mediumg"}, {15, "mediumg", "mediumg"}, {2, "largeg", "largeg"}, {11, "largeg", "largeg"},
                 {0, "", ""},              {17, "", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(sizeWord(c.species, false), QString::fromLatin1(c.base)) << c.species;
        EXPECT_EQ(sizeWord(c.species, true), QString::fromLatin1(c.expansion)) << c.species;
    }
}

TEST(HuntWords, LaneOfEachWeapon)
{
    // Indexed by weapon number; 0 and 10 lie on either side of the weapons that have a lane and
    // give an empty string.
    const char* lanes[] = {"", "3", "3", "3", "3", "0", "2", "2", "1", "1", ""};
    for (int w = 0; w <= 10; ++w)
        EXPECT_EQ(laneOf(w), QString::fromLatin1(lanes[w])) << w;
}

// Each of the two draws is Int(50 u): 0..24 steps up, 25..49 steps down, so
// u just below 0.5 is still up and 0.5 itself is down; the direction wraps,
// the strength stops at its ends.
TEST(HuntWords, WindStepsAndWraps)
{
    // Times 50, lastUp is 24.999, which Int cuts to 24, the last step up; top is 49.9995, cut to
    // 49, the last step down.
    const double lastUp = 24.999 / 50, firstDown = 0.5, top = 0.99999;
    const struct {
        int dir, strength;
        // u1 is drawn first and turns the direction, u2 then moves the strength; swapping the
        // draws would break the mixed cases. From direction 7 and strength 0, u1 = 0.5 steps down
        // to 6 and u2 just under 0.5 steps up to 1, "Breezy W".
        double u1, u2;
        int newDir, newStrength;
        const char* caption;
    } cases[] = {{7, 4, 0.1, 0.1, 0, 4, "Strong N"},  {0, 0, 0.9, 0.9, 7, 0, "Light NW"},
                 {2, 2, 0.1, 0.9, 3, 1, "Breezy SE"}, {3, 1, 0.499, 0.5, 4, 0, "Light S"},
                 // the draws at their boundaries
                 {3, 2, 0.0, 0.0, 4, 3, "Gusty S"},           {3, 2, lastUp, lastUp, 4, 3, "Gusty S"},
                 {3, 2, firstDown, firstDown, 2, 1, "Breezy E"}, {3, 2, top, top, 2, 1, "Breezy E"},
                 {7, 4, lastUp, lastUp, 0, 4, "Strong N"},    {0, 0, firstDown, firstDown, 7, 0, "Light NW"},
                 {0, 4, lastUp, firstDown, 1, 3, "Gusty NE"}, {7, 0, firstDown, lastUp, 6, 1, "Breezy W"}};
    const WindWords words;
    for (const auto& c : cases) {
        GameState gs;
        gs.WindDir = c.dir;
        gs.WindStrength = c.strength;
        ScriptedRandom random{c.u1, c.u2};
        stepWind(gs, random);
        EXPECT_EQ(int(gs.WindDir), c.newDir) << c.dir << " " << c.u1;
        EXPECT_EQ(int(gs.WindStrength), c.newStrength) << c.strength << " " << c.u2;
        EXPECT_EQ(words.caption(gs.WindStrength, gs.WindDir), QString::fromLatin1(c.caption));
    }
    // The places that are never set give an empty word.
    EXPECT_EQ(words.caption(5, 8), QStringLiteral(" "));
}

TEST(HuntPlaces, PanoramaNamesByContentSet)
{
    GameState gs;
    gs.WorldLetter = QStringLiteral("Y");
    gs.ContentRoot = QStringLiteral("d:\\");
    gs.PanoRes = QStringLiteral("8");
    // Only the optics path reads the current stand; standPanorama takes its stand as an argument,
    // hence 4 in one and 3 in the other.
    gs.StandNum = 4;
    EXPECT_EQ(campPanorama(gs), QStringLiteral("Ycamp"));
    EXPECT_EQ(standPanorama(gs, 3), QStringLiteral("3Ystnd3"));
    EXPECT_EQ(quickHuntPanorama(gs), QStringLiteral("Ymap"));
    // The optics picture has its own leading 6, whatever the panorama resolution, which is 8 here.
    EXPECT_EQ(opticsPanoramaPath(gs), QStringLiteral("d:\\surnd\\63Ystnd4.svh"));
    gs.PlayExpansion = True;
    EXPECT_EQ(campPanorama(gs), QStringLiteral("Y2camp"));
    // The expansion's 2 takes the place of the "t" in "stnd", so stand names keep their length,
    // while the camp and map names grow by one character.
    EXPECT_EQ(standPanorama(gs, 3), QStringLiteral("3Y2snd3"));
    EXPECT_EQ(quickHuntPanorama(gs), QStringLiteral("Y2map"));
    EXPECT_EQ(opticsPanoramaPath(gs), QStringLiteral("d:\\surnd\\63Y2snd4.svh"));
    // The lodge and the range carry no world letter and keep the same names with the expansion on.
    EXPECT_EQ(panoramaPath(gs, lodgePanorama()), QStringLiteral("d:\\surnd\\83lodge.svh"));
    EXPECT_EQ(panoramaPath(gs, rangePanorama()), QStringLiteral("d:\\surnd\\83range.svh"));
}

using AfterLoad = HuntCoreWorld;

TEST_F(AfterLoad, EachKindOfPlaceResumesAtItsPanorama)
{
    // A game saved at the range resumes in the lodge, and kind 0 replaces the saved one. Place and
    // Camp share the camp panorama but keep their own kinds. The unknown kind 4 is left as it is
    // and gives no panorama.
    const struct {
        int loaded;
        int kind;
        const char* panorama;
        bool aimed;
    } cases[] = {{place::Lodge, 0, "3lodge", false}, {place::Place, 1, "Pcamp", false}, {place::Camp, 2, "Pcamp", false},
                 {place::Stand, 3, "3Pstnd4", true}, {place::Range, 0, "3lodge", false}, {4, 4, "", false}};
    for (const auto& c : cases) {
        gs.LocKind = c.loaded;
        gs.StandNum = 4;
        gs.Weapon = 1;
        // Values a settled game would not hold, set again on each pass because settleLoadedGame
        // writes to the same state. Aim that is still -999 shows it was not touched, which is
        // expected everywhere but at a stand.
        gs.AimOffX = -999;
        gs.UnequipVal[1] = 0;
        EXPECT_EQ(settleLoadedGame(gs, messages), QString::fromLatin1(c.panorama)) << c.loaded;
        EXPECT_EQ(int(gs.LocKind), c.kind);
        EXPECT_EQ(int(gs.AimOffX) != -999, c.aimed) << c.loaded;
        EXPECT_EQ(int(gs.UnequipVal[1]), 2) << "the unequipped values are read";
    }
    EXPECT_TRUE(messages.shown.empty());
}

using TableLookUp = HuntCoreWorld;

TEST_F(TableLookUp, SelectsByTextOrNumberInOrder)
{
    // Text is quoted inside the filter and a number is left bare, so the type of the value passed
    // in decides how the field is compared.
    EXPECT_EQ(equalsFilter(QStringLiteral("Hypername"), QStringLiteral("^camp")), QStringLiteral("Field(\"Hypername\") = \"^camp\""));
    EXPECT_EQ(equalsFilter(QStringLiteral("Conv Name"), 12), QStringLiteral("Field(\"Conv Name\") = 12"));

    QStringList jumps;
    // The request names the file, the field, the value and the field to sort by, with {} for no
    // sorting. "^CAMP" finds the "^camp" row, so text matches regardless of case.
    EXPECT_TRUE(lookUp(gs, messages, {schema::paths::file(gs.WorldLetter), schema::paths::Hypername, QStringLiteral("^CAMP"), {}},
                       [&](DataTable& t) {
                           for (; !t.eof(); t.moveNext())
                               jumps << t.text(schema::paths::Filejump);
                       }));
    EXPECT_EQ(jumps, QStringList{QStringLiteral("Pcamp")});

    QList<int> lines;
    EXPECT_TRUE(lookUp(gs, messages, {schema::links::file(), schema::links::Hypname, QStringLiteral("guide"), schema::links::Sequence},
                       [&](DataTable& t) {
                           for (; !t.eof(); t.moveNext())
                               lines << int(intField(t, schema::links::ConvName));
                       }));
    EXPECT_EQ(lines, (QList<int>{11, 12, 13}));

    // Starts as true so that only a callback that ran can clear it. A look-up with no matching row
    // still calls back, already at the end, and is not reported as an error; callbacks must
    // therefore test eof before reading a field.
    bool found = true;
    lookUp(gs, messages, {schema::lines::file(gs.WorldLetter), schema::lines::ConvName, 99, {}},
           [&](DataTable& t) { found = !t.eof(); });
    EXPECT_FALSE(found);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(TableLookUp, AMissingTableIsReportedOnce)
{
    bool read = false;
    // A table that cannot be opened returns false without calling back, and the one message names
    // the file. This differs from a table that opens but has no matching row.
    EXPECT_FALSE(lookUp(gs, messages, {schema::paths::file(QStringLiteral("Q")), schema::paths::Hypername, QStringLiteral("^camp"), {}},
                        [&](DataTable&) { read = true; }));
    EXPECT_FALSE(read);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Error Test"));
    EXPECT_TRUE(messages.shown[0].text.startsWith(QStringLiteral("Error:"))) << messages.shown[0].text;
    EXPECT_TRUE(messages.shown[0].text.contains(QStringLiteral("Qpaths.isd"))) << messages.shown[0].text;
}

TEST_F(TableLookUp, ANullWholeNumberFieldReadsAsZero)
{
    lookUp(gs, messages, {schema::paths::file(gs.WorldLetter), schema::paths::Hypername, QStringLiteral("^same"), {}},
           [&](DataTable& t) {
               ASSERT_FALSE(t.eof());
               // The null is checked first, to show that the 0 comes from intField and is not
               // stored in the row.
               EXPECT_TRUE(t.field(schema::paths::Loctype).isNull());
               EXPECT_EQ(int(intField(t, schema::paths::Loctype)), 0);
           });
}

}  // namespace
}  // namespace rw::test

// The ways out of a place whose panoramas are read ahead of a move: the
// hotspots' paths rows, the range, and Return to Camp at a stand.
#include "core/hunt/places.h"
#include "hunt_core_support.h"

#include <gtest/gtest.h>

namespace rw::test {
namespace {

// Expected paths are built through panoramaPath from the fixture's own state, so they follow its
// content root and panorama resolution instead of spelling them out.
class WaysOut : public HuntCoreWorld {
protected:
    QString pano(const char* name) const { return panoramaPath(gs, QString::fromLatin1(name)); }
};

TEST_F(WaysOut, EachHotspotLeadsWhereItsMoveLoads)
{
    struct Case {
        const char* what;
        // The panorama's file name with the resolution digit in front: "13lodge.svh" is "3lodge"
        // at resolution 1.
        const char* shown;
        QStringList hotspots;
        QList<PlaceWay> ways;
    };
    // Ways come out in hotspot order and keep the hotspot's own spelling, though "^3PSTND7" still
    // finds its row in other capitals. Return to Camp has an empty hotspot, and is listed only
    // when no hotspot already leads to the camp.
    const Case cases[] = {
        {"the camp: stands, the lodge; talk, points of interest and rows that are not there lead nowhere",
         "1Pcamp.svh",
         {"^3Pstnd2", "@guide", "~Ppoi21", "^3lodge", "^nowhere", "^3PSTND7"},
         {{"^3Pstnd2", pano("3Pstnd2")}, {"^3lodge", pano("3lodge")}, {"^3PSTND7", pano("3Pstnd7")}}},
        {"the lodge: the camp and the range", "13lodge.svh", {"^camp", "&range", "!", "+"},
         {{"^camp", pano("Pcamp")}, {"&range", pano("3range")}}},
        {"a stand: its way to the camp is also Return to Camp's", "13Pstnd2.svh", {"~Ppoi21", "^camp"},
         {{"^camp", pano("Pcamp")}}},
        {"a stand without a hotspot to the camp: Return to Camp", "13Pstnd7.svh", {"~Ppoi70"},
         {{QString(), pano("Pcamp")}}},
        {"never the place shown, each place once", "1Psame.svh", {"^same", "^3lodge", "^3lodge"},
         {{"^3lodge", pano("3lodge")}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(waysOut(gs, QString::fromLatin1(c.shown), c.hotspots), c.ways) << c.what;
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WaysOut, AMissingPathsTableIsNotToldAhead)
{
    // Without the table "^3lodge" has no row to lead anywhere and drops out, while "&range" stays
    // because its panorama needs no row.
    gs.WorldLetter = QStringLiteral("Q");  // no "Qpaths.isd"
    EXPECT_EQ(waysOut(gs, QStringLiteral("1Qcamp.svh"), {QStringLiteral("^3lodge"), QStringLiteral("&range")}),
              (QList<PlaceWay>{{QStringLiteral("&range"), pano("3range")}}));
    EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace rw::test

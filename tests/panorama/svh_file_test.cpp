/*
 * Checks how a panorama description is read, written and refused, and how a hotspot's region
 * becomes one direction. SvhFile::parse works on text, load on a file and save writes one, so a
 * saved description must load back equal. Bad input must give an empty result and a message with a
 * telling part in it, which is what the tests look for rather than the whole wording. The
 * direction tests hold results to 0 up to but not including 360, also for regions across the seam
 * and for numbers large enough to overflow.
 */
#include "panorama_test_support.h"
#include "support/case_names.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rw::test {
namespace {

TEST(SvhFile, RoundTripKeepsEveryField)
{
    // This already brings a rect, a polygon and a hotspot with its own direction, so each kind
    // goes through the file.
    SvhFile f = PanoramaFiles::description();
    f.left = 12.5;
    f.vfov = 76.3;
    // Names and labels keep blanks and characters that look like syntax.
    f.hotspots.push_back(SvhHotspot::rect(QStringLiteral(":0"), 350, 10, -1, 1, QStringLiteral("Lane 0; rifle # = ok")));
    // Blanks at the ends must survive here although the reader trims a plain value, as the next
    // test shows for picture, so save has to write them in a form that protects them.
    f.hotspots.push_back(SvhHotspot::rect(QStringLiteral("~ a=b [x] "), 1, 2, 3, 4, QStringLiteral("  spaced  ")));
    TempFolder t;
    QString error;
    ASSERT_TRUE(f.save(t.file(QStringLiteral("x.svh")), &error)) << error.toStdString();
    const auto back = SvhFile::load(t.file(QStringLiteral("x.svh")), &error);
    ASSERT_TRUE(back.has_value()) << error.toStdString();
    EXPECT_EQ(*back, f);
}

// What the reader puts up with: Windows line ends, blanks around keys and values, either case in
// section names and projection, and comments begun by # or ;.
TEST(SvhFile, ReadsTheDocumentedLayout)
{
    const auto f = SvhFile::parse(QStringLiteral(
        "# camp\r\n[panorama]\r\nformat=svh 1\r\npicture = Pcamp.jpg \r\nprojection=Cylindrical\r\n"
        "vfov= 76.3\r\nleft=0\r\n\r\n[hotspot]\r\nname=^3lodge\r\nlabel=Lodge\r\nrect=170, 190, -8, 6\r\n"
        "; a comment\r\n[HOTSPOT]\r\nname=~PPOI31\r\npolygon=350 -4, 10 -4, 5 3\r\ndirection=0\r\n"));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->picture, QStringLiteral("Pcamp.jpg"));
    EXPECT_DOUBLE_EQ(f->vfov, 76.3);
    // The text has no viewfov, so 60 is the default.
    EXPECT_DOUBLE_EQ(f->viewfov, 60);
    ASSERT_EQ(f->hotspots.size(), 2);
    EXPECT_EQ(f->hotspots[0].name, QStringLiteral("^3lodge"));
    EXPECT_EQ(f->hotspots[0].label, QStringLiteral("Lodge"));
    EXPECT_DOUBLE_EQ(f->hotspots[0].low, -8);
    EXPECT_EQ(f->hotspots[1].polygon.size(), 3);
    // A given 0 is a direction like others and must not be taken for none.
    EXPECT_DOUBLE_EQ(*f->hotspots[1].direction, 0);
    // The search ignores case and outer blanks. Comparing addresses shows that it hands out the
    // stored hotspot and not a copy.
    EXPECT_EQ(f->find(QStringLiteral(" ~ppoi31 ")), &f->hotspots[1]);
    EXPECT_EQ(f->find(QStringLiteral("~nothing")), nullptr);
}

struct BadCase {
    const char* what;
    const char* text;
    const char* mentions;  // part of the message
};

class DamagedSvh : public ::testing::TestWithParam<BadCase> {};

TEST_P(DamagedSvh, IsRefusedWithAReason)
{
    QString error;
    EXPECT_FALSE(SvhFile::parse(QString::fromUtf8(GetParam().text), &error).has_value());
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().mentions))) << error.toStdString();
}

#define HEAD "[panorama]\nformat=svh 1\npicture=p.png\nprojection=cylindrical\nvfov=60\nleft=0\n"
// The cases with a bad picture, projection or vfov lack other keys too, yet expect the message
// about the value: a bad value has to be told before missing keys are.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSvh,
    ::testing::Values(BadCase{"empty", "", "no [panorama]"},
                      BadCase{"missing keys", "[panorama]\nformat=svh 1\n", "missing picture, projection, vfov, left"},
                      BadCase{"bad number", HEAD "[hotspot]\nname=^a\nrect=1, x, 2, 3\n", "line 9"},
                      BadCase{"unknown key", HEAD "colour=red\n", "unknown key"},
                      BadCase{"picture in another folder", "[panorama]\npicture=../../etc/p.png\n", "plain file name"},
                      BadCase{"other projection", "[panorama]\nprojection=spherical\n", "projection"},
                      BadCase{"hotspot without region", HEAD "[hotspot]\nname=^a\n", "no rect or polygon"},
                      BadCase{"hotspot without name", HEAD "[hotspot]\nrect=1,2,3,4\n", "without a name"},
                      BadCase{"two-point polygon", HEAD "[hotspot]\nname=^a\npolygon=1 1, 2 2\n", "three points"},
                      BadCase{"name twice", HEAD "[hotspot]\nname=^a\nrect=1,2,3,4\n[hotspot]\nname=^a\nrect=1,2,3,4\n", "twice"},
                      BadCase{"no key", HEAD "just words\n", "key=value"},
                      BadCase{"vfov out of range", "[panorama]\nvfov=0\n", "vfov"}),
    test::NamedByWhat());
#undef HEAD

TEST(SvhFile, LoadNamesTheFileWhenMissingOrNotText)
{
    TempFolder t;
    QString error;
    EXPECT_FALSE(SvhFile::load(t.file(QStringLiteral("none.svh")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.svh")) && error.contains(QStringLiteral("not found")));
    // The length is given because the text holds zero bytes, at the first of which a plain C
    // string would end.
    t.write(QStringLiteral("bin.svh"), QByteArray("\x89PNG\0\0\0", 7));
    EXPECT_FALSE(SvhFile::load(t.file(QStringLiteral("bin.svh")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("bin.svh")) && error.contains(QStringLiteral("damaged")));
}

// Written as it is, the name would break into "name=^ca" and a line "mp", which the reader refuses
// for having no key=value.
TEST(SvhFile, SaveRefusesLineBreaksInNames)
{
    SvhFile f = PanoramaFiles::description();
    f.hotspots[0].name = QStringLiteral("^ca\nmp");
    TempFolder t;
    EXPECT_FALSE(f.save(t.file(QStringLiteral("x.svh"))));
}

TEST(SvhHotspot, ReportedDirection)
{
    const SvhFile f = PanoramaFiles::description();
    EXPECT_DOUBLE_EQ(f.hotspots[0].reportedDirection(), 180);  // middle of 170..190
    EXPECT_DOUBLE_EQ(f.hotspots[1].reportedDirection(), 0);    // 350..10 across the seam
    EXPECT_DOUBLE_EQ(f.hotspots[2].reportedDirection(), 85);   // its own direction
    // From 300 up through the seam to 20 is 80 degrees, so the middle is 300 + 40.
    EXPECT_DOUBLE_EQ(SvhHotspot::rect(QStringLiteral("^x"), 300, 20, 0, 1).reportedDirection(), 340);
}

// The limits are chosen for rounding and overflow. The width from -1e308 to 1e308 is infinite in a
// double, and -1e-300 + 360 rounds to exactly 360, which is already outside the range.
TEST(SvhHotspot, DirectionsAreAlwaysInsideOneTurn)
{
    const double huge = 1e308;
    const SvhHotspot cases[] = {
        SvhHotspot::rect(QStringLiteral("^a"), -huge, huge, -1, 1),
        SvhHotspot::rect(QStringLiteral("^b"), huge, -huge, -huge, huge),
        SvhHotspot::rect(QStringLiteral("^c"), -1e-300, 1e-300, 0, 1),
        SvhHotspot::rect(QStringLiteral("^d"), 359.9999999999, 0, 0, 1),
        SvhHotspot::poly(QStringLiteral("^e"), {QPointF(-huge, 0), QPointF(huge, 1), QPointF(0, 2)}),
        SvhHotspot::poly(QStringLiteral("^f"), {QPointF(1e300, 0), QPointF(-1e300, 1), QPointF(7, 2)}),
    };
    for (const SvhHotspot& h : cases) {
        const double d = h.reportedDirection();
        EXPECT_TRUE(d >= 0 && d < 360) << h.name.toStdString() << " " << d;
        // The view's whole-number form (1/3600 degree) stays inside 0..1295999.
        const qint64 v = std::llround(d * 3600.0) % 1296000;
        // The remainder is needed after rounding: the middle of ^d is about 359.99999999995, which
        // rounds to 1296000 and must become 0.
        EXPECT_TRUE(v >= 0 && v <= 1295999) << h.name.toStdString();
    }
    SvhHotspot given = SvhHotspot::rect(QStringLiteral("^g"), 0, 1, 0, 1);
    given.direction = -huge;
    EXPECT_TRUE(given.reportedDirection() >= 0 && given.reportedDirection() < 360);
    // Infinity has no place on the circle and counts as 0.
    EXPECT_DOUBLE_EQ(normalizedDegrees(std::numeric_limits<double>::infinity()), 0);
    EXPECT_DOUBLE_EQ(normalizedDegrees(-720.5), 359.5);
}

TEST(SvhFile, ManyHotspotsLoadInLinearTime)
{
    // 30,000 hotspots: each name is checked against the others once, by a
    // look-up, not by a walk through all before it.
    QString text = QStringLiteral("[panorama]\nformat=svh 1\npicture=P.png\nprojection=cylindrical\nvfov=60\nleft=0\n");
    // Names differ while regions repeat every 360: number 725 is ~P725 from 5 to 5.5.
    for (int i = 0; i < 30000; ++i)
        text += QStringLiteral("[hotspot]\nname=~P%1\nrect=%2, %3, -1, 1\n").arg(i).arg(i % 360).arg(i % 360 + 0.5);
    QElapsedTimer clock;
    clock.start();
    QString error;
    const auto f = SvhFile::parse(text, &error);
    ASSERT_TRUE(f.has_value()) << error.toStdString();
    EXPECT_EQ(f->hotspots.size(), 30000);
    // Comparing every pair would take about 450 million name comparisons. The limit is in
    // milliseconds and wide enough for slow machines.
    EXPECT_LT(clock.elapsed(), 20000);  // a guard against the square, not a timing
    // A repeated name is still found, however far apart.
    const auto twice = SvhFile::parse(text + QStringLiteral("[hotspot]\nname=~P7\nrect=1, 2, 3, 4\n"), &error);
    // ~P7 was the eighth hotspot and comes again as the last, after 30,000 others.
    EXPECT_FALSE(twice.has_value());
    EXPECT_TRUE(error.contains(QStringLiteral("appears twice")));
}

}  // namespace
}  // namespace rw::test

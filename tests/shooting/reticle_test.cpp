// Reticle presets on the aiming pictures: a preset recolours and thickens
// the mark on the hot point and nothing else, the hot point stays the mark's
// centre, what was see-through stays see-through, the recoil pictures carry
// the same mark where they moved it, and the shot scene draws what the
// setting asks for.
#include "platform/compositor/aiming_mark.h"

#include "core/outfitting/weapons.h"
#include "core/paths.h"
#include "core/reference.h"
#include "support/fakes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace rw::test {
namespace {

using namespace rw::rdx;

const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kKey = kRed & 0xffffffu;
const QRgb kWire = qRgb(10, 10, 10);
const QRgb kBody = qRgb(22, 22, 24);

QRgb at(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xffffffu; }
QRgb rgb(const RgbColour& c) { return qRgb(c.r, c.g, c.b) & 0xffffffu; }

// A small scope: a one-pixel cross through the hot point (20, 15) inside a
// ring of the body's colour, on pure red; `shift` moves the whole drawing.
QImage scope(QPoint shift = {})
{
    QImage img(41, 31, QImage::Format_RGB32);
    img.fill(kRed);
    const QPoint c = QPoint(20, 15) + shift;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int dx = x - c.x(), dy = y - c.y();
            const int d2 = dx * dx + dy * dy;
            if (d2 >= 11 * 11 && d2 <= 13 * 13)
                img.setPixel(x, y, kBody);
            else if (d2 < 11 * 11 && (dx == 0 || dy == 0))
                img.setPixel(x, y, kWire);
        }
    return img;
}

ReticlePreset preset(const char* name)
{
    bool known = false;
    const ReticlePreset p = reticlePresetFor(QString::fromLatin1(name), &known);
    EXPECT_TRUE(known) << name;
    return p;
}

TEST(AimingMark, IsTheFlatColourOnTheHotPoint)
{
    const QImage img = scope();
    const AimingMark mark = findAimingMark(img, {20, 15}, kKey);
    EXPECT_EQ(mark.colour, kWire & 0xffffffu);
    EXPECT_EQ(mark.pixels.size(), size_t(2 * 21 - 1)) << "both wires, not the ring";
    // A see-through hot point next to the mark still finds it; far from any, none.
    EXPECT_EQ(findAimingMark(img, {21, 16}, kKey).pixels.size(), mark.pixels.size());
    EXPECT_TRUE(findAimingMark(img, {3, 3}, kKey).isEmpty());
}

TEST(AimingMark, EveryPresetButClassicChangesOnlyTheMarkAndKeepsItCentred)
{
    const QImage img = scope();
    const AimingMark mark = findAimingMark(img, {20, 15}, kKey);
    for (const ReticlePreset& p : reticlePresets()) {
        const QImage out = restyleAimingPicture(img, mark, {}, p, kKey);
        const std::string name = p.name.toStdString();
        ASSERT_EQ(out.size(), img.size()) << name;
        if (p.classic()) {
            EXPECT_EQ(out, img) << name;
            continue;
        }
        EXPECT_NE(out, img) << name << " draws the same pixels as the classic one";
        const QRgb core = p.colour ? rgb(*p.colour) : (kWire & 0xffffffu);
        const int reach = p.thicken + (p.edge ? p.edgeWidth : 0);
        // The core on the hot point, as wide on either side of it.
        EXPECT_EQ(at(out, 20, 15), core) << name;
        for (int d = 1; d <= p.thicken; ++d) {
            EXPECT_EQ(at(out, 20 + d, 15 - 5), core) << name << " the wire is thicker by " << d;
            EXPECT_EQ(at(out, 20 - d, 15 - 5), core) << name;
        }
        if (p.edge) {
            EXPECT_EQ(at(out, 20 + reach, 10), rgb(*p.edge)) << name << " has its edge";
        }
        // Away from the mark nothing changed; no pixel became see-through.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const bool nearMark = (std::abs(x - 20) <= reach && std::abs(y - 15) <= 10 + reach)
                                      || (std::abs(y - 15) <= reach && std::abs(x - 20) <= 10 + reach);
                if (!nearMark) {
                    EXPECT_EQ(at(out, x, y), at(img, x, y)) << name << " at " << x << "," << y;
                } else if (at(img, x, y) != kKey) {
                    EXPECT_NE(at(out, x, y), kKey) << name << " at " << x << "," << y;
                }
            }
    }
}

TEST(AimingMark, APresetColourIsNeverTheTransparentOne)
{
    ReticlePreset red{QStringLiteral("Red"), 0, RgbColour{255, 0, 0}, std::nullopt, 0};
    const QImage img = scope();
    const QImage out = restyleAimingPicture(img, findAimingMark(img, {20, 15}, kKey), {}, red, kKey);
    EXPECT_NE(at(out, 20, 15), kKey);
    EXPECT_EQ(qRed(out.pixel(20, 15)), 254);
}

TEST(AimingMark, TheRecoilPicturesCarryTheMarkWhereTheyMovedIt)
{
    FakeClock clock;
    Control control(clock);
    std::array<std::shared_ptr<SingleImage>, 3> pics;
    const QPoint shifts[] = {{0, 0}, {3, -5}, {-2, 4}};
    for (size_t i = 0; i < pics.size(); ++i) {
        pics[i] = as<SingleImage>(control.NewObject(QStringLiteral("RDXCOM.SingleImage")));
        pics[i]->replaceBitmap(scope(shifts[i]));
        pics[i]->setTransparencyColor(255);
    }
    EXPECT_EQ(findMarkShift(pics[1]->bitmap(), findAimingMark(pics[0]->bitmap(), {20, 15}, kKey), kKey), QPoint(3, -5));
    const ReticlePreset yellow = preset("yellow");
    restyleAimingPictures(pics, {20, 15}, yellow);
    for (size_t i = 0; i < pics.size(); ++i) {
        const QPoint c = QPoint(20, 15) + shifts[i];
        EXPECT_EQ(at(pics[i]->image(), c.x(), c.y()), rgb(*yellow.colour)) << i;
        EXPECT_EQ(qAlpha(pics[i]->image().pixel(0, 0)), 0) << i << ": the corner stays see-through";
    }
}

// The generated sights of both sets: with each preset the hot point carries
// the preset's colour, the mark is as wide on either side of it, and the
// picture away from the mark is the classic one, see-through where it was.
struct Sight {
    bool expansion;
    int weapon;
};

class GeneratedSight : public ::testing::TestWithParam<Sight> {};

// The game state of a hunter who carries the sight's weapon (its aiming
// table read), with the content of the sight's set.
GameState sightState(const Sight& s)
{
    GameState gs;
    gs.ContentRoot = PathMap::contentFolder();
    gs.PlayExpansion = flag(s.expansion);
    gs.Weapon = s.weapon;
    gs.WeaponPic = weaponPicPrefix(s.weapon);
    AimingTable(gs);
    return gs;
}

TEST_P(GeneratedSight, PresetsKeepTheHotPointAndTheTransparency)
{
    if (!QFileInfo::exists(kContent + QStringLiteral("pict/rifle00.bmp")))
        GTEST_SKIP() << "no generated pictures";
    const Sight s = GetParam();
    PathMap::setExpansionOverlay(s.expansion);
    GameState gs = sightState(s);
    const QPoint hot(gs.AimOffX, gs.AimOffY);
    const QString path = hostPath(gs.ContentRoot + QStringLiteral("pict\\") + gs.WeaponPic + QStringLiteral("0.bmp"));
    PathMap::setExpansionOverlay(false);
    const QImage bitmap(path);
    ASSERT_FALSE(bitmap.isNull()) << path.toStdString();
    const AimingMark mark = findAimingMark(bitmap, hot, kKey);
    ASSERT_FALSE(mark.isEmpty()) << path.toStdString() << ": no mark on the hot point";
    const std::string where = path.toStdString();
    for (const ReticlePreset& p : reticlePresets()) {
        if (p.classic())
            continue;
        const QImage out = restyleAimingPicture(bitmap, mark, {}, p, kKey);
        const QRgb core = p.colour ? rgb(*p.colour) : mark.colour;
        ASSERT_EQ(at(out, hot.x(), hot.y()), core) << where << " " << p.name.toStdString();
        int left = 0, right = 0;
        while (hot.x() - left - 1 >= 0 && at(out, hot.x() - left - 1, hot.y()) == core)
            ++left;
        while (hot.x() + right + 1 < out.width() && at(out, hot.x() + right + 1, hot.y()) == core)
            ++right;
        EXPECT_LE(std::abs(left - right), 1) << where << " " << p.name.toStdString() << " left " << left << " right " << right;
        // Farther from the mark than its new weight, the classic picture.
        const int reach = p.thicken + (p.edge ? p.edgeWidth : 0);
        std::vector<char> near(size_t(out.width() * out.height()), 0);
        for (const QPoint& m : mark.pixels)
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const QPoint q = m + QPoint(dx, dy);
                    if (out.rect().contains(q))
                        near[size_t(q.y() * out.width() + q.x())] = 1;
                }
        int changedAway = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (!near[size_t(y * out.width() + x)] && at(out, x, y) != at(bitmap, x, y))
                    ++changedAway;
        EXPECT_EQ(changedAway, 0) << where << " " << p.name.toStdString();
    }
}

// The recoil pictures of every generated sight carry the whole preset mark
// (as many pixels of its colour as the rest picture, less what the recoil
// moves off the picture's edge).
TEST_P(GeneratedSight, TheRecoilPicturesCarryTheWholeMark)
{
    if (!QFileInfo::exists(kContent + QStringLiteral("pict/rifle00.bmp")))
        GTEST_SKIP() << "no generated pictures";
    const Sight s = GetParam();
    PathMap::setExpansionOverlay(s.expansion);
    GameState gs = sightState(s);
    FakeClock clock;
    Control control(clock);
    std::array<std::shared_ptr<SingleImage>, 6> pics;
    for (int n = 0; n < 6; ++n) {
        pics[size_t(n)] = as<SingleImage>(control.NewObject(QStringLiteral("RDXCOM.SingleImage")));
        ASSERT_TRUE(pics[size_t(n)]->Load(hostPath(gs.ContentRoot + QStringLiteral("pict\\") + gs.WeaponPic + QString::number(n) + QStringLiteral(".bmp"))));
        pics[size_t(n)]->setTransparencyColor(255);
    }
    PathMap::setExpansionOverlay(false);
    const ReticlePreset yellow = preset("Yellow");
    restyleAimingPictures(pics, QPoint(gs.AimOffX, gs.AimOffY), yellow);
    auto count = [&](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                n += at(img, x, y) == rgb(*yellow.colour) ? 1 : 0;
        return n;
    };
    const int rest = count(pics[0]->image());
    ASSERT_GT(rest, 0);
    for (int n = 1; n < 6; ++n) {
        const int c = count(pics[size_t(n)]->image());
        EXPECT_GE(c, rest * 8 / 10) << gs.WeaponPic.toStdString() << n;
        EXPECT_LE(c, rest) << gs.WeaponPic.toStdString() << n;
    }
}

std::vector<Sight> sights()
{
    std::vector<Sight> v;
    for (bool x : {false, true})
        for (int w = 1; w <= 9; ++w)
            v.push_back({x, w});
    return v;
}

INSTANTIATE_TEST_SUITE_P(BothSets, GeneratedSight, ::testing::ValuesIn(sights()), [](const auto& s) {
    return std::string(s.param.expansion ? "Expansion" : "Base") + "Weapon" + std::to_string(s.param.weapon);
});

}  // namespace
}  // namespace rw::test

// The aiming pictures of both content sets, rendered through the compositor
// as the shot scene places them: the centre of each sight (the crossing of
// the scope's fine wires, the top of a front post, a bead or a sight dot)
// lies exactly on the aim point. The expansion's pictures come from its
// overlay folder, and its weapon pictures are its own.
#include "platform/compositor/compositor.h"

#include "core/paths.h"
#include "core/reference.h"
#include "support/fakes.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

namespace rw::test {
namespace {

using namespace rw::rdx;

const QString kContent = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");
const char* const kPrefix[] = {"", "rifle0", "bolt0", "rifle0", "bolt0", "hgun0", "12ga0", "54hr0", "Bow0", "RBow0"};
const QPoint kAim(400, 300);
const QRgb kBackground = qRgb(0, 255, 0);

class Overlay {
public:
    explicit Overlay(bool on) { PathMap::setExpansionOverlay(on); }
    ~Overlay() { PathMap::setExpansionOverlay(false); }
};

bool is(const QImage& img, int x, int y, QRgb c)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && (img.pixel(x, y) & 0xffffffu) == (c & 0xffffffu);
}

// The centre of the pixels of one colour (a bead or a sight dot).
std::optional<QPointF> centroid(const QImage& img, QRgb c)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (is(img, x, y, c)) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0)
        return std::nullopt;
    return QPointF(sx / n, sy / n);
}

// The top of a front post: its highest row, and the middle of that row.
std::optional<QPointF> postTop(const QImage& img, QRgb c)
{
    for (int y = 0; y < img.height(); ++y) {
        int first = -1, last = -1;
        for (int x = 0; x < img.width(); ++x)
            if (is(img, x, y, c)) {
                if (first < 0)
                    first = x;
                last = x;
            }
        if (first >= 0)
            return QPointF((first + last) / 2.0, y);
    }
    return std::nullopt;
}

// The crossing of a scope's fine wires: reticle along both wires, see-through
// between them.
std::optional<QPointF> wireCrossing(const QImage& img, QRgb reticle)
{
    std::optional<QPointF> found;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            bool cross = is(img, x, y, reticle);
            for (int d : {3, 6})
                cross = cross && is(img, x + d, y, reticle) && is(img, x - d, y, reticle) && is(img, x, y + d, reticle)
                        && is(img, x, y - d, reticle);
            for (int dx : {-3, 3})
                for (int dy : {-3, 3})
                    cross = cross && is(img, x + dx, y + dy, kBackground);
            if (cross) {
                if (found)
                    return std::nullopt;  // more than one: no single centre
                found = QPointF(x, y);
            }
        }
    return found;
}

std::optional<QPointF> sightCentre(const QImage& img, const QString& prefix)
{
    if (prefix == "rifle0" || prefix == "bolt0")
        return wireCrossing(img, qRgb(10, 10, 10));
    if (prefix == "hgun0")
        return postTop(img, qRgb(46, 46, 52));
    if (prefix == "54hr0")
        return postTop(img, qRgb(40, 40, 44));
    if (prefix == "12ga0")
        return centroid(img, qRgb(240, 236, 220));
    if (prefix == "Bow0")
        return centroid(img, qRgb(250, 200, 40));
    return centroid(img, qRgb(70, 200, 70));  // RBow0
}

struct SightCase {
    bool expansion;
    int weapon;
};

class SightCentre : public ::testing::TestWithParam<SightCase> {};

TEST_P(SightCentre, LiesOnTheAimPoint)
{
    if (!QFileInfo::exists(kContent + QStringLiteral("pict/rifle00.bmp")))
        GTEST_SKIP() << "no generated pictures";
    const SightCase c = GetParam();
    const Overlay overlay(c.expansion);
    GameState gs;
    gs.ContentRoot = PathMap::contentFolder();
    gs.PlayExpansion = flag(c.expansion);
    gs.Weapon = c.weapon;
    gs.WeaponPic = QString::fromLatin1(kPrefix[c.weapon]);
    AimingTable(gs);

    FakeClock clock;
    Control control(clock);
    control.resize(800, 600);
    control.Stage()->setColor(0x00ff00);
    auto img = as<SingleImage>(control.NewObject(QStringLiteral("RDXCOM.SingleImage")));
    const QString path = hostPath(gs.ContentRoot + QStringLiteral("pict\\") + gs.WeaponPic + QStringLiteral("0.bmp"));
    ASSERT_TRUE(img->Load(path)) << path.toStdString();
    img->setTransparencyColor(255);
    auto sprite = as<StaticDataSprite>(control.NewObject(QStringLiteral("RDXCOM.StaticDataSprite")));
    sprite->SetData(img);
    sprite->setDestination(control.Stage());
    sprite->setPosition(kAim.x() - gs.AimOffX, kAim.y() - gs.AimOffY, 5);
    control.Stage()->draw();

    const auto centre = sightCentre(control.picture(), gs.WeaponPic);
    ASSERT_TRUE(centre.has_value()) << gs.WeaponPic.toStdString() << ": no sight centre found";
    EXPECT_NEAR(centre->x(), kAim.x(), 0.5) << gs.WeaponPic.toStdString() << " from " << path.toStdString();
    EXPECT_NEAR(centre->y(), kAim.y(), 0.5) << gs.WeaponPic.toStdString() << " from " << path.toStdString();
}

std::vector<SightCase> allSights()
{
    std::vector<SightCase> v;
    for (bool x : {false, true})
        for (int w = 1; w <= 9; ++w)
            v.push_back({x, w});
    return v;
}

INSTANTIATE_TEST_SUITE_P(BothSets, SightCentre, ::testing::ValuesIn(allSights()),
                         [](const auto& sight) {
                             return std::string(sight.param.expansion ? "Expansion" : "Base") + "Weapon" +
                                    std::to_string(sight.param.weapon);
                         });

TEST(ExpansionOverlay, PrefersItsOwnFilesOnlyWhilePlayed)
{
    const QString root = PathMap::contentFolder();
    if (!QFileInfo::exists(root + QStringLiteral("xpack/pict/weapon6.bmp")))
        GTEST_SKIP() << "no generated pictures";
    const QString weapon6 = root + QStringLiteral("pict\\weapon6.bmp");
    {
        const Overlay overlay(false);
        EXPECT_EQ(hostPath(weapon6), root + QStringLiteral("pict/weapon6.bmp"));
    }
    {
        const Overlay overlay(true);
        // The expansion's weapon 6 is another gun than the base set's.
        EXPECT_EQ(hostPath(weapon6), root + QStringLiteral("xpack/pict/weapon6.bmp"));
        EXPECT_NE(QImage(hostPath(weapon6)), QImage(root + QStringLiteral("pict/weapon6.bmp")));
        // Shared files stay shared; letter case is forgiven in both places.
        EXPECT_EQ(hostPath(root + QStringLiteral("pict\\RIFLE00.bmp")), root + QStringLiteral("pict/rifle00.bmp"));
        EXPECT_EQ(hostPath(root + QStringLiteral("PICT\\HGUN00.BMP")), root + QStringLiteral("xpack/pict/hgun00.bmp"));
        // Paths outside the content folder are not touched.
        EXPECT_EQ(hostPath(QStringLiteral("/tmp/pict/weapon6.bmp")), QStringLiteral("/tmp/pict/weapon6.bmp"));
    }
}

}  // namespace
}  // namespace rw::test

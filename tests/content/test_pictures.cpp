// The generated pictures and panoramas of the build's content root: the
// aiming pictures put their sight on the hot point the game aims with, pure
// red is their transparent colour, pictures have the sizes the screens lay
// out for, a panorama closes without a seam and its .svh file reads.
#include "artgen/item_subjects.h"
#include "artgen/map_labels.h"
#include "artgen/picture_table.h"
#include "contentlib/outfit.h"
#include "contentlib/places.h"
#include "core/names.h"
#include "platform/panorama/svh_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QImage>

#include <cmath>
#include <set>

namespace {

using namespace rw::art;

// Relative paths are appended to this as they stand, so the closing slash is needed and the paths
// passed to load() start with a folder name.
const QString kRoot = QStringLiteral(RIDGEWILD_BINARY_DIR "/content/");
const QRgb kRed = qRgb(255, 0, 0);

// A missing or unreadable file gives a null image, and converting that gives null again, so
// callers test isNull() before they touch pixels. The common RGB32 format lets whole images be
// compared with one another whatever format the file was stored in.
QImage load(const QString& rel)
{
    QImage img(kRoot + rel);
    return img.convertToFormat(QImage::Format_RGB32);
}

// The alpha byte is masked off on both sides, so only the colour decides. The match is exact: a
// red of 254 already counts as drawn. The point must lie inside the image.
bool opaque(const QImage& img, int x, int y) { return (img.pixel(x, y) & 0xffffff) != (kRed & 0xffffff); }

class PicturesGenerated : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so an unbuilt content tree gives
    // this one message per test instead of a string of null images. One picture stands for the
    // whole tree.
    void SetUp() override
    {
        ASSERT_TRUE(QFileInfo::exists(kRoot + "art/6top.bmp"))
            << "no generated pictures under " << kRoot.toStdString() << " (build the content_art target)";
    }
};

// One weapon's sight. The frame number is added to the prefix, so "rifle0" with frame 0 reads
// pict/rifle00.bmp. The hot point is in pixels from the picture's top left corner.
struct AimCase {
    const char* prefix;
    int hotX, hotY;
    bool verticalSymmetry;  // ring-shaped sights are centred both ways
    bool aimAtTop;          // open sights aim with the top of the front post
};

// The hot points the weapons aim with; the pictures must be drawn around them.
const AimCase kAimCases[] = {
    {"rifle0", 159, 65, true, false},  {"bolt0", 159, 65, true, false}, {"hgun0", 153, 94, false, true},
    {"12ga0", 160, 77, false, false},  {"54hr0", 148, 132, false, true}, {"Bow0", 47, 163, false, false},
    {"RBow0", 135, 162, true, false},
};

class PicturesAiming : public PicturesGenerated, public ::testing::WithParamInterface<AimCase> {};

TEST_P(PicturesAiming, SightSitsOnTheHotPoint)
{
    const AimCase& a = GetParam();
    // Frame 0 is the rest frame. The recoil frames are not checked for centring.
    const QImage img = load(QStringLiteral("pict/%1%2.bmp").arg(a.prefix).arg(0));
    ASSERT_FALSE(img.isNull());
    // The mirror test below reads up to 18 columns right of the hot point without a bounds check
    // of its own, and this keeps those reads inside the picture. The left, top and bottom edges
    // are tested in the loop.
    ASSERT_LT(a.hotX + 20, img.width());
    ASSERT_LT(a.hotY, img.height());
    EXPECT_TRUE(opaque(img, a.hotX, a.hotY)) << "nothing drawn on the hot point";
    // left-right mirror image around the hot point's column
    int mismatches = 0, total = 0;
    // Pixels are compared in pairs at equal distance left and right of the hot column, by drawn or
    // transparent only, so shading may differ between the two sides. Column 0 is left out because
    // it would be compared with itself.
    for (int dy = -18; dy <= 18; ++dy)
        for (int dx = 1; dx <= 18; ++dx) {
            const int y = a.hotY + dy;
            if (y < 0 || y >= img.height() || a.hotX - dx < 0)
                continue;
            ++total;
            mismatches += opaque(img, a.hotX - dx, y) != opaque(img, a.hotX + dx, y);
        }
    // With no row cut off, the window holds 37 rows of 18 pairs, 666 in all, and the integer
    // division allows 13 mismatches. Pairs skipped at an edge lower the allowance with the total.
    EXPECT_LE(mismatches, total / 50) << "sight not centred across the hot point";
    if (a.verticalSymmetry) {
        // The counters are shared with the left-right pass and must restart, or its mismatches
        // would count against this one.
        mismatches = total = 0;
        for (int dx = -18; dx <= 18; ++dx)
            for (int dy = 1; dy <= 18; ++dy) {
                if (a.hotY - dy < 0)
                    continue;
                ++total;
                mismatches += opaque(img, a.hotX + dx, a.hotY - dy) != opaque(img, a.hotX + dx, a.hotY + dy);
            }
        EXPECT_LE(mismatches, total / 50) << "sight not centred up and down on the hot point";
    }
    if (a.aimAtTop) {
        // The hot point itself was found drawn above, so a clear pixel two rows higher puts the
        // tip of the post on the hot row or one row over it. For the hot point at y 94, row 92
        // must be red.
        EXPECT_FALSE(opaque(img, a.hotX, a.hotY - 2)) << "the front post rises above the hot point";
    }
}

TEST_P(PicturesAiming, PureRedIsTheTransparentColourOfEveryFrame)
{
    const AimCase& a = GetParam();
    QImage first;
    for (int n = 0; n < kAimingFrames; ++n) {
        const QImage img = load(QStringLiteral("pict/%1%2.bmp").arg(a.prefix).arg(n));
        ASSERT_FALSE(img.isNull()) << a.prefix << n;
        int red = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                red += !opaque(img, x, y);
        // More than a fifth of the picture must be exactly pure red. Anti-aliased or compressed
        // reds do not count, so a picture saved with loss of colour would fail here.
        EXPECT_GT(red, img.width() * img.height() / 5) << a.prefix << n << ": too little transparent red";
        EXPECT_LT(red, img.width() * img.height()) << a.prefix << n << ": nothing drawn";
        // The rest frame is kept as the reference, so the loop has to begin at 0.
        if (n == 0) {
            first = img;
        } else {
            EXPECT_NE(img, first) << a.prefix << n << ": a recoil frame equal to the rest frame";
        }
        // Images of different sizes also compare as unequal, so the test above would pass for a
        // wrongly sized recoil frame. The size therefore needs its own check.
        EXPECT_EQ(img.size(), first.size());
    }
}

// Test names come out as w12ga0 and the like. GoogleTest takes only letters, digits and
// underscores here and wants the names distinct, which a new prefix must respect.
INSTANTIATE_TEST_SUITE_P(Weapons, PicturesAiming, ::testing::ValuesIn(kAimCases),
                         [](const ::testing::TestParamInfo<AimCase>& i) { return std::string("w") + i.param.prefix; });

struct SizeCase {
    const char* path;
    int w, h;
};
// The digit that begins many of the file names picks the screen: 6 for 640 by 480, 8 for 800 by
// 600, 1 for 1024 by 768. Sizes belong together: 6left and 6right are 256 and 384 wide and fill
// 640 between them, and the range pictures keep a ratio of 8 to 5.
const SizeCase kSizes[] = {
    {"art/6top.bmp", 640, 480},       {"art/8top.bmp", 800, 600},        {"art/1top.bmp", 1024, 768},
    {"art/6splash.bmp", 640, 480},    {"art/1Postcd2.bmp", 1024, 768},   {"art/8mainmnu.bmp", 800, 600},
    {"art/6weapon.bmp", 630, 369},    {"art/8catalog.bmp", 790, 468},    {"art/1invent.bmp", 1014, 607},
    {"art/6license.bmp", 630, 369},   {"art/8award.bmp", 790, 468},      {"art/1trophy.bmp", 1014, 607},
    {"art/6htest.bmp", 630, 369},     {"art/8hguide.bmp", 790, 468},     {"art/1peopbox.bmp", 1014, 607},
    {"art/6bino.bmp", 630, 369},      {"art/1rngf.bmp", 1014, 607},      {"art/6left.bmp", 256, 106},
    {"art/6right.bmp", 384, 106},     {"art/1rwd.bmp", 615, 156},        {"pict/6range3.bmp", 640, 400},
    {"pict/8range0.bmp", 800, 500},   {"pict/1range1.bmp", 1024, 640},   {"pict/bullet30.bmp", 11, 11},
    {"pict/bullet12.bmp", 42, 66},    {"pict/bullet21.bmp", 14, 14},     {"art/world2.bmp", 360, 270},
    {"licnpics/tag7.bmp", 96, 64},    {"invpics/image65.bmp", 160, 120}, {"invpics/icon0.bmp", 32, 32},
    {"pict/wicon0.bmp", 64, 32},      {"pict/weapon9.bmp", 320, 120},    {"art/Trophy16.bmp", 200, 150},
};

TEST_F(PicturesGenerated, SizesFitTheScreensAtEachLetter)
{
    for (const SizeCase& s : kSizes) {
        const QImage img = load(QString::fromLatin1(s.path));
        ASSERT_FALSE(img.isNull()) << s.path;
        EXPECT_EQ(img.size(), QSize(s.w, s.h)) << s.path;
    }
}

TEST_F(PicturesGenerated, EveryTablePictureIsABmpFileOfItsSize)
{
    // The sizes come from the generator's own table, so this shows that the files agree with the
    // table, while kSizes holds the expected numbers independently of it.
    for (const PictureEntry& e : pictureTable()) {
        QFile f(kRoot + e.file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << e.file().toStdString();
        // The first two bytes are read directly because Qt can recognise an image by its content:
        // a file of another format under a .bmp name could still load with the right size.
        EXPECT_EQ(f.read(2), QByteArray("BM")) << e.file().toStdString();
        EXPECT_EQ(QImage(kRoot + e.file()).size(), e.size) << e.file().toStdString();
    }
}

TEST_F(PicturesGenerated, BulletHolesAreOpaqueAtTheImpactAndRedAround)
{
    for (const LaneDef& l : laneDefs())
        for (int n = 0; n < 3; ++n) {
            const QImage img = load(QStringLiteral("pict/bullet%1%2.bmp").arg(l.digit).arg(n));
            ASSERT_FALSE(img.isNull());
            // The hole offsets say where the picture's corner lies relative to the impact, so
            // negating them gives the impact's pixel within the picture: an offset of -5 tests
            // column 5. The offsets must be zero or negative for this.
            EXPECT_TRUE(opaque(img, -l.holeX, -l.holeY)) << l.digit << n;
            EXPECT_FALSE(opaque(img, 0, 0)) << l.digit << n;
        }
}

// Mean absolute difference per colour channel between two columns, from 0 for equal columns to
// 255. If all pixels differ by 3 in red, green and blue, the result is 3. The image must not be
// null, as the height is a divisor.
double columnDifference(const QImage& img, int a, int b)
{
    double sum = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb p = img.pixel(a, y), q = img.pixel(b, y);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * img.height());
}

// The hotspot is looked up by its full name, leading mark included.
struct PanoCase {
    const char* svh;  // as the game asks for it
    const char* hotspot;
};
// One panorama of each kind, in both sets and at each letter, and the
// optics view's name for a stand.
const PanoCase kPanoramas[] = {
    {"surnd/63lodge.svh", "!store"},   {"surnd/83range.svh", ":3"},   {"surnd/1Pcamp.svh", "@camptalk"},
    {"surnd/63Bstnd2.svh", "~Bpoi20"}, {"surnd/1Ymap.svh", "^camp"},   {"surnd/8T2camp.svh", "@camptalk"},
    {"surnd/63T2snd4.svh", "~Tpoi40"}, {"surnd/1D2map.svh", "^camp"}, {"surnd/83Y2snd1.svh", "^camp"},
};

class PicturesPanorama : public PicturesGenerated, public ::testing::WithParamInterface<PanoCase> {};

TEST_P(PicturesPanorama, ReadsNamesItsPictureAndHotspot)
{
    QString err;
    const auto svh = rw::SvhFile::load(kRoot + GetParam().svh, &err);
    ASSERT_TRUE(svh) << err.toStdString();
    EXPECT_TRUE(svh->find(QString::fromLatin1(GetParam().hotspot))) << GetParam().hotspot;
    // The .svh file names its picture relative to the surnd folder, and the name need not match
    // that of the .svh file.
    const QImage pic = load("surnd/" + svh->picture);
    ASSERT_FALSE(pic.isNull()) << svh->picture.toStdString();
    EXPECT_EQ(pic.width(), pic.height() * 4);
    // the picture is as tall as its vertical field says, for square pixels at the horizon
    const double f = pic.width() / (2 * M_PI);
    // The picture is taken as a cylinder unrolled over a full turn, so its radius f is the width
    // divided by 2 pi. At a width of four heights, half the height over f is pi / 4, and the field
    // comes to about 76.29 degrees whatever the resolution.
    EXPECT_NEAR(svh->vfov, 2 * std::atan(pic.height() / 2.0 / f) * 180 / M_PI, 0.01);
}

TEST_P(PicturesPanorama, FullTurnShowsNoSeam)
{
    const auto svh = rw::SvhFile::load(kRoot + GetParam().svh);
    ASSERT_TRUE(svh);
    const QImage pic = load("surnd/" + svh->picture);
    ASSERT_FALSE(pic.isNull());
    const int w = pic.width();
    // across the seam the picture changes no more than between neighbouring columns inside it
    const double seam = columnDifference(pic, w - 1, 0);
    const double inside = (columnDifference(pic, w / 3, w / 3 + 1) + columnDifference(pic, 2 * w / 3, 2 * w / 3 + 1)) / 2;
    // The limit follows the picture's own roughness, with a floor of 4 so that a very smooth
    // picture is not failed for a trifle. An inside difference of 1 gives the limit 4, one of 6
    // gives 15.
    EXPECT_LT(seam, std::max(4.0, inside * 2.5)) << GetParam().svh;
}

INSTANTIATE_TEST_SUITE_P(Places, PicturesPanorama, ::testing::ValuesIn(kPanoramas), [](const ::testing::TestParamInfo<PanoCase>& i) {
    // Slashes and dots are not allowed in a test name, so surnd/63lodge.svh becomes
    // surnd_63lodge_svh. The cast is needed because std::isalnum is undefined for negative char
    // values.
    std::string s = i.param.svh;
    std::string out;
    for (char ch : s)
        out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return out;
});

// The optics view (a stand's "6" file, zoomed 1.1 to 2.3 times) shows a
// picture of more detail than the main view's, holding the same place.
TEST_F(PicturesGenerated, OpticsPicturesHaveTheDetailOfTheirZoomAndShowTheSamePlace)
{
    // Pictures brought down to a small size show where things stand, not
    // the grain of the grass.
    const QSize small(384, 96);
    // The target keeps the panoramas' 4 to 1 shape, so ignoring the aspect ratio distorts nothing.
    // Smooth scaling may change the pixel format, hence the conversion back before pixels are
    // read.
    auto shape = [&](const QString& picture) {
        return load("surnd/" + picture).scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    };
    // The same measure as columnDifference, taken over whole pictures. Both arguments must come
    // from shape(), since the loops run over the small size.
    auto difference = [&](const QImage& a, const QImage& b) {
        double sum = 0;
        for (int y = 0; y < small.height(); ++y)
            for (int x = 0; x < small.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * small.width() * small.height());
    };
    // The names lack their leading letter: "1" is put before them for the main view and "6" for
    // the optics view.
    const struct {
        const char* stand;
        const char* other;  // another stand of the same world
    } cases[] = {{"3Pstnd2", "3Pstnd3"}, {"3Y2snd4", "3Y2snd1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stand);
        const auto main = rw::SvhFile::load(kRoot + "surnd/1" + c.stand + ".svh");
        const auto optics = rw::SvhFile::load(kRoot + "surnd/6" + c.stand + ".svh");
        const auto other = rw::SvhFile::load(kRoot + "surnd/1" + c.other + ".svh");
        ASSERT_TRUE(main && optics && other);
        EXPECT_EQ(optics->hotspots.size(), main->hotspots.size());
        EXPECT_NEAR(optics->vfov, main->vfov, 0.01);
        // Fatal, because if both views used one picture the likeness test further down would
        // compare it with itself and prove nothing.
        ASSERT_NE(optics->picture, main->picture);
        EXPECT_GE(load("surnd/" + optics->picture).width(), load("surnd/" + main->picture).width() * 2);
        const QImage fine = shape(optics->picture);
        const double same = difference(fine, shape(main->picture));
        const double elsewhere = difference(fine, shape(other->picture));
        // Likeness is judged against another stand of the same world, which may share its colours
        // and light. If the other stand differs by 20, the stand's own main view must differ by
        // less than 12.
        EXPECT_LT(same, elsewhere * 0.6) << same << " against another stand " << elsewhere;
    }
}

TEST_F(PicturesGenerated, EveryPlaceHotspotIsInItsPanorama)
{
    const auto lib = rw::content::WorldLibrary::load(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/worlds"));
    int places = 0;
    // The fatal checks inside return from this lambda only: the test is marked as failed, but the
    // loops go on to the next place. GoogleTest allows them here because the lambda returns
    // nothing.
    auto check = [&](const rw::content::Place& p) {
        ++places;
        const auto svh = rw::SvhFile::load(kRoot + "surnd/1" + p.panorama + ".svh");
        ASSERT_TRUE(svh) << p.panorama.toStdString();
        // Equal counts together with the lookup by name catch both a hotspot lost in generation
        // and an extra one that the world files do not have.
        EXPECT_EQ(svh->hotspots.size(), qsizetype(p.hotspots.size())) << p.panorama.toStdString();
        for (const auto& h : p.hotspots) {
            const rw::SvhHotspot* s = svh->find(h.name);
            ASSERT_TRUE(s) << p.panorama.toStdString() << " " << h.name.toStdString();
            EXPECT_NEAR(s->reportedDirection(), rw::normalizedDegrees(h.direction), 1e-6);
        }
    };
    for (const auto& p : lib.shared)
        check(p);
    for (bool x : {false, true})
        for (const auto& w : lib.set(x))
            for (const auto& p : w.places)
                check(p);
    // The loops would pass without checking anything if the library loaded empty, and this lower
    // bound prevents that.
    EXPECT_GE(places, 50);
}

TEST_F(PicturesGenerated, MapLabelsFitTheirTagsAndNeverRunTogether)
{
    // Every map panorama is one picture for all three resolution letters; its
    // tags are laid out at the largest letter size the maps use.
    const auto lib = rw::content::WorldLibrary::load(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/worlds"));
    int maps = 0;
    for (bool x : {false, true})
        for (const auto& w : lib.set(x))
            for (const auto& p : w.places) {
                if (p.kind != QLatin1String("map"))
                    continue;
                ++maps;
                const QImage picture(kRoot + "surnd/" + p.panorama + ".jpg");
                ASSERT_FALSE(picture.isNull()) << p.panorama.toStdString();
                const double width = picture.width();
                // The huge argument asks for the upper limit of the letter size.
                const QFont f = rw::art::mapLabelFont(rw::art::mapLabelPixels(1e9));
                const QFontMetricsF m(f);
                struct Tag {
                    QString label;
                    QRectF rect;
                };
                std::vector<Tag> tags;
                for (const auto& h : p.hotspots) {
                    if (!h.kind.contains(QLatin1String("map marker"), Qt::CaseInsensitive))
                        continue;
                    // A marker without a label shows its name less the leading mark, so ^camp
                    // becomes camp.
                    const QString label = h.label.isEmpty() ? h.name.mid(1) : h.label;
                    // The direction in degrees is turned into a column: 90 degrees on a picture
                    // 4096 wide is column 1024. All tags get the same y, so two markers cannot
                    // pass by standing at different heights.
                    const QRectF tag = rw::art::mapLabelTag(f, label, QPointF(h.direction / 360.0 * width, 0));
                    EXPECT_GT(tag.width(), m.horizontalAdvance(label)) << label.toStdString();
                    tags.push_back({label, tag});
                }
                // Each pair is tested once, with the second tag also moved a full picture width
                // either way. On a width of 4096, tags at columns 10 and 4090 look far apart, but
                // moved by -4096 the second lands at -6, beside the first.
                for (size_t i = 0; i < tags.size(); ++i)
                    for (size_t j = i + 1; j < tags.size(); ++j)
                        for (double shift : {-width, 0.0, width})  // across the seam too
                            EXPECT_FALSE(tags[i].rect.intersects(tags[j].rect.translated(shift, 0)))
                                << p.panorama.toStdString() << ": " << tags[i].label.toStdString() << " / "
                                << tags[j].label.toStdString();
            }
    // An exact count over both sets of worlds, so adding or removing a map means changing this
    // number.
    EXPECT_EQ(maps, 8);
}

}  // namespace

// --- what the pictures of the catalog's items show -------------------------

namespace {
struct Depiction {
    QString subject, marking;
};
// Reads lines of three tab-separated fields: picture path, subject and marking. A file that cannot
// be opened gives an empty map, which the caller must check. If a picture is listed twice, the
// later line wins.
QMap<QString, Depiction> readDepictions()
{
    QMap<QString, Depiction> d;
    QFile f(kRoot + QString::fromLatin1(kDepictionsFile));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return d;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const QStringList parts = QString::fromUtf8(line).split(QLatin1Char('\t'));
        // An empty marking still gives three fields, because the split keeps empty parts. The
        // empty piece after the last line break has only one and is dropped.
        if (parts.size() == 3)
            d.insert(parts[0], {parts[1], parts[2]});
    }
    return d;
}
// The words of a name, letter case aside.
QStringList wordsOf(const QString& text)
{
    // Anything but a to z and digits separates words, so "10x50 Field-Glass" gives 10x50, field
    // and glass. Accented letters separate too.
    return text.toLower().split(QRegularExpression(QStringLiteral("[^a-z0-9]+")), Qt::SkipEmptyParts);
}
}  // namespace

TEST_F(PicturesGenerated, EveryItemsPicturesShowThatItem)
{
    const rw::content::Catalog catalog = rw::content::Catalog::read(QStringLiteral(RIDGEWILD_SOURCE_DIR "/content/catalog/catalog.items"));
    const QMap<QString, Depiction> depicts = readDepictions();
    ASSERT_FALSE(depicts.isEmpty()) << "no " << kDepictionsFile << " under the content root";
    std::set<int> slotsFilled;
    for (const rw::content::CatalogItem& item : catalog.items) {
        slotsFilled.insert(item.slot);
        // The catalog's picture, the inventory's and, for optics, the frame
        // the hunt screen shows while they are raised (binoculars up to item
        // 4, rangefinders above).
        QStringList pictures = {QStringLiteral("invpics\\image%1.bmp").arg(item.id), QStringLiteral("invpics\\item%1.bmp").arg(item.id)};
        // The raised-optics pictures exist per resolution letter and are shared by several items,
        // so the same picture is checked against the name of each item that uses it.
        if (item.slot == 7)
            for (const Resolution& r : resolutions())
                pictures << QStringLiteral("art\\%1%2").arg(r.letter).arg(item.id > rw::slot::LastBinoculars ? "rngf.bmp" : "bino.bmp");
        const QStringList nameWords = wordsOf(item.name);
        for (const QString& pic : pictures) {
            SCOPED_TRACE((pic + QStringLiteral(" of ") + item.name).toStdString());
            // The lookup key keeps the backslashes and must match the depictions file's spelling
            // exactly. Without this stop, a missing key would read as an empty Depiction.
            ASSERT_TRUE(depicts.contains(pic)) << "the generator did not say what it shows";
            const Depiction& d = depicts[pic];
            // Needed beside the next check, because Qt finds an empty string in any name and an
            // item without a subject would pass there.
            EXPECT_FALSE(d.subject.isEmpty()) << "drawn as its slot's symbol: no subject names it";
            EXPECT_TRUE(item.name.contains(d.subject, Qt::CaseInsensitive)) << "shows a " << d.subject.toStdString();
            // A model number printed on the picture is the item's own.
            for (const QString& w : wordsOf(d.marking)) {
                // Only words with a digit must occur in the item's name, and as whole words: a
                // marking of 44 is not satisfied by a name with 440. Plain lettering on the
                // picture is free.
                if (w.contains(QRegularExpression(QStringLiteral("[0-9]")))) {
                    EXPECT_TRUE(nameWords.contains(w)) << "marked " << d.marking.toStdString();
                }
            }
        }
    }
    for (int s = 1; s <= kSlots; ++s)
        EXPECT_TRUE(slotsFilled.count(s)) << "nothing in the store fills slot " << s;
}

TEST_F(PicturesGenerated, TheNewHuntFormHasNoStrayRingBesideItsStamp)
{
    // The stamp sits low in the middle of the card; right of it, between
    // the stamp and Start the Hunt, the paper is bare.
    for (const Resolution& r : resolutions()) {
        const QImage img = load(QStringLiteral("art/%1Postcd2.bmp").arg(r.letter));
        ASSERT_FALSE(img.isNull());
        const double h = r.screen.height();
        const int m = r.screen.width() / 24;
        // Worked out for a 640 by 480 screen: the margin m is 26, and the stamp starts at (266,
        // 377.2) and measures 43.2 by 52.8. These fractions repeat the form's layout, so moving
        // the stamp there means changing them here.
        const QRectF stamp(m + h * 0.50, (r.screen.height() - m) - h * 0.16, h * 0.09, h * 0.11);
        // The paper's own darkest shade right of the stamp, and the darkest on
        // the circle where a ring outline would be.
        const QPointF c = stamp.center() + QPointF(stamp.width() * 0.8, -stamp.height() * 0.2);
        // On the 640 by 480 screen the circle has a radius of 21.6 around (322.2, 393.0), so its
        // left part lies over the stamp, whose right edge is at 309.2.
        const double radius = stamp.width() * 0.5;
        int darkest = 255;
        for (int a = 0; a < 360; a += 3) {
            const QPoint p = (c + radius * QPointF(std::cos(a * M_PI / 180), std::sin(a * M_PI / 180))).toPoint();
            // Points on the stamp or within 2 pixels of its edge are passed over, since its own
            // ink would count as dark. The darkest of the remaining points decides, so one dark
            // pixel on the circle is enough to fail.
            if (p.x() > stamp.right() + 2)
                darkest = std::min(darkest, qGray(img.pixel(p)));
        }
        EXPECT_GT(darkest, 150) << "an outline right of the stamp at " << r.letter.toLatin1();
    }
}

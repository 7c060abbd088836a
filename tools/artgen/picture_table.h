#pragma once
// Every picture the screens ask for, with the size we draw it at and the
// painter that draws it. The generator walks this table; the content check and
// the picture tests walk the same table, so a name can never be drawn but not
// checked, or checked but not drawn. Header only and QtCore only, so the
// content check can include it without linking the generator.
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

namespace rw::art {

// The three resolution letters and the sizes that go with them.
struct Resolution {
    QChar letter;
    QSize screen;  // full-screen pictures (splash, menu, hunt screen background)
    QSize dialog;  // dialog screens opened over the hunt screen
    int barHeight; // the hunt screen's top bar, where its button panels sit
};

inline const QList<Resolution>& resolutions()
{
    static const QList<Resolution> r = {
        {'6', {640, 480}, {630, 369}, 106},
        {'8', {800, 600}, {790, 468}, 127},
        {'1', {1024, 768}, {1014, 607}, 156},
    };
    return r;
}

// The hunt screen's top bar holds two panels: the left one (inventory, guide,
// menu, clock) takes this share of the width, the right one the rest.
inline int leftPanelWidth(const Resolution& r) { return r.screen.width() * 2 / 5; }

enum class Painter {
    HuntTop, HuntLeft, HuntRight, HuntBlank,
    Splash, Postcard, MainMenu,
    Dialog,        // param: which screen (DialogKind)
    Binoculars, Rangefinder,
    WorldMap,      // param: world number
    Night,         // param: 0 lodge, 1 camp
    EndGood, EndBad, Jail, Loading, SponsorLogo,
    Species,       // param: species number
    Tag, FilledTag, NotHuntableTag,
    Item,          // param: catalog item number
    SlotIcon,      // param: slot (0 = empty)
    ItemIcon,      // param: catalog item number
    WeaponPicture, WeaponIcon,  // param: weapon number
    RangeLane,     // param: lane digit
    BulletHole,    // param: lane * 10 + n
    Aiming,        // param: aiming prefix index * 10 + frame
};

enum DialogKind {
    DlgWeapon, DlgCatalog, DlgInventory, DlgLicense, DlgAward, DlgTrophy, DlgTest, DlgGuide, DlgPeople,
};

struct DialogDef {
    const char* file;
    const char* title;
};
inline const DialogDef& dialogDef(int kind)
{
    static const DialogDef d[] = {
        {"weapon.bmp", "Gun Rack"},       {"catalog.bmp", "Outfitter's Catalog"},
        {"invent.bmp", "Pack & Gear"},    {"license.bmp", "Hunting Licence"},
        {"award.bmp", "Trophy"},          {"trophy.bmp", "Record Book"},
        {"htest.bmp", "Hunter Safety Test"}, {"hguide.bmp", "Hunter's Guide"},
        {"peopbox.bmp", ""},
    };
    return d[kind];
}

// Aiming pictures: the weapon screen's fixed prefixes and the hot point of
// each (the aim point of the weapon, which must be the reticle's or sight's
// centre) in the base set and (alt) in the expansion set. Where the two
// differ, the expansion's picture is drawn at its own hot point into the
// expansion overlay folder, which the game prefers while the expansion is
// played.
struct AimingDef {
    const char* prefix;
    int hotX, hotY;
    int altX, altY;
    QSize size;
    const char* style;  // scope, open, bead, peep, bowpins
};
inline const QList<AimingDef>& aimingDefs()
{
    static const QList<AimingDef> a = {
        {"rifle0", 159, 65, 159, 65, {320, 200}, "scope"},
        {"bolt0", 159, 65, 159, 65, {320, 200}, "scope"},
        {"hgun0", 153, 94, 160, 61, {306, 200}, "open"},
        {"12ga0", 160, 77, 168, 116, {320, 200}, "bead"},
        {"54hr0", 148, 132, 151, 127, {296, 240}, "peep"},
        {"Bow0", 47, 163, 46, 161, {200, 300}, "bowpins"},
        {"RBow0", 135, 162, 154, 130, {270, 300}, "bowring"},
    };
    return a;
}
inline constexpr int kAimingFrames = 6;
inline bool aimingDiffers(const AimingDef& d) { return d.hotX != d.altX || d.hotY != d.altY; }

// The overlay folder of the expansion set under the content root, in the
// game's path form.
inline constexpr char kOverlayFolder[] = "xpack\\";
// Painter parameters of the expansion's own pictures carry this mark.
inline constexpr int kExpansionMark = 1000;

// The range lanes, in pixels of a 640-wide range: the target area the shot
// must fall in for each content set; the drawn target face sits inside both.
struct LaneDef {
    int digit;
    int bx1, by1, bx2, by2;  // base set
    int ex1, ey1, ex2, ey2;  // expansion set
    int holeX, holeY;        // offset from the impact to the hole picture's corner (negative)
    QSize hole;              // size of the hole picture
};
inline const QList<LaneDef>& laneDefs()
{
    static const QList<LaneDef> l = {
        {0, 150, 147, 490, 280, 164, 74, 483, 200, -21, -33, {42, 66}},
        {1, 89, 3, 558, 399, 259, 105, 347, 204, -21, -33, {42, 66}},
        {2, 220, 164, 449, 252, 139, 79, 475, 207, -7, -7, {14, 14}},
        {3, 1, 44, 638, 370, 139, 65, 475, 197, -5, -5, {11, 11}},
    };
    return l;
}
// The range picture covers the range's 640 x 400 pixels times the scale.
inline QSize rangeSize(const Resolution& r) { return {r.screen.width(), r.screen.width() * 400 / 640}; }

inline constexpr int kItems = 65;
inline constexpr int kSlots = 16;
inline constexpr int kSpecies = 16;
inline constexpr int kWeapons = 9;

struct PictureEntry {
    QString path;   // content path in the game's form, "art\6top.bmp"
    Painter painter;
    int param = 0;
    QSize size;
    QChar letter;   // resolution letter, or null
    QString why;    // what asks for it

    // Host form under the content root ("art/6top.bmp").
    QString file() const { QString p = path; p.replace('\\', '/'); return p; }
};

inline QList<PictureEntry> pictureTable()
{
    QList<PictureEntry> t;
    auto add = [&](QString path, Painter p, int param, QSize size, QChar letter, QString why) {
        t.append({std::move(path), p, param, size, letter, std::move(why)});
    };
    for (const Resolution& r : resolutions()) {
        const QString a = QStringLiteral("art\\") + r.letter;
        const int lw = leftPanelWidth(r);
        add(a + "top.bmp", Painter::HuntTop, 0, r.screen, r.letter, "hunt screen background");
        add(a + "left.bmp", Painter::HuntLeft, 0, {lw, r.barHeight}, r.letter, "hunt screen left panel");
        add(a + "right.bmp", Painter::HuntRight, 0, {r.screen.width() - lw, r.barHeight}, r.letter, "hunt screen right panel");
        add(a + "rwd.bmp", Painter::HuntBlank, 0, {r.screen.width() - lw, r.barHeight}, r.letter, "hunt screen blank panel");
        add(a + "splash.bmp", Painter::Splash, 0, r.screen, r.letter, "world selection, first background");
        add(a + "Postcd2.bmp", Painter::Postcard, 0, r.screen, r.letter, "world selection, new-hunt form");
        add(a + "mainmnu.bmp", Painter::MainMenu, 0, r.screen, r.letter, "game menu");
        for (int k = DlgWeapon; k <= DlgPeople; ++k)
            add(a + QString::fromLatin1(dialogDef(k).file), Painter::Dialog, k, r.dialog, r.letter, "dialog background");
        add(a + "bino.bmp", Painter::Binoculars, 0, r.dialog, r.letter, "optics frame, binoculars");
        add(a + "rngf.bmp", Painter::Rangefinder, 0, r.dialog, r.letter, "optics frame, rangefinder");
        for (const LaneDef& l : laneDefs())
            add(QStringLiteral("pict\\%1range%2.bmp").arg(r.letter).arg(l.digit), Painter::RangeLane, l.digit, rangeSize(r),
                r.letter, "target range lane");
    }
    for (int w = 0; w < 4; ++w)
        add(QStringLiteral("art\\world%1.bmp").arg(w), Painter::WorldMap, w, {360, 270}, {}, "world map");
    add("art\\nitel.bmp", Painter::Night, 0, {800, 480}, {}, "night at the lodge");
    add("art\\nitec.bmp", Painter::Night, 1, {800, 480}, {}, "night at camp");
    add("art\\endgame.bmp", Painter::EndGood, 0, {800, 480}, {}, "end of a successful hunt");
    add("art\\bettluk.bmp", Painter::EndBad, 0, {800, 480}, {}, "end of a hunt without success");
    add("art\\jail.bmp", Painter::Jail, 0, {800, 480}, {}, "jail");
    add("art\\load.bmp", Painter::Loading, 0, {800, 600}, {}, "loading screen");
    add("art\\greywaterlogo.bmp", Painter::SponsorLogo, 0, {220, 96}, {}, "sponsor logo on the trophy page");
    for (int s = 1; s <= kSpecies; ++s)
        add(QStringLiteral("art\\Trophy%1.bmp").arg(s), Painter::Species, s, {200, 150}, {}, "record book species picture");
    for (int s = 1; s <= kSpecies; ++s)
        add(QStringLiteral("licnpics\\tag%1.bmp").arg(s), Painter::Tag, s, {96, 64}, {}, "licence tag held");
    add("licnpics\\ftag.bmp", Painter::FilledTag, 0, {96, 64}, {}, "licence tag filled");
    add("licnpics\\natag.bmp", Painter::NotHuntableTag, 0, {96, 64}, {}, "species not huntable here");
    for (int i = 1; i <= kItems; ++i)
        add(QStringLiteral("invpics\\image%1.bmp").arg(i), Painter::Item, i, {160, 120}, {}, "catalog item picture");
    for (int s = 0; s <= kSlots; ++s)
        add(QStringLiteral("invpics\\icon%1.bmp").arg(s), Painter::SlotIcon, s, {32, 32}, {}, "equipment slot icon");
    for (int i = 1; i <= kItems; ++i)
        add(QStringLiteral("invpics\\item%1.bmp").arg(i), Painter::ItemIcon, i, {32, 32}, {}, "inventory picture of an item");
    for (int w = 1; w <= kWeapons; ++w)
        add(QStringLiteral("pict\\weapon%1.bmp").arg(w), Painter::WeaponPicture, w, {320, 120}, {}, "weapon screen picture");
    // The expansion's nine weapons are other guns: pictures of their own.
    for (int w = 1; w <= kWeapons; ++w)
        add(QString::fromLatin1(kOverlayFolder) + QStringLiteral("pict\\weapon%1.bmp").arg(w), Painter::WeaponPicture,
            kExpansionMark + w, {320, 120}, {}, "weapon screen picture, expansion set");
    for (int w = 0; w <= kWeapons; ++w)
        add(QStringLiteral("pict\\wicon%1.bmp").arg(w), Painter::WeaponIcon, w, {64, 32}, {}, "inventory weapon icon");
    for (const LaneDef& l : laneDefs())
        for (int n = 0; n < 3; ++n)
            add(QStringLiteral("pict\\bullet%1%2.bmp").arg(l.digit).arg(n), Painter::BulletHole, l.digit * 10 + n, l.hole, {},
                "target range bullet hole");
    const auto& aims = aimingDefs();
    for (int i = 0; i < aims.size(); ++i)
        for (int f = 0; f < kAimingFrames; ++f) {
            const QString name = QStringLiteral("pict\\%1%2.bmp").arg(QString::fromLatin1(aims[i].prefix)).arg(f);
            add(name, Painter::Aiming, i * 10 + f, aims[i].size, {}, "aiming picture");
            if (aimingDiffers(aims[i]))
                add(QString::fromLatin1(kOverlayFolder) + name, Painter::Aiming, kExpansionMark + i * 10 + f, aims[i].size, {},
                    "aiming picture at the expansion's hot point");
        }
    return t;
}

// Panorama names the screens build themselves (the paths table may name
// more). Letters by world number for each content set.
inline QString worldLetters(bool expansion) { return expansion ? QStringLiteral("PDTY") : QStringLiteral("PDBY"); }

inline QStringList fixedPanoramaNames(bool expansion)
{
    QStringList n = {QStringLiteral("3lodge"), QStringLiteral("3range")};
    for (QChar w : worldLetters(expansion)) {
        n << (expansion ? w + QStringLiteral("2camp") : w + QStringLiteral("camp"));
        n << (expansion ? w + QStringLiteral("2map") : w + QStringLiteral("map"));
        for (int s = 1; s <= 4; ++s)
            n << (expansion ? QStringLiteral("3%1%2%3").arg(w).arg("2snd").arg(s) : QStringLiteral("3%1stnd%2").arg(w).arg(s));
    }
    return n;
}

// The optics view always asks for the "6" letter of a stand panorama: the
// file "surnd\63" + letter + "stnd" + stand, which is the "6" variant of the
// stand's own panorama.
inline QString opticsPanoramaFile(QChar worldLetter, int stand, bool expansion)
{
    return QStringLiteral("surnd\\63%1%2%3.svh").arg(worldLetter).arg(expansion ? "2snd" : "stnd").arg(stand);
}

}  // namespace rw::art

// The comma-separated files under data\: the new game, the quick hunts and
// the outfitting, tag and question files.
#include "generate.h"

#include "core/text_format.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QTime>

namespace rw::gen {

using namespace rw::content;

namespace {

QString joined(const std::vector<int>& v)
{
    QStringList parts;
    for (int x : v)
        parts << QString::number(x);
    return parts.join(',');
}

// Saved-game value forms: a whole number is its signed text and one blank.
QString whole(long long v) { return signedText(v) + ' '; }
QString real(double v) { return signedRealText(v) + ' '; }

// The outfit block of a saved game or quick-hunt file: Equip(0..16),
// InvItems(0..65), TagState(0..16).
struct Outfit {
    std::array<int, 17> equip{};
    std::array<int, 66> inv{};
    std::array<int, 17> tags{};
    Outfit()
    {
        inv.fill(255);
        tags.fill(64);
    }
};

}  // namespace

QByteArray newGameFile()
{
    Outfit o;
    QStringList l;
    for (int v : o.equip)
        l << whole(v);
    for (int v : o.inv)
        l << whole(v);
    for (int v : o.tags)
        l << whole(v);
    l << whole(0);      // TestPassed
    l << whole(2500);   // Money (the new-hunt screen sets it again by skill)
    l << whole(0);      // HuntSpecies
    l << whole(0);      // Skill
    // The hunt starts on Monday, December 22, 1997 at first light.
    l << savedDateText(QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0)));
    l << whole(0);                      // World
    l << QStringLiteral("P");           // WorldLetter
    l << QStringLiteral("Piedmo");      // WorldCode
    l << QStringLiteral("Hunter");      // HunterName
    l << whole(0);                      // LocKind: the lodge
    l << whole(-1);                     // LodgeGreeting: the guide greets the hunter
    l << whole(0);                      // CallUsed
    l << whole(0);                      // OpticsPower
    l << whole(0);                      // SpookTicks
    l << QString() << QString() << QString();  // ClipHit, ClipEscape, ClipMain
    l << real(0) << real(0);            // TrophySize, TrophyWeight
    l << QStringLiteral("3lodge");      // PanoName
    for (int i = 0; i < 4; ++i)
        l << whole(0);                  // StandNum, Terrain, RangeBand, RangeYards
    l << whole(0);                      // Skill, second copy
    l << whole(0) << whole(0);          // ClothingScore, ToolScore
    l << whole(0);                      // Weapon
    l << QString();                     // WeaponPic
    for (int i = 0; i < 2; ++i)
        l << whole(0);                  // WeaponRating, HitZone
    l << whole(0);                      // HitQuality
    l << QString();                     // TrophyUnit
    for (int i = 0; i < 8; ++i)
        l << whole(0);                  // Species, ShotResult, HitFlags, Tracking, OpticsUp, WindDir, WindStrength, ConvCount
    l << QString();                     // StandDesc
    for (int i = 0; i < 20; ++i)
        l << whole(0);                  // SightV(n), SightH(n) for n = 0..9
    return crlfLines(l);
}

void writeDataFiles(const Sources& s, Output& out)
{
    out.write(QStringLiteral("data/newgam.csv"), newGameFile());

    // Weapon ratings: three blocks (range band 0, 1, 2) of nine lines (weapon
    // 1..9); value 0 of a line is not used and value 1 + s is species s, so
    // value 1 answers for "no animal" (species 0).
    QStringList wep;
    for (int band = 0; band < 3; ++band)
        for (int w = 1; w <= kWeapons; ++w) {
            std::vector<int> v{0, 0};
            for (int sp = 1; sp <= kSpecies; ++sp)
                v.push_back(s.ratings.value[std::size_t(w)][std::size_t(band)][std::size_t(sp)]);
            wep << joined(v);
        }
    out.write(QStringLiteral("data/weptab.csv"), crlfLines(wep));

    // Item values: a header line of zeros (items 0 and 255 read it), then
    // one line per item with its worth in worlds 0..3.
    QStringList items{QStringLiteral("0,0,0,0")};
    for (const CatalogItem& it : s.catalog.items)
        items << joined({it.values.begin(), it.values.end()});
    out.write(QStringLiteral("data/items.csv"), crlfLines(items));

    QStringList tools;
    for (const CatalogItem& it : s.catalog.items) {
        if (!it.isTool)
            continue;
        std::vector<int> v{it.id};
        for (int sp = 1; sp <= kSpecies; ++sp)
            v.push_back(it.tool[std::size_t(sp)]);
        tools << joined(v);
    }
    out.write(QStringLiteral("data/tools.csv"), crlfLines(tools));

    QStringList notequip;
    for (int w = 0; w < 4; ++w)
        notequip << joined({s.unequipped.values[std::size_t(w)].begin() + 1, s.unequipped.values[std::size_t(w)].end()});
    out.write(QStringLiteral("data/notequip.csv"), crlfLines(notequip));

    std::vector<int> cost{0}, limit{1};
    for (const Species& sp : s.species.species) {
        cost.push_back(sp.tagCost);
        limit.push_back(sp.tagLimit);
    }
    out.write(QStringLiteral("data/tagcost.csv"), crlfLines({joined(cost)}));
    out.write(QStringLiteral("data/taglimt.csv"), crlfLines({joined(limit)}));

    // Huntable species and quick hunts, one file per world code.
    QSet<QString> done;
    for (const bool exp : {false, true}) {
        for (const World& w : s.worlds.set(exp)) {
            if (done.contains(w.code))
                continue;
            done.insert(w.code);
            const std::vector<int> hunt = s.huntable(w.code);
            std::vector<int> h;
            for (int sp = 1; sp <= kSpecies; ++sp)
                h.push_back(std::find(hunt.begin(), hunt.end(), sp) != hunt.end() ? 1 : 0);
            out.write(QStringLiteral("data/H%1.csv").arg(w.code), crlfLines({joined(h)}));

            Outfit o;
            int place = 0;
            for (int id : w.quick.items) {
                const CatalogItem* it = s.catalog.item(id);
                o.inv[std::size_t(place++)] = id;
                if (it && o.equip[std::size_t(it->slot)] == 0)
                    o.equip[std::size_t(it->slot)] = id;
            }
            for (int sp = 1; sp <= kSpecies; ++sp)
                o.tags[std::size_t(sp)] = h[std::size_t(sp - 1)] ? 64 : 255;
            for (int sp : w.quick.tags)
                o.tags[std::size_t(sp)] = 128;
            out.write(QStringLiteral("data/q%1.csv").arg(w.code),
                      crlfLines({joined({o.equip.begin(), o.equip.end()}), joined({o.inv.begin(), o.inv.end()}),
                                 joined({o.tags.begin(), o.tags.end()}), QString::number(w.quick.money)}));
        }
    }

    // The safety test never uses the first line; a statement is quoted so it
    // may hold commas.
    QStringList test{QStringLiteral("0,\"Hunter safety test: 1 the statement is true, 0 it is false\"")};
    for (const Question& q : s.questions.questions)
        test << QStringLiteral("%1,\"%2\"").arg(q.answer ? 1 : 0).arg(q.statement);
    out.write(QStringLiteral("data/htest.csv"), crlfLines(test));
}

}  // namespace rw::gen

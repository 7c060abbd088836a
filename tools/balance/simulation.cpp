// Whole hunts, headless: the game's hunt session with a silent view, and a
// simulated hunter who walks to a stand, glasses, calls, turns to an animal
// that comes, identifies it (or not) and shoots at its vital zone with an
// aim error. The screens the rules open are played by the hunter through the
// core's own desks (the licence desk, the weapon rack); the shot scene
// through the session's shot steps, with no clip.
#include "balance.h"
#include "headless.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/hunt/conversation.h"
#include "core/hunt/hit_zones.h"
#include "core/hunt/hunt_rules.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/mechanics.h"
#include "core/names.h"
#include "core/hunt/new_hunt.h"
#include "core/hunt/places.h"
#include "core/hunt/shot_outcome.h"
#include "core/hunt/words.h"
#include "core/install_folder.h"
#include "core/outfitting/catalog.h"
#include "core/outfitting/store.h"
#include "core/outfitting/tags.h"
#include "core/outfitting/weapons.h"
#include "core/paths.h"
#include "core/records/record_book.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/schema.h"
#include "core/value_reader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace rw::balance {

QString outfitName(Outfit o)
{
    switch (o) {
    case Outfit::None: return QStringLiteral("no gear");
    case Outfit::Quick: return QStringLiteral("quick hunt");
    case Outfit::Best: return QStringLiteral("best gear");
    }
    return {};
}

QString worldName(int world)
{
    static const char* const names[] = {"Piedmont", "Dakota", "Bitterroot", "Yukon"};
    return world >= 0 && world < 4 ? QLatin1String(names[world]) : QString();
}

QString skillName(int skill)
{
    static const char* const names[] = {"Beginner", "Experienced", "Advanced"};
    return skill >= 0 && skill < 3 ? QLatin1String(names[skill]) : QString();
}

void Summary::add(const HuntTally& t)
{
    ++hunts;
    days += t.days;
    standDays += double(t.standTicks) / kStandDayTicks;
    seen += t.seen;
    seenQuarry += t.seenQuarry;
    seenLawful += t.seenLawful;
    noticed += t.noticed;
    shots += t.shots;
    kills += t.kills;
    wounds += t.wounds;
    misses += t.misses;
    held += t.held;
    unlawfulSeen += t.unlawfulSeen;
    tracked += t.tracked;
    found += t.found;
    strangersShot += t.strangersShot;
    tagsFilled += t.tagsFilled;
    money += t.money;
    taken += t.taken ? 1 : 0;
    filled += t.filled ? 1 : 0;
    jail += t.jail ? 1 : 0;
    mondayKill += t.firstKillDay == 1 ? 1 : 0;
    errors += t.errors;
    each.push_back(t);
}

void Summary::merge(const Summary& o)
{
    if (quarry.isEmpty()) {
        startMoney = o.startMoney;
        clothingScore = o.clothingScore;
        quarry = o.quarry;
        weapons = o.weapons;
    }
    for (const HuntTally& t : o.each)
        add(t);
}

Estimate shareOf(const Summary& s, const std::function<bool(const HuntTally&)>& pick)
{
    const double n = double(s.each.size());
    if (n == 0)
        return {};
    double k = 0;
    for (const HuntTally& t : s.each)
        k += pick(t) ? 1 : 0;
    const double p = k / n, z = 1.96, z2 = z * z;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {100 * p, 100 * std::max(0.0, centre - half), 100 * std::min(1.0, centre + half)};
}

Estimate meanOf(const Summary& s, const std::function<double(const HuntTally&)>& figure,
                const std::function<bool(const HuntTally&)>& counted)
{
    double n = 0, sum = 0, sq = 0;
    for (const HuntTally& t : s.each) {
        if (counted && !counted(t))
            continue;
        const double v = figure(t);
        ++n;
        sum += v;
        sq += v * v;
    }
    if (n == 0)
        return {};
    const double mean = sum / n;
    const double var = n > 1 ? std::max(0.0, (sq - n * mean * mean) / (n - 1)) : 0;
    const double half = 1.96 * std::sqrt(var / n);
    return {mean, mean - half, mean + half};
}

Estimate ratioOf(const Summary& s, const std::function<double(const HuntTally&)>& x,
                 const std::function<double(const HuntTally&)>& y, double scale)
{
    const double n = double(s.each.size());
    double sx = 0, sy = 0;
    for (const HuntTally& t : s.each) {
        sx += x(t);
        sy += y(t);
    }
    if (n < 2 || sy <= 0)
        return {};
    const double r = sx / sy, ybar = sy / n;
    double ss = 0;
    for (const HuntTally& t : s.each) {
        const double d = x(t) - r * y(t);
        ss += d * d;
    }
    const double half = 1.96 * std::sqrt(ss / (n * (n - 1))) / ybar;
    return {scale * r, scale * (r - half), scale * (r + half)};
}

namespace {

constexpr double kTickSeconds = kEncounterTickMs / 1000.0;
// Money enough for the best of every slot (and below the game's 16-bit sum).
constexpr int kLendingPurse = 30000;
// A hunt that has not ended after this many steps of the hunter is broken.
constexpr int kStepLimit = 20000;

// Views of the desks the hunter uses; nothing is shown.
struct QuietLicenceView : LicenceView {
    void showTag(int, TagLook) override {}
    void disableTag(int) override {}
    void setbox(int) override {}
    void hideBox() override {}
    void showPrompt(const QString&) override {}
    void showWallet(const QString&) override {}
    void showName(const QString&) override {}
    void closeScreen() override {}
};
struct QuietWeaponView : WeaponView {
    void showWeapon(const WeaponPage&) override {}
    void closeScreen() override {}
};
struct QuietStoreView : StoreView {
    void showItem(const ItemPage&) override {}
    void showWallet(const QString&) override {}
    void showOwnedTab(int) override {}
    void listOwned(const QList<OwnedRow>&) override {}
    void yieldOnce() override {}
    void closeScreen() override {}
};

}  // namespace

struct Simulator::Impl {
    QString contentRoot;  // game form, ends in a separator
    // The installation tables are written on every kill (the trophy book,
    // the record book): a folder in memory keeps the disk out of the run.
    QTemporaryDir install{QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                              ? QStringLiteral("/dev/shm/rw_balance-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/rw_balance-XXXXXX")};
    QString problem;
    QHash<QString, std::vector<ZoneTable>> zones;
    std::map<int, int> fitting;  // species -> weapon
    std::map<std::tuple<int, int, int>, GameState> starts;
    std::map<QString, std::optional<SvhFile>> panoramas;

    const SvhFile* panorama(const QString& host)
    {
        auto it = panoramas.find(host);
        if (it == panoramas.end())
            it = panoramas.emplace(host, SvhFile::load(host)).first;
        return it->second ? &*it->second : nullptr;
    }

    GameState environment(int world) const
    {
        GameState g;
        g.ContentRoot = contentRoot;
        g.InstallDir = withTrailingSeparator(install.path());
        g.DbaseDir = QStringLiteral("Dbase\\");
        g.SaveExt = QStringLiteral(".RW");
        g.ArtRes = QStringLiteral("1");
        g.PanoRes = QStringLiteral("1");
        g.TwipsX = 15;
        g.TwipsY = 15;
        g.World = world;
        g.VideoOff = 0;
        return g;
    }

    const std::vector<ZoneTable>& zonesOf(const QString& clip)
    {
        auto it = zones.find(clip);
        if (it != zones.end())
            return *it;
        const QString file = hostPath(contentRoot + QStringLiteral("Vmain\\") + clip + QStringLiteral(".dat"));
        return *zones.insert(clip, ReadZoneRecords(file));
    }

    // The weapon whose ratings for the species lie nearest the right gun (7)
    // at the three ranges; a refused range counts heavily.
    int fittingWeapon(int species)
    {
        auto it = fitting.find(species);
        if (it != fitting.end())
            return it->second;
        GameState g = environment(0);
        AnsweringMessages msg;
        int best = 1, bestScore = 1 << 30;
        for (int w = 1; w <= 9; ++w) {
            int score = 0;
            for (int band = 0; band <= 2; ++band) {
                g.Weapon = w;
                g.RangeBand = band;
                g.Species = species;
                WeaponRating(g, msg);
                const int r = g.WeaponRating;
                score += r == -10 ? 100 : std::abs(r - 7);
            }
            if (score < bestScore) {
                bestScore = score;
                best = w;
            }
        }
        fitting[species] = best;
        return best;
    }

    std::optional<GameState> startState(int world, int skill, Outfit outfit, QString* why);
    void buyBestGear(GameState& g, const QList<int>& tags, AnsweringMessages& msg);
};

Simulator::Simulator(const QString& contentFolder) : m(std::make_unique<Impl>())
{
    m->contentRoot = withTrailingSeparator(QDir(contentFolder).absolutePath());
    if (!QFileInfo(contentFolder + QStringLiteral("/data/weptab.csv")).isFile()) {
        m->problem = QStringLiteral("no content at %1 (data/weptab.csv is missing)").arg(contentFolder);
        return;
    }
    if (!m->install.isValid()) {
        m->problem = QStringLiteral("no temporary folder for the installation tables");
        return;
    }
    const InstallReport report = PrepareInstallFolder(contentFolder + QStringLiteral("/install"), m->install.path());
    Q_UNUSED(report);
    if (!QFileInfo(m->install.path() + QStringLiteral("/Dbase/Ppaths.isd")).isFile())
        m->problem = QStringLiteral("the installation tables could not be prepared from %1/install").arg(contentFolder);
}

Simulator::~Simulator() = default;

bool Simulator::ready() const { return m->problem.isEmpty(); }
QString Simulator::problem() const { return m->problem; }

// The start of a hunt of the configuration: a new game, the skill and its
// money, and the outfit. The quick hunt reads its file; the other two buy
// the quick hunt's tags at the licence desk, and the best gear is bought in
// the store. Every hunt starts where the quick hunt does, on the world map
// at 6:00 AM on Monday.
std::optional<GameState> Simulator::Impl::startState(int world, int skill, Outfit outfit, QString* why)
{
    const auto key = std::make_tuple(world, skill, int(outfit));
    if (auto it = starts.find(key); it != starts.end())
        return it->second;
    GameState g = environment(world);
    AnsweringMessages msg;
    SeededRandom rnd(7);
    if (!LoadGameFile(g, msg, contentRoot + QStringLiteral("data\\newgam.csv"), QStringLiteral("G"))) {
        *why = QStringLiteral("the new-game file could not be read: ") + msg.lastError;
        return std::nullopt;
    }
    g.World = world;
    g.Skill = skill;
    g.Money = skillMoney(skill);
    // The quick hunt's tags, for the outfits that buy their own.
    QList<int> tags;
    {
        GameState q = g;
        q.WorldCode = WorldName(q, world).left(6);
        if (!ReadQuickHuntOutfit(q, msg)) {
            *why = QStringLiteral("the quick-hunt file could not be read: ") + msg.lastError;
            return std::nullopt;
        }
        for (int s = 1; s <= 16; ++s)
            if (tagHeld(q.TagState[s]))
                tags << s;
    }
    if (!StartNewHunt(g, msg, rnd, QStringLiteral("Simulated Hunter"), outfit == Outfit::Quick)) {
        *why = QStringLiteral("the new hunt could not start: ") + msg.lastError;
        return std::nullopt;
    }
    if (outfit != Outfit::Quick) {
        QuietLicenceView view;
        LicenceDesk desk(g, msg, nullptr, view);
        g.RecordMode = recordMode::BuyTags;
        desk.Form_Load();
        for (int s : tags)
            desk.Tagpic_Click(s);
        if (outfit == Outfit::Best) {
            // The best the store sells, whatever the skill's money: the
            // hunter pays what he can, and the rest is lent (money counts
            // for nothing in the field).
            const int own = g.Money;
            g.Money = kLendingPurse;
            buyBestGear(g, tags, msg);
            g.Money = std::max(0, own - (kLendingPurse - int(g.Money)));
        }
        g.PanoName = quickHuntPanorama(g);
        g.LocKind = place::Camp;
    }
    ReadTagLimits(g, msg);
    EquipmentScores(g, msg);
    if (msg.errors) {
        *why = QStringLiteral("the outfit could not be made: ") + msg.lastError;
        return std::nullopt;
    }
    starts[key] = g;
    return g;
}

// The best gear the money buys: for every slot the item of the highest worth
// in the world (the most negative for optics, calls, lures, scents and wind
// indicators, over the tags held); while the whole costs more than the money,
// the slot whose next cheaper choice loses least worth per dollar steps down.
// A point of clothing counts as much as three points off the encounter
// threshold: clothing decides whether a hit kills, so it is the last to be
// given up.
void Simulator::Impl::buyBestGear(GameState& g, const QList<int>& tags, AnsweringMessages& msg)
{
    struct Choice {
        int item = 0;  // 0: the slot stays empty
        int cost = 0;
        double worth = 0;
    };
    std::map<int, std::vector<Choice>> bySlot;
    {
        DataTable t;
        t.setEnabled(true);
        t.setFileName(TablePath(g, schema::catalog::file()));
        try {
            t.open();
            for (int id = 1; id <= 65; ++id) {
                LookItem look;
                if (!Lookupitem(t, id, look))
                    continue;
                const int s = slotOf(look.SubCatNumber);
                if (s < 1 || s > 16)
                    continue;
                double worth = 0;
                if (s == slot::Optics) {
                    worth = -ItemValue(g, msg, id) / 2.0;
                } else if (s == slot::Calls) {
                    // A call counts by the tag it suits best: it brings that
                    // quarry and sounds before no other.
                    for (int sp : tags) {
                        GameState q = g;
                        q.HuntSpecies = sp;
                        worth = std::max(worth, -double(ToolValue(q, msg, id)));
                    }
                } else if (s >= slot::Lures && s <= slot::WindIndicator) {
                    for (int sp : tags) {
                        GameState q = g;
                        q.HuntSpecies = sp;
                        worth -= ToolValue(q, msg, id) / 3.0;
                    }
                    worth /= std::max<qsizetype>(1, tags.size());
                } else {
                    // Clothing decides the kill, while the threshold counts only
                    // on the tick after a call: a point of clothing weighs three.
                    worth = 3.0 * ItemValue(g, msg, id);
                }
                bySlot[s].push_back({id, int(look.Cost), worth});
            }
            t.close();
        } catch (const RuntimeError&) {
            return;
        }
    }
    // The worth of an empty slot: its doubled unequipped value.
    std::map<int, std::size_t> pick;
    for (auto& [s, choices] : bySlot) {
        const double empty = s == slot::Optics || s == slot::Calls ? 0
                             : (s >= slot::Lures && s <= slot::WindIndicator) ? -g.UnequipVal[s] / 3.0
                                                                             : 3.0 * g.UnequipVal[s];
        choices.push_back({0, 0, empty});
        std::sort(choices.begin(), choices.end(), [](const Choice& a, const Choice& b) {
            return a.worth != b.worth ? a.worth > b.worth : a.cost < b.cost;
        });
        pick[s] = 0;
    }
    auto total = [&] {
        int sum = 0;
        for (auto& [s, i] : pick)
            sum += bySlot[s][i].cost;
        return sum;
    };
    while (total() > g.Money) {
        int bestSlot = -1;
        std::size_t bestNext = 0;
        double bestRate = 1e18;
        for (auto& [s, i] : pick) {
            const auto& c = bySlot[s];
            for (std::size_t j = i + 1; j < c.size(); ++j) {
                if (c[j].cost >= c[i].cost)
                    continue;
                const double rate = (c[i].worth - c[j].worth) / (c[i].cost - c[j].cost);
                if (rate < bestRate) {
                    bestRate = rate;
                    bestSlot = s;
                    bestNext = j;
                }
                break;
            }
        }
        if (bestSlot < 0)
            break;
        pick[bestSlot] = bestNext;
    }
    // Bought in the store, through its own rules.
    QuietStoreView view;
    CatalogStore store(g, StoreServices{msg, nullptr, nullptr}, view);
    store.Form_Load();
    for (auto& [s, i] : pick) {
        const int item = bySlot[s][i].item;
        if (item == 0)
            continue;
        store.TabCat_Click(store.index().ItemCat[item]);
        for (int step = 0; step < 70 && store.CurItem() != item; ++step)
            store.Catnext_Click();
        if (store.CurItem() == item)
            store.Buybutton_Click();
    }
    store.Closebox_Click();
}

namespace {

// One hunt: the game's hunt session, its services, and the hunter who plays
// the screens.
class Hunt : public Screens {
public:
    Hunt(Simulator::Impl& sim, const HuntSetup& setup, GameState start, quint64 seed)
        : m_sim(sim), m_setup(setup), gs(std::move(start)), random(seed), aim(seed ^ 0x9e3779b97f4a7c15ULL),
          m_conversation(gs, messages, random, *this, channel),
          rules({gs, messages, clock, random, *this, app}, view, voice, channel, m_conversation),
          session({gs, messages, random, *this, voice, channel, app, view}, rules)
    {
        view.panoramas = [this](const QString& host) { return m_sim.panorama(host); };
        HuntEvents& e = session.events();
        e.shotResolved = [this](const ShotVerdict& v) { judgeResult(v.result); };
        e.animalTaken = [this] { taken(); };
    }

    HuntTally play();

    // Screens: the hunter's part in the screens the rules open.
    void showModal(const QString& name) override;

private:
    void chooseQuarry();
    void takeWeapon();
    void shoot();
    void judgeResult(int result);
    void taken();
    void tick();
    void walkToStand();
    void notice();
    int searchTicks();
    bool identifies() { return aim.uniform() < m_setup.hunter.identify; }

    Simulator::Impl& m_sim;
    HuntSetup m_setup;

public:
    GameState gs;
    AnsweringMessages messages;
    SteppingClock clock;
    SeededRandom random;  // the rules' draws
    SeededRandom aim;     // the hunter's own: his choices and his aim
    HeadlessView view;
    CountingVoice voice;
    SilentChannel channel;
    RestartFlag app;

private:
    Conversation m_conversation;

public:
    HuntRules rules;
    HuntSession session;

private:
    HuntTally m_tally;
    // The animal near as the hunter knows it: the spot it came to, whether
    // he has noticed it, and the ticks until his look reaches its spot.
    QString m_spot;
    bool m_noticed = false;
    int m_searchLeft = 0;
    int m_terrainHeard = 0;  // "terrain" lines heard before the animal came
};

void Hunt::showModal(const QString& name)
{
    if (name == QLatin1String(screen::Licence)) {
        if (gs.RecordMode == recordMode::ChooseQuarry)
            chooseQuarry();
    } else if (name == QLatin1String(screen::Weapons)) {
        takeWeapon();
    } else if (name == QLatin1String(screen::ShotScene)) {
        shoot();
    }
    // The trophy page, the record book, the tracking movie and the rest show
    // nothing here: the session has paid the award and entered the trophy.
}

// The quarry: one of the open tags, at random each time he goes out.
void Hunt::chooseQuarry()
{
    QuietLicenceView lv;
    LicenceDesk desk(gs, messages, &voice, lv);
    desk.Form_Load();
    QList<int> open;
    for (int s = 1; s <= 16; ++s)
        if (tagHeld(gs.TagState[s]))
            open << s;
    if (open.isEmpty())
        return;
    desk.Tagpic_Click(open[aim.draw(int(open.size()))]);
}

void Hunt::takeWeapon()
{
    const int want = m_setup.hunter.weapon > 0 ? m_setup.hunter.weapon : m_sim.fittingWeapon(gs.HuntSpecies);
    QuietWeaponView wv;
    WeaponRack rack(gs, messages, &voice, clock, wv);
    rack.Form_Load();
    for (int i = 0; i < 9 && rack.WepIndex() != want; ++i)
        rack.Catnext_Click();
    rack.Selwep_Click();
}

// The shot scene as the hunter plays it: he looks at the animal, holds his
// fire when he identifies it as one he may not take, and otherwise fires at
// a moment the animal is in view, at his aiming point (the heart, or the
// middle of the body: the box of every zone but the neck's) with his aim
// error. The scene's steps are the session's; no clip is played, so each
// clip ends as soon as it is asked for.
void Hunt::shoot()
{
    ShotSteps& scene = session.shot();
    scene.begin();
    scene.start();
    const auto letGo = [&] {
        ++m_tally.held;
        scene.clipEnded(ShotClip::Main);
        scene.clipEnded(ShotClip::Escape);
    };
    const auto fire = [&](const ShotPlace& place) {
        ++m_tally.shots;
        if (!scene.trigger())
            return;
        scene.fire();
        ZoneTable zones;
        const ShotNext next = scene.resolve(place, zones);
        // The clip that follows has run (none for an animal that is no game species: the main one ends).
        scene.clipEnded(next == ShotNext::PlayHit      ? ShotClip::Hit
                        : next == ShotNext::PlayEscape ? ShotClip::Escape
                                                       : ShotClip::Main);
    };
    const int species = gs.Species;
    const bool lawful = isGameSpecies(species) && tagHeld(gs.TagState[species]);
    if (!lawful && species > 0 && !(species >= 17 && species <= 26))
        ++m_tally.unlawfulSeen;  // protected, or a game animal without an open tag
    if (!lawful && identifies()) {
        letGo();
        return;
    }
    if (!isGameSpecies(species)) {
        fire(ShotPlace{});
        return;
    }
    const std::vector<ZoneTable>& records = m_sim.zonesOf(gs.ClipMain);
    // The moments with the aiming point in view, and the point.
    struct Moment {
        long long record;
        double cx, cy;
    };
    std::vector<Moment> moments;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const ZoneTable& z = records[r];
        int x1 = 1 << 20, y1 = 1 << 20, x2 = -(1 << 20), y2 = -(1 << 20);
        bool any = false;
        for (std::size_t k = 0; k < kZoneSlots; ++k) {
            const int code = z.ZoneCode[k];
            const bool part = m_setup.hunter.aimAtHeart ? code == 7 : code > 0 && code != 8;
            if (part) {
                any = true;
                x1 = std::min(x1, z.ZoneX1[k]);
                y1 = std::min(y1, z.ZoneY1[k]);
                x2 = std::max(x2, z.ZoneX2[k]);
                y2 = std::max(y2, z.ZoneY2[k]);
            }
        }
        if (any)
            moments.push_back({static_cast<long long>(r + 1), (x1 + x2) / 2.0, (y1 + y2) / 2.0});
    }
    if (moments.empty()) {
        letGo();  // the animal never stood in view
        return;
    }
    const Moment& m = moments[std::size_t(aim.draw(int(moments.size())))];
    const int s = std::max(1, m_setup.hunter.scale);
    ShotPlace place;
    place.VidScale = s;
    place.VidLeft = 0;
    place.VidTop = 0;
    place.HitFrame = m.record;
    place.ShotX = m.cx * s + aim.normal() * m_setup.hunter.aimErrorPx;
    place.ShotY = m.cy * s + aim.normal() * m_setup.hunter.aimErrorPx;
    fire(place);
}

void Hunt::judgeResult(int result)
{
    switch (result) {
    case shot::Miss: ++m_tally.misses; break;
    case shot::Wound:
    case shot::GraveWound: ++m_tally.wounds; break;
    case shot::NonGame: ++m_tally.strangersShot; break;
    default: break;
    }
}

void Hunt::taken()
{
    ++m_tally.kills;
    if (m_tally.firstKillDay == 0)
        m_tally.firstKillDay = m_tally.days;
}

// The ticks, from now, before the hunter's look reaches the animal's spot:
// his reaction, then the spots of the compass sector the cue names, one
// look each, nearest the sector's middle first (a spot of the terrain the
// guide named, when he named one, before the rest). Without a direction
// (no panorama description) he looks at all ten spots in turn.
int Hunt::searchTicks()
{
    const QString stand = QStringLiteral("~") + gs.WorldLetter + QStringLiteral("poi") + QString::number(gs.StandNum);
    const qint64 target = view.hotspotDirection(HuntPanorama::Main, m_spot);
    const QString sector = compassWord(target);
    const double centre = [&] {
        static const char* const words[] = {"S", "SW", "W", "NW", "N", "NE", "E", "SE"};
        for (int i = 0; i < 8; ++i)
            if (sector == QLatin1String(words[i]))
                return 45.0 * i;
        return 0.0;
    }();
    const bool terrainNamed = voice.count(qPrintable(QStringLiteral("terrain") + QString::number(gs.Terrain))) > m_terrainHeard;
    struct Spot {
        QString name;
        int rank;
        double off;
    };
    std::vector<Spot> spots;
    for (int n = 0; n <= 9; ++n) {
        const QString name = (stand + QString::number(n)).toUpper();
        const qint64 dir = view.hotspotDirection(HuntPanorama::Main, name);
        if (target >= 0 && compassWord(dir) != sector)
            continue;
        double off = target >= 0 ? std::fmod(std::abs(dir / 3600.0 - centre), 360.0) : n;
        if (off > 180 && target >= 0)
            off = 360 - off;
        // Only the animal's own spot can be known to be of the named terrain here.
        const int rank = terrainNamed && name == m_spot ? 0 : 1;
        spots.push_back({name, rank, off});
    }
    std::stable_sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.off < b.off;
    });
    int looks = int(spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i)
        if (spots[i].name == m_spot) {
            looks = int(i) + 1;
            break;
        }
    const double seconds = m_setup.hunter.reactionSec + looks * m_setup.hunter.lookSec;
    return int(std::floor(seconds / kTickSeconds));
}

// After a tick with an animal near: he may notice it.
void Hunt::notice()
{
    if (gs.LocKind != place::Stand || gs.Species <= 0) {
        m_noticed = false;
        return;
    }
    if (m_noticed) {
        --m_searchLeft;
        return;
    }
    if (aim.uniform() < m_setup.hunter.noticeRate) {
        m_noticed = true;
        ++m_tally.noticed;
        m_searchLeft = searchTicks();
    }
}

// One encounter tick; a call sounded before it when no animal is near.
void Hunt::tick()
{
    const bool atStand = gs.LocKind == place::Stand;
    if (atStand && gs.Species == 0 && gs.Equip[slot::Calls] > 0 && aim.uniform() < m_setup.hunter.callRate)
        rules.Callbutton_Click();
    const int before = gs.Species;
    const int heard = voice.count(qPrintable(QStringLiteral("terrain") + QString::number(gs.Terrain)));
    view.setEncounterTimer(true);
    session.tick();
    if (atStand) {
        ++m_tally.standTicks;
        if (before == 0 && gs.Species > 0) {
            ++m_tally.seen;
            if (gs.Species == gs.HuntSpecies)
                ++m_tally.seenQuarry;
            if (isGameSpecies(gs.Species) && tagHeld(gs.TagState[gs.Species]))
                ++m_tally.seenLawful;
            m_spot = rules.PoiName;
            m_noticed = false;
            m_terrainHeard = heard;
        }
    }
    notice();
}

void Hunt::walkToStand()
{
    const int n = 1 + aim.draw(4);
    const QString stand = gs.PlayExpansion != 0 ? QStringLiteral("2snd") : QStringLiteral("stnd");
    rules.selectHotspot(QStringLiteral("^3") + gs.WorldLetter + stand + QString::number(n));
    m_noticed = false;
    if (gs.LocKind == place::Stand && m_setup.hunter.optics && gs.Equip[slot::Optics] > 0)
        rules.Scopeon();
}

HuntTally Hunt::play()
{
    rules.Surrinit();
    rules.showClock();
    for (int s = 1; s <= 16; ++s)
        m_tally.tagsHeld += tagHeld(gs.TagState[s]) ? 1 : 0;
    int lastDay = -1;
    for (int step = 0; step < kStepLimit && !app.restarted; ++step) {
        const int day = gs.GameTime.date().day();
        if (day != lastDay) {
            lastDay = day;
            ++m_tally.days;
        }
        if (view.moveTimerActive()) {
            const bool toNewStand = gs.PendingMove == 3;
            rules.Timer1_Timer();
            m_noticed = false;
            if (toNewStand) {
                ++m_tally.tracked;
                if (m_setup.hunter.optics && gs.Equip[slot::Optics] > 0)
                    rules.Scopeon();
                // The guide has said where the wounded animal went: he
                // follows to its spot at the new stand.
                if (gs.LocKind == place::Stand && gs.Tracking != 0 && gs.Species > 0) {
                    m_spot = rules.PoiName;
                    m_terrainHeard = voice.count(qPrintable(QStringLiteral("terrain") + QString::number(gs.Terrain)));
                    m_noticed = true;
                    m_searchLeft = searchTicks();
                }
            }
            continue;
        }
        if (gs.LocKind == place::Camp) {
            bool open = false;
            for (int s = 1; s <= 16; ++s)
                open = open || tagHeld(gs.TagState[s]);
            if (open) {
                walkToStand();
                if (gs.LocKind == place::Stand)
                    continue;
            }
            tick();  // nothing to hunt: the day runs out at the camp
            continue;
        }
        if (gs.LocKind == place::Stand && gs.Species > 0 && m_noticed && m_searchLeft <= 0 && rules.PoiName == m_spot) {
            const bool tracking = gs.Tracking != 0;
            const int foundBefore = voice.count("bodyfind");
            const HuntPanorama v = gs.OpticsUp == 1 ? HuntPanorama::Optics : HuntPanorama::Main;
            rules.enterHotspot(v, rules.PoiName);
            if (tracking && voice.count("bodyfind") > foundBefore)
                ++m_tally.found;
            m_noticed = false;
            if (gs.LocKind == place::Stand && gs.OpticsUp == 0 && m_setup.hunter.optics && gs.Equip[slot::Optics] > 0 &&
                !view.moveTimerActive())
                rules.Scopeon();
            continue;
        }
        tick();
    }
    if (!app.restarted)
        ++m_tally.errors;  // the hunt never ended
    int filledTags = 0;
    for (int s = 1; s <= 16; ++s) {
        const int t = gs.TagState[s];
        if (t == tag::Filled)
            ++filledTags;
        if (t == tag::Filled || (t >= 129 && t <= 137))
            m_tally.taken = true;
    }
    m_tally.tagsFilled = filledTags;
    m_tally.filled = m_tally.tagsHeld > 0 && filledTags == m_tally.tagsHeld;
    // The last tag filled ends the hunt at once: its stand time is the wait.
    if (m_tally.filled)
        m_tally.fillTicks = m_tally.standTicks;
    m_tally.jail = view.nightPicture.endsWith(QLatin1String("jail.bmp"), Qt::CaseInsensitive);
    m_tally.money = gs.Money;
    m_tally.errors += messages.errors;
    return m_tally;
}

}  // namespace

HuntTally Simulator::playOne(const HuntSetup& setup, quint64 seed)
{
    QString why;
    const std::optional<GameState> start = m->startState(setup.world, setup.skill, setup.outfit, &why);
    if (!start) {
        HuntTally t;
        t.errors = 1;
        return t;
    }
    // Each hunt enters its trophies in a record book of its own, as on a new
    // installation: the book of one hunt never grows with the others'.
    QFile::remove(hostPath(TrophyBookPath(*start)));
    Hunt hunt(*m, setup, *start, seed);
    try {
        return hunt.play();
    } catch (const RuntimeError&) {
        HuntTally t;
        t.errors = 1;
        return t;
    }
}

Summary Simulator::run(const HuntSetup& setup, int hunts, quint64 seed)
{
    Summary sum;
    sum.setup = setup;
    QString why;
    if (const std::optional<GameState> start = m->startState(setup.world, setup.skill, setup.outfit, &why)) {
        sum.startMoney = start->Money;
        sum.clothingScore = start->ClothingScore;
        QStringList quarry, weapons;
        GameState names = *start;
        for (int s = 1; s <= 16; ++s)
            if (tagHeld(start->TagState[s])) {
                quarry << SpeciesName(names, s);
                const int w = setup.hunter.weapon > 0 ? setup.hunter.weapon : m->fittingWeapon(s);
                weapons << WeaponName(names, w);
            }
        sum.quarry = quarry.join(QStringLiteral(", "));
        sum.weapons = weapons.join(QStringLiteral(", "));
    }
    for (int i = 0; i < hunts; ++i)
        sum.add(playOne(setup, seed + quint64(i)));
    return sum;
}

}  // namespace rw::balance

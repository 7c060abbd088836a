// The judgement of a shot by hunting law: the guide's comment, the tag, the
// clock, the trophy page and the record book after a kill, the tracking of a
// wounded animal to another stand, and jail for an unlawful shot. Then the
// end checks: a hunt whose tags are all used ends, jail ends the game.
#include "core/hunt/mechanics.h"
#include "core/hunt/shot_outcome.h"

#include "core/data_table.h"
#include "core/file_report.h"
#include "core/outfitting/tags.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

namespace rw {

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// Pending moves after a shot.
constexpr int kToCamp = 1;
constexpr int kJail = 2;
constexpr int kToNewStand = 3;
}  // namespace

QString missCue(int hitFlags)
{
    QString cue;
    if (hitFlags == 0 || hitFlags > 15)
        cue = QStringLiteral("anymiss");
    if (hitFlags & 1)
        cue = QStringLiteral("leftmiss");
    if (hitFlags & 2)
        cue = QStringLiteral("rtmiss");
    if (hitFlags & 4)
        cue = QStringLiteral("highmiss");
    if (hitFlags & 8)
        cue = QStringLiteral("lowmiss");
    return cue;
}

bool allTagsUsed(const GameState& gs)
{
    for (int s = 1; s <= 16; ++s) {
        const int t = gs.TagState[s];
        if (t > tag::Filled && t < tag::NotHuntable)
            return false;  // a tag still open, or no tag bought yet
    }
    return true;
}

void HuntMechanics::Aftershot()
{
    GameState& g = m_ctx.gs;
    Voice& voice = m_ctx.voice;
    // With weapon 4 a refused shot counts as a kill.
    if (judgedShotResult(g.Weapon, g.ShotResult) != g.ShotResult) {
        g.ShotResult = judgedShotResult(g.Weapon, g.ShotResult);
        g.WeaponRating = kAnyAnimalRating;
    }
    switch (int(g.ShotResult)) {
    case 0:
        g.Species = 0;
        break;
    case 1: {
        const QString cue = missCue(g.HitFlags);
        if (!cue.isEmpty())
            voice.Say(cue);
        g.Species = 0;
        g.SpookTicks = 2;
        break;
    }
    case 2:
    case 3:
        killSequence();
        break;
    case 4:
    case 10:
        woundSequence();
        break;
    case 5:
        voice.Say(QStringLiteral("nongame"));
        g.SpookTicks = 6;
        g.Species = 0;
        break;
    case 6:
        voice.Say(QStringLiteral("protect"));
        g.PendingMove = kJail;
        break;
    case 7:
        voice.Say(QStringLiteral("notag"));
        g.PendingMove = kJail;
        break;
    case 8:
        voice.Say(QStringLiteral("filltag"));
        g.PendingMove = kJail;
        break;
    case 9:
        voice.Say(QStringLiteral("wweapon"));
        g.Species = 0;
        g.SpookTicks = 2;
        break;
    default:
        break;
    }
}

void HuntMechanics::clearBars()
{
    if (m_ctx.procedures.Clearheadbox)
        m_ctx.procedures.Clearheadbox();
}

void HuntMechanics::killSequence()
{
    GameState& g = m_ctx.gs;
    HuntView& v = m_ctx.view;
    g.TooMuchGun = False;
    // The bows and the handgun are never too much gun.
    if ((g.Weapon == 9 || g.Weapon == 5 || g.Weapon == 8) && g.WeaponRating > 7)
        g.WeaponRating = 7;
    if (g.WeaponRating >= 10) {
        m_ctx.voice.Say(QStringLiteral("toomuch"));
        g.TooMuchGun = True;
    } else if (g.WeaponRating >= 8) {
        m_ctx.voice.Say(QStringLiteral("almost"));
    } else {
        m_ctx.voice.Say(QStringLiteral("goodhit"));
    }
    v.showPanorama(HuntPanorama::Main, false);
    v.repaintNow();

    // The trophy page and the record book tell the time of the shot; the
    // three hours of the kill (dressing and packing out) pass after them.
    clearBars();
    if (m_ctx.procedures.payTrophy)
        m_ctx.procedures.payTrophy();
    m_ctx.screens.showModal(QString::fromLatin1(screen::TrophyPage));
    v.yieldOnce();
    v.repaintNow();
    clearBars();
    g.RecordMode = recordMode::AfterKill;
    if (m_ctx.procedures.enterTrophy)
        m_ctx.procedures.enterTrophy();
    m_ctx.screens.showModal(QString::fromLatin1(screen::RecordBook));
    AddTimeNoChk(3, QStringLiteral("h"));

    FillTag(g, g.Species);

    g.Tracking = False;
    g.Species = 0;
    v.showPanorama(HuntPanorama::Main, true);
    v.repaintNow();
    g.PendingMove = kToCamp;
}

void HuntMechanics::woundSequence()
{
    GameState& g = m_ctx.gs;
    HuntView& v = m_ctx.view;
    // The wounded animal runs to another stand, never the one the hunter is at.
    int n = 0;
    do
        n = static_cast<int>(4 * m_ctx.random.uniform() + 1);
    while (n == g.StandNum);
    g.StandNum = n;

    namespace paths = schema::paths;
    const QString standRow = QStringLiteral("^3") + g.WorldLetter +
                             (g.PlayExpansion != 0 ? QStringLiteral("2snd") : QStringLiteral("stnd")) + plainText(g.StandNum);
    lookUp(g, m_ctx.messages, {paths::file(g.WorldLetter), paths::Hypername, standRow, {}}, [&](DataTable& t) {
        if (!t.eof())
            g.StandDesc = t.text(paths::Description);
        v.setText(HuntText::Description, g.StandDesc + kCrLf);
        PoiName = (QStringLiteral("~") + g.WorldLetter + QStringLiteral("poi") + plainText(g.StandNum) +
                   plainText(m_ctx.random.draw(10)))
                      .toUpper();
        t.setFilter(equalsFilter(paths::Hypername, PoiName));
        t.moveFirst();
        if (!t.eof())
            g.Terrain = intField(t, paths::Terrain);
    });

    m_ctx.voice.Say(QStringLiteral("bodyhit"));
    AddTimeNoChk(15, QStringLiteral("n"));
    g.Tracking = True;
    m_ctx.voice.Say(QStringLiteral("tracking"));
    v.showPanorama(HuntPanorama::Main, false);
    v.setEncounterTimer(false);
    if (g.VideoOff == 0) {
        g.MovieSmall = 1;
        g.FlowState = g.WorldLetter + QStringLiteral("trak") + plainText(m_ctx.random.draw(2));
        m_ctx.screens.showModal(QString::fromLatin1(screen::VideoPlayer));
    }
    v.repaintNow();
    AddTimeNoChk(15, QStringLiteral("n"));
    m_ctx.voice.Say(QStringLiteral("newstand"));
    g.LocKind = place::Stand;
    g.PendingMove = kToNewStand;
    // Species stays: the wounded animal waits at its new point of interest.
}

void HuntMechanics::EndChecks()
{
    GameState& g = m_ctx.gs;
    if (allTagsUsed(g)) {
        g.PendingMove = 0;
        if (huntEnding)
            huntEnding();
        m_ctx.voice.Say(QStringLiteral("alltags"));
        restartAfterPicture(QStringLiteral("art\\endgame.bmp"));
    }
    // A pending move to the camp or the new stand is made by the hunt
    // screen's move timer, never inside the view's own handler.
    if (g.PendingMove == kJail) {
        g.PendingMove = 0;
        restartAfterPicture(QStringLiteral("art\\jail.bmp"));
    }
}

}  // namespace rw

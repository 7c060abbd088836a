// The encounter tick at a stand: the escape of a tracked animal, animal and
// world sounds, the guide's remarks, the wind, and now and then an animal
// that comes into range at one of the stand's points of interest.
#include "core/hunt/mechanics.h"

#include "core/data_table.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

#include <QFileInfo>

#include <algorithm>

namespace rw {

namespace {
// Ticks an animal that came stays near.
constexpr int kNearTicks = 15;

}  // namespace

int animalSoundId(int species, bool secondCall)
{
    // The second call of a game species has an id of its own above the first
    // calls, so that no species ever sounds like another one. Numbers outside
    // 1..16 (no hunted species) keep their own id, which holds no call.
    if (secondCall && species >= 1 && species <= 16)
        return species + 16;
    return species;
}

QString videoFilter(int species)
{
    return QStringLiteral("Field(\"") + schema::video::Animalnum + QStringLiteral("\") = ") + signedText(species);
}

void HuntMechanics::encounterTick()
{
    GameState& g = m_ctx.gs;
    m_ctx.view.setEncounterTimer(false);
    if (g.LocKind == place::Stand) {
        if (g.Tracking != 0) {
            const int r = m_ctx.random.draw(100);
            if (r > 80 || g.ShotResult == 10) {
                g.Tracking = False;
                g.Species = 0;
                m_ctx.voice.Say(QStringLiteral("escape"));
                if (trailLost)
                    trailLost();
            }
        }
        // The stand is quiet only when all three hold: no spell of fright
        // after a shot (SpookTicks), no wounded animal being tracked (it
        // waits at its spot until it escapes or is found), and the view
        // ready. Any one of them alone let a shot scare nothing at all.
        const int ready = m_ctx.view.readyState(HuntPanorama::Main);
        if (g.SpookTicks <= 0 && g.Tracking == 0 && ready == 4) {
            if (g.Species > 0) {
                // An animal is near: no new one comes, no wind, no "Stand" line.
                // It has left, silently, when its stay is over; a wounded
                // animal being tracked waits at its spot until it escapes.
                if (--NearTicks <= 0 && g.Tracking == 0)
                    g.Species = 0;
                const int r = m_ctx.random.draw(51);
                if (r <= 10) {
                    Animalsnds(g.HuntSpecies);
                } else if (r <= 20) {
                    if (!TerrainSaid) {
                        TerrainSaid = true;
                        m_ctx.voice.Saynotext(QStringLiteral("terrain") + plainText(g.Terrain));
                    }
                } else {
                    PlayWorldSound();
                }
            } else {
                const int r = m_ctx.random.draw(121);
                if (r <= 10)
                    Animalsnds(g.HuntSpecies);
                else if (r <= 20)
                    m_ctx.voice.Saynotext(QStringLiteral("Stand"));
                else if (r <= 40) {
                    if (m_ctx.procedures.changeWind)
                        m_ctx.procedures.changeWind();
                }
                else if (r >= 51 && r <= 80)
                    animalComes();
                else if (r >= 81 && r <= 100)
                    PlayWorldSound();
                // 41..50 and 101..120: nothing happens.
            }
        }
    }
    g.CallUsed = False;
    g.SpookTicks = std::max<int>(0, g.SpookTicks - 1);
    AddTime(5, QStringLiteral("n"));
    m_ctx.view.setEncounterTimer(true);
    CHKRestartGame();
}

void HuntMechanics::animalComes()
{
    GameState& g = m_ctx.gs;
    NearTicks = kNearTicks;
    const int n = m_ctx.random.draw(10);
    PoiName = (QStringLiteral("~") + g.WorldLetter + QStringLiteral("poi") + plainText(g.StandNum) + plainText(n)).toUpper();

    namespace paths = schema::paths;
    lookUp(g, m_ctx.messages, {paths::file(g.WorldLetter), paths::Hypername, PoiName, {}}, [&](DataTable& t) {
        // Every point of interest has its row; a missing one leaves the terrain as it was.
        if (!t.eof())
            g.Terrain = intField(t, paths::Terrain);
    });

    const int chance = m_ctx.random.draw(100);
    const double callValue = g.CallUsed != 0 ? double(ToolValue(g, m_ctx.messages, g.Equip[slot::Calls])) : 0.0;
    // A true division: the tool score's thirds count.
    const double threshold = 50 + g.ToolScore / 3.0 + callValue + g.OpticsPower;
    if (chance > threshold)
        g.Species = g.HuntSpecies;
    else
        g.Species = static_cast<int>(42 * m_ctx.random.uniform() + 1);
    TerrainSaid = false;

    namespace video = schema::video;
    int count = 0;
    withTable(g, m_ctx.messages, video::file(g.WorldLetter), [&](DataTable& t) {
        t.setFilter(videoFilter(g.Species));
        t.moveFirst();
        // An animal has at most 16 clip sets; rows past the sixteenth are not used.
        while (!t.eof() && count < int(VideoNames.size())) {
            VideoNames[std::size_t(count)] = t.text(video::Videoname);
            ++count;
            t.moveNext();
        }
    });
    if (count == 0) {
        g.Species = 0;
        return;
    }
    const int k = m_ctx.random.draw(count);
    bool found = false;
    lookUp(g, m_ctx.messages, {video::file(g.WorldLetter), video::Videoname, VideoNames[std::size_t(k)], {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        found = true;
        g.ClipMain = t.text(video::Videoname);
        g.TrophySize = leadingNumber(t.text(video::Size));
        g.TrophyWeight = leadingNumber(t.text(video::Weight));
        QString hit = t.text(video::HitGun);
        if (g.Weapon == 8 && t.text(video::HitArrow) != QLatin1String("EMPTY"))
            hit = t.text(video::HitArrow);
        g.ClipHit = hit.trimmed();
        g.ClipEscape = t.text(video::Escape);
    });
    if (found)
        WeaponRating(g, m_ctx.messages);
    if (animalCame)
        animalCame();
}

void HuntMechanics::Animalsnds(int whathnt)
{
    GameState& g = m_ctx.gs;
    if (g.MediaBusy != 0)
        m_ctx.media.command(QStringLiteral("Close"));
    const int id = animalSoundId(whathnt, m_ctx.random.draw(50) < 25);
    namespace sounds = schema::sounds;
    lookUp(g, m_ctx.messages, {sounds::file(), sounds::ID, id, {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        m_ctx.media.setFileName(hostPath(ContentPath(g, QStringLiteral("sound\\animals.wav"))));
        g.SayFrom = plainText(qRound64(t.field(sounds::AnimalStart).toDouble()));
        g.SayTo = plainText(qRound64(t.field(sounds::AnimalStop).toDouble()));
        g.MediaBusy = True;
        m_ctx.media.command(QStringLiteral("PLAY From ") + g.SayFrom + QStringLiteral(" to ") + g.SayTo);
        LastSoundId = id;
        if (animalHeard)
            animalHeard(whathnt);
    });
}

void HuntMechanics::PlayWorldSound()
{
    GameState& g = m_ctx.gs;
    if (g.MediaBusy != 0)
        m_ctx.media.command(QStringLiteral("Close"));
    const QString file = hostPath(ContentPath(g, QStringLiteral("sound\\a") + g.WorldCode + QStringLiteral(".wav")));
    // A world without its ambient sound plays nothing and reports nothing.
    if (!QFileInfo(file).isFile())
        return;
    m_ctx.media.setFileName(file);
    const qint64 length = m_ctx.media.lengthMs();
    if (length <= 0)
        return;
    // A stretch of 600 to 4000 ms; a sound shorter than 4 s starts at 0 and
    // the stretch ends no later than the sound does.
    const qint64 start = std::max<qint64>(0, static_cast<qint64>((length - 4000) * m_ctx.random.uniform()));
    const qint64 end = std::min<qint64>(length, start + static_cast<qint64>(3401 * m_ctx.random.uniform() + 600));
    g.SayFrom = plainText(start);
    g.SayTo = plainText(end);
    g.MediaBusy = True;
    m_ctx.media.command(QStringLiteral("PLAY From ") + g.SayFrom + QStringLiteral(" to ") + g.SayTo);
    if (worldSoundPlayed)
        worldSoundPlayed();
}

}  // namespace rw

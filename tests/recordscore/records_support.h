#pragma once
// Shared pieces of the trophy and test suites: a voice that records its cues,
// a game state as a kill leaves it, and a content folder of small files.
#include "core/game_state.h"
#include "core/services.h"
#include "support/fixtures.h"

#include <QDateTime>
#include <QTimeZone>
#include <QStringList>

namespace rw::test {

class RecordingVoice : public Voice {
public:
    void Say(const QString& cue) override { said << QStringLiteral("Say:") + cue; }
    void Saynotext(const QString& cue) override { said << QStringLiteral("Saynotext:") + cue; }
    QStringList said;
};

// The state the shot judgement leaves after a lawful kill of an elk.
inline void setUpKill(GameState& gs, int species = 9)
{
    gs.Species = species;
    gs.HunterName = QStringLiteral("Jo Hunter");
    gs.TrophySize = 6;
    gs.TrophyWeight = 600;
    gs.TrophyUnit = QStringLiteral("Points");
    gs.Weapon = 3;
    gs.World = 1;
    gs.StandDesc = QStringLiteral("Aspen draw");
    gs.RangeYards = 120;
    gs.GameTime = QDateTime(QDate(1997, 12, 27), QTime(6, 5, 0), QTimeZone::utc());  // a Saturday
    gs.Skill = 0;
    gs.ClipMain = QStringLiteral("D09a");
    gs.TooMuchGun = False;
    gs.Money = 1000;
    gs.RecordMode = 4;
}

// "0,1,2,...": 17 tag prices, species n costs base + n.
inline QByteArray tagCostFile(int base = 100)
{
    QStringList v;
    for (int n = 0; n <= 16; ++n)
        v << QString::number(base + n);
    return v.join(',').toLatin1() + "\r\n";
}

}  // namespace rw::test

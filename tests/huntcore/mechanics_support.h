#pragma once
// The hunt mechanics with scripted services, a recording view and small
// tables of their own: every voice cue, screen, media command, timer switch
// and view request goes into one log, in order.
#include "core/data_table.h"
#include "core/hunt/hit_zones.h"
#include "core/hunt/mechanics.h"
#include "coresupport/recording_view.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace rw::test {

// Overrides that also call RecordingView let it store the state first and then add their own words
// to the inherited log. Those words are compared literally by the tests, so changing one means
// changing the expected lists too.
class MechanicsLog : public RecordingView, public Voice, public MediaChannel {
public:
    // The hunt view, in the log's own words.
    void setEncounterTimer(bool on) override { timerOn = on; }
    void setText(HuntText text, const QString& value) override
    {
        // Labels keep their last value and add no log entry; a clock change alone therefore leaves
        // the log empty, which tests of quiet time steps rely on.
        RecordingView::setText(text, value);
        if (text == HuntText::Time)
            timeLabel = value;
        else if (text == HuntText::Day)
            dayLabel = value;
        else if (text == HuntText::Description)
            description = value;
    }
    void setNavigation(HuntPanorama v, bool on) override
    {
        RecordingView::setNavigation(v, on);
        log << (on ? "navigation on" : "navigation off");
    }
    void showNightPicture(bool shown) override
    {
        RecordingView::showNightPicture(shown);
        // Only the part after the last backslash is logged, so a path ending in "\nitel.bmp" gives
        // "picture nitel.bmp". The name is read from nightPicture, so the picture must be set
        // before it is shown.
        log << (shown ? "picture " + nightPicture.section('\\', -1) : QStringLiteral("picture gone"));
    }
    void showPanorama(HuntPanorama v, bool shown) override
    {
        RecordingView::showPanorama(v, shown);
        log << (shown ? "panorama shown" : "panorama hidden");
    }
    void showOpticsPanel(bool shown) override
    {
        RecordingView::showOpticsPanel(shown);
        log << (shown ? "optics shown" : "optics hidden");
    }
    // Does not wait: the length is logged instead, so a night scene of 8640 ms passes at once.
    void holdWithoutInput(int ms) override { log << QStringLiteral("hold %1").arg(ms); }
    int readyState(HuntPanorama) const override { return ready; }
    // Hiding clears timerOn as well, so the timer reads as off after this call even without a call
    // to setEncounterTimer.
    void hideForRestart() override { log << "hunt hidden"; timerOn = false; }
    void announceRestart() override {}
    // Voice
    void Say(const QString& cue) override { log << "Say " + cue; }
    void Saynotext(const QString& cue) override { log << "Saynotext " + cue; }
    // MediaChannel
    void setFileName(const QString& hostPath) override
    {
        // The full path stays in file, while the log gets only the name after the last slash.
        file = hostPath;
        log << "open " + hostPath.section('/', -1);
    }
    void command(const QString& text) override { log << text; }
    qint64 lengthMs() const override { return mediaLength; }
    QString fileName() const override { return file; }

    // The hunt screen's procedures, recorded.
    HuntProcedures procedures()
    {
        // The lambdas hold this object's address and read gs only when they run, so they can be
        // made while gs is still null. The two moves really change LocKind, because code that runs
        // after them in the same nightfall tests it.
        HuntProcedures p;
        p.SetToCamp = [this] { log << "to camp"; gs->LocKind = 2; };
        p.Settolodge = [this] { log << "to lodge"; gs->LocKind = 0; };
        p.Clearheadbox = [this] { log << "clear bars"; };
        p.changeWind = [this] { log << "wind"; };
        return p;
    }

    // Null until SetUp points it at the fixture's state; the camp and lodge procedures dereference
    // it unchecked.
    GameState* gs = nullptr;
    QString timeLabel, dayLabel, description, file;
    qint64 mediaLength = 64000;
    int ready = 4;
    bool timerOn = false;
};

// The u that makes Int(n * u) give r.
inline double pick(int r, int n) { return (r + 0.5) / n; }

// One record of a hit-zone file: a box x1, y1, x2, y2 and its zone code a
// slot, in 16-bit little-endian values, the slots after the boxes empty.
struct ZoneBox {
    int x1, y1, x2, y2, code;
};
inline QByteArray zoneRecord(const std::vector<ZoneBox>& boxes)
{
    QByteArray r(kZoneRecordBytes, '\0');
    for (size_t k = 0; k < boxes.size(); ++k) {
        const int v[5] = {boxes[k].x1, boxes[k].y1, boxes[k].x2, boxes[k].y2, boxes[k].code};
        for (int i = 0; i < 5; ++i) {
            r[int(10 * k) + 2 * i] = char(v[i] & 0xff);
            r[int(10 * k) + 2 * i + 1] = char((v[i] >> 8) & 0xff);
        }
    }
    return r;
}
// A record with one box, (100, 80)-(200, 160), of the given code.
inline QByteArray zoneRecord(int code) { return zoneRecord(std::vector<ZoneBox>{{100, 80, 200, 160, code}}); }

// Starts each test at stand 3 at ten on a Monday morning, hunting species 16 with weapon 1 and
// with no tag held.
class MechanicsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.gs = &gs;
        gs.ContentRoot = folder.path();
        gs.InstallDir = folder.path() + QStringLiteral("install/");
        gs.DbaseDir = QStringLiteral("Dbase\\");
        gs.WorldLetter = QStringLiteral("P");
        gs.WorldCode = QStringLiteral("Piedmo");
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(10, 0, 0));
        gs.LocKind = 3;
        gs.StandNum = 3;
        gs.HuntSpecies = 16;
        gs.Weapon = 1;
        gs.SpookTicks = 0;
        for (int s = 0; s <= 16; ++s) {
            gs.TagState[s] = 64;
            gs.TagLimit[s] = 1;
        }
        // Needs InstallDir, which is set above, to know where the tables go.
        writeTables();
        // An ambient sound that exists (its length is the media channel's).
        folder.write(QStringLiteral("sound/aPiedmo.wav"), QByteArray("RIFF"));
    }

    // No tag held for any species but the ones given (species, state).
    void setTags(const std::vector<std::pair<int, int>>& tags)
    {
        // Clearing first keeps one case's tags out of the next when a test loops over cases. Slot
        // 0 is left as it was.
        for (int s = 1; s <= 16; ++s)
            gs.TagState[s] = 64;
        for (auto [s, state] : tags)
            gs.TagState[s] = state;
    }

    void writeTables()
    {
        const QString dir = gs.InstallDir + QStringLiteral("Dbase/");
        QDir().mkpath(dir);
        {
            DataTableWriter w(dir + QStringLiteral("Ppaths.isd"), QStringLiteral("Ppaths"),
                              {{"Hypername", DataColumn::Type::Text},
                               {"Description", DataColumn::Type::Text},
                               {"Terrain", DataColumn::Type::Integer}});
            // Each stand gets its own row and ten spots. The terrain value repeats the digits of
            // the name, so "~Ppoi37" holds 37 and a wrong lookup shows in the number.
            for (int stand = 1; stand <= 4; ++stand) {
                w.addRow({QStringLiteral("^3Pstnd%1").arg(stand), QStringLiteral("Stand %1 above the creek").arg(stand), 0});
                for (int n = 0; n <= 9; ++n)
                    w.addRow({QStringLiteral("~Ppoi%1%2").arg(stand).arg(n), QStringLiteral("spot %1").arg(n), stand * 10 + n});
            }
            w.finish();
        }
        {
            DataTableWriter w(dir + QStringLiteral("Pvideo.isd"), QStringLiteral("Pvideo"),
                              {{"Animalnum", DataColumn::Type::Integer},
                               {"Videoname", DataColumn::Type::Text},
                               {"Size", DataColumn::Type::Text},
                               {"Weight", DataColumn::Type::Text},
                               {"HitGun", DataColumn::Type::Text},
                               {"HitArrow", DataColumn::Type::Text},
                               {"Escape", DataColumn::Type::Text}});
            // Whitetail: two clip sets, one with an arrow clip.
            w.addRow({16, QStringLiteral("wtdeer1"), QStringLiteral("8"), QStringLiteral("180.5"), QStringLiteral("wtgun1"),
                      QStringLiteral("wtarrow1"), QStringLiteral("wtesc1")});
            w.addRow({16, QStringLiteral("wtdeer2"), QString(), QString(), QStringLiteral("wtgun2"), QStringLiteral("EMPTY"),
                      QStringLiteral("EMPTY")});
            // Bighorn sheep: seventeen rows, one too many.
            for (int i = 1; i <= 17; ++i)
                w.addRow({1, QStringLiteral("sheep%1").arg(i), QStringLiteral("30"), QStringLiteral("200"), QStringLiteral("shg"),
                          QStringLiteral("EMPTY"), QStringLiteral("EMPTY")});
            // A protected animal.
            w.addRow({30, QStringLiteral("eagle"), QString(), QString(), QString(), QStringLiteral("EMPTY"), QStringLiteral("EMPTY")});
            w.finish();
        }
        {
            DataTableWriter w(dir + QStringLiteral("Asounds.isd"), QStringLiteral("Asounds"),
                              {{"ID", DataColumn::Type::Integer},
                               {"Animal Start", DataColumn::Type::Integer},
                               {"Animal Stop", DataColumn::Type::Integer}});
            // Each sound runs 700 from its own thousand: ID 5 goes from 5000 to 5700.
            for (int id = 1; id <= 32; ++id)
                w.addRow({id, id * 1000, id * 1000 + 700});
            w.finish();
        }
        // Weapon table: the rating of weapon w, band b for species s is 100 w + 20 b + s.
        QByteArray weptab;
        // Bands are the outer loop, so weapon w of band b is on row 9b + w - 1, counted from 0.
        // Weapon 3 in band 2 is row 20, and its rating for species 16 is 300 + 40 + 16 = 356. No
        // two cells share a rating, so a result tells which cell was read.
        for (int b = 0; b <= 2; ++b)
            for (int w = 1; w <= 9; ++w) {
                weptab += "0,0";
                for (int s = 1; s <= 16; ++s)
                    weptab += ',' + QByteArray::number(100 * w + 20 * b + s);
                weptab += "\r\n";
            }
        folder.write(QStringLiteral("data/weptab.csv"), weptab);
        // Tools: the whitetail grunt call (item 8) is worth -12 for whitetail.
        QByteArray tools;
        for (int item = 7; item <= 12; ++item) {
            tools += QByteArray::number(item);
            for (int s = 1; s <= 16; ++s)
                tools += ',' + QByteArray::number(item == 8 && s == 16 ? -12 : 0);
            tools += "\r\n";
        }
        folder.write(QStringLiteral("data/tools.csv"), tools);
    }

    void script(std::initializer_list<double> draws)
    {
        // Replaces whatever draws were left, so the next random call takes the first value given
        // here.
        random.draws = draws;
    }
    // The log from the first entry that is one of the interesting kinds.
    QStringList cues() const
    {
        // Keeps each entry that begins with "Say", which takes in Saynotext, in log order, and
        // drops the others wherever they stand.
        QStringList out;
        for (const QString& e : view.log)
            if (e.startsWith(QLatin1String("Say")))
                out << e;
        return out;
    }

    TempFolder folder;
    GameState gs;
    ScriptedMessages messages;
    ScriptedRandom random;
    RecordingScreens screens;
    FakeApp app;
    MechanicsLog view;
    // Must stay below view and above mech: members are built in the order they are declared, and
    // each of these needs the one before it.
    HuntProcedures procedures = view.procedures();
    HuntMechanics mech{MechanicsContext{gs, messages, random, screens, view, view, app, view, procedures}};
};

}  // namespace rw::test

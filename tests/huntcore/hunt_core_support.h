#pragma once
// A small world for the hunt core's tests, written into a temporary folder:
// a paths table of world P (lodge, camp, two stands with a point of interest
// each), the links and lines tables of a few cues, and the data files the
// shared procedures read. The services are the scripted ones.
#include "core/data_table.h"
#include "core/game_state.h"
#include "core/schema.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

namespace rw::test {

class HuntCoreWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        namespace s = schema;
        gs.ContentRoot = folder.path() + QStringLiteral("content/");
        gs.InstallDir = folder.path() + QStringLiteral("install/");
        gs.DbaseDir = QStringLiteral("Dbase\\");
        gs.PanoRes = QStringLiteral("1");
        gs.ArtRes = QStringLiteral("1");
        gs.World = 0;
        gs.WorldLetter = QStringLiteral("P");
        gs.WorldCode = QStringLiteral("Piedmo");
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0));
        const QString db = gs.InstallDir + QStringLiteral("Dbase/");
        QDir().mkpath(db);
        {
            DataTableWriter w(db + s::paths::file(QStringLiteral("P")), QStringLiteral("Ppaths"), s::paths::columns());
            // Hypername, Location, Loctype, filejump, Description, Range, Yards, Terrain
            w.addRow({"^camp", 180.0, 2, "Pcamp", "Base camp", QVariant(), QVariant(), QVariant()});
            w.addRow({"^3lodge", 90.5, 0, "3lodge", "The lodge", QVariant(), QVariant(), QVariant()});
            w.addRow({"^3Pstnd2", 45.0, 3, "3Pstnd2", "Box blind at the cornfield", QVariant(), QVariant(), QVariant()});
            w.addRow({"^3Pstnd7", 10.0, 3, "3Pstnd7", "Ladder stand on Oak Ridge", QVariant(), QVariant(), QVariant()});
            w.addRow({"^trail", 300.0, 1, "Ptrail", "A trail", QVariant(), QVariant(), QVariant()});
            w.addRow({"^same", 12.0, QVariant(), "Psame", "", QVariant(), QVariant(), QVariant()});
            w.addRow({"~Ppoi21", QVariant(), QVariant(), "", "Scrape line at the timber edge", 1, 90, 2});
            w.addRow({"~Ppoi70", QVariant(), QVariant(), "", "Meadow opening", 2, 55, 1});
            w.finish();
        }
        {
            DataTableWriter w(db + s::links::file(), QStringLiteral("Clinks"), s::links::columns());
            w.addRow({"guide", 2, 12});
            w.addRow({"guide", 1, 11});
            w.addRow({"guide", 3, 13});
            w.addRow({"target", 1, 20});
            w.addRow({"smallg", 1, 21});
            w.addRow({"chstand", 1, 22});
            w.addRow({"nolines", 1, 99});
            w.finish();
        }
        {
            DataTableWriter w(db + s::lines::file(QStringLiteral("P")), QStringLiteral("Psnoun"), s::lines::columns());
            w.addRow({11, "guide1", 0, 1500, "Welcome to the lodge.", QVariant(), QVariant(), "guide"});
            w.addRow({12, "guide1", 1600, 3200, "First piece", "@", "third piece", "guide"});
            w.addRow({13, "guide2", 100, 900, "  One  ", "  two ", " three ", "clerk"});
            w.addRow({20, "range", 0, 800, "Pick the lane of your weapon.", QVariant(), QVariant(), "ranger"});
            w.addRow({21, "sizes", 0, 700, "Small game today.", QVariant(), QVariant(), "guide"});
            w.addRow({22, "sizes", 800, 1400, "Pick a stand.", QVariant(), QVariant(), "guide"});
            w.finish();
        }
        // Unequipped values: 16 per world.
        QByteArray notequip;
        for (int i = 0; i < 64; ++i)
            notequip += QByteArray::number(i % 16 + 1) + "\r\n";
        folder.write(QStringLiteral("content/data/notequip.csv"), notequip);
        // Item values: item i is worth 2i + 1 in world 0 (and 10 more in each further world).
        QByteArray items;
        for (int i = 0; i <= 65; ++i)
            items += QByteArray::number(2 * i + 1) + ',' + QByteArray::number(2 * i + 11) + ',' +
                     QByteArray::number(2 * i + 21) + ',' + QByteArray::number(2 * i + 31) + "\r\n";
        folder.write(QStringLiteral("content/data/items.csv"), items);
    }

    TempFolder folder;
    GameState gs;
    ScriptedMessages messages;
    FakeClock clock;
    ScriptedRandom random;
    RecordingScreens screens;
    FakeApp app;
};

}  // namespace rw::test

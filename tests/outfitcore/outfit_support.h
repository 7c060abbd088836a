#pragma once
// Small fixtures for the outfitting rules: a content folder and an
// installation folder with a few catalog items and weapons, and services
// that write what they are asked into one log, so the order of voice lines
// and messages can be checked.
#include "core/data_table.h"
#include "core/game_state.h"
#include "core/paths.h"
#include "core/schema.h"
#include "core/services.h"
#include "support/fakes.h"
#include "support/fixtures.h"

#include <QStringList>

#include <deque>

namespace rw::test {

// "say:cue" for a voice line, "box:Title:text" for a message.
struct EventLog {
    QStringList events;
};

class LoggingVoice : public Voice {
public:
    explicit LoggingVoice(EventLog& log) : m_log(log) {}
    void Say(const QString& cue) override { m_log.events << QStringLiteral("say+text:") + cue; }
    void Saynotext(const QString& cue) override { m_log.events << QStringLiteral("say:") + cue; }

private:
    EventLog& m_log;
};

class LoggingMessages : public Messages {
public:
    explicit LoggingMessages(EventLog& log) : m_log(log) {}
    int show(const QString& text, int style, const QString& title) override
    {
        m_log.events << QStringLiteral("box:") + title + QStringLiteral(":") + text;
        styles.push_back(style);
        if (!answers.empty()) {
            const int a = answers.front();
            answers.pop_front();
            return a;
        }
        return (style & mb::ButtonMask) == mb::YesNo ? mb::Yes : mb::OK;
    }
    std::deque<int> answers;
    std::vector<int> styles;

private:
    EventLog& m_log;
};

class LoggingSound : public MediaChannel {
public:
    void setFileName(const QString& hostPath) override { file = hostPath; }
    void command(const QString& text) override { commands << text; }
    qint64 lengthMs() const override { return 0; }
    QString fileName() const override { return file; }
    QString file;
    QStringList commands;
};

struct FixtureItem {
    int id;
    const char* name;
    int cost;
    int catNumber;  // 1..5
    int slot;
    int sequence;
};

// A handful of items: three optics out of id order, a call, two clothes, a
// tent; no safety item.
inline const std::vector<FixtureItem>& fixtureItems()
{
    static const std::vector<FixtureItem> items = {
        {1, "Binoculars A", 100, 2, 7, 2}, {2, "Binoculars B", 25, 2, 7, 1}, {5, "Rangefinder", 300, 2, 7, 3},
        {7, "Turkey Call", 30, 3, 8, 1},   {13, "Wool Coat", 120, 1, 2, 1},  {14, "Blaze Hat", 25, 1, 1, 2},
        {15, "Parka", 200, 1, 2, 3},       {40, "Dome Tent", 200, 4, 13, 1},
    };
    return items;
}

inline void writeCatalog(const QString& hostFile, const std::vector<FixtureItem>& items)
{
    static const char* cats[] = {"", "Clothing", "Optics", "Tools", "Camping", "Safety"};
    DataTableWriter w(hostFile, QStringLiteral("catalog"), schema::catalog::columns());
    for (const FixtureItem& it : items)
        w.addRow({it.id, QString::fromLatin1(it.name) + QStringLiteral("  "), QStringLiteral(" About ") + QString::fromLatin1(it.name),
                  it.cost, QString::fromLatin1(cats[it.catNumber]), it.catNumber, QStringLiteral("sub %1").arg(it.slot),
                  it.slot, it.sequence});
    w.finish();
}

// Weapons 1..9 except 4, each field naming its weapon.
inline void writeWeapons(const QString& hostFile)
{
    DataTableWriter w(hostFile, QStringLiteral("weapon"), schema::weapon::columns());
    for (int n = 1; n <= 9; ++n) {
        if (n == 4)
            continue;
        QVariantList row{n};
        for (const char* f : {"name", "desc", "len", "wt", "ammo", "vel", "game", "traj", "poa", "en"})
            row << QStringLiteral(" %1%2 ").arg(QString::fromLatin1(f)).arg(n);
        w.addRow(row);
    }
    w.finish();
}

// A game state over a content folder and an installation folder of our own.
struct OutfitFixture {
    TempFolder content;
    TempFolder install;
    GameState gs;
    EventLog log;
    LoggingMessages messages{log};
    LoggingVoice voice{log};
    FakeClock clock;

    OutfitFixture()
    {
        gs.ContentRoot = content.path();
        gs.InstallDir = install.path();
        gs.DbaseDir = QStringLiteral("Dbase\\");
        gs.WorldCode = QStringLiteral("Piedmo");
        gs.HunterName = QStringLiteral("Ada");
        gs.InvItems.fill(255);
        gs.TagState.fill(64);
        gs.Money = 2500;
        // Prices 10 x species; all huntable but 2 and 11; limits 1, 2 for species 9.
        QStringList cost, huntable, limits;
        for (int n = 0; n <= 16; ++n) {
            cost << QString::number(10 * n);
            limits << (n == 9 ? QStringLiteral("2") : QStringLiteral("1"));
        }
        for (int n = 1; n <= 16; ++n)
            huntable << (n == 2 || n == 11 ? QStringLiteral("0") : QStringLiteral("1"));
        content.write(QStringLiteral("data/tagcost.csv"), cost.join(QStringLiteral(",")).toLatin1() + "\r\n");
        content.write(QStringLiteral("data/HPiedmo.csv"), huntable.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        // items.csv: header, then item n worth n in every world; tools: the call
        // (7) is worth -species; notequip all 0.
        QByteArray items = "0,0,0,0\r\n";
        for (int n = 1; n <= 65; ++n)
            items += QByteArray::number(n) + "," + QByteArray::number(n) + "," + QByteArray::number(n) + "," + QByteArray::number(n) + "\r\n";
        content.write(QStringLiteral("data/items.csv"), items);
        QByteArray tools = "9";
        for (int s = 1; s <= 16; ++s)
            tools += "," + QByteArray::number(-s);
        content.write(QStringLiteral("data/tools.csv"), tools + "\r\n");
        content.write(QStringLiteral("sound/cregstr.wav"), "RIFF");
        QDir().mkpath(install.path() + QStringLiteral("Dbase"));
        writeCatalog(install.file(QStringLiteral("Dbase/catalog.isd")), fixtureItems());
        writeWeapons(install.file(QStringLiteral("Dbase/weapon.isd")));
    }
};

}  // namespace rw::test

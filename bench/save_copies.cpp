// What keeping a copy costs a save: the time of a save through the file
// panel's rule (the kept copy, the game and its journal) against writing only
// the game and its journal, as a save did before copies were kept. Both in a
// temporary folder on the disk of the given folder (default: the system's).
//
//   bench_save_copies [saves] [folder]
#include "core/game_menu.h"
#include "core/hunt/hunt_journal.h"
#include "core/saved_game.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>

namespace {
class Yes : public rw::Messages {
public:
    int show(const QString&, int style, const QString&) override
    {
        return (style & rw::mb::ButtonMask) == rw::mb::YesNo ? rw::mb::Yes : rw::mb::OK;
    }
};
class NoView : public rw::FilePanelView {
public:
    void listSavedName(const QString&) override {}
    void refreshClock() override {}
};
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int saves = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/save-bench-XXXXXX") : QString());
    rw::GameState gs;
    gs.InstallDir = dir.path() + '/';
    gs.SaveExt = QStringLiteral(".RW");
    gs.HunterName = QStringLiteral("Bench");
    gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(6, 0, 0), QTimeZone::utc());
    rw::JournalEntry e;
    e.when = gs.GameTime;
    e.place = QStringLiteral("Camp");
    e.text = QStringLiteral("Heard a Whitetail Deer call");
    for (int i = 0; i < 60; ++i)  // about a week's journal
        gs.Journal.append(e);
    Yes yes;
    NoView view;
    rw::GameMenu menu(gs, yes, view);

    QElapsedTimer t;
    t.start();
    for (int i = 0; i < saves; ++i) {
        rw::WriteGameFile(gs, gs.InstallDir + QStringLiteral("PLAIN.RWG"), QStringLiteral("G"));
        rw::WriteJournalFor(gs, gs.InstallDir + QStringLiteral("PLAIN.RWG"));
    }
    const double plainMs = double(t.nsecsElapsed()) / 1e6 / saves;
    t.restart();
    for (int i = 0; i < saves; ++i)
        menu.save(QStringLiteral("KEPT"));
    const double keptMs = double(t.nsecsElapsed()) / 1e6 / saves;
    std::printf("%d saves in %s: %.3f ms a save without copies, %.3f ms with the kept copy\n", saves, qPrintable(dir.path()),
                plainMs, keptMs);
    return 0;
}

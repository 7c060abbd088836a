// rw_balance: plays whole hunts headless for every world, skill and outfit
// and writes the balance report (docs/balance.md) and its plot
// (docs/balance.png). rw_balance --help lists the options.
#include "balance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <vector>

namespace {

// Goes to stdout since the user asked for it, while complaints about bad options go to stderr. The
// defaults quoted in the text are typed by hand: they must be kept equal to the initial values in
// main and in HunterModel, because nothing ties them together.
void usage()
{
    std::fprintf(stdout,
                 "rw_balance [options]\n"
                 "  --hunts N        hunts per configuration without and with the best gear (default 50)\n"
                 "  --quick N        hunts per configuration with the quick-hunt outfit, the goals' (default 160)\n"
                 "  --careless N     hunts per configuration of the careless hunter and of each other reaction time (default 30, 0: none)\n"
                 "  --seed S         first seed (default 1)\n"
                 "  --world W        only world W (0..3)\n"
                 "  --skill K        only skill K (0..2)\n"
                 "  --outfit O       only outfit none, quick or best\n"
                 "  --aim PX         aim error in pixels (default 8)\n"
                 "  --reaction SEC   seconds before turning to an animal (default 20)\n"
                 "  --call RATE      chance of a call before a waiting tick (default 0.25)\n"
                 "  --identify RATE  chance of identifying the animal before the shot (default 1)\n"
                 "  --weapon N       always weapon N (default: the fitting weapon)\n"
                 "  --scale S        clip enlargement (default 1)\n"
                 "  --no-optics      never raise the optics\n"
                 "  --content DIR    content root (default: the build's content)\n"
                 "  --out DIR        where balance.md and balance.png go (default: docs/)\n"
                 "  --print          print the report instead of writing it\n");
}

}  // namespace

// Reads the options, builds the list of configurations, plays them one after another on a single
// Simulator, then prints or writes the report. The exit status is 0 on success, 2 for a bad
// command line, and 1 when the content cannot be used, an output cannot be written or the rules
// reported file errors.
int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while it is
    // constructed. The offscreen plugin lets the tool run without a display; a platform the user
    // has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    using namespace rw::balance;

    // For the three only... values -1 means no restriction.
    int hunts = 50, quickHunts = 160, careless = 30, onlyWorld = -1, onlySkill = -1, onlyOutfit = -1;
    quint64 seed = 1;
    bool print = false;
    HunterModel hunter;
    // The environment variable takes precedence over the path built into the program, and
    // --content, read later in the loop, replaces either.
    QString content = qEnvironmentVariableIsSet("RIDGEWILD_CONTENT") ? qEnvironmentVariable("RIDGEWILD_CONTENT")
                                                                      : QStringLiteral(RIDGEWILD_BALANCE_CONTENT);
    QString out = QStringLiteral(RIDGEWILD_BALANCE_DOCS);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the value after the current option and moves the shared index past it, so the loop
        // does not read the value as an option. With "--seed 5" at index 1 it returns args[2] and
        // leaves i at 2, and the loop goes on at 3. When no value follows, it ends the program
        // with status 2.
        auto next = [&]() -> QString {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "rw_balance: %s needs a value\n", qPrintable(a));
                std::exit(2);
            }
            return args[++i];
        };
        // Options that take no number leave this true, so they pass the check at the end of the
        // turn.
        bool ok = true;
        if (a == QLatin1String("--hunts"))
            hunts = next().toInt(&ok);
        else if (a == QLatin1String("--quick"))
            quickHunts = next().toInt(&ok);
        else if (a == QLatin1String("--careless"))
            careless = next().toInt(&ok);
        else if (a == QLatin1String("--seed"))
            seed = next().toULongLong(&ok);
        else if (a == QLatin1String("--world"))
            onlyWorld = next().toInt(&ok);
        else if (a == QLatin1String("--skill"))
            onlySkill = next().toInt(&ok);
        else if (a == QLatin1String("--outfit")) {
            const QString o = next();
            // An unknown name gives -2 rather than -1, because -1 already stands for all outfits.
            onlyOutfit = o == QLatin1String("none") ? 0 : o == QLatin1String("quick") ? 1 : o == QLatin1String("best") ? 2 : -2;
            ok = onlyOutfit >= 0;
        } else if (a == QLatin1String("--aim"))
            hunter.aimErrorPx = next().toDouble(&ok);
        else if (a == QLatin1String("--reaction"))
            hunter.reactionSec = next().toDouble(&ok);
        else if (a == QLatin1String("--call"))
            hunter.callRate = next().toDouble(&ok);
        else if (a == QLatin1String("--identify"))
            hunter.identify = next().toDouble(&ok);
        else if (a == QLatin1String("--weapon"))
            hunter.weapon = next().toInt(&ok);
        else if (a == QLatin1String("--scale"))
            hunter.scale = next().toInt(&ok);
        else if (a == QLatin1String("--no-optics"))
            hunter.optics = false;
        else if (a == QLatin1String("--content"))
            content = next();
        else if (a == QLatin1String("--out"))
            out = next();
        else if (a == QLatin1String("--print"))
            print = true;
        else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "rw_balance: unknown option %s (--help lists them)\n", qPrintable(a));
            return 2;
        }
        // Tested after every option, so the message names the one just read. The starting values
        // all pass. A negative world or skill is let through and counts as no restriction; 0 is
        // valid for careless and turns off both the careless and the reaction runs.
        if (!ok || hunts < 1 || quickHunts < 1 || careless < 0 || onlyWorld > 3 || onlySkill > 2 || hunter.weapon < 0 || hunter.weapon > 9 ||
            hunter.scale < 1) {
            std::fprintf(stderr, "rw_balance: bad value for %s\n", qPrintable(a));
            return 2;
        }
    }

    Simulator sim(content);
    if (!sim.ready()) {
        std::fprintf(stderr, "rw_balance: %s\n", qPrintable(sim.problem()));
        return 1;
    }

    std::vector<HuntSetup> setups, carelessSetups, reactionSetups;
    for (int w = 0; w < 4; ++w)
        for (int k = 0; k < 3; ++k) {
            if ((onlyWorld >= 0 && w != onlyWorld) || (onlySkill >= 0 && k != onlySkill))
                continue;
            for (int o = 0; o < 3; ++o)
                if (onlyOutfit < 0 || o == onlyOutfit)
                    setups.push_back({w, k, Outfit(o), hunter});
            // The careless hunter is played with the quick outfit only, so --outfit none or best
            // leaves these runs out. He is a copy of the configured hunter with identify at 0, and
            // keeps the other options given.
            if (careless > 0 && (onlyOutfit < 0 || onlyOutfit == 1)) {
                HunterModel c = hunter;
                c.identify = 0;
                carelessSetups.push_back({w, k, Outfit::Quick, c});
            }
        }

    // Other reaction times, for the Advanced quick hunt of the first world played.
    if (careless > 0 && !setups.empty()) {
        const HuntSetup& first = setups.front();
        for (double sec : {5.0, 10.0, 20.0, 40.0, 60.0, 90.0}) {
            // The outfit is Quick whatever --outfit says, and --skill replaces the Advanced level.
            // The loop's times override --reaction for these runs.
            HuntSetup r{first.world, onlySkill >= 0 ? onlySkill : 2, Outfit::Quick, hunter};
            r.hunter.reactionSec = sec;
            reactionSetups.push_back(r);
        }
    }

    QElapsedTimer timer;
    timer.start();
    // Without restrictions this is 36 + 12 + 6 = 54 configurations.
    const int total = int(setups.size() + carelessSetups.size() + reactionSetups.size());
    int done = 0, played = 0;
    // Called after a configuration has been played. The carriage return redraws one line in place,
    // and stderr keeps it out of a report printed to stdout. The careless mark appears for any
    // identify below 1, so also in the main rows when --identify lowers it.
    auto progress = [&](const HuntSetup& s, int n) {
        ++done;
        played += n;
        std::fprintf(stderr, "\r[%2d/%d] %-10s %-11s %-10s %s %5d hunts  %5.1f s   ", done, total, qPrintable(worldName(s.world)),
                     qPrintable(skillName(s.skill)), qPrintable(outfitName(s.outfit)),
                     s.hunter.identify < 1 ? "careless " : "         ", played, double(timer.elapsed()) / 1000.0);
        std::fflush(stderr);
    };
    std::vector<Summary> rows, carelessRows, reactionRows;
    for (const HuntSetup& s : setups) {
        const int n = s.outfit == Outfit::Quick ? quickHunts : hunts;
        // Every configuration starts from the same seed, so a row played alone with --world,
        // --skill and --outfit uses the same seeds as in the full run.
        rows.push_back(sim.run(s, n, seed));
        progress(s, n);
    }
    for (const HuntSetup& s : carelessSetups) {
        carelessRows.push_back(sim.run(s, careless, seed));
        progress(s, careless);
    }
    for (const HuntSetup& s : reactionSetups) {
        reactionRows.push_back(sim.run(s, careless, seed));
        progress(s, careless);
    }
    std::fprintf(stderr, "\n");
    const double seconds = double(timer.elapsed()) / 1000.0;
    const QString runLine = QStringLiteral("Made by `rw_balance` with %1 hunts per configuration of the quick-hunt outfit, %2 "
                                           "without and with the best gear, %3 for the careless hunter and each reaction time, "
                                           "seed %4: %5 hunts in all.")
                                .arg(quickHunts)
                                .arg(hunts)
                                .arg(careless)
                                .arg(seed)
                                .arg(played);
    const QString report = markdownReport(rows, carelessRows, reactionRows, runLine);
    int errors = 0;
    for (const Summary& r : rows)
        errors += r.errors;
    for (const Summary& r : carelessRows)
        errors += r.errors;
    for (const Summary& r : reactionRows)
        errors += r.errors;
    std::fprintf(stderr, "rw_balance: %d hunts in %.1f s (%.2f ms a hunt)%s\n", played, seconds, played ? 1000 * seconds / played : 0,
                 errors ? ", with file errors (see the report)" : "");
    // Printing replaces writing altogether: no folder, report file or plot is made.
    if (print) {
        std::fputs(report.toUtf8().constData(), stdout);
        return errors ? 1 : 0;
    }
    // Creates missing parent folders too, and an existing folder is fine. If it fails, opening the
    // report below fails and is reported there.
    QDir().mkpath(out);
    QFile md(out + QStringLiteral("/balance.md"));
    if (!md.open(QIODevice::WriteOnly | QIODevice::Truncate) || md.write(report.toUtf8()) < 0) {
        std::fprintf(stderr, "rw_balance: cannot write %s\n", qPrintable(md.fileName()));
        return 1;
    }
    md.close();
    // The plot is drawn from the main rows alone; the careless and reaction runs appear only in
    // the report.
    if (!writePlot(rows, out + QStringLiteral("/balance.png"))) {
        std::fprintf(stderr, "rw_balance: cannot write %s/balance.png\n", qPrintable(out));
        return 1;
    }
    std::fprintf(stderr, "rw_balance: wrote %s/balance.md and balance.png\n", qPrintable(out));
    // File errors do not hold back the output: both files are written, and the status tells a
    // calling script that the figures need a look.
    return errors ? 1 : 0;
}

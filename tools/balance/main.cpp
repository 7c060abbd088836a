// rw_balance: plays the goals' hunts headless for every world and skill,
// prints one line per goal and writes the balance report (docs/balance.md)
// and its plots. rw_balance --help lists the options.
#include "balance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

// Simulations share the machine with builds: never more threads than this.
constexpr int kMaxThreads = 6;

// Prints to stdout, since help that was asked for is the output and not an error. kMaxThreads
// fills both gaps of the thread line, as it is the limit as well as the default.
void usage()
{
    std::fprintf(stdout,
                 "rw_balance [options]\n"
                 "  --goals          print the goal lines only (nothing written); exit 0 when all pass\n"
                 "  --scale X        hunts per configuration times X (default 1: 600 of the newcomer a world and skill)\n"
                 "  --threads N      threads, 1..%d (default %d)\n"
                 "  --seed S         first seed (default 1)\n"
                 "  --world W        only world W (0..3)\n"
                 "  --skill K        only skill K (0..2)\n"
                 "  --content DIR    content root (default: the build's content)\n"
                 "  --out DIR        where balance.md and the plots go (default: docs/)\n"
                 "  --print          print the report instead of writing it\n",
                 kMaxThreads, kMaxThreads);
}

}  // namespace

// Reads the options, tries the content once, plays the hunts, then prints the goal lines and
// writes the report and plots. Exits with 0 when every goal passes without file errors, 1 when a
// goal fails or something cannot be read or written, and 2 for a bad command line.
int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform plugin while it is built. The
    // plots need its fonts but no display; a platform the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    using namespace rw::balance;

    int onlyWorld = -1, onlySkill = -1, threads = kMaxThreads;
    double scale = 1;
    quint64 seed = 1;
    bool print = false, goalsOnly = false;
    // The environment variable goes before the path built in, and --content, read later, goes
    // before both.
    QString content = qEnvironmentVariableIsSet("RIDGEWILD_CONTENT") ? qEnvironmentVariable("RIDGEWILD_CONTENT")
                                                                      : QStringLiteral(RIDGEWILD_BALANCE_CONTENT);
    QString out = QStringLiteral(RIDGEWILD_BALANCE_DOCS);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        // Moves the loop's own i, so the loop goes on after the value: for "--scale 2" at 1 and 2,
        // i becomes 2 here and 3 in the loop. The reference a was bound before and still names the
        // option in the messages.
        auto next = [&]() -> QString {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "rw_balance: %s needs a value\n", qPrintable(a));
                std::exit(2);
            }
            return args[++i];
        };
        // Fresh for each option: a failed number conversion sets it to false, and options without
        // a number leave it true.
        bool ok = true;
        if (a == QLatin1String("--goals"))
            goalsOnly = true;
        else if (a == QLatin1String("--scale"))
            scale = next().toDouble(&ok);
        else if (a == QLatin1String("--threads"))
            threads = next().toInt(&ok);
        else if (a == QLatin1String("--seed"))
            seed = next().toULongLong(&ok);
        else if (a == QLatin1String("--world"))
            onlyWorld = next().toInt(&ok);
        else if (a == QLatin1String("--skill"))
            onlySkill = next().toInt(&ok);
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
        // Runs after each option over all the values so far. The defaults pass, so a failure
        // belongs to the option just read, which the message names.
        if (!ok || scale <= 0 || scale > 100 || threads < 1 || threads > kMaxThreads || onlyWorld > 3 || onlySkill > 2) {
            std::fprintf(stderr, "rw_balance: bad value for %s\n", qPrintable(a));
            return 2;
        }
    }

    {
        // A trial load, so that a bad content folder ends the program with one message before the
        // long run starts. The block drops the probe before the hunts begin.
        Simulator probe(content);
        if (!probe.ready()) {
            std::fprintf(stderr, "rw_balance: %s\n", qPrintable(probe.problem()));
            return 1;
        }
    }

    QElapsedTimer timer;
    timer.start();
    // Progress goes to stderr and leaves stdout to the goal lines. The carriage return writes over
    // the same line, and with no newline the text needs the flush to show at once.
    GoalRun run = runGoals(content, scale, seed, threads, onlyWorld, onlySkill, [&](int done, int total) {
        std::fprintf(stderr, "\r%6d / %d hunts  %5.1f s   ", done, total, double(timer.elapsed()) / 1000.0);
        std::fflush(stderr);
    });
    std::fprintf(stderr, "\n");
    int played = 0, errors = 0;
    for (const auto* rows : {&run.newcomer, &run.practiced, &run.careless, &run.noGear, &run.bestGear, &run.aim})
        for (const Summary& s : *rows) {
            played += s.hunts;
            errors += s.errors;
        }
    const double seconds = double(timer.elapsed()) / 1000.0;
    // Set before markdownReport, which ends the report with it. The time taken is left to stderr,
    // so it doesn't change the report from run to run.
    run.runLine = QStringLiteral("Made by `rw_balance` with seed %1 and hunts times %2: %3 hunts in all.")
                      .arg(seed)
                      .arg(scale)
                      .arg(played);
    std::fprintf(stderr, "rw_balance: %d hunts in %.1f s on %d threads%s\n", played, seconds, threads,
                 errors ? ", with file errors (see the report)" : "");
    for (const GoalLine& l : run.lines)
        std::fprintf(stdout, "%s\n", qPrintable(l.text()));
    // A file error fails the run even when every goal passes.
    const int status = run.allPass() && errors == 0 ? 0 : 1;
    // Leaves before anything is written, so --goals wins over --print.
    if (goalsOnly)
        return status;
    const QString report = markdownReport(run);
    if (print) {
        std::fputs(report.toUtf8().constData(), stdout);
        return status;
    }
    // Makes missing parent folders too. The plots need the folder as well, since saving an image
    // doesn't create one.
    QDir().mkpath(out);
    QFile md(out + QStringLiteral("/balance.md"));
    if (!md.open(QIODevice::WriteOnly | QIODevice::Truncate) || md.write(report.toUtf8()) < 0) {
        std::fprintf(stderr, "rw_balance: cannot write %s\n", qPrintable(md.fileName()));
        return 1;
    }
    md.close();
    if (!writePlots(run, out)) {
        std::fprintf(stderr, "rw_balance: cannot write the plots in %s\n", qPrintable(out));
        return 1;
    }
    std::fprintf(stderr, "rw_balance: wrote %s/balance.md and its plots\n", qPrintable(out));
    // Missed goals don't stop the writing: the report is on disk and the exit code is still 1.
    return status;
}

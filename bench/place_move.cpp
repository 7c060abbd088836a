// The time from a move's click to the new place fully on screen, in the
// panorama view of the game at a size of its own, over the build's content.
//
//   bench_place_move [cut|preload|fade] [moves] [WxH] [look-ms]
//
// The view walks a tour of the content's panoramas, each visited once per
// lap, so no picture is still in the view's own small cache of the last two:
// every move is a first visit. At each place the next three of the tour are
// given as its ways out, and the "player" looks around for look-ms (default
// 400) before the click; the next place is then set as a move sets it.
//   cut      the neighbours are not read ahead, no fade: the move as it was
//   preload  the neighbours are read ahead, no fade (CROSSFADE=0)
//   fade     the neighbours are read ahead, and the move fades (the default)
// "Shown" is the end of the first paint of the new place (cut, preload) or
// of the first paint after the fade has ended (fade); "first frame" is the
// end of the first paint that shows anything of the new place. Prints the
// median with the lowest and highest move, in milliseconds of the wall
// clock, the neighbours kept and the process's peak resident size.
#include "platform/panorama/panorama_view.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The view, noting when each of its paints ends.
class TimedView : public rw::PanoramaView {
public:
    QElapsedTimer clock;
    qint64 lastPaintEnd = -1;
    qint64 lastPaintStart = -1;
    bool lastPaintFading = false;

protected:
    void paintEvent(QPaintEvent* e) override
    {
        lastPaintStart = clock.nsecsElapsed();
        rw::PanoramaView::paintEvent(e);
        lastPaintEnd = clock.nsecsElapsed();
        lastPaintFading = isFading();
    }
};

struct Spread {
    double median, low, high;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {median, v.front(), v.back()};
}

// Runs the event loop until `done`, sleeping between events.
template <typename F>
void runUntil(F done)
{
    QTimer poll;
    poll.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

long peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const char* mode = argc > 1 ? argv[1] : "fade";
    const int moves = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    int w = 1920, h = 1080;
    if (argc > 3)
        std::sscanf(argv[3], "%dx%d", &w, &h);
    const int lookMs = argc > 4 ? std::max(0, std::atoi(argv[4])) : 400;
    const bool preload = std::strcmp(mode, "cut") != 0;
    const bool fade = std::strcmp(mode, "fade") == 0;

    const QString content = qEnvironmentVariableIsSet("RIDGEWILD_CONTENT") ? qEnvironmentVariable("RIDGEWILD_CONTENT")
                                                                           : app.applicationDirPath() + QStringLiteral("/content");
    const QDir surnd(content + QStringLiteral("/surnd"));
    QStringList tour;
    for (const QString& f : surnd.entryList({QStringLiteral("1*.svh")}, QDir::Files, QDir::Name))
        tour.push_back(surnd.filePath(f));
    if (tour.size() < 8) {
        std::fprintf(stderr, "place_move: too few panoramas in %s\n", qPrintable(surnd.path()));
        return 2;
    }

    TimedView view;
    view.setWindowTitle(QStringLiteral("place move"));
    view.resize(w, h);
    view.move(0, 0);
    view.setCrossfade(fade);
    view.show();
    view.clock.start();
    runUntil([&] { return view.lastPaintEnd >= 0; });
    if (!view.setPanorama(tour[0]))
        return 2;

    std::vector<double> setTime, paintTime, firstFrame, shown;
    for (int i = 0; i < moves; ++i) {
        const qsizetype at = (i + 1) % tour.size();
        // At this place: its ways out, read while the player looks around.
        if (preload) {
            QList<std::pair<QString, QString>> ways;
            for (int k = 0; k < 3; ++k)
                ways.push_back({QString(), tour[(at + k) % tour.size()]});
            view.preloadNeighbours(ways);
        }
        const qint64 lookUntil = view.clock.nsecsElapsed() + qint64(lookMs) * 1000000;
        runUntil([&] { return view.clock.nsecsElapsed() >= lookUntil; });
        if (preload)
            view.preloader()->waitIdle();

        // The click.
        const qint64 t0 = view.clock.nsecsElapsed();
        view.lastPaintEnd = -1;
        if (!view.setPanorama(tour[at]))
            return 2;
        setTime.push_back(double(view.clock.nsecsElapsed() - t0) / 1e6);
        runUntil([&] { return view.lastPaintEnd > t0; });
        firstFrame.push_back(double(view.lastPaintEnd - t0) / 1e6);
        paintTime.push_back(double(view.lastPaintEnd - view.lastPaintStart) / 1e6);
        runUntil([&] { return view.lastPaintEnd > t0 && !view.lastPaintFading && !view.isFading(); });
        shown.push_back(double(view.lastPaintEnd - t0) / 1e6);
    }

    const Spread l = spread(setTime), d = spread(paintTime), f = spread(firstFrame), s = spread(shown);
    std::printf("mode %s, %d moves, view %dx%d\n", mode, moves, w, h);
    std::printf("the load itself       %7.1f ms  (%.1f .. %.1f)\n", l.median, l.low, l.high);
    std::printf("its first paint       %7.1f ms  (%.1f .. %.1f)\n", d.median, d.low, d.high);
    std::printf("click to first frame  %7.1f ms  (%.1f .. %.1f)\n", f.median, f.low, f.high);
    std::printf("click to fully shown  %7.1f ms  (%.1f .. %.1f)\n", s.median, s.low, s.high);
    if (const rw::PanoramaPreloader* p = view.preloader())
        std::printf("neighbours kept       %d of at most %d, %.1f MB\n", p->keptCount(), p->capacity(),
                    double(p->keptBytes()) / (1024.0 * 1024.0));
    std::printf("peak resident         %.1f MB\n", double(peakKb()) / 1024.0);
    return 0;
}

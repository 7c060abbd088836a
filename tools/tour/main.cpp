// rw_tour <stop>: the game, driven to one stop of the screen tour (tour.h).
#include "tour.h"

#include "app/game_program.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    const QString stop = argc > 1 ? QString::fromLocal8Bit(argv[1]).trimmed().toLower() : QString();
    if (!rw::Tour::stops().contains(stop)) {
        std::fprintf(stderr, "tour: no stop %s (stops: %s)\n", qPrintable(stop),
                     qPrintable(rw::Tour::stops().join(QLatin1Char(' '))));
        return 2;
    }
    std::unique_ptr<rw::Tour> tour;
    return rw::runGameProgram(argc, argv, [&](rw::AppController& app) { tour = std::make_unique<rw::Tour>(app, stop); });
}

// Shows the shot scene over the content the build made, with the real
// clock, random numbers, message boxes and a media player for the gun sound:
// an animal walks through its clip, the sight follows the mouse, a click
// fires. Scale 2 uses the 800-wide layout's dialog (790 x 468), scale 3 the
// 1024-wide one (1014 x 607). The program ends when the scene closes and
// prints the result code.
//
//   rw_shotdemo [2|3] [clip set, e.g. P16a] [species, e.g. 16]
#include "shooting/videoshot.h"

#include "core/paths.h"
#include "core/reference.h"
#include "platform/media/media_player.h"
#include "platform/services/qt_messages.h"

#include <QApplication>
#include <QPalette>

#include <cstdio>

namespace {
class DemoApp : public rw::AppControl {
public:
    void requestRestart() override {}
    void quit() override { QCoreApplication::quit(); }
};
class NoScreens : public rw::Screens {
public:
    void showModal(const QString&) override {}
};
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::atoi(argv[1]) : 3;
    const QString clip = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("P16a");
    const int species = argc > 3 ? std::atoi(argv[3]) : 16;
    const QString content = qEnvironmentVariableIsSet("RIDGEWILD_CONTENT") ? qEnvironmentVariable("RIDGEWILD_CONTENT") + '/'
                                                                           : QStringLiteral(RIDGEWILD_DEMO_CONTENT);
    rw::GameState gs;
    gs.ContentRoot = content;
    gs.TwipsX = 15;
    gs.TwipsY = 15;
    const QSize screen = scale == 2 ? QSize(800, 600) : QSize(1024, 768);
    gs.ScreenW = screen.width() * 15;
    gs.ScreenH = screen.height() * 15;
    rw::Layout(gs);
    gs.Species = species;
    gs.ClipMain = clip;
    gs.ClipHit = clip + 'H';
    gs.ClipEscape = species <= 16 ? clip + 'E' : QStringLiteral("EMPTY");
    gs.Weapon = 3;
    gs.WeaponPic = QStringLiteral("rifle0");
    rw::AimingTable(gs);
    gs.ClothingScore = 60;
    gs.WeaponRating = 7;
    for (int s = 1; s <= 16; ++s)
        gs.TagState[s] = 128;

    rw::QtMessages messages;
    rw::SystemClock clock;
    rw::SystemRandom random;
    NoScreens screens;
    DemoApp control;
    rw::GameContext ctx{gs, messages, clock, random, screens, control};
    QWidget hunt;  // stands in for the hunt screen the scene is placed over
    hunt.setGeometry(0, 0, screen.width(), screen.height());
    QPalette pal;
    pal.setColor(QPalette::Window, QColor(60, 70, 50));
    hunt.setPalette(pal);
    hunt.setAutoFillBackground(true);
    hunt.show();
    rw::MediaPlayer player;
    ctx.sound = &player;
    ctx.huntWindow = &hunt;

    rw::ShotScene scene(ctx);
    scene.prepare();
    scene.form().exec();
    std::printf("ShotResult %d HitFlags %d HitZone %d HitQuality %d\n", int(gs.ShotResult), int(gs.HitFlags), int(gs.HitZone),
                int(gs.HitQuality));
    return 0;
}

// Shows the hunt screen at the lodge, a camp, a stand or a stand with the
// optics raised, over the content the build made, with the real message
// boxes, clock and random numbers. Screens of other parts show nothing.
#include "hunt/hunt_mechanics_binding.h"
#include "hunt/hunt_screen.h"

#include "core/install_folder.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/settings.h"
#include "platform/panorama/panorama_view.h"
#include "platform/services/desktop_web_opener.h"
#include "platform/services/qt_messages.h"
#include "ui/screen_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <string>

#include <unistd.h>

namespace {
class DemoApp : public rw::AppControl {
public:
    void requestRestart() override { std::puts("restart requested"); }
    void quit() override { QCoreApplication::quit(); }
};

// With RIDGEWILD_DEMO_ASK set, each line read from standard input names a
// control by its text ("Exit"); the answer on standard output is
// "<name> <x> <y>", the centre of the shown button of that text in screen
// coordinates, or "<name> none". Probes find controls so, not by place.
void answerQuestions(QObject* parent)
{
    auto* notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [notifier] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            notifier->setEnabled(false);
            return;
        }
        for (const QString& line : QString::fromUtf8(buffer, int(n)).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString name = line.trimmed();
            QString answer = name + QStringLiteral(" none");
            for (QWidget* w : QApplication::allWidgets()) {
                auto* b = qobject_cast<QAbstractButton*>(w);
                if (b && b->isVisible() && b->text() == name) {
                    const QPoint c = b->mapToGlobal(b->rect().center());
                    answer = QStringLiteral("%1 %2 %3").arg(name).arg(c.x()).arg(c.y());
                    break;
                }
            }
            std::cout << answer.toStdString() << std::endl;
        }
    });
}
}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString place = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("lodge");
    const QString letter = argc > 2 ? QString::fromLocal8Bit(argv[2]).toUpper() : QStringLiteral("P");
    const QString content = qEnvironmentVariableIsSet("RIDGEWILD_CONTENT") ? qEnvironmentVariable("RIDGEWILD_CONTENT") + '/'
                                                                           : QStringLiteral(RIDGEWILD_DEMO_CONTENT);
    QTemporaryDir install;
    rw::PrepareInstallFolder(content + QStringLiteral("install"), install.path());

    rw::GameState gs;
    rw::QtMessages messages;
    rw::SystemClock clock;
    rw::SystemRandom random;
    rw::ScreenRegistry screens;
    DemoApp control;
    rw::DesktopWebOpener web;
    rw::GameContext ctx{gs, messages, clock, random, screens, control};
    ctx.webOpener = &web;
    screens.setContext(&ctx);

    gs.ContentRoot = content;
    {
        // The fade between places as the player's settings have it.
        QSettings ini(rw::DefaultSettingsFile(), QSettings::IniFormat);
        ini.beginGroup(QLatin1String(rw::settings::Section));
        const QString key = QLatin1String(rw::settings::Crossfade);
        gs.CrossfadeOn = rw::CrossfadeSetting(ini.value(key).toString(), ini.contains(key));
    }
    rw::LoadGameFile(gs, messages, gs.ContentRoot + QStringLiteral("data\\newgam.csv"), QStringLiteral("G"));
    gs.InstallDir = install.path() + '/';
    gs.DbaseDir = QStringLiteral("Dbase\\");
    gs.TwipsX = 15;
    gs.TwipsY = 15;
    gs.ScreenW = 1024 * 15;
    gs.ScreenH = 768 * 15;
    rw::Layout(gs);
    const QString letters = QStringLiteral("PDBY");
    gs.World = std::max<int>(0, int(letters.indexOf(letter)));
    gs.WorldLetter = letter;
    gs.Equip[7] = place == QLatin1String("optics") ? 5 : 1;
    gs.Equip[8] = 1;
    gs.Equip[11] = 1;
    gs.HuntSpecies = 16;
    gs.Weapon = 1;
    gs.StandNum = 2;
    gs.StandDesc = QStringLiteral("Stand 2");
    if (place == QLatin1String("camp")) {
        gs.PanoName = letter + QStringLiteral("camp");
        gs.LocKind = 2;
    } else if (place == QLatin1String("stand") || place == QLatin1String("optics")) {
        gs.PanoName = QStringLiteral("3") + letter + QStringLiteral("stnd2");
        gs.LocKind = 3;
    } else {
        gs.PanoName = QStringLiteral("3lodge");
        gs.LocKind = 0;
        gs.LodgeGreeting = rw::True;
    }

    // A third word starts the clock late: "evening" on Monday at 6:56 PM, "friday"
    // on the last evening of the hunt; "morning" at 7:00 AM on Monday. The
    // encounter timer then runs.
    const QString when = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (when == QLatin1String("evening"))
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(18, 56, 0));
    else if (when == QLatin1String("friday"))
        gs.GameTime = QDateTime(QDate(1997, 12, 26), QTime(18, 56, 0));
    else if (when == QLatin1String("morning") || when == QLatin1String("wounded"))
        gs.GameTime = QDateTime(QDate(1997, 12, 22), QTime(7, 0, 0));
    // Captions as a player who has not turned them off sees them.
    gs.CaptionsOn = true;

    rw::HuntScreen hunt(ctx);
    rw::HuntMechanicsBinding mechanics(hunt);
    rw::HuntScreen::registerScreens(screens);
    screens.setOwner(&hunt);
    hunt.Form_Load();
    hunt.rules().Surrinit();
    hunt.rules().showClock();
    hunt.move(0, 0);
    hunt.show();
    if (gs.LocKind == 3) {
        hunt.mainView().setViewDirection(150 * 3600);
        hunt.rules().SVEnterHotspot(QStringLiteral("~") + letter + QStringLiteral("poi23"));
    }
    if (place == QLatin1String("optics")) {
        hunt.rules().Scopeon();
        hunt.rules().SVEnterHotspot(QStringLiteral("~") + letter + QStringLiteral("poi24"));
    }
    if (!when.isEmpty())
        hunt.setEncounterTimer(true);
    // "wounded": a moment after the start the whitetail at spot 3 is shot
    // and wounded; the judgement and the move to the stand it ran to follow.
    if (when == QLatin1String("wounded"))
        QTimer::singleShot(1500, &hunt, [&] {
            gs.Species = 16;
            gs.VideoOff = 1;
            hunt.rules().PoiName = (QStringLiteral("~") + letter + QStringLiteral("poi23")).toUpper();
            gs.ShotResult = 4;
            // As after a shot scene: no encounter tick during the judgement.
            hunt.setEncounterTimer(false);
            if (hunt.hooks().judgeShot)
                hunt.hooks().judgeShot();
            hunt.rules().EndChecks();
        });
    if (qEnvironmentVariableIsSet("RIDGEWILD_DEMO_ASK"))
        answerQuestions(&app);
    return app.exec();
}

#include "tour.h"

#include "app/app_controller.h"
#include "core/hunt/hunt_journal.h"
#include "core/hunt/hunt_session.h"
#include "core/hunt/shot_outcome.h"
#include "core/names.h"
#include "core/hunt/new_hunt.h"
#include "core/hunt/places.h"
#include "core/hunt/words.h"
#include "core/outfitting/weapons.h"
#include "core/records/medals.h"
#include "core/records/record_book.h"
#include "core/paths.h"
#include "core/reference.h"
#include "hunt/hunt_screen.h"
#include "records/record_book_screen.h"
#include "platform/panorama/panorama_view.h"
#include "shooting/videoshot.h"
#include "ui/screen_registry.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDialog>
#include <QFileInfo>
#include <QMouseEvent>
#include <QTimeZone>
#include <QTimer>

#include <cstdio>

namespace rw {

namespace {

// How long after a screen is shown it is called ready: the panoramas and
// the clips have drawn their first pictures by then.
constexpr int kSettleMs = 1200;

// The stop's place: 0 lodge, 2 camp, 3 stand, 5 range.
int placeOf(const QString& stop)
{
    static const QStringList camp = {QStringLiteral("camp"), QStringLiteral("weapons"), QStringLiteral("night"),
                                     QStringLiteral("map")};
    static const QStringList stand = {QStringLiteral("stand"),   QStringLiteral("optics"), QStringLiteral("shot"),
                                      QStringLiteral("trophy"),  QStringLiteral("arrival"), QStringLiteral("kill"),
                                      QStringLiteral("weeksummary"), QStringLiteral("shotcard"), QStringLiteral("fastforward"),
                                      QStringLiteral("captions")};
    if (camp.contains(stop))
        return place::Camp;
    if (stand.contains(stop))
        return place::Stand;
    if (stop == QLatin1String("range"))
        return place::Range;
    return place::Lodge;
}

// A book that is not there yet, or a sound one without a single trophy.
bool emptyTrophyBook(const GameState& g, Messages& messages)
{
    const QString path = hostPath(TrophyBookPath(g));
    if (!QFileInfo::exists(path))
        return true;
    if (!TrophyBookProblem(path).isEmpty())
        return false;
    for (int species = 1; species <= 16; ++species)
        if (!TrophyRows(g, messages, species).isEmpty())
            return false;
    return true;
}

// A stop that writes made-up trophies ends the tour unless the book is empty.
bool refusedForAFullBook(const GameState& g, Messages& messages, const char* stop)
{
    if (emptyTrophyBook(g, messages))
        return false;
    std::fprintf(stderr, "tour: the %s stop needs a home whose trophy book is empty (%s is not)\n", stop,
                 qPrintable(hostPath(TrophyBookPath(g))));
    std::fflush(stderr);
    QCoreApplication::exit(2);
    return true;
}

}  // namespace

QStringList Tour::stops()
{
    return {QStringLiteral("lodge"),      QStringLiteral("talk"),   QStringLiteral("camp"),   QStringLiteral("stand"),      QStringLiteral("optics"),
            QStringLiteral("licence"),    QStringLiteral("weapons"), QStringLiteral("store"),     QStringLiteral("inventory"),
            QStringLiteral("trophy"),     QStringLiteral("recordbook"), QStringLiteral("medals"), QStringLiteral("safetytest"), QStringLiteral("guide"),
            QStringLiteral("video"),      QStringLiteral("range"),  QStringLiteral("shot"),       QStringLiteral("night"),
            QStringLiteral("end"),        QStringLiteral("arrival"), QStringLiteral("kill"),   QStringLiteral("weeksummary"),
            QStringLiteral("journal"),    QStringLiteral("shotcard"), QStringLiteral("map"),  QStringLiteral("fastforward"),
            QStringLiteral("settings"),   QStringLiteral("captions")};
}

Tour::Tour(AppController& app, QString stop) : m_ctx(app.context()), m_registry(app.registry()), m_stop(std::move(stop))
{
    app.setDriver({[this] { startHunt(); }, [this](HuntScreen& hunt) { show(hunt); }});
    // Every screen the tour opens is called ready once it has settled.
    m_registry.beforeShow = [this](const QString& name, QDialog* dialog) {
        // The kill stop waits for the trophy page: the guide's word on the
        // shot before it is closed as a player would close it.
        // The week's stop closes the kills' pages on its way to the summary.
        const bool passing = m_stop == QLatin1String("weeksummary") && name != QLatin1String(screen::WeekSummary);
        if (passing || (m_stop == QLatin1String("kill") && name != QLatin1String(screen::TrophyPage))) {
            QTimer::singleShot(kSettleMs, dialog, [dialog] { dialog->accept(); });
            return;
        }
        // The journal stop opens the game menu and presses its Journal button.
        if (m_stop == QLatin1String("journal") && name == QLatin1String(screen::Menu)) {
            QTimer::singleShot(kSettleMs / 2, dialog, [dialog] {
                for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
                    if (b->text() == QLatin1String("Journal"))
                        b->click();
            });
        }
        // The medals stop shows the whole book, best first.
        if (m_stop == QLatin1String("medals"))
            if (auto* book = qobject_cast<RecordBook*>(dialog)) {
                book->Speciesbox->setCurrentIndex(0);
                book->Orderbox->setCurrentIndex(1);
                book->showFiltered();
            }
        // The shot card stop fires once the scene has settled and is ready
        // when the card shows.
        if (m_stop == QLatin1String("shotcard")) {
            if (auto* scene = qobject_cast<Videoshot*>(dialog)) {
                QObject::connect(scene, &Videoshot::cardShown, scene,
                                 [this] { QTimer::singleShot(kSettleMs, [this] { ready(); }); });
                QTimer::singleShot(kSettleMs, scene, [this, scene] { fireAtHeart(scene, 80); });
            }
            return;
        }
        QTimer::singleShot(kSettleMs, [this] { ready(); });
    };
}

void Tour::fireAtHeart(Videoshot* scene, int triesLeft)
{
    const GameState& g = m_ctx.gs;
    std::shared_ptr<rdx::AVSource> clip = scene->mainSource();
    if (!clip || scene->sceneState() != int(ShotStep::Aiming))
        return;
    const std::vector<ZoneTable> records = ReadZoneRecords(hostPath(hitZoneFile(g)));
    const long long r = hitFrameFor(clip->GetCurrentTime());
    if (!records.empty()) {
        const ZoneTable& z = records[size_t(std::clamp<long long>(r, 1, qsizetype(records.size())) - 1)];
        for (int k = 0; k < kZoneSlots; ++k) {
            // The heart well inside the picture, not at its edge.
            if (z.ZoneCode[k] != 7 || z.ZoneX1[k] < 90 || z.ZoneX2[k] > 230)
                continue;
            // The middle of the heart, in the scene's picture and then in its widget.
            rdx::Control* c = scene->ActiveRDX1;
            const double px = scene->VidLeft + (z.ZoneX1[k] + z.ZoneX2[k]) / 2.0 * scene->VidScale;
            const double py = scene->VidTop + (z.ZoneY1[k] + z.ZoneY2[k]) / 2.0 * scene->VidScale;
            const QPointF at(px * c->width() / c->pictureSize().width(), py * c->height() / c->pictureSize().height());
            QMouseEvent move(QEvent::MouseMove, at, c->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(c, &move);
            QMouseEvent press(QEvent::MouseButtonPress, at, c->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(c, &press);
            return;
        }
    }
    if (triesLeft > 0)
        QTimer::singleShot(100, scene, [this, scene, triesLeft] { fireAtHeart(scene, triesLeft - 1); });
}

void Tour::ready()
{
    std::fprintf(stderr, "tour: ready %s\n", qPrintable(m_stop));
    std::fflush(stderr);
}

void Tour::startHunt()
{
    GameState& g = m_ctx.gs;
    g.World = 0;
    StartNewHunt(g, m_ctx.messages, m_ctx.random, QStringLiteral("Tour Hunter"), true);
    if (g.Weapon == 0) {
        g.Weapon = 3;
        g.WeaponPic = weaponPicPrefix(3);
    }
    AimingTable(g);
    if (g.Equip[slot::Optics] == 0 || (m_stop == QLatin1String("optics") && g.Equip[slot::Optics] > slot::LastBinoculars))
        g.Equip[slot::Optics] = 2;
    if (g.HuntSpecies == 0)
        g.HuntSpecies = 16;
    g.LocKind = placeOf(m_stop);
    switch (int(g.LocKind)) {
    case place::Camp:
        g.PanoName = campPanorama(g);
        break;
    case place::Stand:
        g.StandNum = 2;
        g.StandDesc = QStringLiteral("Stand 2");
        g.PanoName = standPanorama(g, 2);
        break;
    case place::Range:
        g.PanoName = rangePanorama();
        break;
    default:
        g.PanoName = lodgePanorama();
        g.LodgeGreeting = False;
        break;
    }
}

void Tour::enterTrophy()
{
    if (m_ctx.hunt)
        m_ctx.hunt->enterTrophy();
}

void Tour::prepareKill()
{
    GameState& g = m_ctx.gs;
    g.Species = 16;
    SpeciesName(g, g.Species);
    g.ClipMain = g.WorldLetter + QStringLiteral("16a");
    g.ClipHit = g.ClipMain + QStringLiteral("H");
    g.ClipEscape = g.ClipMain + QStringLiteral("E");
    g.TrophySize = 8;
    g.TrophyWeight = 182;
    g.RangeYards = 85;
    g.ClothingScore = 60;
    g.WeaponRating = 7;
    for (int s = 1; s <= 16; ++s)
        if (g.TagState[s] == 64)
            g.TagState[s] = 128;
}

void Tour::playWeek(HuntScreen& hunt)
{
    // A week played through the hunt session: animals come, shots are
    // judged (misses, a wound, a shot at a non-game animal, two kills), and
    // the hunt ends; the summary shows what the session tallied.
    GameState& g = m_ctx.gs;
    HuntSession* session = m_ctx.hunt;
    if (!session)
        return;
    g.VideoOff = 1;  // the wound's tracking movie is not this stop's
    const auto at = [&](int day, int hour) { g.GameTime = QDateTime(QDate(1997, 12, day), QTime(hour, 5, 0), g.GameTime.timeZone()); };
    const auto met = [&](int n) {
        for (int i = 0; i < n; ++i)
            session->mechanics().animalCame();
    };
    const auto judge = [&](int result) {
        g.ShotResult = result;
        if (hunt.hooks().judgeShot)
            hunt.hooks().judgeShot();
        g.PendingMove = 0;
    };
    const auto kill = [&](double size, int weight, int yards) {
        prepareKill();
        g.TrophySize = size;
        g.TrophyWeight = weight;
        g.RangeYards = yards;
        judge(2);
    };
    at(22, 8);
    met(3);
    judge(1);
    at(22, 16);
    kill(8, 176, 85);
    at(23, 9);
    met(2);
    g.Species = 20;
    judge(5);
    at(24, 7);
    met(4);
    g.Species = 16;
    judge(1);
    g.Species = 16;
    judge(4);
    g.Species = 16;
    judge(1);
    at(25, 10);
    met(1);
    at(26, 7);
    met(3);
    kill(10, 214, 140);
    g.Species = 16;
    judge(1);
    // Friday's night is over: Saturday, and the end of the hunt.
    at(27, 6);
    session->mechanics().endOfHunt();
}

void Tour::fillJournal(HuntScreen& hunt)
{
    // Two days of a hunt, told through the session's events where an event
    // shows nothing on the screen, the shots and their judgement as the
    // session notes them.
    GameState& g = m_ctx.gs;
    const QTimeZone zone = g.GameTime.timeZone();
    const auto at = [&](int day, int h, int m) { g.GameTime = QDateTime(QDate(1997, 12, 22).addDays(day), QTime(h, m), zone); };
    HuntHooks& hooks = hunt.hooks();
    const auto reached = [&] {
        if (hooks.reachedPlace)
            hooks.reachedPlace();
    };
    at(0, 6, 0);
    g.LocKind = place::Lodge;
    reached();
    at(0, 7, 0);
    g.LocKind = place::Stand;
    g.StandNum = 2;
    reached();
    at(0, 7, 25);
    if (m_ctx.hunt && m_ctx.hunt->mechanics().animalHeard)
        m_ctx.hunt->mechanics().animalHeard(16);
    at(0, 7, 40);
    if (hooks.callBlown)
        hooks.callBlown();
    at(0, 8, 5);
    NoteInJournal(g, JournalKind::Came, QStringLiteral("A Whitetail Deer came into range"), 16);
    at(0, 8, 15);
    prepareKill();
    g.RangeBand = 1;
    NoteShot(g, ShotVerdict{16, shot::Wound, -32, 9, true, {}});
    g.ShotResult = shot::Wound;
    g.StandNum = 4;
    NoteJudgement(g);
    at(0, 8, 45);
    if (hooks.trailEnded)
        hooks.trailEnded(false);
    at(1, 6, 30);
    g.LocKind = place::Camp;
    reached();
    at(1, 7, 30);
    g.LocKind = place::Stand;
    g.StandNum = 3;
    reached();
    at(1, 9, 10);
    NoteInJournal(g, JournalKind::Came, QStringLiteral("A Whitetail Deer came into range"), 16);
    at(1, 9, 20);
    NoteShot(g, ShotVerdict{16, shot::KillClean, 64, 2, true, {}});
    g.ShotResult = shot::KillClean;
    NoteJudgement(g);
    NoteInJournal(g, JournalKind::Kill, QStringLiteral("Took a Whitetail Deer: 8.00 Points, 182 lbs"), 16);
}

void Tour::openScreen(const char* name)
{
    m_registry.showModal(QString::fromLatin1(name));
}

void Tour::show(HuntScreen& hunt)
{
    GameState& g = m_ctx.gs;
    hunt.setEncounterTimer(false);
    const QString& s = m_stop;
    if (s == QLatin1String("stand") || s == QLatin1String("optics") || s == QLatin1String("shot") || s == QLatin1String("shotcard")
        || s == QLatin1String("fastforward") || s == QLatin1String("captions")) {
        hunt.rules().SetItembuttons();
        hunt.rules().Setheadbox();
        hunt.mainView().setViewDirection(150 * 3600);
        hunt.rules().SVEnterHotspot(QStringLiteral("~") + g.WorldLetter + QStringLiteral("poi23"));
        hunt.setEncounterTimer(false);
    }
    if (s == QLatin1String("optics")) {
        hunt.rules().Scopeon();
        hunt.rules().SVEnterHotspot(QStringLiteral("~") + g.WorldLetter + QStringLiteral("poi24"));
        hunt.setEncounterTimer(false);
    }

    // The stops that are a place, or a picture over it.
    if (s == QLatin1String("lodge") || s == QLatin1String("camp") || s == QLatin1String("stand") || s == QLatin1String("optics")
        || s == QLatin1String("night") || s == QLatin1String("end")) {
        if (s == QLatin1String("night") || s == QLatin1String("end")) {
            hunt.setNightPicture(s == QLatin1String("night") ? QStringLiteral("art\\nitec.bmp") : QStringLiteral("art\\endgame.bmp"));
            hunt.showNightPicture(true);
            hunt.showPanorama(HuntPanorama::Main, false);
        }
        QTimer::singleShot(kSettleMs, [this] { ready(); });
        return;
    }

    if (s == QLatin1String("fastforward")) {
        // The player waits at the stand, and waits again each time the wait
        // ends (after the turn of the event loop that ended it).
        if (m_ctx.hunt) {
            FastForward& wait = m_ctx.hunt->fastForward();
            wait.changed = [&hunt, shown = wait.changed](bool on) {
                if (shown)
                    shown(on);
                if (!on)
                    QTimer::singleShot(0, &hunt, [&hunt] { hunt.Wait_Click(); });
            };
        }
        hunt.Wait_Click();
        QTimer::singleShot(kSettleMs, [this] { ready(); });
        return;
    }

    if (s == QLatin1String("captions")) {
        // A whitetail comes to the middle of the cornfield, calls, and the
        // guide remarks on the place: the captions tell what and where.
        if (m_ctx.hunt) {
            HuntMechanics& m = m_ctx.hunt->mechanics();
            g.HuntSpecies = 16;
            g.Species = 16;
            g.Terrain = 1;
            m.PoiName = (QStringLiteral("~") + g.WorldLetter + QStringLiteral("poi23")).toUpper();
            m.NearTicks = 15;
            hunt.rules().PoiName = m.PoiName;
            m.animalCame();
            m.Animalsnds(g.HuntSpecies);
            hunt.conversation().Saynotext(QStringLiteral("terrain1"));
        }
        hunt.setEncounterTimer(false);
        QTimer::singleShot(kSettleMs, [this] { ready(); });
        return;
    }
    if (s == QLatin1String("talk")) {
        // The guide's greeting at the lodge, in the conversation box.
        hunt.Say(QStringLiteral("Entry"));
        return;
    }
    if (s == QLatin1String("arrival")) {
        // The guide's line on reaching a stand with a whitetail tag chosen.
        g.HuntSpecies = 16;
        hunt.Say(sizeWord(g.HuntSpecies, g.PlayExpansion != 0));
        return;
    }
    if (s == QLatin1String("kill")) {
        // A kill judged at 5:05 PM: the trophy page the judgement opens.
        prepareKill();
        g.GameTime = QDateTime(QDate(1997, 12, 22), QTime(17, 5, 0), g.GameTime.timeZone());
        g.ShotResult = 2;
        if (hunt.hooks().judgeShot)
            hunt.hooks().judgeShot();
        return;
    }
    if (s == QLatin1String("weeksummary")) {
        playWeek(hunt);
        return;
    }
    // The screens a hotspot opens are opened by selecting it, as the player
    // does; the others by name, as their buttons open them.
    const auto select = [&hunt](const QString& hotspot) { hunt.rules().selectHotspot(hotspot); };
    hunt.rules().Clearheadbox();
    if (s == QLatin1String("licence")) {
        select(QStringLiteral("*"));
    } else if (s == QLatin1String("weapons")) {
        openScreen(screen::Weapons);
    } else if (s == QLatin1String("store")) {
        select(QStringLiteral("!"));
    } else if (s == QLatin1String("map")) {
        // The map of places from the camp, as its button opens it.
        hunt.Map_Click();
    } else if (s == QLatin1String("inventory")) {
        openScreen(screen::Inventory);
    } else if (s == QLatin1String("guide")) {
        openScreen(screen::Guide);
    } else if (s == QLatin1String("settings")) {
        openScreen(screen::Settings);
    } else if (s == QLatin1String("safetytest")) {
        select(QStringLiteral("%"));
    } else if (s == QLatin1String("trophy")) {
        prepareKill();
        // The page shows an award the hunt has paid.
        if (m_ctx.hunt)
            m_ctx.hunt->payTrophy();
        openScreen(screen::TrophyPage);
    } else if (s == QLatin1String("recordbook")) {
        // Two trophies of the first species in the book, then the book. Only
        // into a sound book that holds no trophy yet (the tour's own home): a
        // player's book never takes made-up trophies.
        if (refusedForAFullBook(g, m_ctx.messages, "record book"))
            return;
        prepareKill();
        g.Species = 1;
        SpeciesName(g, g.Species);
        for (const double size : {7.5, 9.25}) {
            g.TrophySize = size;
            g.TrophyWeight = 180 + size * 10;
            enterTrophy();
        }
        select(QStringLiteral("+"));
    } else if (s == QLatin1String("medals")) {
        // Trophies of several species and worlds, their sizes placed in the
        // ranges the content's clips give, so every medal shows; again only
        // into an empty book.
        if (refusedForAFullBook(g, m_ctx.messages, "medals"))
            return;
        prepareKill();
        const ScoreRanges ranges = SpeciesScoreRanges(g, m_ctx.messages);
        const struct {
            int species, world;
            double share;
            const char* hunter;
        } kills[] = {{16, 0, 1.0, "Tour Hunter"}, {16, 1, 0.5, "Ann Marsh"}, {16, 3, 0.0, "Tour Hunter"},
                     {1, 3, 0.8, "Bob Reyes"},    {3, 0, 0.3, "Ann Marsh"},  {9, 1, 1.0, "Cy Lund"},
                     {15, 0, 0.6, "Tour Hunter"}, {2, 1, 0.1, "Bob Reyes"},  {11, 3, 0.96, "Cy Lund"}};
        int n = 0;
        for (const auto& k : kills) {
            const auto& r = ranges[std::size_t(k.species)];
            // Monday to Friday, morning to evening.
            g.GameTime = QDateTime(QDate(1997, 12, 22 + n % 5), QTime(7 + (n * 5) % 11, (n * 17) % 60), g.GameTime.timeZone());
            ++n;
            g.Species = k.species;
            SpeciesName(g, g.Species);
            g.World = k.world;
            g.HunterName = QString::fromLatin1(k.hunter);
            g.TrophySize = r ? r->low + k.share * (r->high - r->low) : 1;
            g.TrophyWeight = 100 + 40 * k.species;
            enterTrophy();
        }
        select(QStringLiteral("+"));
    } else if (s == QLatin1String("video")) {
        g.VideoOff = 0;  // the videos on, as the configuration may leave them
        select(QStringLiteral("$"));
    } else if (s == QLatin1String("range")) {
        // The lane that suits the weapon carried.
        select(QStringLiteral(":") + laneOf(g.Weapon));
    } else if (s == QLatin1String("journal")) {
        fillJournal(hunt);
        g.FlowState = flow::MainMenu;
        openScreen(screen::Menu);
    } else if (s == QLatin1String("shot") || s == QLatin1String("shotcard")) {
        prepareKill();
        if (s == QLatin1String("shotcard"))
            g.ShotCardOn = true;  // whatever the settings say
        if (hunt.hooks().prepareShot)
            hunt.hooks().prepareShot();
        openScreen(screen::ShotScene);
    } else {
        std::fprintf(stderr, "tour: no stop %s (stops: %s)\n", qPrintable(s), qPrintable(stops().join(QLatin1Char(' '))));
        std::fflush(stderr);
        QCoreApplication::exit(2);
    }
}

}  // namespace rw

// Selecting a hotspot of the main view: the first character of its name
// chooses the action — a move, a conversation, or one of the screens of the
// lodge and the range.
#include "hunt/hunt_screen.h"

#include "core/data_table.h"
#include "core/hunt/places.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/text_format.h"
#include "core/wait_until.h"
#include "platform/panorama/panorama_view.h"
#include "platform/widgets/picture_button.h"

#include <QCoreApplication>

#include <cmath>

namespace rw {


// Runs the whole action before it returns. Hotspot events and the encounter timer are off
// meanwhile, because the actions open screens and let other events run, and a second select or an
// encounter could otherwise start in the middle.
void HuntScreen::SVControl1_OnSelectHotspot(const QString& name)
{
    svcontrol1->setHotspotEvents(false);
    const QString currentPano = svcontrol1->panoramaName();
    const qint64 hotspotDir = svcontrol1->hotspotDirection(name);
    setEncounterTimer(false);

    // An empty name gives a null character, which falls through to the default case.
    const QChar action = name.isEmpty() ? QChar() : name.at(0);
    switch (action.unicode()) {
    case '^':
        moveAlong(name, currentPano, hotspotDir);
        break;
    case '@':
        startConversation(name);
        break;
    case '!':
        Clearheadbox();
        openScreen(screen::Store);
        Setheadbox();
        break;
    case '+':
        Clearheadbox();
        // RecordMode is set before the screen opens: 3 for the record book, 1 for the licence
        // here, and 2 for the licence on the way to a stand.
        m_ctx.gs.RecordMode = 3;
        openScreen(screen::RecordBook);
        Setheadbox();
        break;
    case '*':
        Clearheadbox();
        m_ctx.gs.RecordMode = 1;
        openScreen(screen::Licence);
        Setheadbox();
        break;
    case '$':
        playMovie();
        break;
    case '%':
        Clearheadbox();
        openScreen(screen::SafetyTest);
        Setheadbox();
        break;
    case '&':
        goToRange();
        break;
    case ':':
        shootLane(name);
        break;
    default:  // "~" and anything else: nothing happens on a select
        break;
    }

    // With Timer1 running, Timer1_Timer turns the events on again after its move.
    if (!Timer1.isActive())
        svcontrol1->setHotspotEvents(true);
    setEncounterTimer(true);
    CHKRestartGame();
}

// Finds the row of the paths table with the hotspot's name and takes direction, kind of place and
// panorama from it. Without such a row the hunter stays where he is.
void HuntScreen::moveAlong(const QString& name, const QString& currentPano, qint64 hotspotDir)
{
    GameState& g = m_ctx.gs;
    namespace paths = schema::paths;
    lookUp(g, m_ctx.messages, {paths::file(g.WorldLetter), paths::Hypername, name.trimmed(), {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        // The turn and zoom below let events run, so the player's own steering is held off until
        // the new panorama is in place.
        svcontrol1->setNavigation(false);
        svcontrol1->setHotspotEvents(false);

        // From the lodge, the range and the stands the hunter turns to the
        // way out and walks into it.
        if (currentPano.mid(1, 1) == QLatin1String("3")) {
            // The test above looks at the second character of the panorama name. A negative
            // direction skips the turn, and the hunter walks the way he faces.
            if (hotspotDir >= 0) {
                svcontrol1->turnTo(hotspotDir, 999999999);
                // The wait has a limit, so a slow turn cannot hold up the move; finishTurn then
                // ends it.
                waitUntil([this] { return !svcontrol1->isTurning(); }, 1500);
                svcontrol1->finishTurn();
            }
            // Starting from 1.0 the zoom goes 1.1, 1.21, 1.33, 1.46, 1.61 and stops after five
            // steps. At least one step is made even from a zoom above 1.5.
            double zoom = svcontrol1->zoom();
            do {
                zoom *= 1.1;
                svcontrol1->setZoom(zoom);
                yieldOnce();
                pauseMs(40);
            } while (zoom < 1.5);
        }

        yieldOnce();
        // The table holds degrees and the view takes 3600 units to a degree, so 180 becomes
        // 648000, the direction Surrinit starts with.
        svcontrol1->setViewDirection(static_cast<qint64>(std::floor(t.field(paths::Location).toDouble() * 3600)));
        // A row without a kind keeps the previous LocKind, and the switch below then acts on that.
        if (!t.field(paths::Loctype).isNull())
            g.LocKind = intField(t, paths::Loctype);
        g.PanoName = t.text(paths::Filejump);

        switch (int(g.LocKind)) {
        case place::Camp:
            AddTimeNoChk(2, QStringLiteral("h"));
            break;
        case place::Place:
            Saynotext(QStringLiteral("chstand"));
            break;
        case place::Stand: {
            // Kept aside while the screens run. It becomes StandDesc only if the hunter really
            // reaches the stand.
            const QString standDesc = t.text(paths::Description);
            Clearheadbox();
            g.RecordMode = 2;
            openScreen(screen::Licence);
            yieldOnce();
            // Weapons are offered only once the licence screen has left a species chosen. The
            // stand needs both.
            if (g.HuntSpecies != 0) {
                Say(sizeWord(g.HuntSpecies, g.PlayExpansion != 0));
                yieldOnce();
                Clearheadbox();
                openScreen(screen::Weapons);
            }
            if (g.HuntSpecies == 0 || g.Weapon == 0) {
                // No quarry or no weapon: the hunter goes to the camp instead.
                t.setFilter(equalsFilter(paths::Hypername, QStringLiteral("^camp")));
                t.moveFirst();
                if (!t.eof())
                    g.LocKind = intField(t, paths::Loctype);
            } else {
                g.StandDesc = standDesc;
                const QString trimmed = name.trimmed();
                // Only the last character counts: a name ending in 4 gives stand 4, so stand
                // numbers have one digit.
                g.StandNum = Int::fromReal(std::trunc(leadingNumber(trimmed.right(1))));
                Poidescript->setCaption(g.StandDesc + QStringLiteral("\r\n"));
                Setheadbox();
                repaint();
                SetItembuttons();
                AddTimeNoChk(1, QStringLiteral("h"));
            }
            break;
        }
        default:
            break;
        }

        // The filter for the camp row may have found nothing, in which case the old panorama
        // stays.
        if (!t.eof())
            svcontrol1->setPanorama(panoramaPath(g, t.text(paths::Filejump)));
        Setheadbox();
        svcontrol1->setZoom(1.0);
        svcontrol1->setNavigation(true);
        svcontrol1->setHotspotEvents(true);
    });
    // A failed table read must not leave the player unable to move.
    svcontrol1->setNavigation(true);
}

// Drops the leading "@" and uses the rest as the name of the conversation, started from index 0.
void HuntScreen::startConversation(const QString& name)
{
    ConvName = name.mid(1);
    m_ctx.gs.ConvIndex = 0;
    InitSaylist(ConvName);
}

void HuntScreen::playMovie()
{
    GameState& g = m_ctx.gs;
    if (g.VideoOff == 0) {
        setEncounterTimer(false);
        g.MovieSmall = 1;
        // The player screen is told what to show through FlowState: world letter B gives "BMovie".
        g.FlowState = g.WorldLetter + QStringLiteral("Movie");
        Clearheadbox();
        openScreen(screen::VideoPlayer);
        Setheadbox();
    } else {
        m_ctx.messages.show(QStringLiteral("Unable to Show Video. Run Ridgewild Configuration Program to Enable Videos"),
                            mb::OKOnly | mb::Information, QStringLiteral("Videos Have Been Turned Off"));
    }
}

// Needs no row of the paths table, since panorama and kind are set directly. LocKind has to change
// before Setheadbox, which reads it.
void HuntScreen::goToRange()
{
    GameState& g = m_ctx.gs;
    Clearheadbox();
    openScreen(screen::Weapons);
    yieldOnce();
    svcontrol1->setPanorama(panoramaPath(g, rangePanorama()));
    g.LocKind = place::Range;
    Setheadbox();
}

void HuntScreen::shootLane(const QString& name)
{
    GameState& g = m_ctx.gs;
    g.FlowState = name.mid(1).trimmed();
    const QString lane = laneOf(g.Weapon);
    // The lane must suit the weapon in hand. The test for an empty lane keeps a hotspot named just
    // ":" from matching when the weapon has no lane.
    if (!lane.isEmpty() && g.FlowState == lane) {
        Clearheadbox();
        if (m_hooks.prepareRange)
            m_hooks.prepareRange();
        openScreen(screen::TargetRange);
        SetItembuttons();
        Setheadbox();
        Scopeoff();
    } else {
        Say(QStringLiteral("target"));
    }
}

}  // namespace rw

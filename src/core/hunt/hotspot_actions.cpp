// Selecting a hotspot of the main view: the first character of its name
// chooses the action — a move, a conversation, or one of the screens of the
// lodge and the range.
#include "core/hunt/conversation.h"
#include "core/hunt/hunt_rules.h"
#include "core/names.h"
#include "core/hunt/places.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

#include <cmath>

namespace rw {

// Runs the action of one hotspot with hotspot events and the encounter timer off, so that neither
// breaks into it, and turns them on again at the end.
void HuntRules::selectHotspot(const QString& name)
{
    GameState& g = m_gs;
    m_view.setHotspotEvents(HuntPanorama::Main, false);
    // Name and direction are read before the action, because a move loads another panorama into
    // the main view.
    const QString currentPano = m_view.panoramaName(HuntPanorama::Main);
    const qint64 hotspotDir = m_view.hotspotDirection(HuntPanorama::Main, name);
    m_view.setEncounterTimer(false);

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
        // RecordMode is set before the screen opens, as the licence screen is opened both to buy
        // tags and to choose a quarry.
        g.RecordMode = recordMode::Browse;
        openScreen(screen::RecordBook);
        Setheadbox();
        break;
    case '*':
        Clearheadbox();
        g.RecordMode = recordMode::BuyTags;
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

    // While the move timer still runs, the events stay off.
    if (!m_view.moveTimerActive())
        m_view.setHotspotEvents(HuntPanorama::Main, true);
    m_view.setEncounterTimer(true);
    // Comes after the action, which may have opened a screen that left a restart request in
    // FlowState.
    CHKRestartGame();
}

// Finds the hotspot's row in the world's path table and makes the move inside the lookup's
// callback, while the row is open. A name with no row moves nobody.
void HuntRules::moveAlong(const QString& name, const QString& currentPano, qint64 hotspotDir)
{
    GameState& g = m_gs;
    constexpr HuntPanorama main = HuntPanorama::Main;
    namespace paths = schema::paths;
    lookUp(g, m_messages, {paths::file(g.WorldLetter), paths::Hypername, name.trimmed(), {}}, [&](DataTable& t) {
        if (t.eof())
            return;
        m_view.setNavigation(main, false);
        m_view.setHotspotEvents(main, false);

        // From the lodge, the range and the stands the hunter turns to the
        // way out and walks into it.
        if (currentPano.mid(1, 1) == QLatin1String("3")) {
            // A negative direction means that the view knows none for this hotspot; the walk then
            // goes straight ahead.
            if (hotspotDir >= 0)
                m_view.animateTurn(main, hotspotDir, 1500);
            double zoom = m_view.zoom(main);
            // From zoom 1.0 it takes five steps of 40 ms: 1.1, 1.21, 1.33, 1.46, 1.61. The view is
            // given a turn in each, so the walk shows. At least one step is made whatever the
            // zoom.
            do {
                zoom *= 1.1;
                m_view.setZoom(main, zoom);
                m_view.yieldOnce();
                m_view.pauseMs(40);
            } while (zoom < 1.5);
        }

        m_view.yieldOnce();
        // Location is in degrees and the view counts 3600 to the degree: 90.5 becomes 325800.
        m_view.setViewDirection(main, static_cast<qint64>(std::floor(t.field(paths::Location).toDouble() * 3600)));
        // A row without a kind leaves the hunter's present LocKind, and the switch below then acts
        // on that.
        if (!t.field(paths::Loctype).isNull())
            g.LocKind = intField(t, paths::Loctype);
        g.PanoName = t.text(paths::Filejump);

        switch (int(g.LocKind)) {
        case place::Camp:
            AddTimeNoChk(2, QStringLiteral("h"));
            break;
        case place::Place:
            m_voice.Saynotext(QStringLiteral("chstand"));
            break;
        case place::Stand: {
            const QString standDesc = t.text(paths::Description);
            Clearheadbox();
            g.RecordMode = recordMode::ChooseQuarry;
            openScreen(screen::Licence);
            m_view.yieldOnce();
            // Weapons are offered only once a quarry is chosen; HuntSpecies 0 means none was.
            if (g.HuntSpecies != 0) {
                m_voice.Say(sizeWord(g.HuntSpecies, g.PlayExpansion != 0));
                m_view.yieldOnce();
                Clearheadbox();
                openScreen(screen::Weapons);
            }
            if (g.HuntSpecies == 0 || g.Weapon == 0) {
                // No quarry or no weapon: the hunter goes to the camp instead.
                t.setFilter(equalsFilter(paths::Hypername, QStringLiteral("^camp")));
                // This changes the current row, so the panorama loaded further down is the camp's.
                t.moveFirst();
                if (!t.eof())
                    g.LocKind = intField(t, paths::Loctype);
            } else {
                g.StandDesc = standDesc;
                const QString trimmed = name.trimmed();
                // Only the last character counts: a name ending in 3 gives stand 3, and one ending
                // in 12 would give 2.
                g.StandNum = Int::fromReal(std::trunc(leadingNumber(trimmed.right(1))));
                describe();
                Setheadbox();
                m_view.repaintNow();
                SetItembuttons();
                // Getting to a stand costs one hour and to the camp two; a hunter sent to the camp
                // from here loses none.
                AddTimeNoChk(1, QStringLiteral("h"));
            }
            break;
        }
        default:
            break;
        }

        // Reads the row as it stands now, the chosen place's or the camp's, and keeps the old
        // picture if the filter found nothing.
        if (!t.eof())
            m_view.loadPanorama(main, panoramaPath(g, t.text(paths::Filejump)));
        if (m_hooks.reachedPlace)
            m_hooks.reachedPlace();
        // LocKind is final only here, after a possible change to the camp. The zoom of the walk is
        // undone for the new picture.
        Setheadbox();
        m_view.setZoom(main, 1.0);
        m_view.setNavigation(main, true);
        m_view.setHotspotEvents(main, true);
    });
    // A failed table read must not leave the player unable to move.
    m_view.setNavigation(main, true);
}

// The conversation's name is the hotspot's without its first character. The index goes back to 0
// before the list is set up, so no place from an earlier talk carries over.
void HuntRules::startConversation(const QString& name)
{
    ConvName = name.mid(1);
    m_gs.ConvIndex = 0;
    m_conversation.InitSaylist(ConvName);
}

void HuntRules::playMovie()
{
    GameState& g = m_gs;
    if (g.VideoOff == 0) {
        m_view.setEncounterTimer(false);
        g.MovieSmall = 1;
        // The player screen is given its movie through FlowState: world letter A gives "AMovie".
        g.FlowState = g.WorldLetter + QStringLiteral("Movie");
        Clearheadbox();
        openScreen(screen::VideoPlayer);
        Setheadbox();
    } else {
        m_messages.show(QStringLiteral("Unable to Show Video. Run Ridgewild Configuration Program to Enable Videos"),
                        mb::OKOnly | mb::Information, QStringLiteral("Videos Have Been Turned Off"));
    }
}

// LocKind is set before Setheadbox, which then shows the camp bar with the button for changing the
// weapon.
void HuntRules::goToRange()
{
    Clearheadbox();
    openScreen(screen::Weapons);
    m_view.yieldOnce();
    m_view.loadPanorama(HuntPanorama::Main, panoramaPath(m_gs, rangePanorama()));
    m_gs.LocKind = place::Range;
    Setheadbox();
}

// The text after the colon must equal the lane of the carried weapon; otherwise only the voice
// line is played. FlowState takes the lane's name in both cases.
void HuntRules::shootLane(const QString& name)
{
    GameState& g = m_gs;
    g.FlowState = name.mid(1).trimmed();
    const QString lane = laneOf(g.Weapon);
    if (!lane.isEmpty() && g.FlowState == lane) {
        Clearheadbox();
        // The hook runs before the screen opens, so whatever it prepares is in place by then.
        if (m_hooks.prepareRange)
            m_hooks.prepareRange();
        openScreen(screen::TargetRange);
        SetItembuttons();
        Setheadbox();
        Scopeoff();
    } else {
        m_voice.Say(QStringLiteral("target"));
    }
}

}  // namespace rw

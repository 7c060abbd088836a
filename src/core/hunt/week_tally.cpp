/*
 * Counts a flat list of events into figures on each call, with nothing cached. days() groups the
 * events by date and puts each shot through countShot, total() adds up the rows days() returns,
 * and best() scans the events on its own.
 */
#include "core/hunt/week_tally.h"

#include "core/hunt/shot_outcome.h"

#include <algorithm>

namespace rw {

namespace {
constexpr int kSaturday = 6;  // QDate::dayOfWeek

// Hits, kills, wounds and unlawful shots each come with a shot, so these two figures suffice.
bool quiet(const WeekDay& d) { return d.met + d.shots == 0; }
}  // namespace

void countShot(WeekDay& d, int result)
{
    switch (result) {
    case shot::NoShot:
        return;  // the animal left unshot
    case shot::KillClean:
    case shot::KillSpine:
        ++d.kills;
        ++d.hits;
        break;
    case shot::Wound:
    case shot::GraveWound:
        ++d.wounds;
        ++d.hits;
        break;
    // The shots that bring the warden; a non-game animal or a refused weapon
    // only spooks the stand.
    case shot::Protected:
    case shot::NoTag:
    case shot::TagFilled:
        ++d.unlawful;
        break;
    default:
        break;  // a miss
    }
    // Reached by hits, unlawful shots and misses alike: a grave wound adds one each to wounds,
    // hits and shots.
    ++d.shots;
}

std::vector<WeekDay> WeekTally::days() const
{
    std::vector<WeekDay> out;
    for (const WeekEvent& e : m_events) {
        auto it = std::find_if(out.begin(), out.end(), [&](const WeekDay& d) { return d.day == e.day; });
        if (it == out.end()) {
            out.push_back(WeekDay{e.day});
            // push_back may move the rows, so the iterator is taken anew.
            it = out.end() - 1;
        }
        if (e.kind == WeekEventKind::AnimalMet)
            ++it->met;
        else if (e.kind == WeekEventKind::Shot)
            countShot(*it, e.result);
    }
    std::erase_if(out, [](const WeekDay& d) { return d.day.dayOfWeek() == kSaturday && quiet(d); });
    return out;
}

WeekDay WeekTally::total() const
{
    WeekDay t;
    for (const WeekDay& d : days()) {
        if (!t.day.isValid())
            t.day = d.day;
        t.met += d.met;
        t.shots += d.shots;
        t.hits += d.hits;
        t.kills += d.kills;
        t.wounds += d.wounds;
        t.unlawful += d.unlawful;
    }
    return t;
}

std::optional<WeekTrophy> WeekTally::best() const
{
    std::optional<WeekTrophy> b;
    // Of scores 140, 150, 150 the first 150 stays.
    for (const WeekEvent& e : m_events)
        if (e.kind == WeekEventKind::Taken && (!b || e.score > b->score))
            b = WeekTrophy{e.day, e.species, e.score, e.what};
    return b;
}

}  // namespace rw

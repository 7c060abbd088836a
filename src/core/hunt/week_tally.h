#pragma once
// The week's tally: what happened on each day of the running hunt (animals
// met, shots, hits, kills, wounds, unlawful shots) and the best trophy taken,
// for the summary shown when the hunt ends. It is only a list of plain
// events, so a driver can feed it, keep it or build it again from a list of
// its own; the figures are counted from the list when they are asked for.
// It reads the game, never changes it.
#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace rw {

enum class WeekEventKind {
    DayBegun,   // the hunt is on this day (its start, or a morning)
    AnimalMet,  // an animal came into range
    Shot,       // a shot was judged; `result` is its judged ShotResult
    Taken,      // an animal was taken: `species`, `score` (its size) and `what`
};

struct WeekEvent {
    WeekEventKind kind = WeekEventKind::DayBegun;
    QDate day;
    int result = 0;
    int species = 0;
    double score = 0;
    QString what;  // a taken animal in words: species, size, weight ...
};

// One day's figures.
struct WeekDay {
    QDate day;
    int met = 0;
    int shots = 0;
    int hits = 0;      // kills and wounds
    int kills = 0;
    int wounds = 0;
    int unlawful = 0;  // the warden came: a protected animal, no tag, a filled tag
    bool operator==(const WeekDay&) const = default;
};

// The best trophy of the week.
struct WeekTrophy {
    QDate day;
    int species = 0;
    double score = 0;
    QString what;
};

// How a judged shot counts (result codes of core/hunt/shot_outcome.h).
void countShot(WeekDay& d, int result);

class WeekTally {
public:
    // A new week: the list is emptied.
    void clear() { m_events.clear(); }
    void add(WeekEvent e) { m_events.push_back(std::move(e)); }
    const std::vector<WeekEvent>& events() const { return m_events; }

    // The days in the order they came, each once. A Saturday with nothing in
    // it is left out: the hunt ends as it dawns.
    std::vector<WeekDay> days() const;
    // Every day added up (its date is the first day's).
    WeekDay total() const;
    // The taken animal with the highest score; the first of equal ones.
    std::optional<WeekTrophy> best() const;

private:
    std::vector<WeekEvent> m_events;
};

}  // namespace rw

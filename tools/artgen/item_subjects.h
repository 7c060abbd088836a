#pragma once
// What the pictures of a catalog item show, found from the item's name: the
// first subject whose words occur in the name (letter case aside). Order
// matters where one subject's words lie inside another's name ("Duffel Bag"
// is a duffel, not a sleeping bag; "Pack Frame with Game Bags" a pack).
// The generator draws an item by its subject and writes down, for every
// picture that shows catalog items, the subject it drew and any marking it
// printed (invpics\depicts.txt); the content check compares those with the
// catalog's names. Header only and QtCore only.
#include <QList>
#include <QString>

#include <optional>

namespace rw::art {

enum class Look {
    KnitCap, FlapCap, HeadNet, Hat, Coat, Vest, BibOveralls, Pants, Coveralls, Boots,
    Binoculars, Rangefinder,
    BoxCall, Antlers, TubeCall, Bottle, Jar, Wafers, SprayCan, WindPuffer, Knife, Pouch,
    Tent, SleepingBag, Duffel, Pack,
    FirstAid, Harness, Compass, Gps, Radios, Headlamp, TrailTape, Whistle, HandWarmers, SurvivalTin,
};

struct ItemSubject {
    const char* words;  // as they stand in an item's name
    Look look;
};

inline const QList<ItemSubject>& itemSubjects()
{
    static const QList<ItemSubject> s = {
        {"knit cap", Look::KnitCap},       {"ear flaps", Look::FlapCap},     {"head net", Look::HeadNet},
        {"hat", Look::Hat},                {"parka cover", Look::Coat},      {"vest", Look::Vest},
        {"jacket", Look::Coat},            {"coat", Look::Coat},             {"parka", Look::Coat},
        {"bib overalls", Look::BibOveralls}, {"pants", Look::Pants},         {"trousers", Look::Pants},
        {"coveralls", Look::Coveralls},    {"rain suit", Look::Coveralls},   {"boots", Look::Boots},
        {"binoculars", Look::Binoculars},  {"rangefinder", Look::Rangefinder},
        {"box call", Look::BoxCall},       {"antlers", Look::Antlers},       {"bugle", Look::TubeCall},
        {"call", Look::TubeCall},          {"lure", Look::Bottle},           {"attractant", Look::Jar},
        {"wafers", Look::Wafers},          {"spray", Look::SprayCan},        {"scent", Look::Bottle},
        {"wind", Look::WindPuffer},        {"knife", Look::Knife},           {"dressing kit", Look::Pouch},
        {"tent", Look::Tent},              {"duffel", Look::Duffel},         {"pack", Look::Pack},
        {"bag", Look::SleepingBag},        {"first aid", Look::FirstAid},    {"harness", Look::Harness},
        {"compass", Look::Compass},        {"gps", Look::Gps},               {"radios", Look::Radios},
        {"headlamp", Look::Headlamp},      {"tape", Look::TrailTape},        {"whistle", Look::Whistle},
        {"hand warmers", Look::HandWarmers}, {"survival kit", Look::SurvivalTin},
    };
    return s;
}

inline std::optional<ItemSubject> subjectOf(const QString& itemName)
{
    for (const ItemSubject& s : itemSubjects())
        if (itemName.contains(QLatin1String(s.words), Qt::CaseInsensitive))
            return s;
    return std::nullopt;
}

// The maker's mark on the optics frames. One frame serves every pair of
// binoculars and one every rangefinder, so it names no model.
inline QString opticsMarking(bool rangefinder)
{
    return rangefinder ? QStringLiteral("RIDGEWILD RANGEFINDER") : QStringLiteral("RIDGEWILD BINOCULARS");
}

// The depictions file under the content root: one line per picture,
// "<picture path>\t<subject>\t<marking>" (the marking may be empty).
inline constexpr char kDepictionsFile[] = "invpics/depicts.txt";

}  // namespace rw::art

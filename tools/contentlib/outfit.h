#pragma once
// The outfitting sources: catalog (content/catalog/catalog.items), empty-slot
// values (content/catalog/unequipped.table), species (content/species/
// species.list), weapons (content/weapons/<set>.weapons) and the weapon
// ratings (content/weapons/ratings.table), and the safety questions
// (content/safety/questions.list). Each reader raises SourceError with the
// file and line of a bad entry.
#include "contentlib/source_file.h"

#include <QString>

#include <array>
#include <map>
#include <vector>

namespace rw::content {

inline constexpr int kItems = 65;
inline constexpr int kSpecies = 16;
inline constexpr int kSlots = 16;
inline constexpr int kWeapons = 9;

// Category of an equipment slot: 1 Clothing (slots 1-6), 2 Optics (7),
// 3 Tools (8-12), 4 Camping (13-15), 5 Safety (16).
int categoryOfSlot(int slot);
QString categoryName(int catNumber);  // "Clothing" ...
QString slotName(int slot);           // "Hat" ... "Safety"

struct CatalogItem {
    int id = 0;
    QString name;
    QString description;
    int slot = 0;
    QString subCategory;
    int cost = 0;
    int sequence = 0;
    std::array<int, 4> values{};  // worth per world 0..3
    bool isTool = false;           // has a line in tools.csv
    std::array<int, kSpecies + 1> tool{};  // [species], index 0 unused
    int category() const { return categoryOfSlot(slot); }
};

struct Catalog {
    std::vector<CatalogItem> items;  // by id, 1..65
    static Catalog read(const QString& path);
    const CatalogItem* item(int id) const;
};

// Empty-slot values per world (before the game doubles them).
struct Unequipped {
    std::array<std::array<int, kSlots + 1>, 4> values{};  // [world][slot]
    static Unequipped read(const QString& path);
};

struct Species {
    int number = 0;
    QString name;
    QString weaponClass;  // small, deer, large, heavy, dangerous
    int tagCost = 0;
    int tagLimit = 1;
    QString about;
};

struct SpeciesList {
    std::vector<Species> species;  // by number 1..16
    static SpeciesList read(const QString& path);
    const Species& operator[](int number) const { return species.at(std::size_t(number - 1)); }
};

struct Weapon {
    int id = 0;
    QString name, description, length, weight, ammunition, velocity, game, trajectory, poa, energy;
};

struct WeaponSet {
    std::vector<Weapon> weapons;  // by id 1..9
    static WeaponSet read(const QString& path);
};

// Rating of weapon w against species s at band b: ratings[w][b][s].
struct Ratings {
    std::array<std::array<std::array<int, kSpecies + 1>, 3>, kWeapons + 1> value{};
    static Ratings read(const QString& path, const SpeciesList& species);
};

struct Question {
    bool answer = false;
    QString statement;
};

struct QuestionList {
    std::vector<Question> questions;
    static QuestionList read(const QString& path);
};

// The weapon names of the game's list, which the sources must match.
QString weaponName(int n, bool expansion);

}  // namespace rw::content

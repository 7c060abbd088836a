/*
 * Loads the content sources into one Sources value and checks the rules that span several of them.
 * The readers called here reject faults within a single source by throwing, whereas validate()
 * returns a list of messages, empty when the sources agree. It therefore expects a fully read
 * Sources. Much of the work runs twice, once for the base set and once for the expansion set,
 * selected by a bool.
 */
#include "generate.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace rw::gen {

using namespace rw::content;

Sources Sources::read(const QString& folder)
{
    Sources s;
    s.folder = folder;
    const QDir d(folder);
    s.worlds = WorldLibrary::load(d.filePath(QStringLiteral("worlds")));
    s.catalog = Catalog::read(d.filePath(QStringLiteral("catalog/catalog.items")));
    s.unequipped = Unequipped::read(d.filePath(QStringLiteral("catalog/unequipped.table")));
    s.species = SpeciesList::read(d.filePath(QStringLiteral("species/species.list")));
    s.baseWeapons = WeaponSet::read(d.filePath(QStringLiteral("weapons/base.weapons")));
    s.expansionWeapons = WeaponSet::read(d.filePath(QStringLiteral("weapons/expansion.weapons")));
    // The ratings are given per weapon class and spread over the species of that class, so the
    // species must be read before them.
    s.ratings = Ratings::read(d.filePath(QStringLiteral("weapons/ratings.table")), s.species);
    s.questions = QuestionList::read(d.filePath(QStringLiteral("safety/questions.list")));
    return s;
}

// Worlds of both sets may share a code, so the result is the union of their species, each number
// once. An unknown code gives an empty list.
std::vector<int> Sources::huntable(const QString& code) const
{
    QSet<int> set;
    for (const bool exp : {false, true})
        for (const World& w : worlds.set(exp))
            if (w.code == code)
                for (int sp : w.species)
                    set.insert(sp);
    std::vector<int> r(set.begin(), set.end());
    // QSet has no defined order; sorting keeps the result the same from run to run.
    std::sort(r.begin(), r.end());
    return r;
}

QStringList Sources::validate() const
{
    QStringList p = worlds.validate();
    for (const bool exp : {false, true}) {
        const WeaponSet& ws = weapons(exp);
        // The names in the sources must equal the fixed list in weaponName() exactly, including
        // case and blanks.
        for (const Weapon& w : ws.weapons)
            if (w.name != weaponName(w.id, exp))
                p << QStringLiteral("%1 weapon %2 is named \"%3\"; the game calls it \"%4\"")
                         .arg(exp ? QStringLiteral("expansion") : QStringLiteral("base"))
                         .arg(w.id)
                         .arg(w.name, weaponName(w.id, exp));
        for (const World& w : worlds.set(exp)) {
            for (int id : w.quick.items) {
                if (!catalog.item(id))
                    p << QStringLiteral("%1: quick-hunt item %2 is not in the catalog").arg(w.file).arg(id);
            }
            QSet<int> usedSlots;
            // Items missing from the catalog were reported by the loop above and are skipped here,
            // as they have no slot to compare.
            for (int id : w.quick.items)
                if (const CatalogItem* it = catalog.item(id)) {
                    // Each item after the first in a slot gives a message, so three items for one
                    // slot are reported twice.
                    if (usedSlots.contains(it->slot))
                        p << QStringLiteral("%1: two quick-hunt items for slot %2").arg(w.file).arg(it->slot);
                    usedSlots.insert(it->slot);
                }
        }
    }
    // Worlds of both sets that share a code share their quick-hunt file.
    for (const World& e : worlds.expansion)
        for (const World& b : worlds.base)
            if (e.code == b.code
                && (e.quick.items != b.quick.items || e.quick.tags != b.quick.tags || e.quick.money != b.quick.money))
                p << QStringLiteral("%1 and %2 share the quick-hunt file q%3.csv but give different outfits")
                         .arg(b.file, e.file, b.code);
    if (questions.questions.size() < 40)
        p << QStringLiteral("the safety test needs at least 40 statements, found %1").arg(questions.questions.size());
    return p;
}

}  // namespace rw::gen

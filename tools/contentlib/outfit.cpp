/*
 * Reads the outfitting sources into plain structures and refuses bad input by raising an error at
 * the first fault. The readers share one pattern: numbers are range-checked, a set catches
 * repeats, and a final count proves that none is missing, so that entry n can be found at index n
 * - 1 whatever the order in the source. Tables indexed by slot, species or weapon number instead
 * keep their index 0 unused. The species have to be read before the ratings, because each species'
 * weapon class selects its ratings line.
 */
#include "contentlib/outfit.h"

#include "core/names.h"

#include <QFile>
#include <QSet>

namespace rw::content {

// The result 0 means "no such slot", and Catalog::read uses it as its range check for slots. A new
// slot therefore needs a range here before the catalog accepts it.
int categoryOfSlot(int slot)
{
    if (slot >= 1 && slot <= 6)
        return 1;
    if (slot == 7)
        return 2;
    if (slot >= 8 && slot <= 12)
        return 3;
    if (slot >= 13 && slot <= 15)
        return 4;
    if (slot == 16)
        return 5;
    return 0;
}

// Categories count from 1 and the name table from 0. A number out of range, such as the 0 from
// categoryOfSlot, gives an empty string.
QString categoryName(int catNumber)
{
    return catNumber >= 1 && catNumber <= category::Count ? QString::fromLatin1(category::Names[catNumber - 1]) : QString();
}

QString slotName(int slot)
{
    return slot >= 1 && slot <= slot::Count ? QString::fromLatin1(slot::Names[slot - 1]) : QString();
}

QString weaponName(int n, bool expansion)
{
    // The position in the list is the weapon number, with 0 for no weapon, so entries must not be
    // moved. Both lists need ten entries to match the range check below.
    static const char* const base[] = {"No Weapon Selected", ".257 Rifle", ".280 Rifle", ".300 Rifle", ".338 Rifle",
                                       "44 Magnum Handgun", "12 Gauge Shotgun", ".54 Black Powder Rifle", "Aluminum Bow",
                                       "Recurve Bow"};
    static const char* const exp[] = {"No Weapon Selected", ".243 Rifle", ".308 Rifle", "7mm Magnum", "8mm Magnum",
                                      ".358 Bolt Action Pistol", "30-30 Lever Gun", "45-70 Sharps Rifle", "Aluminum Bow",
                                      "Recurve Bow"};
    if (n < 0 || n > 9)
        return {};
    return QString::fromLatin1(expansion ? exp[n] : base[n]);
}

namespace {

// "tool.7,13,16" -> {7, 13, 16}
std::vector<int> speciesKeys(const SourceSection& s, const SourceEntry& e, const QString& prefix)
{
    // An empty part is not a number, so "tool." alone or "tool.7,,13" raises the error too. Blanks
    // around a number are allowed.
    std::vector<int> r;
    for (const QString& part : e.key.mid(prefix.size()).split(',')) {
        bool ok = false;
        const int n = part.trimmed().toInt(&ok);
        if (!ok || n < 1 || n > kSpecies)
            throw SourceError(s.file, e.line, QStringLiteral("\"%1\" names no species 1..16").arg(e.key));
        r.push_back(n);
    }
    return r;
}

}  // namespace

Catalog Catalog::read(const QString& path)
{
    const SourceFile f = SourceFile::read(path);
    Catalog c;
    // Holds the ids met so far. Together with the range check and the count after the sort it
    // proves that each of 1..65 is there exactly once.
    QSet<int> seen;
    for (const SourceSection* s : f.all(QStringLiteral("item"))) {
        CatalogItem it;
        it.id = s->integer(QStringLiteral("id"));
        if (it.id < 1 || it.id > kItems || seen.contains(it.id))
            s->fail(QStringLiteral("id"), QStringLiteral("item numbers are 1..65, each once"));
        seen.insert(it.id);
        it.name = s->text(QStringLiteral("name"));
        it.description = s->text(QStringLiteral("description"));
        it.slot = s->integer(QStringLiteral("slot"));
        if (categoryOfSlot(it.slot) == 0)
            s->fail(QStringLiteral("slot"), QStringLiteral("slots are 1..16"));
        // Without a subcategory of its own an item goes under the name of its slot.
        it.subCategory = s->value(QStringLiteral("subcategory"));
        if (it.subCategory.isEmpty())
            it.subCategory = slotName(it.slot);
        it.cost = s->integer(QStringLiteral("cost"));
        if (it.cost <= 0 || it.cost > 5000)
            s->fail(QStringLiteral("cost"), QStringLiteral("a price from 1 to 5000 dollars"));
        // An item without a sequence number is ordered by its id.
        it.sequence = s->optionalInteger(QStringLiteral("sequence")).value_or(it.id);
        const auto v = s->integers(QStringLiteral("values"));
        // Must come before the copy: it.values has room for exactly four, one per world.
        if (v.size() != 4)
            s->fail(QStringLiteral("values"), QStringLiteral("four values, one per world"));
        std::copy(v.begin(), v.end(), it.values.begin());
        // One line may name several species: "tool.7,13 = 5" sets tool[7] and tool[13] to 5.
        // Species that no line names stay 0, and a later line overrides an earlier one.
        for (const auto& e : s->entries) {
            if (!e.key.startsWith(QLatin1String("tool.")))
                continue;
            bool ok = false;
            const int val = e.value.toInt(&ok);
            if (!ok)
                throw SourceError(s->file, e.line, QStringLiteral("a tool value is a whole number"));
            for (int sp : speciesKeys(*s, e, QStringLiteral("tool.")))
                it.tool[std::size_t(sp)] = val;
            it.isTool = true;
        }
        // Calls, lures, scents and wind indicators always have a tools line.
        if (it.slot >= 8 && it.slot <= 11)
            it.isTool = true;
        c.items.push_back(std::move(it));
    }
    // From here on the item with number id sits at index id - 1, which the optics check below and
    // Catalog::item rely on.
    std::sort(c.items.begin(), c.items.end(), [](const CatalogItem& a, const CatalogItem& b) { return a.id < b.id; });
    if (c.items.size() != std::size_t(kItems))
        throw SourceError(path, 1, QStringLiteral("the catalog needs items 1..65, found %1").arg(c.items.size()));
    // Tests one direction: items 1 to 6 must use slot 7, but a higher number may use it as well.
    for (int id = 1; id <= 6; ++id)
        if (c.items[std::size_t(id - 1)].slot != 7)
            throw SourceError(path, 1, QStringLiteral("items 1-6 are the optics (slot 7)"));
    return c;
}

// Returns null for a number outside the list. The pointer leads into items, so it is good as long
// as that vector is not changed.
const CatalogItem* Catalog::item(int id) const
{
    return id >= 1 && id <= int(items.size()) ? &items[std::size_t(id - 1)] : nullptr;
}

Unequipped Unequipped::read(const QString& path)
{
    const SourceFile f = SourceFile::read(path);
    const SourceSection& s = f.require(QStringLiteral("unequipped"));
    Unequipped u;
    for (int w = 0; w < 4; ++w) {
        const QString key = QStringLiteral("world%1").arg(w);
        const auto v = s.integers(key);
        if (v.size() != std::size_t(kSlots))
            s.fail(key, QStringLiteral("sixteen values, one per slot"));
        // The list counts from 0 and slots from 1: the first value of the line goes to slot 1, and
        // index 0 of the array stays 0.
        for (int slot = 1; slot <= kSlots; ++slot)
            u.values[std::size_t(w)][std::size_t(slot)] = v[std::size_t(slot - 1)];
    }
    return u;
}

SpeciesList SpeciesList::read(const QString& path)
{
    const SourceFile f = SourceFile::read(path);
    SpeciesList l;
    // Made full size at once, since each species is stored straight at number - 1. No sort is
    // needed, but a gap would be a default entry, which is why the size of seen is checked at the
    // end.
    l.species.resize(kSpecies);
    QSet<int> seen;
    static const QStringList classes = {QStringLiteral("small"), QStringLiteral("deer"), QStringLiteral("large"),
                                        QStringLiteral("heavy"), QStringLiteral("dangerous")};
    for (const SourceSection* s : f.all(QStringLiteral("species"))) {
        Species sp;
        sp.number = s->integer(QStringLiteral("number"));
        if (sp.number < 1 || sp.number > kSpecies || seen.contains(sp.number))
            s->fail(QStringLiteral("number"), QStringLiteral("species are numbered 1..16, each once"));
        seen.insert(sp.number);
        sp.name = s->text(QStringLiteral("name"));
        // Lower-cased because Ratings::read uses the class as the key of a ratings line.
        sp.weaponClass = s->text(QStringLiteral("class")).toLower();
        if (!classes.contains(sp.weaponClass))
            s->fail(QStringLiteral("class"), QStringLiteral("one of ") + classes.join(QStringLiteral(", ")));
        sp.tagCost = s->integer(QStringLiteral("tag"));
        if (sp.tagCost < 0 || sp.tagCost > 3000)
            s->fail(QStringLiteral("tag"), QStringLiteral("a tag price from 0 to 3000 dollars"));
        sp.tagLimit = s->integer(QStringLiteral("limit"));
        if (sp.tagLimit < 1 || sp.tagLimit > 3)
            s->fail(QStringLiteral("limit"), QStringLiteral("tag limits are 1 to 3"));
        sp.about = s->value(QStringLiteral("about"));
        l.species[std::size_t(sp.number - 1)] = sp;
    }
    if (seen.size() != kSpecies)
        throw SourceError(path, 1, QStringLiteral("all sixteen species are needed"));
    return l;
}

WeaponSet WeaponSet::read(const QString& path)
{
    const SourceFile f = SourceFile::read(path);
    WeaponSet ws;
    QSet<int> seen;
    for (const SourceSection* s : f.all(QStringLiteral("weapon"))) {
        Weapon w;
        w.id = s->integer(QStringLiteral("id"));
        if (w.id < 1 || w.id > kWeapons || seen.contains(w.id))
            s->fail(QStringLiteral("id"), QStringLiteral("weapons are numbered 1..9, each once"));
        seen.insert(w.id);
        w.name = s->text(QStringLiteral("name"));
        w.description = s->text(QStringLiteral("description"));
        w.length = s->text(QStringLiteral("length"));
        w.weight = s->text(QStringLiteral("weight"));
        w.ammunition = s->text(QStringLiteral("ammunition"));
        w.velocity = s->text(QStringLiteral("velocity"));
        w.game = s->text(QStringLiteral("game"));
        w.trajectory = s->text(QStringLiteral("trajectory"));
        w.poa = s->text(QStringLiteral("poa"));
        w.energy = s->text(QStringLiteral("energy"));
        ws.weapons.push_back(std::move(w));
    }
    // As with the catalog, unique ids in range plus a count of nine put weapon id at index id - 1.
    std::sort(ws.weapons.begin(), ws.weapons.end(), [](const Weapon& a, const Weapon& b) { return a.id < b.id; });
    if (ws.weapons.size() != std::size_t(kWeapons))
        throw SourceError(path, 1, QStringLiteral("nine weapons are needed"));
    return ws;
}

// Fills the table in two passes per weapon, first by class and then by single species. The order
// matters, as the second pass overwrites the first. If species 7 is of class deer, "deer = 10, 8,
// 4" gives it these three ratings, and a line "7 = -10, -10, -10" in the same section then bars
// that weapon for species 7 alone.
Ratings Ratings::read(const QString& path, const SpeciesList& species)
{
    const SourceFile f = SourceFile::read(path);
    Ratings r;
    for (int w = 1; w <= kWeapons; ++w) {
        const SourceSection& s = f.require(QStringLiteral("weapon %1").arg(w));
        // Returns the close, middle and far ratings of one line, checked. Both passes go through
        // it, so single species obey the same limits as classes.
        const auto triple = [&](const QString& key) {
            const auto v = s.integers(key);
            if (v.size() != 3)
                s.fail(key, QStringLiteral("three ratings: close, middle, far"));
            for (int x : v)
                if (x != -10 && (x < 0 || x > 15))
                    s.fail(key, QStringLiteral("ratings are 0..15, or -10 for not allowed"));
            return v;
        };
        for (const Species& sp : species.species) {
            const auto v = triple(sp.weaponClass);
            for (int b = 0; b < 3; ++b)
                r.value[std::size_t(w)][std::size_t(b)][std::size_t(sp.number)] = v[std::size_t(b)];
        }
        // Class names do not convert to a number and are passed over here; the first pass has
        // dealt with them.
        for (const auto& e : s.entries) {
            bool isNumber = false;
            const int sp = e.key.toInt(&isNumber);
            if (!isNumber)
                continue;
            if (sp < 1 || sp > kSpecies)
                throw SourceError(s.file, e.line, QStringLiteral("species are 1..16"));
            const auto v = triple(e.key);
            for (int b = 0; b < 3; ++b)
                r.value[std::size_t(w)][std::size_t(b)][std::size_t(sp)] = v[std::size_t(b)];
        }
    }
    return r;
}

QuestionList QuestionList::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SourceError(path, 0, QStringLiteral("cannot read the file"));
    QuestionList l;
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines[i].trimmed();
        if (t.isEmpty() || t.startsWith('#'))
            continue;
        // The first bar splits the line, so a statement may hold further bars. Without a bar the
        // mark stays empty and the line is refused below. Lower-case t and f are accepted.
        const qsizetype bar = t.indexOf('|');
        const QString mark = bar < 0 ? QString() : t.left(bar).trimmed().toUpper();
        if (mark != QLatin1String("T") && mark != QLatin1String("F"))
            throw SourceError(path, i + 1, QStringLiteral("a question line is \"T | statement\" or \"F | statement\""));
        Question q;
        // The mark is T or F by now, so anything but T means false.
        q.answer = mark == QLatin1String("T");
        q.statement = t.mid(bar + 1).trimmed();
        if (q.statement.contains('"') || q.statement.isEmpty())
            throw SourceError(path, i + 1, QStringLiteral("a statement is not empty and holds no double quote"));
        l.questions.push_back(q);
    }
    return l;
}

}  // namespace rw::content

/*
 * Fills a game state in place for a new hunt: codes, name and starting place first, then for a
 * quick hunt the outfit read from the world's file, then the unequipped values and the random
 * sight offsets. The quick-hunt file is named by the world code, so the code is set before the
 * read.
 */
#include "core/hunt/new_hunt.h"

#include "core/file_report.h"
#include "core/names.h"
#include "core/hunt/places.h"
#include "core/paths.h"
#include "core/reference.h"
#include "core/saved_game.h"
#include "core/value_reader.h"

namespace rw {

// Skill 3 leaves 2500 - 1500 = 1000.
int skillMoney(int skill) { return kNewHuntMoney - 500 * skill; }

bool ReadQuickHuntOutfit(GameState& g, Messages& messages)
{
    const QString path = hostPath(ContentPath(g, QStringLiteral("data\\q") + g.WorldCode + QStringLiteral(".csv")));
    return underFileTrap(messages, path, [&] {
        ValueReader r = ValueReader::open(path);
        struct {
            ValueReader& r;
            void integer(Int& f, int low, int high)
            {
                // The range is checked before the field is written: a number outside low..high
                // raises inside the file trap, so this field keeps its old value and Money, read
                // last, is not reached.
                const Int v = r.readInt();
                if (v < low || v > high)
                    raise(err::Overflow);
                f = v;
            }
        } reader{r};
        visitOutfitArrays(g, reader);
        g.Money = r.readInt();
    });
}

bool StartNewHunt(GameState& g, Messages& messages, Random& random, const QString& typedName, bool quickHunt)
{
    g.WorldCode = WorldName(g, g.World).left(6);
    g.WorldLetter = g.WorldCode.left(1);
    g.LocKind = place::Lodge;
    g.Journal.clear();  // a new hunt, a new journal
    g.HunterName = typedName.isEmpty() ? QStringLiteral("Hunter") : typedName;
    g.PanoName = lodgePanorama();
    if (quickHunt) {
        g.PanoName = quickHuntPanorama(g);
        g.LocKind = place::Camp;
        if (!ReadQuickHuntOutfit(g, messages))
            return false;
    }
    UnequippedValues(g, messages);
    random.reseed();
    for (int n = 0; n <= 9; ++n) {
        // A draw of 0.25 gives 0.25 * 20 - 10 = -5.
        g.SightV[n] = Int(IntPart(random.uniform() * 20 - 10));
        g.SightH[n] = Int(IntPart(random.uniform() * 20 - 10));
    }
    return true;
}

}  // namespace rw

// Tags: every tag a world sells (its huntable-species file) is for a species
// the world's video table of that content set holds, with a main clip and a
// hit-zone file for every row; a game species the world does not hunt has
// no rows there (its kill would be counted on a tag that cannot exist).
#include "check.h"

#include "core/data_table.h"
#include "core/errors.h"
#include "core/game_state.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/value_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>

namespace {

using rw::check::Context;

void checkWorld(Context& c, bool expansion, int world)
{
    // The names as the game makes them: the huntable file by the world code,
    // the video table by the world letter, in the set's own table folder.
    rw::GameState gs;
    gs.PlayExpansion = expansion ? rw::True : rw::False;
    const QString name = rw::WorldName(gs, world);
    const QString code = name.left(6);
    const QString letter = name.left(1);
    const QString dbase = expansion ? QStringLiteral("Xdbase\\") : QStringLiteral("Dbase\\");
    const QString where = QStringLiteral("%1 (%2 set)").arg(name, expansion ? QStringLiteral("expansion") : QStringLiteral("base"));

    const QString hFile = QStringLiteral("data\\H%1.csv").arg(code);
    QFile h(c.path(hFile));
    if (!h.open(QIODevice::ReadOnly))
        return;  // reported by data-files
    bool sells[17] = {};
    try {
        rw::ValueReader r(h.readAll());
        for (int sp = 1; sp <= 16; ++sp)
            sells[sp] = r.readInt() != 0;
    } catch (const rw::RuntimeError& e) {
        c.problem(QStringLiteral("%1: cannot be read: %2").arg(hFile, e.description()));
        return;
    }

    const QString table = rw::schema::video::file(letter);
    const QString path = c.tablePath(dbase, table);
    if (!QFileInfo(path).isFile())
        return;  // reported by clips
    QMap<int, QStringList> clips;
    try {
        rw::DataTable t;
        t.setEnabled(true);
        t.setFileName(path);
        t.open();
        for (t.moveFirst(); !t.eof(); t.moveNext())
            clips[t.field(rw::schema::video::Animalnum).toInt()] << t.text(rw::schema::video::Videoname);
        t.close();
    } catch (const rw::RuntimeError& e) {
        c.problem(QStringLiteral("%1%2: cannot be read: %3").arg(dbase, table, e.description()));
        return;
    }
    for (int sp = 1; sp <= 16; ++sp) {
        const QString species = rw::SpeciesName(gs, sp);
        if (!sells[sp]) {
            if (clips.contains(sp))
                c.problem(QStringLiteral("%1: %2%3 has clips of %4, which the world does not hunt (%5)")
                              .arg(where, dbase, table, species, hFile));
            continue;
        }
        if (!clips.contains(sp)) {
            c.problem(QStringLiteral("%1 sells tags for %2 (%3) but %4%5 has no clip of it")
                          .arg(where, species, hFile, dbase, table));
            continue;
        }
        for (const QString& clip : clips[sp])
            for (const QString& file : {QStringLiteral("Vmain\\") + clip + QStringLiteral(".avi"),
                                        QStringLiteral("Vmain\\") + clip + QStringLiteral(".dat")})
                if (!c.exists(file))
                    c.missing(file, QStringLiteral("%1: a clip of %2, whose tags it sells").arg(where, species));
    }
}

const rw::check::Registrar reg("tags", [](Context& c) {
    for (const bool expansion : {false, true})
        for (int world = 0; world <= 3; ++world)
            checkWorld(c, expansion, world);
});

}  // namespace

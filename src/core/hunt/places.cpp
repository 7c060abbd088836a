/*
 * Builds panorama names and file paths from the world letter, the expansion flag and the stand
 * number, and uses them to find the exits of a shown panorama and to place a loaded game. waysOut
 * resolves hotspots through the paths table into full paths. settleLoadedGame brings the state in
 * order and names the panorama for its kind of place; resumeLoadedGame adds the choice of whether
 * that name replaces the stored one.
 */
#include "core/hunt/places.h"

#include "core/names.h"
#include "core/reference.h"
#include "core/schema.h"
#include "core/table_lookup.h"
#include "core/text_format.h"

#include <QHash>

namespace rw {

QString lodgePanorama() { return QStringLiteral("3lodge"); }
QString rangePanorama() { return QStringLiteral("3range"); }

QString campPanorama(const GameState& g)
{
    return g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2camp") : QStringLiteral("camp"));
}

QString standPanorama(const GameState& g, int stand)
{
    // With world letter "P" and stand 2 this is "3Pstnd2", or "3P2snd2" with the expansion.
    return QStringLiteral("3") + g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2snd") : QStringLiteral("stnd")) +
           plainText(stand);
}

QString quickHuntPanorama(const GameState& g)
{
    return g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2map") : QStringLiteral("map"));
}

QString panoramaPath(const GameState& g, const QString& name)
{
    return g.ContentRoot + QStringLiteral("surnd\\") + g.PanoRes + name + QStringLiteral(".svh");
}

QString opticsPanoramaPath(const GameState& g)
{
    // The stand's name without its leading "3"; the path below carries a fixed "63" in place of
    // PanoRes and that digit.
    const QString name = g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2snd") : QStringLiteral("stnd")) +
                         plainText(g.StandNum);
    return g.ContentRoot + QStringLiteral("surnd\\63") + name + QStringLiteral(".svh");
}

namespace {

// A table fault found ahead of a move is not the player's to hear now.
class Unspoken : public Messages {
public:
    // Answers OK at once, so a failed table read goes on without a message and leaves the lookup
    // with what was read.
    int show(const QString&, int, const QString&) override { return mb::OK; }
};

}  // namespace

QList<PlaceWay> waysOut(const GameState& g, const QString& panorama, const QStringList& hotspots)
{
    namespace paths = schema::paths;
    // "Hypername" -> "filejump"; the table answers a name whatever its case.
    QHash<QString, QString> jumps;
    Unspoken quiet;
    withTable(g, quiet, paths::file(g.WorldLetter), [&](DataTable& t) {
        for (t.moveFirst(); !t.eof(); t.moveNext()) {
            const QString name = t.text(paths::Hypername).toLower();
            // The first row of a repeated name wins.
            if (!jumps.contains(name))
                jumps.insert(name, t.text(paths::Filejump));
        }
    });

    QList<PlaceWay> out;
    // With PanoRes "1", "13lodge.svh" becomes "3lodge". The prefix is cut by length alone, so the
    // name passed in must carry it.
    const QString shown = panorama.section(QLatin1Char('.'), 0, 0).mid(g.PanoRes.size());
    // Drops an empty target, the panorama already shown and a path already listed, so the first
    // hotspot to a place is the one reported.
    auto add = [&](const QString& hotspot, const QString& name) {
        if (name.isEmpty() || name.compare(shown, Qt::CaseInsensitive) == 0)
            return;
        const QString path = panoramaPath(g, name);
        for (const PlaceWay& w : std::as_const(out))
            if (w.panorama == path)
                return;
        out.push_back({hotspot, path});
    };
    for (const QString& h : hotspots) {
        if (h.startsWith(QLatin1Char('^'))) {
            const auto it = jumps.constFind(h.trimmed().toLower());
            if (it != jumps.constEnd())
                add(h, *it);
        } else if (h.startsWith(QLatin1Char('&'))) {
            add(h, rangePanorama());
        }
    }
    const QString standPrefix = QStringLiteral("3") + g.WorldLetter +
                                (g.PlayExpansion ? QStringLiteral("2snd") : QStringLiteral("stnd"));
    // A stand also leads to the camp without a hotspot, hence the empty name. Coming last, it is
    // dropped when a hotspot already leads there. An empty world letter would make the prefix
    // match no real world's stands.
    if (!g.WorldLetter.isEmpty() && shown.startsWith(standPrefix, Qt::CaseInsensitive))
        add(QString(), campPanorama(g));
    return out;
}

QString settleLoadedGame(GameState& g, Messages& messages)
{
    UnequippedValues(g, messages);
    // Done before the switch, so a game saved at the range resumes in the lodge, in both kind and
    // panorama.
    if (g.LocKind == place::Range)
        g.LocKind = place::Lodge;
    switch (int(g.LocKind)) {
    case place::Stand:
        // Only a stand needs the aiming table rebuilt before play goes on.
        AimingTable(g);
        return standPanorama(g, g.StandNum);
    case place::Place:
    case place::Camp:
        return campPanorama(g);
    case place::Lodge:
        return lodgePanorama();
    default:
        return {};
    }
}

void resumeLoadedGame(GameState& g, Messages& messages)
{
    const QString pano = settleLoadedGame(g, messages);
    // The state has been settled by now even when the stored panorama name is kept, as it is for
    // place::Place and for unknown kinds.
    if (pano.isEmpty() || int(g.LocKind) == place::Place)
        return;
    // A quick hunt starts on its map with kind Camp, so the kind alone can't tell the two apart;
    // without this test the map would be replaced by the camp.
    if (int(g.LocKind) == place::Camp && g.PanoName.compare(quickHuntPanorama(g), Qt::CaseInsensitive) == 0)
        return;
    g.PanoName = pano;
}

}  // namespace rw

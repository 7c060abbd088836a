#include "core/hunt/places.h"

#include "core/names.h"
#include "core/reference.h"
#include "core/text_format.h"

namespace rw {

QString lodgePanorama() { return QStringLiteral("3lodge"); }
QString rangePanorama() { return QStringLiteral("3range"); }

QString campPanorama(const GameState& g)
{
    return g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2camp") : QStringLiteral("camp"));
}

QString standPanorama(const GameState& g, int stand)
{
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
    const QString name = g.WorldLetter + (g.PlayExpansion ? QStringLiteral("2snd") : QStringLiteral("stnd")) +
                         plainText(g.StandNum);
    return g.ContentRoot + QStringLiteral("surnd\\63") + name + QStringLiteral(".svh");
}

QString settleLoadedGame(GameState& g, Messages& messages)
{
    UnequippedValues(g, messages);
    if (g.LocKind == place::Range)
        g.LocKind = place::Lodge;
    switch (int(g.LocKind)) {
    case place::Stand:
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
    if (pano.isEmpty() || int(g.LocKind) == place::Place)
        return;
    if (int(g.LocKind) == place::Camp && g.PanoName.compare(quickHuntPanorama(g), Qt::CaseInsensitive) == 0)
        return;
    g.PanoName = pano;
}

}  // namespace rw

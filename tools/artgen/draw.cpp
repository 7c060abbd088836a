/*
 * Routes a table entry to one of three painter families by its painter value; values without a
 * case go to paintThing, the one family that also receives the catalog data.
 */
#include "art.h"

namespace rw::art {

QImage drawPicture(const PictureEntry& e, const ArtInputs& in)
{
    switch (e.painter) {
    case Painter::HuntTop: case Painter::HuntLeft: case Painter::HuntRight: case Painter::HuntBlank:
    case Painter::Splash: case Painter::Postcard: case Painter::MainMenu: case Painter::Dialog:
    case Painter::Binoculars: case Painter::Rangefinder:
        return paintScreen(e);
    case Painter::RangeLane: case Painter::BulletHole: case Painter::Aiming:
        return paintSight(e);
    default:
        return paintThing(e, in);
    }
}

}  // namespace rw::art

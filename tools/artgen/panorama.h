#pragma once
// 360-degree panoramas of the places, drawn from the place sources.
#include "contentlib/places.h"

#include <QImage>
#include <QString>

namespace rw::art {

struct PanoramaGeometry {
    int width = 3072;
    int height = 768;
    // Cylindrical picture: the focal length that makes columns and rows the
    // same angular size at the horizon.
    double focal() const;
    double vfovDegrees() const;
    double xOf(double directionDegrees) const;  // left edge is direction 0
    double yOf(double elevationDegrees) const;
    double elevationOf(double y) const;
};

// The look of a region (by world letter; shared places get the highland look).
enum class Region { Piedmont, Dakota, Highland, Yukon };
Region regionOf(const QString& worldLetter);

// Draws the panorama of one place. `worldLetter` is empty for the places
// every world shares.
QImage paintPanorama(const rw::content::Place& place, const QString& worldLetter, const PanoramaGeometry& g);

}  // namespace rw::art

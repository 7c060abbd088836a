#pragma once
// Painting the clips: the region's landscape behind, the animal from its
// skeleton in front.
#include "animal_source.h"
#include "skeleton.h"

#include <QImage>
#include <QPainter>

#include <cstdint>

namespace rw::clips {

// The landscape of a world ('P' autumn forest, 'D' plains, 'B' mountain
// timber, 'T' peaks and sage flats, 'Y' snow), painted for a picture of the
// given size; `horizon` is the clip y where the far ground begins (scaled
// with the picture). `offset` shifts it sideways (for moving views).
QImage paintBackground(QChar world, std::uint32_t seed, QSize size = {ClipWidth, ClipHeight}, double offset = 0);

// Draws the animal of a pose (its figure solved here) onto the painter.
void paintAnimal(QPainter& p, const AnimalDef& a, const Pose& pose);

// Falling snow over a Yukon frame; nothing elsewhere.
void paintWeather(QPainter& p, QChar world, std::uint32_t seed, int frame, QSize size);

// One clip frame: background, animal, weather.
QImage renderFrame(const AnimalDef& a, const QImage& background, const Pose& pose, QChar world, std::uint32_t seed, int frame);

}  // namespace rw::clips

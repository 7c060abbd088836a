#pragma once
// The aiming mark of an aiming picture and the reticle presets applied to it.
//
// The mark is what the hunter aims with: the flat-coloured shape on the hot
// point (the cross wires of a scope, the top of a front post, the bead, a
// pin's fibre dot). It is found from the picture itself: the pixels of the
// hot point's colour joined to it, not farther than a scope's lens from it.
// The recoil pictures show the same drawing moved; the mark is followed
// into each of them by where it fits best, so a preset's mark jumps with
// the recoil as the drawn one does.
//
// A preset recolours the mark, thickens it by whole pixels on every side and
// may put an edge around it. The picture keeps its size and its transparent
// colour (no restyled pixel is ever that colour), so the hot point stays
// the mark's centre and what was see-through stays see-through.
#include "core/reticle.h"
#include "platform/compositor/compositor.h"

#include <QImage>
#include <QPoint>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace rw::rdx {

struct AimingMark {
    QRgb colour = 0;             // the mark's own colour, 0xRRGGBB
    std::vector<QPoint> pixels;  // where it lies in the rest picture
    bool isEmpty() const { return pixels.empty(); }
};

// The mark on the hot point of a bitmap whose `key` colour (0xRRGGBB) is
// transparent. When the hot point itself is see-through the nearest drawn
// pixel within two pixels of it starts the mark; empty when there is none.
AimingMark findAimingMark(const QImage& bitmap, QPoint hot, QRgb key);

// Where the mark lies in another picture of the same sight (a recoil
// picture), as a shift from its place in the rest picture; none when it
// cannot be found within `reach` pixels.
std::optional<QPoint> findMarkShift(const QImage& bitmap, const AimingMark& mark, QRgb key, int reach = 32);

// The bitmap with the mark (moved by `shift`) drawn in the preset's colour
// and weight; the bitmap itself for the classic preset.
QImage restyleAimingPicture(const QImage& bitmap, const AimingMark& mark, QPoint shift, const ReticlePreset& preset, QRgb key);

// Restyles the pictures of an aiming sequence in place: the mark is found
// in the first (the sight at rest) on the hot point and followed into the others.
void restyleAimingPictures(std::span<const std::shared_ptr<SingleImage>> pictures, QPoint hot, const ReticlePreset& preset);

}  // namespace rw::rdx

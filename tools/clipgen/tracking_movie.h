#pragma once
// The clip encoder and the tracking movies (a blood trail through the brush).
// Everything drawn depends on its arguments only, never on where the file goes,
// so the same build makes the same bytes in any folder.
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>

namespace rw::clips {

// Encodes frames into an AVI file, written beside and renamed into place.
// False (with *error, when given) when the file cannot be made.
bool encodeClip(const QString& path, int frames, const std::function<QImage(int)>& frame, QString* error = nullptr);

// One tracking movie of world (P D B T Y); variant 0 or 1 winds the trail
// differently. seed comes from the job's own key (seedOf("Ptrak0")).
bool writeTrackingMovie(const QString& path, QChar world, int variant, std::uint32_t seed, QString* error = nullptr);

}  // namespace rw::clips

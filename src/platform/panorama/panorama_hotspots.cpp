/*
 * Turns a panorama name into its hotspots' names and labels by loading the description file afresh
 * on each call.
 */
#include "platform/panorama/panorama_hotspots.h"

#include "core/hunt/places.h"
#include "core/paths.h"
#include "platform/panorama/svh_file.h"

namespace rw {

PanoramaHotspots HotspotsFromPanoramaFiles(const GameState& gs)
{
    // The returned function holds gs by reference, so gs must outlive it.
    return [&gs](const QString& panorama) -> std::optional<std::vector<PanoramaHotspot>> {
        const std::optional<SvhFile> f = SvhFile::load(hostPath(panoramaPath(gs, panorama)));
        if (!f)
            return std::nullopt;
        std::vector<PanoramaHotspot> out;
        for (const SvhHotspot& h : f->hotspots)
            out.push_back({h.name, h.label});
        return out;
    };
}

}  // namespace rw

#pragma once
// Reticle presets: the colour and the weight of the aiming mark of every
// aiming picture (the cross wires of a scope, the front post of open sights,
// the bead, the pin's fibre dot). "Classic" shows the pictures as drawn; the
// others recolour and thicken the mark, most with an edge of the opposite
// lightness so that the mark stands out on dark timber and on snow alike,
// whatever colours the player tells apart. The hot point stays the mark's
// centre and the picture's transparent colour stays transparent; the pixel
// work is the compositor's (platform/compositor/aiming_mark.h).
//
// Also the colour arithmetic the contrast figures of docs/reticles.md are
// made with: the simulation of the three kinds of dichromacy and the
// luminance contrast of two colours.
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace rw {

struct RgbColour {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const RgbColour&, const RgbColour&) = default;
};

struct ReticlePreset {
    QString name;
    // Pixels added on every side of the mark (0 keeps its own weight).
    int thicken = 0;
    // The mark's colour; none keeps the picture's own.
    std::optional<RgbColour> colour;
    // An edge of this colour and width drawn around the mark; none, no edge.
    std::optional<RgbColour> edge;
    int edgeWidth = 0;
    // True for the preset that leaves the pictures as they are drawn.
    bool classic() const { return thicken == 0 && !colour && !edge; }
};

inline constexpr const char* kDefaultReticle = "Classic";

// Every preset, "Classic" first; names are what the setting holds.
const QList<ReticlePreset>& reticlePresets();
QStringList reticlePresetNames();

// The preset a setting's text names (letter case and blanks around it do
// not matter); "Classic" for a missing, empty or unknown name. `known`
// tells whether the text named a preset (an empty text counts as known:
// nothing was asked for).
ReticlePreset reticlePresetFor(const QString& text, bool* known = nullptr);

// The message for a setting that names no preset.
QString reticleSettingProblem(const QString& text);

// --- colour vision ------------------------------------------------------------

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia };
inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia, Vision::Tritanopia};
QString visionName(Vision v);

// A colour as a dichromat of that kind sees it: the simulation matrices of
// Machado, Oliveira and Fernandes (2009) at full severity, applied to linear
// sRGB, clamped and encoded again (Normal leaves the colour as it is).
RgbColour simulateVision(RgbColour c, Vision v);
// Relative luminance of an sRGB colour, 0..1.
double relativeLuminance(RgbColour c);
// Luminance contrast ratio, (L1 + 0.05) / (L2 + 0.05) with L1 the lighter: 1..21.
double contrastRatio(RgbColour a, RgbColour b);

}  // namespace rw

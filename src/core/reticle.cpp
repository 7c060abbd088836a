/*
 * Matches a setting's text against one fixed preset table, and works out how colours look and
 * contrast under different kinds of colour vision. The list of names, the lookup and the message
 * for an unknown name all draw on that table, so a preset added there reaches all three. The
 * colour functions decode channels to linear light before they mix or weigh them, and encode again
 * only when the result is itself a colour.
 */
#include "core/reticle.h"

#include <algorithm>
#include <cmath>

namespace rw {

namespace {
constexpr RgbColour kBlack{0, 0, 0};
constexpr RgbColour kWhite{255, 255, 255};
}  // namespace

// The table is built on the first call and shared by reference afterwards. Its first entry doubles
// as the fallback of reticlePresetFor, so the default style has to stay in front.
const QList<ReticlePreset>& reticlePresets()
{
    // Every colour preset carries an edge of the opposite lightness: one of
    // the two tones always stands out in luminance, which no kind of colour
    // blindness takes away. The colours themselves are the hues all three
    // kinds keep apart from foliage, earth and sky (yellow and a light pink).
    static const QList<ReticlePreset> presets = {
        {QStringLiteral("Classic"), 0, std::nullopt, std::nullopt, 0},
        {QStringLiteral("Bold"), 1, std::nullopt, std::nullopt, 0},
        {QStringLiteral("White"), 1, kWhite, kBlack, 1},
        {QStringLiteral("Yellow"), 1, RgbColour{255, 230, 0}, kBlack, 1},
        {QStringLiteral("Pink"), 1, RgbColour{255, 170, 255}, kBlack, 1},
        {QStringLiteral("Black"), 1, kBlack, kWhite, 1},
    };
    return presets;
}

QStringList reticlePresetNames()
{
    QStringList names;
    for (const ReticlePreset& p : reticlePresets())
        names << p.name;
    return names;
}

ReticlePreset reticlePresetFor(const QString& text, bool* known)
{
    const QString wanted = text.trimmed();
    if (known)
        *known = wanted.isEmpty();
    for (const ReticlePreset& p : reticlePresets()) {
        if (p.name.compare(wanted, Qt::CaseInsensitive) == 0) {
            if (known)
                *known = true;
            return p;
        }
    }
    // An empty text matches no entry and ends here too, with known already set to true.
    return reticlePresets().front();
}

QString reticleSettingProblem(const QString& text)
{
    // One arg call fills all three places, so a "%2" typed into the setting is shown as it stands
    // and not replaced.
    return QStringLiteral("The reticle setting \"%1\" names no reticle style; the %2 style is used. The styles are: %3.")
        .arg(text.trimmed(), QLatin1String(kDefaultReticle), reticlePresetNames().join(QStringLiteral(", ")));
}

// --- colour vision ------------------------------------------------------------

QString visionName(Vision v)
{
    switch (v) {
    case Vision::Normal: return QStringLiteral("normal vision");
    case Vision::Protanopia: return QStringLiteral("protanopia");
    case Vision::Deuteranopia: return QStringLiteral("deuteranopia");
    case Vision::Tritanopia: return QStringLiteral("tritanopia");
    }
    return {};
}

namespace {

double toLinear(int channel)
{
    const double c = std::clamp(channel, 0, 255) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int toEncoded(double linear)
{
    // Negative matrix factors can push a channel out of range: pure blue under protanopia gives
    // -0.204868 for red, which becomes 0.
    const double l = std::clamp(linear, 0.0, 1.0);
    const double c = l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(c * 255.0));
}

using Matrix = double[3][3];
// Machado, Oliveira and Fernandes (2009), severity 1.0.
constexpr Matrix kProtanopia = {{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}};
// In all three matrices each row adds up to 1 within rounding, which keeps white and greys
// neutral.
constexpr Matrix kDeuteranopia = {{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}};
constexpr Matrix kTritanopia = {{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}};

}  // namespace

RgbColour simulateVision(RgbColour c, Vision v)
{
    const Matrix* m = nullptr;
    switch (v) {
    case Vision::Normal: return c;
    case Vision::Protanopia: m = &kProtanopia; break;
    case Vision::Deuteranopia: m = &kDeuteranopia; break;
    case Vision::Tritanopia: m = &kTritanopia; break;
    }
    // Pure red under protanopia enters as 1, 0, 0; its red output is 0.152286 linear, encoded as
    // 109.
    const double in[3] = {toLinear(c.r), toLinear(c.g), toLinear(c.b)};
    int out[3];
    for (int i = 0; i < 3; ++i)
        out[i] = toEncoded((*m)[i][0] * in[0] + (*m)[i][1] * in[1] + (*m)[i][2] * in[2]);
    return {out[0], out[1], out[2]};
}

double relativeLuminance(RgbColour c)
{
    return 0.2126 * toLinear(c.r) + 0.7152 * toLinear(c.g) + 0.0722 * toLinear(c.b);
}

double contrastRatio(RgbColour a, RgbColour b)
{
    // Taking max and min makes the argument order irrelevant, and the 0.05 keeps black from
    // dividing by zero. Yellow (255, 230, 0) on black has luminance 0.78, so about 0.83 / 0.05 =
    // 16.6.
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace rw

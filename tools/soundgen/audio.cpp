/*
 * Synthesises animal calls, world ambiences, gun, reload and hunter's call sounds from arithmetic
 * alone, with no recorded samples. Two generators do most of the work: voiced() sums harmonics
 * along a pitch contour, and noiseBand() filters noise under an envelope. The small recipe
 * functions lay such pieces on a timeline with mixAt() and may finish with addEcho(). The public
 * functions pick a recipe by id, item, weapon or world code, and derive the noise seeds from that
 * choice or from a constant. The recipes do not limit their level, so finishLevel() has to set the
 * peak before wavBytes() turns the buffer into 16-bit samples, or loud parts are clipped there.
 */
#include "audio.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <functional>

namespace rw::sound {

namespace {

constexpr double kPi = 3.14159265358979323846;

// RBJ biquad.
struct Biquad {
    // Coefficients are stored already divided by a0. The defaults pass the input through
    // unchanged, so a filter declared bare must be tuned before it shapes anything.
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. They tie a filter to one stream of samples: two streams, or
    // two stages in series, need an object apiece.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad bandpass(double f, double q)
    {
        Biquad b;
        b.setBandpass(f, q);
        return b;
    }
    // Replaces the coefficients but leaves the history alone, so a running filter can be retuned
    // between samples without restarting from silence. The gain is 1 at the centre whatever q is;
    // a larger q only narrows the band. q must be above zero because it is a divisor.
    void setBandpass(double f, double q)
    {
        // Keeps the frequency above zero and below half the sample rate, which keeps alpha
        // positive and the filter stable. A request outside the range is moved to the nearer
        // limit, not refused.
        const double w = 2 * kPi * std::clamp(f, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    // Gain is 1 at 0 Hz: the b terms add up to 2(1 - c)/a0, and so does 1 + a1 + a2. The default q
    // of 0.707 gives a flat pass band without a peak at the corner.
    static Biquad lowpass(double f, double q = 0.707)
    {
        Biquad b;
        const double w = 2 * kPi * std::clamp(f, 20.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        b.b0 = (1 - c) / 2 / a0;
        b.b1 = (1 - c) / a0;
        b.b2 = (1 - c) / 2 / a0;
        b.a1 = -2 * c / a0;
        b.a2 = (1 - alpha) / a0;
        return b;
    }
    static Biquad highpass(double f, double q = 0.707)
    {
        Biquad b;
        const double w = 2 * kPi * std::clamp(f, 10.0, kRate * 0.45) / kRate;
        const double alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        b.b0 = (1 + c) / 2 / a0;
        b.b1 = -(1 + c) / a0;
        b.b2 = (1 + c) / 2 / a0;
        b.a1 = -2 * c / a0;
        b.a2 = (1 - alpha) / a0;
        return b;
    }
    // Handles one sample and must be called in time order. The older value is shifted before the
    // newer one overwrites it; swapping those lines would lose a step of history.
    double operator()(double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Rounds to the nearest sample, and turns a negative time into 0, so mixAt() puts a piece with a
// negative start at the very beginning.
int samples(double seconds) { return std::max(0, int(std::lround(seconds * kRate))); }

// Attack / hold / release envelope with smooth ends.
double envAR(double t, double dur, double attack, double release)
{
    // Attack and release are quarter sine waves that multiply where they overlap. With dur 0.18,
    // attack 0.05 and release 0.2 the release spans the whole sound: at t = 0.05 the attack is
    // done, but the result is sin(0.5 pi * 0.13 / 0.2), about 0.85. An attack or release of 0
    // skips its branch, so nothing is divided by zero.
    if (t < 0 || t > dur)
        return 0;
    double e = 1;
    if (t < attack)
        e = std::sin(0.5 * kPi * t / attack);
    if (t > dur - release)
        e *= std::sin(0.5 * kPi * std::max(0.0, dur - t) / release);
    return e;
}

// The settings of one voiced() call. f0 and amp have no default and must both be set, since
// calling an empty std::function throws.
struct VoiceParams {
    double dur = 1;
    std::function<double(double)> f0;   // pitch contour, Hz, t in 0..dur
    std::function<double(double)> amp;  // envelope
    int harmonics = 20;
    double tilt = 1.0;                  // harmonic k has amplitude 1/k^tilt
    std::vector<std::pair<double, double>> formants;  // (Hz, Q); empty: no shaping
    double breath = 0.0;                // aspiration noise mixed into the source
    double jitter = 0.0;                // random pitch wobble (fraction)
    double roughness = 0.0;             // sub-harmonic amplitude wobble (growl)
    std::uint64_t seed = 1;
};

// A voiced call: a harmonic source at the pitch contour, breath noise, and
// formant filters that give it the throat of the animal.
Buffer voiced(const VoiceParams& p)
{
    Rng rng(p.seed);
    const int n = samples(p.dur);
    Buffer out(std::size_t(n), 0.0f);
    std::vector<Biquad> formants;
    for (const auto& [f, q] : p.formants)
        formants.push_back(Biquad::bandpass(f, q));
    // Low-passed noise wanders smoothly where raw noise would jump at each sample. Filtering also
    // makes it much weaker, hence the factors 8 and 6 where it is used.
    Biquad jitterLp = Biquad::lowpass(18);
    Biquad roughLp = Biquad::lowpass(60);
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kRate;
        const double j = p.jitter > 0 ? jitterLp(rng.noise()) * 8 * p.jitter : 0;
        // The floor of 20 Hz catches contours or jitter that go too low, and keeps the division
        // that finds hmax away from zero.
        const double f = std::max(20.0, p.f0(t) * (1 + j));
        // Phase is accumulated in cycles rather than computed as f * t, so a contour may bend or
        // even jump without a break in the wave. Dropping whole cycles is harmless because k is an
        // integer, and it keeps the number small and precise.
        phase += f / kRate;
        phase -= std::floor(phase);
        double s = 0;
        // Leaves out harmonics above 0.45 of the sample rate, which would fold back as false
        // tones. At a rate of 44100, for instance, a 2000 Hz pitch gets int(19845 / 2000) = 9
        // harmonics even if 40 were asked for.
        const int hmax = std::min(p.harmonics, int(kRate * 0.45 / f));
        for (int k = 1; k <= hmax; ++k)
            s += std::sin(2 * kPi * k * phase) / std::pow(double(k), p.tilt);
        if (p.roughness > 0)
            s *= 1 + p.roughness * roughLp(rng.noise()) * 6;
        // The noise value is drawn even when breath is 0, so changing breath leaves the random
        // sequence as it was. Switching jitter or roughness on or off does shift it, and with it
        // the rest of the sound.
        s += p.breath * rng.noise();
        double y = s;
        // The formants work in parallel: each filters the same source and the results are added.
        // Running them in series would leave little, as each would cut away the others' bands.
        if (!formants.empty()) {
            y = 0;
            for (Biquad& b : formants)
                y += b(s);
        }
        out[std::size_t(i)] = float(y * p.amp(t));
    }
    return out;
}

// Filtered noise under an envelope: snorts, huffs, wind, gun blasts.
Buffer noiseBand(double dur, double lowHz, double highHz, const std::function<double(double)>& amp, std::uint64_t seed)
{
    Rng rng(seed);
    const int n = samples(dur);
    Buffer out(static_cast<std::size_t>(n), 0.0f);
    // Two low-passes in series make the upper edge twice as steep as the lower one. They are
    // separate objects because each needs its own history.
    Biquad hp = Biquad::highpass(lowHz), lp = Biquad::lowpass(highHz), lp2 = Biquad::lowpass(highHz);
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = float(lp2(lp(hp(rng.noise()))) * amp(double(i) / kRate));
    return out;
}

// Adds rather than replaces, and lengthens the target when the piece runs past its end, so recipes
// can start from an empty buffer and place pieces in any order. The two arguments must be
// different buffers, as the resize would otherwise change the source while it is being read.
void mixAt(Buffer& to, const Buffer& from, double atSeconds, double gain = 1.0)
{
    const std::size_t off = std::size_t(samples(atSeconds));
    if (to.size() < off + from.size())
        to.resize(off + from.size(), 0.0f);
    for (std::size_t i = 0; i < from.size(); ++i)
        to[off + i] += float(from[i] * gain);
}

// Scales up as well as down until the largest absolute sample equals peak. An empty or silent
// buffer is left alone, which avoids dividing by zero.
void normalise(Buffer& b, double peak = 1.0)
{
    float m = 0;
    for (float v : b)
        m = std::max(m, std::fabs(v));
    if (m > 0)
        for (float& v : b)
            v = float(v * peak / m);
}

// A few decaying, darkened repeats: a shot or call heard in open country.
void addEcho(Buffer& b, double delay, double gain, int repeats, double darkHz)
{
    // The repeats are made from this copy, so they do not echo one another although b grows in the
    // loop.
    const Buffer dry = b;
    for (int r = 1; r <= repeats; ++r) {
        Buffer e = dry;
        Biquad lp = Biquad::lowpass(darkHz / r);
        for (float& v : e)
            v = float(lp(v));
        // The gaps widen with r. With delay 0.45, gain 0.35 and darkHz 3000, the first repeat
        // comes at 0.51 s with gain 0.35 and a 3000 Hz cut, the second at 1.13 s with gain 0.12
        // and a 1500 Hz cut.
        mixAt(b, e, delay * r * (1 + 0.13 * r), std::pow(gain, r));
    }
}

// Formant sets.
const std::vector<std::pair<double, double>> kDeerThroat{{350, 3}, {900, 4}, {2200, 5}};
const std::vector<std::pair<double, double>> kBleat{{700, 4}, {1500, 5}, {2800, 6}};
// The lowest resonances of the three sets, used for the growls, the bison grunts and the chuckles
// that end the elk bugle.
const std::vector<std::pair<double, double>> kBigThroat{{220, 2.5}, {600, 3}, {1400, 4}};

// Pitch falls from 1.05 to 0.90 of f0 within a grunt, so 120 Hz runs from 126 to 108. Grunts start
// len + gap apart: four of 0.22 s with gaps of 0.25 s start at 0, 0.47, 0.94 and 1.41 s.
Buffer grunt(double f0, int count, double gap, double len, const std::vector<std::pair<double, double>>& throat,
             std::uint64_t seed, double rough = 0.3)
{
    Buffer out;
    for (int k = 0; k < count; ++k) {
        VoiceParams p;
        p.dur = len;
        p.f0 = [f0, len](double t) { return f0 * (1.05 - 0.15 * t / len); };
        p.amp = [len](double t) { return envAR(t, len, 0.03, len * 0.6); };
        p.harmonics = 40;
        p.tilt = 0.6;
        p.formants = throat;
        p.breath = 0.3;
        p.jitter = 0.02;
        p.roughness = rough;
        // A different seed for each repeat varies its breath and wobble; with one seed the grunts
        // would be exact copies.
        p.seed = seed + std::uint64_t(k);
        mixAt(out, voiced(p), k * (len + gap));
    }
    return out;
}

Buffer bleat(double f0, double len, int count, std::uint64_t seed, double gap = 0.25)
{
    Buffer out;
    for (int k = 0; k < count; ++k) {
        VoiceParams p;
        p.dur = len;
        // The quaver of a bleat: a fast vibrato on a falling pitch.
        p.f0 = [f0, len](double t) { return f0 * (1.0 + 0.08 * std::sin(2 * kPi * 9 * t)) * (1.1 - 0.2 * t / len); };
        // Loudness swings between 0.6 and 1.0 of the envelope in step with the vibrato, so the
        // call is loudest where its pitch is pushed highest.
        p.amp = [len](double t) { return envAR(t, len, 0.05, 0.2) * (0.8 + 0.2 * std::sin(2 * kPi * 9 * t)); };
        p.harmonics = 25;
        p.tilt = 0.9;
        p.formants = kBleat;
        p.breath = 0.15;
        p.jitter = 0.01;
        p.seed = seed + std::uint64_t(k);
        mixAt(out, voiced(p), k * (len + gap));
    }
    return out;
}

// The noise band reaches an octave below and above centre. The envelope is nearly all release,
// which gives a sharp start and a long fade.
Buffer snort(double centre, double len, int count, std::uint64_t seed, double gap = 0.35)
{
    Buffer out;
    for (int k = 0; k < count; ++k) {
        // Spacing still uses len, not l. That works because the longer blow is the last and has
        // nothing after it to run into.
        const double l = len * (k == count - 1 ? 1.6 : 1.0);  // the last blow drawn out: the wheeze
        Buffer b = noiseBand(l, centre * 0.5, centre * 2.0, [l](double t) { return envAR(t, l, 0.008, l * 0.8); },
                             seed + std::uint64_t(k));
        mixAt(out, b, k * (len + gap));
    }
    return out;
}

Buffer elkBugle(std::uint64_t seed)
{
    // Low growl that rises into a long whistle, then falls and ends in chuckles.
    VoiceParams p;
    p.dur = 2.6;
    // The first two pieces meet at 670 Hz (180 + 1400 * 0.35). At 0.9 s the rise ends on 1715 and
    // the whistle starts at 1700, a small step that the running phase in voiced() joins without a
    // click. When changing one piece, recheck its neighbours.
    p.f0 = [](double t) {
        if (t < 0.35)
            return 180 + 1400 * t;
        if (t < 0.9)
            return 670 + 1900 * (t - 0.35);
        if (t < 2.0)
            return 1700 + 60 * std::sin(2 * kPi * 5 * t);
        return 1700 - 1800 * (t - 2.0);
    };
    p.amp = [](double t) { return envAR(t, 2.6, 0.15, 0.4); };
    // Few harmonics that fall off quickly, and no formants, leave a nearly pure tone: the whistle.
    p.harmonics = 6;
    p.tilt = 1.8;
    p.breath = 0.12;
    p.jitter = 0.004;
    p.seed = seed;
    Buffer out = voiced(p);
    // The chuckles start just after the 2.6 s bugle ends. They are mixed in before the echo is
    // added, so they are echoed too.
    mixAt(out, grunt(140, 4, 0.08, 0.14, kBigThroat, seed + 10), 2.65, 0.8);
    addEcho(out, 0.45, 0.35, 2, 3000);
    return out;
}

Buffer elkMew(std::uint64_t seed)
{
    Buffer out;
    for (int k = 0; k < 3; ++k) {
        VoiceParams p;
        p.dur = 0.55;
        // The pieces meet at 1030 Hz after 0.2 s (850 + 900 * 0.2), then the pitch sinks back to
        // 855 by the end.
        p.f0 = [](double t) { return t < 0.2 ? 850 + 900 * t : 1030 - 500 * (t - 0.2); };
        p.amp = [](double t) { return envAR(t, 0.55, 0.05, 0.25); };
        p.harmonics = 12;
        p.tilt = 1.2;
        p.formants = kBleat;
        p.breath = 0.2;
        p.seed = seed + std::uint64_t(k);
        mixAt(out, voiced(p), k * 0.9);
    }
    return out;
}

Buffer turkeyGobble(std::uint64_t seed)
{
    // A rapid warble: the pitch and loudness flutter about 28 times a second
    // while the gobble falls.
    VoiceParams p;
    p.dur = 1.1;
    p.f0 = [](double t) { return (1050 - 380 * t) * (1 + 0.22 * std::sin(2 * kPi * 28 * t)); };
    // The added 1 radian puts the loudness flutter slightly ahead of the pitch flutter. The factor
    // runs from 0.1 to 1.0, so the sound is chopped but not cut off between beats.
    p.amp = [](double t) { return envAR(t, 1.1, 0.02, 0.35) * (0.55 + 0.45 * std::sin(2 * kPi * 28 * t + 1)); };
    p.harmonics = 8;
    p.tilt = 1.1;
    p.formants = {{900, 3}, {1800, 4}};
    p.breath = 0.25;
    p.jitter = 0.03;
    p.seed = seed;
    Buffer out = voiced(p);
    addEcho(out, 0.3, 0.3, 2, 2500);
    return out;
}

Buffer turkeyYelps(std::uint64_t seed, int count = 5, double rasp = 0.3)
{
    Buffer out;
    for (int k = 0; k < count; ++k) {
        VoiceParams p;
        p.dur = 0.16;
        // Each yelp breaks from a high note to a low one.
        p.f0 = [](double t) { return t < 0.05 ? 1250.0 : 720 - 400 * (t - 0.05); };
        p.amp = [](double t) { return envAR(t, 0.16, 0.01, 0.06); };
        p.harmonics = 10;
        p.tilt = 1.0;
        p.formants = {{1100, 3}, {2300, 4}};
        p.breath = rasp;
        p.seed = seed + std::uint64_t(k);
        // Yelps last 0.16 s and start 0.24 s apart, which leaves 0.08 s of silence. callSound()
        // counts on this spacing when it places its cluck.
        mixAt(out, voiced(p), k * 0.24);
    }
    return out;
}

Buffer bearHuff(std::uint64_t seed)
{
    // Huffs of 0.3 s start at 0, 0.5, 1.0 and 1.5 s, and the pops at 0.35, 0.85 and 1.35 s fall
    // into the pauses. Changing one spacing means changing the other.
    Buffer out;
    for (int k = 0; k < 4; ++k)
        mixAt(out, noiseBand(0.3, 120, 900, [](double t) { return envAR(t, 0.3, 0.01, 0.25); }, seed + std::uint64_t(k)),
              k * 0.5);
    // Jaw pops between the huffs.
    for (int k = 0; k < 3; ++k)
        mixAt(out, noiseBand(0.03, 800, 4000, [](double t) { return envAR(t, 0.03, 0.001, 0.025); }, seed + 20 + std::uint64_t(k)),
              0.35 + k * 0.5, 0.8);
    return out;
}

Buffer growl(double f0, double dur, std::uint64_t seed)
{
    VoiceParams p;
    p.dur = dur;
    // The pitch swells by a quarter at the middle and comes back: 85 Hz rises to about 106 and
    // returns to 85.
    p.f0 = [f0, dur](double t) { return f0 * (1 + 0.25 * std::sin(kPi * t / dur)); };
    p.amp = [dur](double t) { return envAR(t, dur, 0.2, 0.5); };
    p.harmonics = 60;
    p.tilt = 0.7;
    p.formants = kBigThroat;
    p.breath = 0.5;
    p.jitter = 0.05;
    p.roughness = 0.8;
    p.seed = seed;
    return voiced(p);
}

Buffer coyoteHowl(std::uint64_t seed)
{
    Buffer out;
    // Yips first, then a long rising and falling howl.
    for (int k = 0; k < 5; ++k) {
        VoiceParams y;
        y.dur = 0.12;
        y.f0 = [](double t) { return 900 + 2500 * t; };
        y.amp = [](double t) { return envAR(t, 0.12, 0.01, 0.05); };
        y.harmonics = 6;
        y.tilt = 1.4;
        y.breath = 0.1;
        y.seed = seed + std::uint64_t(k);
        mixAt(out, voiced(y), k * 0.2, 0.7);
    }
    VoiceParams p;
    p.dur = 2.2;
    // The min() holds the sine at pi after 1.6 s. The howl climbs from 500 to 1000 Hz at 0.8 s, is
    // back at 500 by 1.6 s and stays there with its 15 Hz wobble; without the min() it would sink
    // on below 500.
    p.f0 = [](double t) { return 500 + 500 * std::sin(kPi * std::min(1.0, t / 1.6)) + 15 * std::sin(2 * kPi * 6 * t); };
    p.amp = [](double t) { return envAR(t, 2.2, 0.3, 0.7); };
    p.harmonics = 5;
    p.tilt = 1.6;
    p.breath = 0.08;
    p.jitter = 0.005;
    p.seed = seed + 9;
    // The last yip starts at 0.8 s and ends at 0.92 s, so the howl follows after a short pause.
    mixAt(out, voiced(p), 1.1);
    addEcho(out, 0.5, 0.35, 3, 2500);
    return out;
}

Buffer cougarScream(std::uint64_t seed)
{
    VoiceParams p;
    p.dur = 1.6;
    // Rises from 700 Hz to about 1040 at the middle and drops to 380 by the end, because the
    // steady fall of 200 Hz a second lies under the arch.
    p.f0 = [](double t) { return 700 + 500 * std::sin(kPi * t / 1.6) - 200 * t; };
    p.amp = [](double t) { return envAR(t, 1.6, 0.08, 0.6); };
    p.harmonics = 30;
    p.tilt = 0.7;
    p.formants = {{1200, 3}, {2600, 4}, {4000, 5}};
    p.breath = 0.6;
    p.jitter = 0.04;
    p.roughness = 0.5;
    p.seed = seed;
    Buffer out = voiced(p);
    addEcho(out, 0.4, 0.3, 2, 3000);
    return out;
}

Buffer mooseCow(std::uint64_t seed)
{
    // A long nasal moan that breaks upward and trails off.
    VoiceParams p;
    p.dur = 2.4;
    // The pieces meet at 280 Hz after 0.4 s (160 + 300 * 0.4); the moan then sinks back to 160 by
    // 2.4 s.
    p.f0 = [](double t) { return t < 0.4 ? 160 + 300 * t : 280 - 60 * (t - 0.4); };
    p.amp = [](double t) { return envAR(t, 2.4, 0.2, 0.8); };
    p.harmonics = 40;
    p.tilt = 0.8;
    p.formants = {{400, 4}, {1100, 5}, {2400, 6}};
    p.breath = 0.3;
    p.jitter = 0.02;
    p.roughness = 0.2;
    p.seed = seed;
    return voiced(p);
}

Buffer bisonBellow(std::uint64_t seed)
{
    Buffer out = growl(70, 2.0, seed);
    addEcho(out, 0.5, 0.3, 2, 1500);
    return out;
}

}  // namespace

// Writes a mono 16-bit PCM WAV file: a 44-byte header, then the samples. The rate goes into the
// header only and nothing is resampled, so it has to be the rate the buffer was made at or pitch
// and speed change. An empty buffer gives just the header.
QByteArray wavBytes(const Buffer& b, int rate)
{
    QByteArray out;
    const quint32 dataBytes = quint32(b.size() * 2);
    out.reserve(int(44 + dataBytes));
    auto put32 = [&](quint32 v) {
        char c[4];
        qToLittleEndian(v, c);
        out.append(c, 4);
    };
    auto put16 = [&](quint16 v) {
        char c[2];
        qToLittleEndian(v, c);
        out.append(c, 2);
    };
    out.append("RIFF");
    // The RIFF size leaves out the first 8 bytes of the file, so it is the other 36 header bytes
    // plus the data.
    put32(36 + dataBytes);
    out.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(quint32(rate));
    put32(quint32(rate * 2));
    put16(2);
    put16(16);
    out.append("data");
    put32(dataBytes);
    for (float v : b) {
        // Values beyond full scale are clipped, not wrapped. Scaling by 32767 keeps both ends
        // symmetric: 1.0 becomes 32767 and -1.0 becomes -32767.
        const long s = std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0);
        put16(quint16(qint16(s)));
    }
    return out;
}

// Removes rumble and any constant offset, then sets the peak in decibels below full scale: 0 gives
// 1.0, -20 gives 0.1. The level comes last because both earlier steps change the peak. The early
// return also keeps the mean from being divided by zero.
void finishLevel(Buffer& b, double peakDb)
{
    if (b.empty())
        return;
    Biquad hp = Biquad::highpass(25);
    for (float& v : b)
        v = float(hp(v));
    double mean = 0;
    for (float v : b)
        mean += v;
    mean /= double(b.size());
    for (float& v : b)
        v = float(v - mean);
    normalise(b, std::pow(10.0, peakDb / 20.0));
}

Buffer silence(double seconds) { return Buffer(std::size_t(samples(seconds)), 0.0f); }

void append(Buffer& to, const Buffer& from) { to.insert(to.end(), from.begin(), from.end()); }

// The ids are the case numbers of animalSound(). An entry added here without a case there would
// yield an empty buffer.
std::vector<AnimalCall> animalCalls()
{
    // The encounter plays id n (the first call) or id n + 16 (the second
    // call) for species n, so every species has two calls of its own.
    return {
        {1, "bighorn sheep bleat"},         {2, "bison grunt and bellow"},   {3, "black bear huff and jaw pop"},
        {4, "brown bear growl"},            {5, "caribou grunts"},           {6, "cougar scream"},
        {7, "blacktail deer bleat"},        {8, "coyote yips and howl"},     {9, "elk bugle"},
        {10, "grizzly bear roar"},          {11, "moose bull grunts"},       {12, "mountain goat bleat"},
        {13, "mule deer snort"},            {14, "pronghorn snort"},         {15, "turkey gobble"},
        {16, "whitetail deer grunt"},       {17, "bighorn sheep snort"},     {18, "bison bellow"},
        {19, "black bear bawl"},            {20, "brown bear huff"},         {21, "caribou snort"},
        {22, "cougar growl"},               {23, "blacktail deer snort"},    {24, "coyote barks"},
        {25, "elk cow mew"},                {26, "grizzly bear huff"},       {27, "moose cow call"},
        {28, "mountain goat snort"},        {29, "mule deer bleat"},         {30, "pronghorn buck wheeze"},
        {31, "turkey yelps"},               {32, "whitetail snort-wheeze"},
    };
}

Buffer animalSound(int id)
{
    // Ids that share a generator and its settings, such as the bear huffs 3, 20 and 26, differ
    // only through this seed.
    const std::uint64_t seed = 1000 + std::uint64_t(id) * 17;
    switch (id) {
    case 1: return bleat(330, 0.6, 2, seed);
    case 2: {
        Buffer b = grunt(75, 2, 0.2, 0.35, kBigThroat, seed, 0.6);
        // The grunts end at 0.9 s, so the bellow comes in after a short pause with its own echo
        // already in it.
        mixAt(b, bisonBellow(seed + 5), 1.2);
        return b;
    }
    case 3: return bearHuff(seed);
    case 4: return growl(85, 2.0, seed);
    case 5: return grunt(120, 4, 0.25, 0.22, kDeerThroat, seed, 0.4);
    case 6: return cougarScream(seed);
    case 7: return bleat(560, 0.45, 2, seed, 0.5);
    case 8: return coyoteHowl(seed);
    case 9: return elkBugle(seed);
    case 10: {
        Buffer b = growl(65, 2.2, seed);
        addEcho(b, 0.4, 0.3, 2, 1500);
        return b;
    }
    case 11: return grunt(95, 3, 0.6, 0.3, {{300, 3}, {750, 4}, {1800, 5}}, seed, 0.5);
    case 12: return bleat(420, 0.5, 2, seed, 0.3);
    case 13: return snort(1400, 0.22, 2, seed);
    case 14: return snort(1800, 0.18, 3, seed, 0.25);
    case 15: return turkeyGobble(seed);
    case 16: return grunt(105, 3, 0.35, 0.25, kDeerThroat, seed);
    case 17: return snort(1200, 0.2, 2, seed, 0.3);
    case 18: {
        Buffer b = bisonBellow(seed);
        // bisonBellow() has echoed its growl already. This pass repeats the whole result, echoes
        // included, for a denser tail than the bellow in call 2.
        addEcho(b, 0.35, 0.25, 2, 1200);
        return b;
    }
    case 19: return bleat(260, 0.7, 3, seed, 0.35);
    case 20: return bearHuff(seed);
    case 21: return snort(1250, 0.2, 3, seed, 0.3);
    case 22: return growl(150, 1.2, seed);
    case 23: return snort(1500, 0.2, 2, seed, 0.4);
    // The barks reuse the bleat generator with calls so short that the 0.2 s release covers them
    // entirely.
    case 24: return bleat(720, 0.18, 4, seed, 0.22);
    case 25: return elkMew(seed);
    case 26: return bearHuff(seed);
    case 27: return mooseCow(seed);
    case 28: return snort(1100, 0.2, 3, seed, 0.3);
    case 29: return bleat(480, 0.5, 2, seed, 0.4);
    case 30: {
        Buffer b = snort(1600, 0.15, 2, seed, 0.2);
        mixAt(b, grunt(110, 1, 0, 0.4, kDeerThroat, seed + 3, 0.8), 0.8);
        return b;
    }
    case 31: return turkeyYelps(seed);
    case 32: return snort(1500, 0.18, 3, seed, 0.12);
    default: return {};
    }
}

// The codes are compared letter for letter in recipe(). A code added here needs a branch there, as
// recipe() gives the Yukon's values for one it does not know.
std::vector<WorldSound> worldSounds()
{
    return {{"Piedmo", "hardwood forest: light wind, songbirds, a creek"},
            {"Dakota", "prairie: steady wind in the grass, meadowlarks"},
            {"Bitter", "mountain valley: wind in the pines, a river, ravens"},
            {"Teton", "high meadow: wind in the aspens, a stream, jays"},
            {"Yukon", "subarctic: cold gusting wind, a few ravens"}};
}

namespace {

// recipe() fills this by position, so reordering or inserting a field silently moves the numbers
// of the five worlds. A gain of 0 for water or whistle skips that layer.
struct AmbientRecipe {
    double windLow, windHigh, windGain, gustRate;
    double waterGain;
    int birds;          // chirps per minute
    double birdPitch;   // Hz
    int ravens;         // croaks per minute
    double whistle;     // cold wind whistle
};

AmbientRecipe recipe(const QString& code)
{
    if (code == QLatin1String("Piedmo"))
        return {80, 1200, 0.5, 0.08, 0.35, 40, 3200, 2, 0.0};
    if (code == QLatin1String("Dakota"))
        return {100, 2200, 0.8, 0.12, 0.0, 24, 2600, 0, 0.0};
    if (code == QLatin1String("Bitter"))
        return {90, 1600, 0.6, 0.1, 0.5, 14, 3600, 5, 0.0};
    if (code == QLatin1String("Teton"))
        return {90, 1800, 0.6, 0.09, 0.3, 18, 2400, 3, 0.0};
    return {150, 3000, 1.0, 0.15, 0.0, 0, 3000, 3, 0.35};  // Yukon
}

// Draws from the caller's generator, so successive chirps differ. The direction of the slide is
// chosen once and shared by all the notes of a chirp.
Buffer birdChirp(double pitch, Rng& rng)
{
    const int notes = 2 + int(rng.uniform() * 4);
    const double up = rng.uniform() < 0.5 ? 1 : -1;
    Buffer out;
    for (int k = 0; k < notes; ++k) {
        const double len = 0.06 + 0.08 * rng.uniform();
        const double f = pitch * (0.8 + 0.4 * rng.uniform());
        VoiceParams p;
        p.dur = len;
        p.f0 = [f, len, up](double t) { return f * (1 + up * 0.35 * t / len); };
        p.amp = [len](double t) { return envAR(t, len, 0.01, len * 0.5); };
        p.harmonics = 2;
        p.tilt = 2;
        p.seed = std::uint64_t(rng.uniform() * 1e9);
        // The start depends on this note's own random length, so the rhythm is uneven and notes
        // may overlap. A second note of 0.14 s starts at 0.18 s, and a third of 0.06 s already at
        // 0.20 s.
        mixAt(out, voiced(p), k * (len + 0.04));
    }
    return out;
}

}  // namespace

// Builds a loop of the given length by making two seconds too much and blending that tail into the
// head. The length should exceed 2 seconds, or no room is left for placing the birds and ravens.
Buffer worldAmbience(const QString& code, double seconds)
{
    const AmbientRecipe r = recipe(code);
    // The code's letters are hashed into a seed, so worlds do not share the same noise. Wind,
    // whistle and water take generators of their own from it, so changing one layer does not
    // disturb the other two.
    std::uint64_t seed = 77;
    for (QChar c : code)
        seed = seed * 31 + c.unicode();
    Rng rng(seed);
    const double fade = 2.0;
    const double total = seconds + fade;
    const int n = samples(total);
    Buffer out(std::size_t(n), 0.0f);
    // Wind: noise through a slowly wandering band with gusts.
    {
        Rng wn(seed + 1);
        Biquad hp = Biquad::highpass(r.windLow), lp = Biquad::lowpass(r.windHigh);
        Biquad gustLp = Biquad::lowpass(r.gustRate * 4), gustLp2 = Biquad::lowpass(r.gustRate * 4);
        Biquad band;
        double g = 0;
        for (int i = 0; i < n; ++i) {
            g = gustLp2(gustLp(wn.noise())) * 40;
            const double gust = std::clamp(0.55 + g, 0.15, 1.4);
            // Retuning every 64 samples spares a sine and cosine per sample. Sample 0 qualifies
            // too, so the band is tuned before its first use. Stronger gusts move the centre up:
            // with windHigh 2200 it is about 435 Hz at gust 0.15 and 847 Hz at 1.4, so they sound
            // brighter as well as louder.
            if (i % 64 == 0)
                band.setBandpass(r.windHigh * 0.25 * (0.7 + 0.6 * gust), 1.2);
            const double x = lp(hp(wn.noise()));
            out[std::size_t(i)] += float(r.windGain * gust * (0.5 * x + 0.8 * band(x)));
        }
    }
    // Cold wind whistles through the spruce.
    if (r.whistle > 0) {
        Rng wn(seed + 2);
        Biquad b1, b2;
        Biquad drift = Biquad::lowpass(0.2), amp = Biquad::lowpass(0.3);
        for (int i = 0; i < n; ++i) {
            // One drift value steers both whistles, so they slide together: the lower within 600
            // to 1200 Hz, the upper within 1050 to 1850 Hz.
            const double d = drift(wn.noise()) * 60;
            if (i % 64 == 0) {
                b1.setBandpass(900 + 300 * std::clamp(d, -1.0, 1.0), 25);
                b2.setBandpass(1450 + 400 * std::clamp(d, -1.0, 1.0), 30);
            }
            const double a = std::clamp(0.5 + amp(wn.noise()) * 50, 0.0, 1.0);
            const double x = wn.noise();
            out[std::size_t(i)] += float(r.whistle * a * (b1(x) + b2(x)) * 3);
        }
    }
    // Water: a bubbling band of noise.
    if (r.waterGain > 0) {
        Rng wn(seed + 3);
        Biquad hp = Biquad::highpass(300), lp = Biquad::lowpass(3500);
        Biquad burble;
        for (int i = 0; i < n; ++i) {
            // The centre jumps to a new random place every 32 samples instead of gliding; the
            // jumps make the bubbling.
            if (i % 32 == 0)
                burble.setBandpass(500 + 1500 * wn.uniform(), 4);
            const double x = lp(hp(wn.noise()));
            out[std::size_t(i)] += float(r.waterGain * (0.4 * x + 0.8 * burble(x)));
        }
    }
    // Birds and ravens at random moments, kept clear of the looping seam.
    const double usable = seconds - 2.0;
    // The count is cut to a whole number: 40 a minute over 30 s gives 20 chirps, but 2 ravens a
    // minute over 20 s gives none. Birds and ravens share one generator, so another number of
    // chirps also moves the ravens.
    for (int k = 0; k < int(r.birds * seconds / 60); ++k)
        mixAt(out, birdChirp(r.birdPitch, rng), 0.5 + rng.uniform() * usable, 0.15 + 0.2 * rng.uniform());
    for (int k = 0; k < int(r.ravens * seconds / 60); ++k) {
        Buffer croak = grunt(340 + 80 * rng.uniform(), 2, 0.25, 0.22, {{800, 3}, {1600, 4}}, seed + 100 + std::uint64_t(k), 0.6);
        addEcho(croak, 0.4, 0.3, 2, 2000);
        mixAt(out, croak, 0.5 + rng.uniform() * usable, 0.12);
    }
    // Brings the buffer back to n samples in case mixAt() lengthened it. The blend below depends
    // on the tail that starts at len.
    out.resize(std::size_t(n));
    // Loop cleanly: the tail fades into the head.
    const int f = samples(fade);
    const int len = samples(seconds);
    for (int i = 0; i < f; ++i) {
        const double w = double(i) / f;
        // At i = 0 the result is the sample at len, the very one that followed the loop's last
        // sample, so the seam is continuous. Square roots are used because head and tail are
        // unrelated noise whose powers add: halfway each has weight 0.71 and the loudness holds,
        // where plain halves would dip.
        out[std::size_t(i)] = float(out[std::size_t(i)] * std::sqrt(w) + out[std::size_t(len + i)] * std::sqrt(1 - w));
    }
    out.resize(std::size_t(len));
    return out;
}

namespace {

// A 20 ms high crack over a low boom. The boom is cut off at len, so len * boomDecay should stay
// large: with 14 and 0.8 it has faded to about 0.00001 by then.
Buffer shot(double crackGain, double boomHz, double boomDecay, double len, double echoDelay, std::uint64_t seed)
{
    Buffer out = noiseBand(0.02, 1500, 9000, [](double t) { return std::exp(-t * 350); }, seed);
    // Done before the boom is mixed in, so crackGain sets the balance of the two and not the
    // overall level.
    for (float& v : out)
        v *= float(crackGain);
    // The second factor lifts the boom from zero within a few milliseconds, which avoids a click
    // at its first sample.
    mixAt(out, noiseBand(len, 40, boomHz, [boomDecay](double t) { return std::exp(-t * boomDecay) * (1 - std::exp(-t * 900)); }, seed + 1),
          0.0, 2.2);
    addEcho(out, echoDelay, 0.38, 3, 1800);
    return out;
}

Buffer click(double centre, double len, double gain, std::uint64_t seed)
{
    // The decay is tied to the length: whatever len is, the envelope ends at exp(-6), about
    // 0.0025. The ring at 1.7 times centre lies inside the noise band, which runs from 0.6 to 2
    // times centre.
    Buffer b = noiseBand(len, centre * 0.6, centre * 2, [len](double t) { return std::exp(-t * 6 / len); }, seed);
    Biquad ring = Biquad::bandpass(centre * 1.7, 20);
    for (float& v : b)
        v = float((v + ring(v) * 3) * gain);
    return b;
}

Buffer bowShot(double twangHz, std::uint64_t seed)
{
    // String twang: a plucked, quickly damped tone; then the whoosh and the
    // thunk of the arrow striking.
    VoiceParams p;
    p.dur = 0.35;
    p.f0 = [twangHz](double t) { return twangHz * (1 - 0.1 * t); };
    p.amp = [](double t) { return std::exp(-t * 14) * (1 - std::exp(-t * 2000)); };
    p.harmonics = 12;
    p.tilt = 1.2;
    p.seed = seed;
    Buffer out = voiced(p);
    mixAt(out, noiseBand(0.25, 400, 3000, [](double t) { return envAR(t, 0.25, 0.05, 0.15) * 0.25; }, seed + 1), 0.05);
    Buffer thunk = noiseBand(0.12, 60, 700, [](double t) { return std::exp(-t * 40); }, seed + 2);
    Biquad body = Biquad::bandpass(180, 6);
    for (float& v : thunk)
        v = float(v + body(v) * 4);
    // The whoosh is over by 0.3 s, so the strike at 0.42 s stands apart as the arrow arriving.
    mixAt(out, thunk, 0.42, 1.2);
    return out;
}

}  // namespace

// Bigger guns get a lower boomHz and a smaller boomDecay, for a deeper and longer boom. Weapon
// numbers outside 1 to 9 give an empty buffer.
Buffer gunSound(int weapon)
{
    const std::uint64_t seed = 5000 + std::uint64_t(weapon) * 13;
    switch (weapon) {
    case 1: return shot(0.9, 1800, 14, 0.8, 0.35, seed);   // light rifle
    case 2: return shot(1.0, 1500, 12, 0.9, 0.38, seed);
    case 3: return shot(1.0, 1200, 9, 1.1, 0.4, seed);     // magnum
    case 4: return shot(1.1, 1000, 8, 1.2, 0.42, seed);    // heavy magnum
    case 5: return shot(1.3, 2400, 18, 0.6, 0.3, seed);    // handgun: sharp and short
    case 6: return shot(0.7, 800, 7, 1.2, 0.4, seed);      // shotgun / lever gun: deep boom
    case 7: {
        // Black powder: a slower whoomp with a long rumbling tail.
        Buffer b = shot(0.4, 600, 4.5, 1.6, 0.5, seed);
        mixAt(b, noiseBand(1.0, 200, 2500, [](double t) { return std::exp(-t * 3) * 0.25; }, seed + 7), 0.03);
        return b;
    }
    case 8: return bowShot(160, seed);   // aluminium compound bow
    case 9: return bowShot(120, seed);   // recurve: deeper twang
    default: return {};
    }
}

Buffer reloadSound(int weapon)
{
    const std::uint64_t seed = 6000 + std::uint64_t(weapon) * 7;
    Buffer out;
    switch (weapon) {
    case 1:
    case 2:
    case 3:
    // The four bolt rifles share these steps and their timing; only the seed, and so the grain of
    // the noise, differs.
    case 4:
        // Bolt: up, back, forward (the round chambers), down.
        mixAt(out, click(1800, 0.05, 0.8, seed), 0.05);
        mixAt(out, noiseBand(0.18, 1500, 6000, [](double t) { return envAR(t, 0.18, 0.02, 0.05) * 0.25; }, seed + 1), 0.12);
        mixAt(out, click(1400, 0.06, 1.0, seed + 2), 0.32);
        mixAt(out, noiseBand(0.16, 1500, 6000, [](double t) { return envAR(t, 0.16, 0.02, 0.05) * 0.25; }, seed + 3), 0.55);
        mixAt(out, click(1200, 0.07, 1.0, seed + 4), 0.72);
        mixAt(out, click(2000, 0.04, 0.7, seed + 5), 0.9);
        break;
    case 5:
        // Handgun: cylinder or action clicks, rounds dropping in.
        for (int k = 0; k < 4; ++k)
            mixAt(out, click(2600, 0.03, 0.6, seed + std::uint64_t(k)), 0.1 + k * 0.18);
        mixAt(out, click(1500, 0.06, 1.0, seed + 9), 0.95);
        break;
    case 6:
        // Pump or lever: back and forth.
        mixAt(out, click(900, 0.09, 1.0, seed), 0.05);
        mixAt(out, noiseBand(0.14, 800, 4000, [](double t) { return envAR(t, 0.14, 0.01, 0.05) * 0.3; }, seed + 1), 0.1);
        mixAt(out, click(1100, 0.08, 1.0, seed + 2), 0.32);
        break;
    case 7:
        // Muzzle loader: powder poured, ramrod pushed down the barrel, taps.
        mixAt(out, noiseBand(0.5, 2000, 8000, [](double t) { return envAR(t, 0.5, 0.05, 0.1) * 0.2; }, seed), 0.05);
        // Starts after the pouring has ended at 0.55 s and lasts until 1.4 s, just before the
        // first tap at 1.45 s.
        mixAt(out, noiseBand(0.7, 500, 3000, [](double t) { return envAR(t, 0.7, 0.1, 0.1) * 0.35; }, seed + 1), 0.7);
        for (int k = 0; k < 3; ++k)
            mixAt(out, click(700, 0.05, 1.0, seed + 2 + std::uint64_t(k)), 1.45 + k * 0.2);
        break;
    case 8:
    case 9: {
        // An arrow from the quiver, nocked with a click, the limbs creak as it is drawn.
        mixAt(out, noiseBand(0.3, 1000, 5000, [](double t) { return envAR(t, 0.3, 0.05, 0.1) * 0.3; }, seed), 0.05);
        mixAt(out, click(3000, 0.025, 0.8, seed + 1), 0.45);
        VoiceParams p;
        p.dur = 0.5;
        // A pitch this low with many strong harmonics is heard as a run of separate creaks rather
        // than a tone, and the high roughness makes them uneven.
        p.f0 = [](double t) { return 60 + 30 * t; };
        p.amp = [](double t) { return envAR(t, 0.5, 0.1, 0.1) * 0.5; };
        p.harmonics = 40;
        p.tilt = 0.5;
        p.formants = {{900, 5}, {2200, 6}};
        p.roughness = 0.9;
        p.seed = seed + 2;
        mixAt(out, voiced(p), 0.65);
        break;
    }
    default: break;
    }
    return out;
}

// Items 7 to 12 have a sound; other numbers give an empty buffer. Calls that share a generator
// with animalSound(), such as the elk bugle, still differ from it through the seed.
Buffer callSound(int item)
{
    const std::uint64_t seed = 7000 + std::uint64_t(item) * 11;
    switch (item) {
    case 7: {
        // Box call: raspy yelps scraped on wood, then a cluck.
        Buffer b = turkeyYelps(seed, 6, 0.9);
        // The sixth yelp ends at 1.36 s, so the cluck stands alone.
        mixAt(b, click(1800, 0.04, 0.8, seed + 1), 1.6);
        return b;
    }
    case 8: return grunt(110, 3, 0.4, 0.3, kDeerThroat, seed);
    case 9: return elkBugle(seed);
    case 10: {
        // Dying rabbit: high, wavering squeals in sobs.
        Buffer out;
        for (int k = 0; k < 4; ++k) {
            VoiceParams p;
            p.dur = 0.45;
            p.f0 = [](double t) { return 2100 + 500 * std::sin(kPi * t / 0.45) + 150 * std::sin(2 * kPi * 14 * t); };
            p.amp = [](double t) { return envAR(t, 0.45, 0.03, 0.15); };
            p.harmonics = 4;
            p.tilt = 1.3;
            p.breath = 0.25;
            p.jitter = 0.02;
            p.seed = seed + std::uint64_t(k);
            mixAt(out, voiced(p), k * 0.6);
        }
        return out;
    }
    case 11: return mooseCow(seed);
    case 12: {
        // Rattling antlers: bursts of clattering tine clicks, then grinding.
        Buffer out;
        Rng rng(seed);
        for (int k = 0; k < 40; ++k) {
            // The first 25 clicks fall within about a second, the other 15 between 1.4 and 2.2 s,
            // which leaves a pause between the bursts. The grinding follows at 2.4 s.
            const double at = (k < 25 ? 0.05 + rng.uniform() * 1.0 : 1.4 + rng.uniform() * 0.8);
            mixAt(out, click(900 + 1500 * rng.uniform(), 0.04, 0.5 + 0.5 * rng.uniform(), seed + 1 + std::uint64_t(k)), at);
        }
        mixAt(out, noiseBand(0.6, 300, 2500, [](double t) { return envAR(t, 0.6, 0.1, 0.2) * 0.4; }, seed + 99), 2.4);
        return out;
    }
    default: return {};
    }
}

// An animal that has come stirs where it stands: a rustle of leaves and a
// twig that snaps under a hoof. Played when an animal comes, from its side.
Buffer movingSound()
{
    constexpr std::uint64_t seed = 4242;
    // The sine turns at 37 radians a second, about six swells a second, and moves the loudness
    // between 0.2 and 1.0 so the rustle comes in strokes.
    Buffer b = noiseBand(0.8, 700, 5200, [](double t) { return envAR(t, 0.8, 0.08, 0.35) * (0.6 + 0.4 * std::sin(t * 37)); }, seed);
    mixAt(b, click(2600, 0.05, 1.2, seed + 1), 0.45);
    mixAt(b, noiseBand(0.3, 900, 4000, [](double t) { return envAR(t, 0.3, 0.02, 0.2) * 0.5; }, seed + 2), 0.6);
    return b;
}

Buffer registerSound()
{
    const std::uint64_t seed = 8000;
    Buffer out;
    // "Cha": keys and the drawer mechanism.
    mixAt(out, click(1200, 0.05, 1.0, seed), 0.02);
    mixAt(out, noiseBand(0.18, 700, 5000, [](double t) { return envAR(t, 0.18, 0.01, 0.1) * 0.5; }, seed + 1), 0.06);
    // "Ching": a bell with inharmonic partials, and the drawer sliding out.
    Buffer bell(std::size_t(samples(1.4)), 0.0f);
    // Frequency and strength of the partials. Their ratios are not whole numbers, which makes the
    // ear hear metal rather than a pitched voice; voiced() cannot produce that.
    const double partials[][2] = {{2093, 1.0}, {2093 * 2.76, 0.5}, {2093 * 5.4, 0.25}, {2093 * 1.5, 0.3}};
    for (std::size_t i = 0; i < bell.size(); ++i) {
        const double t = double(i) / kRate;
        double s = 0;
        // Higher partials die faster, as in a struck bell: 2093 Hz decays at about 4 a second, 5.4
        // times that at about 8.7. The min() keeps a partial below half the sample rate.
        for (const auto& pa : partials)
            s += pa[1] * std::sin(2 * kPi * std::min(pa[0], kRate * 0.45) * t) * std::exp(-t * (3 + pa[0] / 2000));
        bell[i] = float(s * (1 - std::exp(-t * 3000)));
    }
    mixAt(out, bell, 0.3, 0.5);
    mixAt(out, noiseBand(0.4, 200, 2000, [](double t) { return envAR(t, 0.4, 0.05, 0.2) * 0.5; }, seed + 2), 0.32);
    mixAt(out, click(500, 0.08, 1.2, seed + 3), 0.75);
    return out;
}

}  // namespace rw::sound

#include "clip_plan.h"

#include <algorithm>
#include <cmath>

namespace rw::clips {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// Hashes whole UTF-16 units, not bytes; for ASCII names the result is the same. The multiplication
// wraps at 32 bits by design. Set names are seeds, so renaming a set changes its clip.
std::uint32_t seedOf(const QString& text)
{
    std::uint32_t h = 2166136261u;
    for (const QChar c : text) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    return h;
}

QString worldLetters(char contentSet) { return contentSet == 'X' ? QStringLiteral("PDTY") : QStringLiteral("PDBY"); }

QList<int> huntable(char contentSet, QChar world)
{
    const char w = char(world.toLatin1());
    // A world both sets play (one letter, one world code) hunts the same
    // species in both: they share its huntable-species file and its clips.
    if (contentSet == 'X') {
        switch (w) {
        case 'P': return {3, 16, 15};
        case 'D': return {9, 16, 14, 2};
        case 'T': return {9, 7, 13};
        case 'Y': return {5, 16, 1, 11, 8, 12};
        default: return {};
        }
    }
    switch (w) {
    case 'P': return {3, 16, 15};
    case 'D': return {16, 9, 14, 2};
    case 'B': return {4, 6, 10, 9, 13, 7};
    case 'Y': return {1, 5, 11, 8, 12, 16};
    default: return {};
    }
}

QList<ClipSet> clipCatalogue(const AnimalSource& src)
{
    // A game species gets clips in a world when either content set hunts it
    // there; each set's table then lists only its own huntable species.
    QList<ClipSet> out;
    for (const QChar w : QStringLiteral("PDBTY")) {
        for (const AnimalDef& a : src.animals) {
            // Protected species skip this test and get clips wherever they have measures.
            if (a.isGame() && !huntable('B', w).contains(a.number) && !huntable('X', w).contains(a.number))
                continue;
            const QList<TrophyMeasure> sets = a.setsIn(w);
            for (int i = 0; i < sets.size(); ++i) {
                ClipSet c;
                c.animal = a.number;
                c.world = w;
                c.index = i;
                c.name = QStringLiteral("%1%2%3").arg(w).arg(a.number, 2, 10, QChar('0')).arg(QChar('a' + i));
                c.measure = sets[i];
                c.game = a.isGame();
                // Even indexes are the near, broadside sets in planMain, so an arrow clip never
                // goes with a quartering view.
                c.arrow = c.game && a.number != 15 && i % 2 == 0;
                out.append(c);
            }
        }
    }
    return out;
}

SetManner mannerOf(const ClipSet& set)
{
    // a, b: feeding near and far; c, d: alert; e, f: at a run; then again.
    static const SetManner order[] = {SetManner::Feeding, SetManner::Alert, SetManner::Running};
    return order[(set.index / 2) % 3];
}

namespace {

// How far the animal reaches in front of and behind its torso's middle, in torso lengths.
double frontReach(const AnimalDef& a) { return 0.55 + a.neck + a.head + 0.15; }
double rearReach(const AnimalDef& a) { return 0.6 + (a.tail == QLatin1String("long") || a.tail == QLatin1String("bushy") ? 0.55 : 0.3); }

bool grazer(const AnimalDef& a)
{
    static const QStringList g = {"deer", "elk", "moose", "caribou", "pronghorn", "sheep", "goat", "bison", "muskox", "horse", "hare", "small"};
    return g.contains(a.body);
}

}  // namespace

// Antlers are looked at before horns, so an animal with both is measured by its antlers. The last
// line covers ears and bare heads.
double crownReach(const AnimalDef& a)
{
    const QString& k = a.antlers;
    if (k == QLatin1String("elk")) return 0.72;
    if (k == QLatin1String("caribou")) return 0.66;
    if (k == QLatin1String("whitetail")) return 0.42;
    if (k == QLatin1String("mule")) return 0.36;
    if (k == QLatin1String("blacktail")) return 0.28;
    if (k == QLatin1String("moose")) return 0.36;
    const QString& h = a.horns;
    if (h == QLatin1String("pronghorn")) return 0.26;
    if (h == QLatin1String("curl") || h == QLatin1String("goat")) return 0.16;
    if (h == QLatin1String("bison") || h == QLatin1String("muskox")) return 0.1;
    return a.body == QLatin1String("hare") ? 0.3 : 0.1;
}

// Clip y grows downwards, so the smallest y is the highest point.
double figureTop(const AnimalDef& a, const Pose& pose)
{
    const Figure f = solveFigure(a, pose);
    double top = std::min({f.crown.y(), f.headJoint.y(), f.nose.y(), f.withers.y()});
    return top - crownReach(a) * pose.scale;
}

// Lowering comes first because it keeps the size. With margin 8, lowest 228 and ground 204, a top
// at -12 moves the ground to 224 and leaves the scale. A top at -32 stops at 228; the figure is
// 236 pixels high, so the scale shrinks by 220/236. Nothing changes when the figure already fits.
void fitInPicture(const AnimalDef& a, double neck, double& scale, double& ground, double margin, double lowest)
{
    Pose p;
    p.scale = scale;
    p.ground = ground;
    p.neck = neck;
    const double top = figureTop(a, p);
    if (top >= margin)
        return;
    ground = std::min(lowest, ground + (margin - top));
    const double height = (p.ground - top) / scale;  // in torso lengths
    if (ground - height * scale < margin)
        scale = (ground - margin) / height;
}

Pose moviePose(const AnimalDef& a, int i, int frames, std::uint32_t seed)
{
    Pose pose;
    pose.scale = a.length * 0.9;
    pose.dir = (seed & 1) ? 1 : -1;
    pose.ground = 198;
    // The neck swings up to 8 degrees above its rest; fit the highest.
    fitInPicture(a, a.neckRest + 8, pose.scale, pose.ground, kMovieTopMargin, 226.0);
    const double span = ClipWidth + 2.2 * pose.scale;
    const double t = double(i) / std::max(1, frames - 1);
    pose.x = pose.dir > 0 ? -1.1 * pose.scale + span * t : ClipWidth + 1.1 * pose.scale - span * t;
    const double speed = span / (frames / double(FramesPerSecond));
    pose.stride = std::min(1.0, speed / std::max(1.0, a.walkSpeed * 0.9));
    pose.gait = i / double(FramesPerSecond) * speed / pose.scale * 3.14159 / (2 * 0.19 * std::max(0.3, pose.stride));
    pose.neck = a.neckRest + 8 * std::sin(i * 0.05);
    return pose;
}

namespace {

// Holds a reference to the animal, which must outlive it. The walking speed is scaled with the
// drawn size, so an animal at 0.8 of its length also covers 0.8 of the pixels per second.
struct Sim {
    const AnimalDef& a;
    double scale, walk;  // pixels per torso length, walking speed in pixels per second
    Pose pose;
    double speed = 0;
    std::vector<Pose> frames;
    double t = 0;

    Sim(const AnimalDef& def, double s) : a(def), scale(s), walk(def.walkSpeed * s / def.length) {}

    // Maps speed to stride: 0 standing, 1 at walking speed, 2 at three times that or more. With a
    // walk of 40, a speed of 20 gives 0.5 and 80 gives 1.5.
    double strideFor(double v) const
    {
        if (v <= walk)
            return std::max(0.0, v / walk);
        return std::min(2.0, 1.0 + (v - walk) / (2.0 * walk));
    }
    // Advances one frame towards the target speed and neck angle.
    void step(double targetSpeed, double targetNeck, double neckRate = 3.0, double speedRate = 4.0)
    {
        // Four substeps of 1/60 s smooth the easing. At a rate of 4 each closes 1/15 of the gap,
        // about 24% per frame; the min with 1 prevents overshoot at high rates.
        const int sub = 4;
        const double dt = 1.0 / FramesPerSecond / sub;
        for (int i = 0; i < sub; ++i) {
            speed += (targetSpeed - speed) * std::min(1.0, dt * speedRate);
            pose.neck += (targetNeck - pose.neck) * std::min(1.0, dt * neckRate);
            pose.x += pose.dir * speed * dt;
            pose.stride = strideFor(speed);
            // The leg swing in torso lengths, 0.19 at a walk and 0.33 at full stride. The gait
            // turns by pi for each 2 * amp travelled, which ties the steps to the ground covered.
            // Near standstill the gait freezes, avoiding a division by almost zero.
            const double amp = 0.19 * std::min(pose.stride, 1.0) + 0.14 * std::clamp(pose.stride - 1.0, 0.0, 1.0);
            if (amp > 0.01)
                pose.gait += (speed / scale) * kPi / (2.0 * amp) * dt;
            if (pose.stride > 1.2 && !a.bird) {
                // Bounding: the body rises and falls twice a cycle.
                pose.lift = 0.04 * (pose.stride - 1.0) * std::abs(std::sin(pose.gait));
            } else if (!a.bird) {
                // Lift left over from a bound fades out. A bird's lift is untouched here, so the
                // planners control it.
                pose.lift *= 0.8;
            }
            t += dt;
        }
        // One call gives exactly one frame; the planners count clip length in calls.
        frames.push_back(pose);
    }
    bool outOfView() const
    {
        const double front = frontReach(a) * scale, rear = rearReach(a) * scale;
        if (pose.dir > 0)
            return pose.x - rear > ClipWidth + 2 || pose.x + front < -2;
        return pose.x + rear < -2 || pose.x - front > ClipWidth + 2;
    }
};

// The side a set's animal comes from by its seed alone: the first two sets
// of a world draw it; the later ones come from the other side first.
int drawnSide(std::uint32_t seed)
{
    Rng rng(seed);
    rng.uniform();
    rng.uniform();
    return rng.uniform() < 0.5 ? 1 : -1;
}

ClipScript planMain(const AnimalDef& a, const ClipSet& set)
{
    ClipScript out;
    out.seed = seedOf(set.name);
    Rng rng(out.seed);
    const bool far = set.index % 2 == 1;
    const SetManner manner = mannerOf(set);
    const double mult = (far ? 0.8 : 1.0) * rng.range(0.95, 1.05);
    const double s0 = a.length * mult;
    out.quartering = set.game && far;
    out.groundY = (far ? 188 : 204) + rng.range(-4, 4);
    // Small animals stand nearer the camera, lower in the picture.
    if (a.body == QLatin1String("small") || a.body == QLatin1String("hare"))
        out.groundY += 8;
    // Tall antlers and a raised head stay inside the picture: the animal
    // stands lower, and if that is not enough, farther off.
    const double up0 = std::min(a.neckRest + 28, a.bird ? 85.0 : 62.0);
    double s = s0;
    fitInPicture(a, up0, s, out.groundY, 8.0, 228.0);
    Sim sim(a, s);
    sim.pose.scale = s;
    sim.pose.ground = out.groundY;
    sim.pose.dir = rng.uniform() < 0.5 ? 1 : -1;
    if (set.index >= 2) {
        // The later sets: the first pair's sides reversed, then as they were.
        QString first = set.name;
        first[first.size() - 1] = QChar('a' + set.index % 2);
        sim.pose.dir = drawnSide(seedOf(first)) * ((set.index / 2) % 2 == 1 ? -1 : 1);
    }
    sim.pose.squeeze = out.quartering ? 0.84 : 1.0;
    sim.pose.neck = a.neckRest;
    const int dir = sim.pose.dir;
    const double start = dir > 0 ? -frontReach(a) * s : ClipWidth + frontReach(a) * s;
    const double standX = ClipWidth / 2.0 + dir * rng.range(-10, 30);
    sim.pose.x = start;

    // The stand: a list of (neck angle, seconds).
    const double up = std::min(a.neckRest + 28, a.bird ? 85.0 : 62.0);
    const double down = a.bird ? -45 : (grazer(a) ? -62 : -25);
    struct Beat { double neck, seconds; };
    std::vector<Beat> beats;
    switch (manner) {
    case SetManner::Feeding:
        beats.push_back({up, rng.range(1.2, 2.0)});
        beats.push_back({down, rng.range(1.8, 3.0)});
        beats.push_back({up, rng.range(1.0, 1.8)});
        if (rng.uniform() < 0.6)
            beats.push_back({down, rng.range(1.2, 2.2)});
        beats.push_back({a.neckRest + 10, rng.range(0.8, 1.4)});
        break;
    case SetManner::Alert:
        // Head high and still for long, a quick bite, head high again.
        beats.push_back({up, rng.range(2.6, 3.6)});
        beats.push_back({up - 12, rng.range(0.6, 1.0)});
        beats.push_back({up, rng.range(1.6, 2.4)});
        beats.push_back({down, rng.range(0.8, 1.2)});
        beats.push_back({up, rng.range(1.4, 2.0)});
        break;
    case SetManner::Running:
        // Comes at a run, stands a short while with the head up, runs on.
        beats.push_back({up, rng.range(2.0, 2.8)});
        beats.push_back({up - 10, rng.range(0.8, 1.2)});
        beats.push_back({up, rng.range(1.2, 1.8)});
        break;
    }
    double standSeconds = 0;
    for (const Beat& b : beats)
        standSeconds += b.seconds;
    const double walkDistance = ClipWidth + (frontReach(a) + rearReach(a)) * s;
    double walkSpeed = sim.walk * (manner == SetManner::Running ? 2.6 : 1.0);
    // Main clips run 8 to 20 seconds: walk faster or stand longer to fit.
    const double walkSeconds = walkDistance / walkSpeed + 1.5;
    if (walkSeconds + standSeconds > 18.5)
        walkSpeed *= (walkSeconds + standSeconds) / 18.0;
    if (walkSeconds + standSeconds < 9.5)
        beats.insert(beats.begin() + 1, Beat{up - 5, 9.5 - walkSeconds - standSeconds});
    if (manner != SetManner::Running)
        sim.walk = std::max(sim.walk, walkSpeed * 0.9);
    sim.speed = walkSpeed;

    // In: walk to the stand, slowing down on the last steps.
    while ((standX - sim.pose.x) * dir > 0.5) {
        const double left = (standX - sim.pose.x) * dir;
        sim.step(std::min(walkSpeed, left * 2.2 + 2.0), a.neckRest);
        if (sim.frames.size() > 20 * FramesPerSecond)
            break;
    }
    // The stand: feeding, looking up.
    for (const Beat& b : beats) {
        const int n = int(b.seconds * FramesPerSecond);
        for (int i = 0; i < n; ++i) {
            double neck = b.neck;
            if (b.neck < 0 && a.bird)
                neck += 25 * std::max(0.0, std::sin(i * 0.9));  // pecking
            sim.step(0, neck, a.bird ? 6.0 : 3.0);
        }
    }
    // Out: walk (or run) on and leave the picture.
    while (!sim.outOfView() && sim.frames.size() < 20 * FramesPerSecond - 1)
        sim.step(walkSpeed, a.neckRest, 2.0, manner == SetManner::Running ? 4.0 : 2.0);
    sim.step(walkSpeed, a.neckRest);
    out.frames = std::move(sim.frames);
    return out;
}

// The hit and escape clips start where the main clip's animal stood.
ClipScript planFollowUp(const AnimalDef& a, const ClipSet& set, ClipKind kind)
{
    const ClipScript main = planMain(a, set);
    ClipScript out;
    out.seed = seedOf(set.name + QString::number(int(kind)));
    out.quartering = main.quartering;
    out.groundY = main.groundY;
    // The moment the animal stands longest: the middle of its stand.
    Pose p = main.frames[main.frames.size() / 2];
    // The first frame that is nearly still replaces the middle one, which serves when no frame is
    // that still.
    for (const Pose& q : main.frames)
        if (q.stride < 0.02) {
            p = q;
            break;
        }
    // Keeps the scale already fitted to the picture, but takes the normal walking speed, not one
    // raised to shorten the main clip.
    Sim sim(a, p.scale);
    sim.pose = p;
    sim.pose.stride = 0;
    sim.speed = 0;
    const double up = std::min(a.neckRest + 28, a.bird ? 85.0 : 62.0);
    if (kind == ClipKind::Hit) {
        // The animal drops where it stood (a bird flops over, beating its wings).
        for (int i = 0; i < 4; ++i) {
            sim.pose.lift = 0.05 * std::sin(i * kPi / 4);
            sim.step(0, up);
        }
        sim.pose.lift = 0;
        const int fallFrames = a.bird ? 12 : 15;
        for (int i = 1; i <= fallFrames; ++i) {
            const double u = double(i) / fallFrames;
            // Squaring makes the fall start slowly and speed up: a quarter down at half time.
            sim.pose.fall = u * u;
            if (a.bird) {
                sim.pose.wings = 1.0 - u * 0.6;
                sim.pose.flap += 1.1;
            }
            sim.step(0, up);
        }
        for (int i = 0; i < 30; ++i) {
            if (a.bird && i < 10) {
                sim.pose.flap += 0.9;
                // Takes over at the 0.4 where the fall left the wings and folds them.
                sim.pose.wings = 0.4 * (1.0 - i / 10.0);
            }
            sim.step(0, -5);
        }
    } else if (kind == ClipKind::Arrow) {
        // Hit with an arrow the animal runs a few bounds, stumbles and falls.
        const double room = sim.pose.dir > 0 ? ClipWidth - 30 - sim.pose.x : sim.pose.x - 30;
        // The two rooms add up to the width less 30 pixels at each side, so this is the space
        // behind the animal. It turns round when that is larger.
        const double otherRoom = ClipWidth - 60 - room;
        if (otherRoom > room)
            sim.pose.dir = -sim.pose.dir;
        const double space = std::max(room, otherRoom) - frontReach(a) * p.scale * 0.6;
        // Aims to use the space in 1.6 s, within 1.2 to 3 times walking speed, which keeps the
        // stride between 1.1 and 2.
        const double runSpeed = std::clamp(space / 1.6, sim.walk * 1.2, sim.walk * 3.0);
        sim.pose.tailUp = 0.3;
        for (int i = 0; i < 22; ++i)
            sim.step(runSpeed, a.neckRest, 3.0, 6.0);
        for (int i = 1; i <= 14; ++i) {
            const double u = double(i) / 14;
            sim.pose.fall = u * u;
            sim.step(runSpeed * (1 - u), a.neckRest - 10 * u, 3.0, 6.0);
        }
        for (int i = 0; i < 24; ++i)
            sim.step(0, -5, 3.0, 8.0);
    } else {
        // Escape: a start, then off at a run (birds take wing), tail up.
        for (int i = 0; i < 3; ++i)
            sim.step(0, up + 5, 8.0);
        const double runSpeed = sim.walk * (a.bird ? 2.2 : 3.4);
        int i = 0;
        // Stops after 6 s even if the animal is still in view.
        while (!sim.outOfView() && i < 6 * FramesPerSecond) {
            sim.pose.tailUp = std::min(1.0, sim.pose.tailUp + 0.15);
            if (a.bird && i > 8) {
                // From the tenth running frame a bird climbs faster and faster, through both its
                // lift and a rising ground line.
                sim.pose.lift += 0.02 + 0.004 * i;
                sim.pose.wings = std::min(1.0, sim.pose.wings + 0.2);
                sim.pose.flap += 0.9;
                sim.pose.ground -= 1.0 + 0.05 * i;
            }
            sim.step(runSpeed, a.neckRest, 3.0, 5.0);
            ++i;
        }
        for (int k = 0; k < 3; ++k)
            sim.step(runSpeed, a.neckRest);
    }
    out.frames = std::move(sim.frames);
    return out;
}

}  // namespace

ClipScript planClip(const AnimalDef& a, const ClipSet& set, ClipKind kind)
{
    return kind == ClipKind::Main ? planMain(a, set) : planFollowUp(a, set, kind);
}

}  // namespace rw::clips

#pragma once
// The animal's skeleton: a handful of joints placed from a pose. The same
// joints draw the frames and give the hit zones, so the zones lie on the
// animal in every frame.
//
// Local coordinates are in torso lengths, x forward from the middle of the
// torso, y up from the ground; the pose places them on the clip.
#include "animal_source.h"

#include <QPointF>
#include <QRect>
#include <QRectF>

#include <array>
#include <vector>

namespace rw::clips {

struct Pose {
    double x = 160;        // clip x of the torso's middle
    double ground = 200;   // clip y of the ground under the animal
    double scale = 90;     // pixels per torso length
    int dir = 1;           // +1 facing right, -1 facing left
    double squeeze = 1.0;  // 1 broadside; below 1 quartering (the body looks shorter)
    double gait = 0;       // phase of the walk cycle, radians
    double stride = 0;     // 0 standing, 1 walking, 2 running
    double neck = 30;      // neck angle, degrees above level (negative: feeding)
    double fall = 0;       // 0 standing .. 1 lying on its side
    double lift = 0;       // body raised above its standing height (bounds, flight), torso lengths
    double tailUp = 0;     // 0 down .. 1 raised (the whitetail's flag)
    double wings = 0;      // birds: 0 folded .. 1 spread
    double flap = 0;       // birds: phase of the wing beat
};

struct Leg {
    QPointF top, knee, foot;
    bool far = false;
    bool front = false;
};

// The joints of one pose, in clip pixels.
struct Figure {
    QPointF torso;                // middle of the torso
    double torsoLength = 0, torsoDepth = 0;
    double tilt = 0;              // torso tilt in degrees (falling, birds' bodies)
    QPointF rump, chest, withers, belly;
    QPointF neckBase, headJoint, nose, crown;
    double headAngle = 0;         // degrees, in clip orientation (0 = forward level, positive up)
    QPointF tailBase, tailTip;
    std::array<Leg, 4> legs;      // birds use the first two
    QPointF heart;
    // Local to clip and back.
    QPointF map(double lx, double ly) const;
    double scale = 1;
    int dir = 1;
    double squeeze = 1;
    QPointF origin;               // clip point of local (0, 0)
    double cosT = 1, sinT = 0;    // torso tilt
    QPointF pivot;                // local point the tilt turns about
};

Figure solveFigure(const AnimalDef& a, const Pose& p);

// Zone codes: heart 7, lungs 6, shoulder 5, forward body 1..4, neck and
// spine 8, gut and hindquarters 9.
struct Zone {
    QRect rect;  // clip pixels, edges included
    int code = 0;
};

// The five zones of a figure in search order (heart, lungs, neck and spine,
// forward body, gut and hindquarters), before clipping to the frame.
std::array<Zone, 5> figureZones(const AnimalDef& a, const Figure& f, bool quartering);

constexpr int ClipWidth = 320;
constexpr int ClipHeight = 240;

}  // namespace rw::clips

#include "skeleton.h"

#include <algorithm>
#include <cmath>

namespace rw::clips {

namespace {
constexpr double kPi = 3.14159265358979323846;
double rad(double deg) { return deg * kPi / 180.0; }
// Does not clamp t, so a t outside 0..1 runs past the end points; the callers clamp theirs first.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Two-bone leg: the knee bends towards `kneeSide` (+1 forward, -1 back).
QPointF knee(QPointF top, QPointF foot, double upper, double lower, double kneeSide)
{
    const double dx = foot.x() - top.x(), dy = foot.y() - top.y();
    double d = std::hypot(dx, dy);
    const double reach = (upper + lower) * 0.999;
    if (d > reach) {
        foot = top + QPointF(dx, dy) * (reach / d);
        d = reach;
    }
    // With the foot on the top joint there is no direction to bend in, and the divisions by d
    // below would fail.
    if (d < 1e-6)
        return top;
    // Law of cosines: a is how far along the line from top to foot the knee lies, h how far it
    // stands off that line. Bones of 5 and 5 with the foot 6 away give a = 36 / 12 = 3 and h =
    // sqrt(25 - 9) = 4.
    const double a = (upper * upper - lower * lower + d * d) / (2 * d);
    // The root's argument goes negative when the foot is nearer than the difference of the two
    // bones (5 and 1 at distance 2 give a = 7); the max then puts the knee on the line itself.
    const double h = std::sqrt(std::max(0.0, upper * upper - a * a));
    const QPointF u(dx / d, dy / d);
    QPointF n(-u.y(), u.x());
    // Of the two perpendiculars, takes the one whose x has the sign of kneeSide. For a level leg x
    // is 0 and the first one stays.
    if (n.x() * kneeSide < 0)
        n = -n;
    return top + u * a + n * h;
}
}  // namespace

// Turns the point about the pivot in local units first, then scales it; y is subtracted because
// clip y grows downwards. Squeeze shortens x only. Untilted, with scale 90, dir -1, squeeze 1 and
// origin (160, 200), local (0.5, 1) lands on (115, 110).
QPointF Figure::map(double lx, double ly) const
{
    const double rx = pivot.x() + (lx - pivot.x()) * cosT - (ly - pivot.y()) * sinT;
    const double ry = pivot.y() + (lx - pivot.x()) * sinT + (ly - pivot.y()) * cosT;
    return QPointF(origin.x() + dir * scale * squeeze * rx, origin.y() - scale * ry);
}

Figure solveFigure(const AnimalDef& a, const Pose& p)
{
    Figure f;
    f.scale = p.scale;
    f.dir = p.dir;
    f.squeeze = p.squeeze;
    f.origin = QPointF(p.x, p.ground);
    const double D = a.depth;
    const double legH = a.leg;
    const double fall = std::clamp(p.fall, 0.0, 1.0);

    double yb;  // local y of the torso's bottom
    double tilt;
    if (a.bird) {
        // The body sinks from standing height to just above the ground as fall goes to 1; lift is
        // added on top in either state.
        yb = lerp(legH * 0.95, 0.02, fall) + p.lift;
        double rest = 12;
        if (a.body == QLatin1String("eagle"))
            rest = 35;
        else if (a.body == QLatin1String("swan"))
            rest = 2;
        else if (a.body == QLatin1String("crane"))
            rest = 6;
        // Moving birds lean forward, a turkey by 10 degrees per unit of stride and the others by
        // 3: at stride 1 a turkey goes from 12 to 2, a crane from 6 to 3.
        tilt = lerp(rest, -5, fall) - 10 * std::min(p.stride, 2.0) * (a.body == QLatin1String("turkey") ? 1.0 : 0.3);
        // Off the ground the body levels out, so an eagle's steep perching angle does not carry
        // over into flight.
        if (p.lift > 0.05)
            tilt = std::min(tilt, 8.0);
    } else {
        yb = lerp(legH * 0.92, 0.03, fall) + p.lift;
        // The sine is zero at both ends, so the body is level when standing and when down, and
        // dips by 9 degrees halfway.
        tilt = -9 * std::sin(kPi * fall);
    }
    f.tilt = tilt;
    // Pivot, cosT and sinT must be set before the first map call below. The pivot is the torso's
    // middle, which therefore stays put whatever the tilt.
    f.pivot = QPointF(0, yb + D / 2);
    f.cosT = std::cos(rad(tilt));
    f.sinT = std::sin(rad(tilt));
    f.torso = f.map(0, yb + D / 2);
    f.torsoLength = p.scale * p.squeeze;
    f.torsoDepth = p.scale * D;
    f.rump = f.map(-0.5, yb + D * 0.6);
    f.chest = f.map(0.5, yb + D * 0.45);
    f.withers = f.map(0.3, yb + D);
    f.belly = f.map(0, yb);

    // Legs: walk or gallop cycle, folding out sideways as the animal falls.
    const double stride = std::max(0.0, p.stride);
    // Splits stride into a walking part and a running part: 1.5 gives walk 1 and run 0.5, so a
    // four-legged animal swings its feet by 0.19 + 0.07 = 0.26.
    const double walk = std::min(stride, 1.0);
    const double run = std::clamp(stride - 1.0, 0.0, 1.0);
    const double amp = (a.bird ? 0.16 : 0.19) * walk + 0.14 * run;
    const double raise = (a.bird ? 0.12 : 0.22) * std::min(stride, 1.5) * legH;
    const int legCount = a.bird ? 2 : 4;
    for (int i = 0; i < legCount; ++i) {
        // Index order is far front, near front, far hind, near hind. A bird fills only 0 (far) and
        // 1 (near), both as hind legs; the other two keep their defaults.
        Leg& L = f.legs[i];
        L.front = a.bird ? false : (i < 2);
        L.far = (i % 2) == 0;
        double topX, topY, offset;
        if (a.bird) {
            topX = 0.04 + (L.far ? 0.03 : 0.0);
            topY = yb + D * 0.22;
            offset = L.far ? kPi : 0;
        } else {
            topX = (L.front ? 0.30 : -0.32) + (L.far ? 0.05 : 0.0);
            topY = yb + D * (L.front ? 0.35 : 0.42);
            // Walking, the four feet are a quarter cycle apart. Running, the front pair and the
            // hind pair each move nearly together, half a cycle from one another; strides between
            // 1 and 2 blend the two patterns.
            const double walkOff = L.front ? (L.far ? 1.5 * kPi : 0.5 * kPi) : (L.far ? kPi : 0.0);
            const double runOff = L.front ? (L.far ? 0.5 : 0.0) : (L.far ? kPi + 0.5 : kPi);
            offset = lerp(walkOff, runOff, run);
        }
        // Height of the leg's top when standing, taken without yb, so the bones keep their length
        // while the body sinks or lifts. The two bones add up to a little more than this height,
        // which leaves the bend.
        const double standTop = (a.bird ? legH * 0.95 : legH * 0.92) + D * (a.bird ? 0.22 : (L.front ? 0.35 : 0.42));
        // Front legs stand nearly straight; the hind legs keep a bend at the hock.
        const double upper = standTop * (a.bird ? 0.53 : (L.front ? 0.5 : 0.5));
        const double lower = standTop * (a.bird ? 0.53 : (L.front ? 0.508 : 0.555));
        const double ph = p.gait + offset;
        // The foot swings forward while the cosine is positive, and only then does the next line
        // raise it; for the half cycle in which it moves back it stays down.
        double fx = topX + amp * std::sin(ph);
        double fy = raise * std::max(0.0, std::cos(ph)) + p.lift * 0.85;
        if (a.bird && p.lift > 0.05) {
            // Flying: the feet are drawn up under the body.
            fx = topX - 0.15;
            fy = topY - standTop * 0.45;
        }
        // Lying: the legs stretch out level from the body.
        const double lx = topX + (L.front ? 1 : -1) * standTop * 0.85 + (L.far ? 0.05 : 0);
        const double ly = std::max(0.02, topY - 0.12 + (L.far ? 0.04 : 0));
        fx = lerp(fx, lx, fall);
        fy = lerp(fy, ly, fall);
        // The top joint turns with the torso.
        const double rx = f.pivot.x() + (topX - f.pivot.x()) * f.cosT - (topY - f.pivot.y()) * f.sinT;
        const double ry = f.pivot.y() + (topX - f.pivot.x()) * f.sinT + (topY - f.pivot.y()) * f.cosT;
        // Only the top joint has been turned by the tilt. The foot has not, so a standing foot
        // stays on the ground while the body leans.
        const QPointF topL(rx, ry), footL(fx, fy);
        const QPointF kneeL = knee(topL, footL, upper, lower, (a.bird || !L.front) ? -1.0 : 1.0);
        // Like Figure::map but without the rotation; map would turn the top joint a second time
        // and swing the feet off the ground.
        auto toClip = [&](QPointF q) { return QPointF(p.x + p.dir * p.scale * p.squeeze * q.x(), p.ground - p.scale * q.y()); };
        L.top = toClip(topL);
        L.knee = toClip(kneeL);
        L.foot = toClip(footL);
    }

    // Neck and head.
    double neckAngle = p.neck;
    double headAngle;
    QPointF base;
    if (a.bird) {
        base = QPointF(0.36, yb + D * 0.68);
        headAngle = neckAngle > 0 ? -8 : neckAngle * 0.9 - 10;
    } else {
        base = QPointF(0.40, yb + D * 0.78);
        if (a.body == QLatin1String("bison") || a.body == QLatin1String("muskox"))
            base = QPointF(0.44, yb + D * 0.55);
        // The head hangs below the neck's line: a neck at 30 gives 13.5 - 42 = -28.5 degrees here,
        // and 15 - 18 = -3 for the bodies listed below.
        headAngle = neckAngle * 0.45 - 42;
        if (a.body == QLatin1String("bear") || a.body == QLatin1String("small") || a.body == QLatin1String("cat")
            || a.body == QLatin1String("canine") || a.body == QLatin1String("bison") || a.body == QLatin1String("muskox"))
            headAngle = neckAngle * 0.5 - 18;
    }
    // The head lies on the ground when the animal is down.
    neckAngle = lerp(neckAngle, -5, fall);
    headAngle = lerp(headAngle, -5, fall);
    const QPointF hj = base + QPointF(std::cos(rad(neckAngle)), std::sin(rad(neckAngle))) * a.neck;
    const QPointF nose = hj + QPointF(std::cos(rad(headAngle)), std::sin(rad(headAngle))) * a.head;
    const QPointF up(-std::sin(rad(headAngle)), std::cos(rad(headAngle)));
    const QPointF crown = hj + up * (a.headHeight * 0.55) + QPointF(std::cos(rad(headAngle)), std::sin(rad(headAngle))) * (a.head * 0.12);
    f.neckBase = f.map(base.x(), base.y());
    f.headJoint = f.map(hj.x(), hj.y());
    f.nose = f.map(nose.x(), nose.y());
    f.crown = f.map(crown.x(), crown.y());
    // The joints got their tilt from map, but this angle was worked out before it, so the tilt is
    // added here.
    f.headAngle = headAngle + tilt;

    // Tail.
    double tailLen = 0.12;
    const QString& t = a.tail;
    if (t == QLatin1String("flag")) tailLen = 0.18;
    else if (t == QLatin1String("long")) tailLen = 0.6;
    else if (t == QLatin1String("bushy")) tailLen = 0.42;
    else if (t == QLatin1String("ringed") || t == QLatin1String("striped")) tailLen = 0.38;
    else if (t == QLatin1String("flat")) tailLen = 0.3;
    else if (t == QLatin1String("tuft")) tailLen = 0.32;
    else if (t == QLatin1String("stub")) tailLen = 0.05;
    else if (t == QLatin1String("quill")) tailLen = 0.16;
    else if (t == QLatin1String("fan")) tailLen = 0.35;
    double tailAngle = lerp(-100, 55, std::clamp(p.tailUp, 0.0, 1.0));
    if (t == QLatin1String("long") || t == QLatin1String("bushy") || t == QLatin1String("striped") || t == QLatin1String("ringed"))
        tailAngle = lerp(-130, 20, std::clamp(p.tailUp, 0.0, 1.0)) + 12 * std::sin(p.gait * 0.5);
    if (t == QLatin1String("flat"))
        tailAngle = -175;
    // Comes last because it overrides the angles chosen above: a bird's tail stays at -165 unless
    // it is a fan, which tailUp opens.
    if (a.bird)
        tailAngle = t == QLatin1String("fan") ? lerp(-160, 100, std::clamp(p.tailUp, 0.0, 1.0)) : -165;
    const QPointF tb(-0.48, yb + D * (a.bird ? 0.5 : 0.85));
    const QPointF tt = tb + QPointF(std::cos(rad(tailAngle)), std::sin(rad(tailAngle))) * tailLen;
    f.tailBase = f.map(tb.x(), tb.y());
    f.tailTip = f.map(tt.x(), tt.y());

    f.heart = a.bird ? f.map(0.12, yb + D * 0.45) : f.map(0.24, yb + D * 0.30);
    return f;
}

namespace {
// Rounds outwards, and a QRect made from two corners includes both: x from 10.2 to 14.6 gives
// 10..15, a width of 6. The list must not be empty, or the starting extremes would be returned.
QRect boxOf(std::initializer_list<QPointF> pts, double pad = 0)
{
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    for (const QPointF& q : pts) {
        x1 = std::min(x1, q.x()); y1 = std::min(y1, q.y());
        x2 = std::max(x2, q.x()); y2 = std::max(y2, q.y());
    }
    return QRect(QPoint(int(std::floor(x1 - pad)), int(std::floor(y1 - pad))), QPoint(int(std::ceil(x2 + pad)), int(std::ceil(y2 + pad))));
}
}  // namespace

std::array<Zone, 5> figureZones(const AnimalDef& a, const Figure& f, bool quartering)
{
    const double D = a.depth;
    // Torso bottom in local units, recovered from the figure's pivot.
    const double yb = f.pivot.y() - D / 2;
    auto localBox = [&](double x1, double y1, double x2, double y2) {
        return boxOf({f.map(x1, y1), f.map(x2, y1), f.map(x1, y2), f.map(x2, y2)});
    };
    std::array<Zone, 5> z;
    // Heart: a small box round the heart point, never under 3 pixels each way.
    const double hx = std::max(3.0, 0.07 * f.scale * f.squeeze);
    const double hy = std::max(3.0, 0.14 * D * f.scale);
    z[0].rect = QRect(QPoint(int(std::floor(f.heart.x() - hx)), int(std::floor(f.heart.y() - hy))),
                      QPoint(int(std::ceil(f.heart.x() + hx)), int(std::ceil(f.heart.y() + hy))));
    z[0].code = 7;
    // Neck, head and spine: the box of the neck's line and the crown of the
    // head, padded only a little, and not the muzzle (a jaw shot is no kill).
    // A box round the muzzle too, padded by half the neck's width, took in
    // the empty corner above the withers, so that shots high over the lungs
    // killed nearly as often as the vitals do (balance: docs/balance.md).
    const double neckPad = a.neckWidth * f.scale * 0.1;
    // The body: the forward body reaches back past the middle, and the gut
    // and hindquarters are the rear third, a little short of the back and
    // the belly (balance: docs/balance.md).
    if (a.bird) {
        z[1].rect = localBox(-0.05, yb + D * 0.22, 0.36, yb + D * 0.85);
        z[2].rect = boxOf({f.neckBase, f.headJoint, f.crown}, std::max(2.0, neckPad));
        z[3].rect = localBox(-0.20, yb, 0.5, yb + D);
        z[4].rect = localBox(-0.52, yb + D * 0.10, -0.20, yb + D * 0.90);
    } else {
        z[1].rect = localBox(0.08, yb + D * 0.20, 0.38, yb + D * 0.80);
        z[2].rect = boxOf({f.neckBase, f.headJoint, f.crown}, std::max(2.0, neckPad));
        z[3].rect = localBox(-0.25, yb - 0.02, 0.52, yb + D + 0.02);
        z[4].rect = localBox(-0.54, yb + D * 0.12, -0.25, yb + D * 0.88);
    }
    // Each code names the part it covers (the shot card and the guide tell
    // a hit by its code): heart 7, lungs 6, neck and spine 8, the forward
    // body 4 (2 when the animal stands quartering: a shot there crosses
    // less of the chest), gut and hindquarters 9. Every zone keeps its own
    // code, since the widening over a record's frames unites the boxes of
    // one code. With the quick hunt's clothing (80-89) and a rated weapon
    // the heart and the lungs kill at every skill; the forward body kills
    // for a beginner, and for an experienced hunter when the animal stands
    // broadside; the gut never.
    z[1].code = 6;
    z[2].code = 8;
    z[3].code = quartering ? 2 : 4;
    z[4].code = 9;
    return z;
}

}  // namespace rw::clips

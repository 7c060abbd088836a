/*
 * Reads zone records of 25 little-endian 16-bit numbers and tests a shot against one of them.
 * Checkhit loads the record into HitRec, spreads it over the caller's zone table, looks for the
 * first filled slot that holds the click, and then lets the quality figure override the zone's own
 * result. A read failure is raised as an error and caught by the file trap, which makes the shot a
 * miss. ReadZoneRecords works apart from the game state and returns an empty list instead of
 * raising.
 */
#include "core/hunt/hit_zones.h"

#include "core/errors.h"
#include "core/file_report.h"
#include "core/paths.h"
#include "core/reference.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace rw {

namespace {

// The bytes go through unsigned char so that one above 127 does not spread its sign into the
// other; the last cast restores negative values. Bytes FE FF give -2.
int le16(const char* p)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]))
                                     | static_cast<std::uint16_t>(static_cast<unsigned char>(p[1]) << 8));
}

// Reads record `number` (1-based) of the file into HitRec; the last record
// serves for any number past the end.
void readRecord(GameState& gs, const QString& path, long long number)
{
    QFile f(path);
    if (!f.exists())
        raise(err::FileNotFound);
    if (!f.open(QIODevice::ReadOnly))
        raise(err::PermissionDenied);
    // Whole records only: a file of 120 bytes counts as 2, and its last 20 bytes are not read.
    const qint64 records = f.size() / kZoneRecordBytes;
    if (records < 1)
        raise(err::InputPastEnd);
    // With 2 records, number 7 becomes 2 and the read starts at byte 50.
    const long long r = std::clamp<long long>(number, 1, records);
    if (!f.seek((r - 1) * kZoneRecordBytes))
        raise(err::InputPastEnd);
    const QByteArray data = f.read(kZoneRecordBytes);
    f.close();
    if (data.size() != kZoneRecordBytes)
        raise(err::InputPastEnd);
    for (int i = 0; i < kZoneSlots * 5; ++i)
        gs.HitRec[i] = le16(data.constData() + 2 * i);
}

}  // namespace

std::vector<ZoneTable> ReadZoneRecords(const QString& hostPath)
{
    std::vector<ZoneTable> records;
    QFile f(hostPath);
    if (!f.open(QIODevice::ReadOnly))
        return records;
    const QByteArray data = f.readAll();
    for (qsizetype at = 0; at + kZoneRecordBytes <= data.size(); at += kZoneRecordBytes) {
        const char* r = data.constData() + at;
        ZoneTable z;
        for (int k = 0; k < kZoneSlots; ++k) {
            z.ZoneX1[k] = le16(r + 10 * k);
            z.ZoneY1[k] = le16(r + 10 * k + 2);
            z.ZoneX2[k] = le16(r + 10 * k + 4);
            z.ZoneY2[k] = le16(r + 10 * k + 6);
            z.ZoneCode[k] = le16(r + 10 * k + 8);
        }
        records.push_back(z);
    }
    return records;
}

// 1000 ms gives 2. Times under 360 ms give 0, which Checkhit turns into record 1.
long long hitFrameFor(double clipMs) { return IntPart(clipMs / 120 / 3); }

QString hitZoneFile(const GameState& gs) { return ContentPath(gs, QStringLiteral("Vmain\\") + gs.ClipMain + QStringLiteral(".dat")); }

void Assignvaltoarr(const GameState& gs, ZoneTable& z)
{
    for (int k = 0; k < kZoneSlots; ++k) {
        z.ZoneX1[k] = gs.HitRec[5 * k];
        z.ZoneY1[k] = gs.HitRec[5 * k + 1];
        z.ZoneX2[k] = gs.HitRec[5 * k + 2];
        z.ZoneY2[k] = gs.HitRec[5 * k + 3];
        z.ZoneCode[k] = gs.HitRec[5 * k + 4];
    }
}

// Clothing 20, zone 3, rating 4 and skill 1 give (2 + 3 + 4) / 3 - 1 = 2. The floor matters below
// zero, where a plain cast would round up.
int hitQuality(int clothingScore, int zone, int weaponRating, int skill)
{
    const double q = (clothingScore / 10.0 + zone + weaponRating) / 3.0;
    return static_cast<int>(std::floor(q)) - skill;
}

void Checkhit(GameState& gs, const ShotPlace& shot, ZoneTable& zones, Messages& messages, Random& random)
{
    const QString path = hostPath(hitZoneFile(gs));
    const long long number = shot.HitFrame < 1 ? 1 : shot.HitFrame;
    if (!underFileTrap(messages, path, [&] { readRecord(gs, path, number); })) {
        // No zones to test: this shot is a miss, never the flags of the shot before.
        gs.HitFlags = 0;
        return;
    }
    Assignvaltoarr(gs, zones);

    // The click is measured from the clip's corner and the zones are enlarged to match. A click at
    // 300 on a clip at 100 gives 200, which at scale 2 lies inside a zone from 80 to 120.
    const double x = shot.ShotX - shot.VidLeft;
    const double y = shot.ShotY - shot.VidTop;
    const int s = shot.VidScale;
    // A miss of zones that write no miss bits (codes 8 and up) is a plain miss.
    gs.HitFlags = 0;
    int result = 0;
    int k = 0;
    // Stops at the first filled slot that holds the click. An empty slot keeps the result of the
    // slots before it, so filled slots must come first: an empty first slot ends the loop at once.
    do {
        if (zones.ZoneCode[k] > 0) {
            result = 0;
            if (x < zones.ZoneX1[k] * s)
                result += 1;
            if (x > zones.ZoneX2[k] * s)
                result += 2;
            if (y < zones.ZoneY1[k] * s)
                result += 4;
            if (y > zones.ZoneY2[k] * s)
                result += 8;
            // The bits of the last tested slot with such a code stay: a click left of it and below
            // it leaves 1 + 8 = 9.
            if (zones.ZoneCode[k] >= 1 && zones.ZoneCode[k] <= 7)
                gs.HitFlags = result;
        }
        ++k;
    } while (k != kZoneSlots && result != 0);

    if (result != 0)
        return;  // a miss: HitZone and HitQuality keep their former values
    const int c = zones.ZoneCode[k - 1];
    if (c <= 0)
        return;  // no filled slot at all (the animal is out of sight): a plain miss
    if (c < 8)
        gs.HitFlags = hit::KillClean;
    else if (c == 8)
        gs.HitFlags = hit::KillSpine;
    else if (c == 9)
        gs.HitFlags = hit::Wound;
    gs.HitZone = c;
    gs.HitQuality = hitQuality(gs.ClothingScore, gs.HitZone, gs.WeaponRating, gs.Skill);
    const int q = gs.HitQuality;
    // Quality of 5 or more keeps the zone's class. Below 0 the hit becomes a miss with drawn bits:
    // a draw of 0.5 gives 8. Only that branch uses up a random number.
    if (q >= 2 && q <= 4)
        gs.HitFlags = hit::Wound;
    else if (q == 0 || q == 1)
        gs.HitFlags = hit::GraveWound;
    else if (q < 0)
        gs.HitFlags = Int(IntPart(15 * random.uniform() + 1));
    // Comes last so that it overrides every outcome of a click inside a zone.
    if (gs.WeaponRating == -10)
        gs.HitFlags = hit::NotAllowed;
}

}  // namespace rw

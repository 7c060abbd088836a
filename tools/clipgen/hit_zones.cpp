#include "hit_zones.h"

#include <QtEndian>

#include <algorithm>

namespace rw::clips {

namespace {
const QRect kPicture(0, 0, ClipWidth, ClipHeight);

// Compacts the filled slots to the front, keeping their order: the game's
// search stops at the first empty slot it meets inside a record.
ZoneRecord compact(const ZoneRecord& in)
{
    ZoneRecord out{};
    int k = 0;
    for (const Zone& z : in)
        if (z.code > 0)
            out[k++] = z;
    return out;
}
}  // namespace

ZoneRecord frameZones(const AnimalDef& a, const ClipScript& script, int frame)
{
    frame = std::clamp(frame, 0, int(script.frames.size()) - 1);
    const Figure f = solveFigure(a, script.frames[frame]);
    const std::array<Zone, 5> zones = figureZones(a, f, script.quartering);
    ZoneRecord r{};
    for (int i = 0; i < ZoneSlots; ++i) {
        const QRect full = zones[i].rect;
        const QRect seen = full.intersected(kPicture);
        // A part mostly out of view is not offered as a target.
        if (seen.isEmpty() || seen.width() * seen.height() * 3 < full.width() * full.height())
            continue;
        r[i] = Zone{seen, zones[i].code};
    }
    return compact(r);
}

std::vector<ZoneRecord> zoneRecords(const AnimalDef& a, const ClipScript& script)
{
    const int frames = int(script.frames.size());
    const int count = recordCount(frames);
    std::vector<ZoneRecord> out;
    out.reserve(count);
    for (int r = 1; r <= count; ++r) {
        // The game reads record r for the moments r x 360 up to (r + 1) x 360 ms,
        // and record 1 from the start.
        const int fromMs = r == 1 ? 0 : r * RecordMs;
        const int toMs = (r + 1) * RecordMs - 1;
        const int first = std::min(frameAt(fromMs), frames - 1);
        const int last = std::min(frameAt(toMs), frames - 1);
        ZoneRecord base = frameZones(a, script, frameAt(r * RecordMs));
        // Widen each zone to every frame shown while this record is the one read.
        for (int fr = first; fr <= last; ++fr) {
            const ZoneRecord z = frameZones(a, script, fr);
            for (Zone& b : base) {
                if (b.code <= 0)
                    continue;
                for (const Zone& o : z)
                    if (o.code == b.code)
                        b.rect = b.rect.united(o.rect);
            }
        }
        out.push_back(base);
    }
    return out;
}

QByteArray encodeZoneRecords(const std::vector<ZoneRecord>& records)
{
    QByteArray out(int(records.size()) * ZoneRecordBytes, '\0');
    char* p = out.data();
    for (const ZoneRecord& r : records) {
        for (const Zone& z : r) {
            const qint16 v[5] = {qint16(z.code > 0 ? z.rect.left() : 0), qint16(z.code > 0 ? z.rect.top() : 0),
                                 qint16(z.code > 0 ? z.rect.right() : 0), qint16(z.code > 0 ? z.rect.bottom() : 0), qint16(z.code)};
            for (qint16 x : v) {
                qToLittleEndian<qint16>(x, p);
                p += 2;
            }
        }
    }
    return out;
}

bool decodeZoneRecords(const QByteArray& data, std::vector<ZoneRecord>& records, QString& problem)
{
    records.clear();
    if (data.isEmpty() || data.size() % ZoneRecordBytes != 0) {
        problem = QStringLiteral("%1 bytes is not a whole number of %2-byte records").arg(data.size()).arg(ZoneRecordBytes);
        return false;
    }
    const char* p = data.constData();
    for (qsizetype i = 0; i < data.size() / ZoneRecordBytes; ++i) {
        ZoneRecord r{};
        for (Zone& z : r) {
            qint16 v[5];
            for (qint16& x : v) {
                x = qFromLittleEndian<qint16>(p);
                p += 2;
            }
            z.rect = QRect(QPoint(v[0], v[1]), QPoint(v[2], v[3]));
            z.code = v[4];
        }
        records.push_back(r);
    }
    return true;
}

}  // namespace rw::clips

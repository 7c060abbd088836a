#pragma once
// Hit-zone files (".dat" beside each main clip): one 50-byte record for every
// 360 ms of the clip, five slots of five 16-bit little-endian numbers
// (X1, Y1, X2, Y2, code). Layout and time rule are in docs/formats.md.
#include "clip_plan.h"

#include <QByteArray>

#include <array>
#include <vector>

namespace rw::clips {

constexpr int ZoneRecordBytes = 50;
constexpr int ZoneSlots = 5;

using ZoneRecord = std::array<Zone, ZoneSlots>;

// The zones of one frame, clipped to the picture; parts out of view are
// dropped and the filled slots come first, in search order.
ZoneRecord frameZones(const AnimalDef& a, const ClipScript& script, int frame);

// The records of a main clip: record r (1-based) holds the zones of the
// moment r x 360 ms, each zone widened to where that part of the animal is
// until the next record's moment (record 1 serves from the clip's start).
std::vector<ZoneRecord> zoneRecords(const AnimalDef& a, const ClipScript& script);

QByteArray encodeZoneRecords(const std::vector<ZoneRecord>& records);
// False, with a reason, when the data is not a whole number of records.
bool decodeZoneRecords(const QByteArray& data, std::vector<ZoneRecord>& records, QString& problem);

}  // namespace rw::clips

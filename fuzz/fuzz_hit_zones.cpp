// Hit-zone files: the first 16 bytes of the input place the shot (click,
// clip place, enlargement, record number, skill, clothing, weapon rating),
// the rest is the file. Whatever the file holds, the test either reports it
// and leaves the outcome as it was, or leaves a known outcome class.
#include "core/game_state.h"
#include "core/hunt/hit_zones.h"
#include "fuzz_support.h"

#include <QDir>

#include <cstring>

namespace {

struct ScriptedRandom : rw::Random {
    double next = 0.5;
    double uniform() override { return next; }
    void reseed() override {}
};

int16_t take16(const uint8_t* p)
{
    int16_t v;
    std::memcpy(&v, p, 2);
    return v;
}

bool knownOutcome(int flags)
{
    using namespace rw::hit;
    return (flags >= 0 && flags <= 16) || flags == KillClean || flags == KillSpine || flags == Wound
           || flags == GraveWound || flags == NotAllowed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    rw::fuzz::app();
    if (size < 16)
        return 0;
    QDir().mkpath(rw::fuzz::scratch() + QStringLiteral("Vmain"));
    rw::fuzz::writeFile(QStringLiteral("Vmain/FUZZ.dat"), data + 16, size - 16);

    rw::GameState gs;
    gs.ContentRoot = rw::fuzz::scratch();
    gs.ClipMain = QStringLiteral("FUZZ");
    gs.Skill = data[12] % 4;
    gs.ClothingScore = data[13];
    gs.WeaponRating = static_cast<int8_t>(data[14]) % 12;
    if (data[15] & 1)
        gs.WeaponRating = -10;
    gs.HitFlags = 12345;  // not an outcome: shows whether the test wrote one
    rw::ShotPlace shot;
    shot.ShotX = take16(data);
    shot.ShotY = take16(data + 2);
    shot.VidLeft = take16(data + 4) % 800;
    shot.VidTop = take16(data + 6) % 600;
    shot.VidScale = 1 + data[8] % 3;
    shot.HitFrame = take16(data + 10);

    rw::fuzz::CountingMessages msg;
    ScriptedRandom random;
    random.next = data[9] / 256.0;
    rw::ZoneTable zones;
    rw::Checkhit(gs, shot, zones, msg, random);
    const size_t records = (size - 16) / rw::kZoneRecordBytes;
    if (records == 0) {
        RW_FUZZ_CHECK(msg.shown == 1);
        RW_FUZZ_CHECK(gs.HitFlags == 0);  // a plain miss, never the flags before
        return 0;
    }
    RW_FUZZ_CHECK(msg.shown == 0);
    RW_FUZZ_CHECK(knownOutcome(gs.HitFlags));
    return 0;
}

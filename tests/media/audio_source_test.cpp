// The decoded sound of a clip as the mixer pulls it: a stretch that starts
// past the decoded sound mixes nothing and ends the stretch.
#include "platform/media/audio_output.h"

#include <gtest/gtest.h>

#include <vector>

namespace rw {
namespace {

TEST(AudioSource, AStretchStartingPastTheSoundMixesNothing)
{
    struct Case {
        qint64 decoded;  // frames decoded
        qint64 from;     // first frame of the stretch
        qint64 to;
    };
    const Case cases[] = {{100, 100, -1}, {100, 5000, 6000}, {100, qint64(1) << 61, -1}, {0, 10, -1}, {0, 0, 50}};
    for (const Case& c : cases) {
        AudioSource s;
        std::vector<int16_t> sound(static_cast<size_t>(c.decoded * AudioOutput::Channels), 7);
        if (c.decoded > 0)
            s.append(sound.data(), c.decoded);
        s.finishDecoding();
        s.start(c.from, c.to);
        std::vector<int32_t> acc(64 * AudioOutput::Channels, 1);
        EXPECT_EQ(s.mixInto(acc.data(), 64), 0) << c.from;
        EXPECT_EQ(acc, std::vector<int32_t>(64 * AudioOutput::Channels, 1));
        EXPECT_FALSE(s.playing());
        EXPECT_TRUE(s.reachedEnd());
    }
    // Inside the sound it mixes as before.
    AudioSource s;
    std::vector<int16_t> sound(200, 3);
    s.append(sound.data(), 100);
    s.finishDecoding();
    s.start(90, -1);
    std::vector<int32_t> acc(64 * AudioOutput::Channels, 0);
    EXPECT_EQ(s.mixInto(acc.data(), 64), 10);
    EXPECT_EQ(acc[0], 3);
    EXPECT_EQ(acc[20], 0);
}

}  // namespace
}  // namespace rw

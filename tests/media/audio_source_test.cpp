// The decoded sound of a clip as the mixer pulls it: a stretch that starts
// past the decoded sound mixes nothing and ends the stretch; a sound placed
// in the stereo field is louder on its side.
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

// A call placed in the stereo field is louder on its side; the far side
// keeps a little of it; the middle at full level mixes it as decoded.
TEST(AudioSource, APlacedSoundIsLouderOnItsSide)
{
    struct Case {
        const char* what;
        double pan, gain;
        int left, right;  // of a sample of 1000 on both channels
    };
    const Case cases[] = {
        {"the middle", 0.0, 1.0, 1000, 1000},
        {"all left", -1.0, 1.0, 1000, 150},
        {"all right", 1.0, 1.0, 150, 1000},
        {"half right", 0.5, 1.0, 575, 1000},
        {"behind: the middle, quieter", 0.0, 0.6, 600, 600},
        {"past the ends is the end", -3.0, 2.0, 1000, 150},
    };
    for (const Case& c : cases) {
        AudioSource s;
        std::vector<int16_t> sound(2 * 16, 1000);
        s.append(sound.data(), 16);
        s.finishDecoding();
        s.setPlace(c.pan, c.gain);
        s.start(0, -1);
        std::vector<int32_t> acc(2 * 16, 0);
        EXPECT_EQ(s.mixInto(acc.data(), 16), 16) << c.what;
        EXPECT_NEAR(acc[0], c.left, 1) << c.what;
        EXPECT_NEAR(acc[1], c.right, 1) << c.what;
        EXPECT_NEAR(acc[30], c.left, 1) << c.what;
        EXPECT_NEAR(acc[31], c.right, 1) << c.what;
    }
}

}  // namespace
}  // namespace rw

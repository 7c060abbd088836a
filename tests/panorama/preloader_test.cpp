// The reader of neighbours on its own (QtGui only, so the sanitizer build
// runs it too): it keeps a few at most, the wanted first, whatever its
// callers do at once from many threads.
#include "preload_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace rw::test {
namespace {

TEST(PanoramaPreloader, KeepsAFewAtMostTheWantedFirst)
{
    Neighbourhood n;
    PanoramaPreloader p(3);
    p.want(n.paths);
    p.waitIdle();
    EXPECT_EQ(p.reads(), 3);
    EXPECT_EQ(p.keptCount(), 3);
    const qsizetype one = PanoramaPicture(markedPicture(360, 90, 0)).sizeInBytes();
    EXPECT_EQ(p.keptBytes(), 3 * one);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(p.ready(n.paths[i])) << i;
    EXPECT_FALSE(p.ready(n.paths[5]));
    // The player points at the way to the sixth: it is read, the last kept goes.
    p.prefer(n.paths[5]);
    p.waitIdle();
    EXPECT_EQ(p.keptCount(), 3);
    EXPECT_TRUE(p.ready(n.paths[5]));
    EXPECT_FALSE(p.ready(n.paths[2]));
    // A place with no ways out keeps nothing.
    p.want({});
    EXPECT_EQ(p.keptCount(), 0);
    EXPECT_EQ(p.keptBytes(), 0);
}

TEST(PanoramaPreloader, ManyCallersAtOnceLeaveItWholeAndBounded)
{
    Neighbourhood n;
    for (int round = 0; round < 3; ++round) {
        PanoramaPreloader p(2);
        std::atomic<bool> stop = false;
        std::atomic<int> overfull = 0;
        std::vector<std::thread> callers;
        for (int t = 0; t < 4; ++t)
            callers.emplace_back([&, t] {
                for (int i = 0; !stop; ++i) {
                    const QString& a = n.paths[(i + t) % 8];
                    switch ((i + t) % 4) {
                    case 0: p.want({a, n.paths[(i * 3) % 8], n.paths[(i + 5) % 8]}); break;
                    case 1: p.prefer(a); break;
                    case 2:
                        if (auto r = p.ready(a); r && (!r->ok() || r->picture.isNull()))
                            ++overfull;
                        break;
                    default:
                        if (p.keptCount() > p.capacity())
                            ++overfull;
                        break;
                    }
                }
            });
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        stop = true;
        for (auto& c : callers)
            c.join();
        EXPECT_EQ(overfull, 0);
        EXPECT_LE(p.keptCount(), 2);
        // Destroyed while it may still be reading: it stops and lets go.
    }
}

}  // namespace
}  // namespace rw::test

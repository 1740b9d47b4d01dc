// The lazy singleton: one instance, built on the first read even when first reads race.

#include "framework/core/GVSingleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

class Slow : public GVSingleton<Slow> {
public:
    static inline std::atomic<int> s_built{0};
    Slow() {
        ++s_built;
        // Widen the window in which a second first read could slip in.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

TEST(GVSingleton, RacingFirstReadsBuildOneInstance) {
    Slow::s_built = 0;
    std::atomic<bool> go{false};
    std::vector<Slow*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&, i] {
            while (!go) std::this_thread::yield();
            seen[i] = Slow::SP();
        });
    go = true;
    for (auto& t : threads) t.join();
    EXPECT_EQ(Slow::s_built, 1);
    for (Slow* p : seen) EXPECT_EQ(p, seen.front());
    EXPECT_EQ(Slow::SP(), seen.front());

    Slow::ResetForTests();
    EXPECT_NE(Slow::SP(), nullptr);
    EXPECT_EQ(Slow::s_built, 2) << "after a reset the next read builds afresh";
    Slow::ResetForTests();
}

}  // namespace

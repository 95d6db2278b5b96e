#include "audio/FifoQueue.h"

#include <gtest/gtest.h>

namespace gyre::testing {
namespace {

// Growing while the ring has wrapped must keep the oldest-first order.
TEST(FifoQueueTest, KeepsOrderAcrossWrapAndGrowthAndStopsGrowingAtItsPeak) {
    FifoQueue<int> queue;
    int next = 0, expected = 0;
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 6; ++i) queue.push(next++);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(queue.pop(), expected++);
    }
    for (int i = 0; i < 9; ++i) queue.push(next++);  // wrapped, then grown
    EXPECT_EQ(queue.size(), 14u);
    EXPECT_EQ(queue.front(), expected);
    EXPECT_EQ(queue[13], next - 1);
    while (!queue.empty()) EXPECT_EQ(queue.pop(), expected++);
    const std::size_t peak = queue.capacity();
    for (int i = 0; i < 1000; ++i) {
        queue.push(i);
        queue.pop();
    }
    EXPECT_EQ(queue.capacity(), peak);
}

}  // namespace
}  // namespace gyre::testing

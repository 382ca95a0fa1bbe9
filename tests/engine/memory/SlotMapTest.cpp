#include "engine/memory/SlotMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace hop {
namespace {

TEST(SlotMapTest, InsertedValuesResolveUntilRemoved) {
    SlotMap<int> map;
    SlotId a = map.Insert(10);
    SlotId b = map.Insert(20);
    ASSERT_NE(map.Get(a), nullptr);
    EXPECT_EQ(*map.Get(a), 10);
    EXPECT_EQ(*map.Get(b), 20);

    EXPECT_EQ(map.Remove(a), 10);
    EXPECT_EQ(map.Get(a), nullptr);
    EXPECT_EQ(*map.Get(b), 20) << "removing one value leaves the others";
}

TEST(SlotMapTest, HandlesThatWereNeverIssuedResolveToNothing) {
    SlotMap<int> map;
    SlotId live = map.Insert(1);
    struct Case {
        const char* what;
        SlotId id;
    };
    for (const Case& c : {Case{"default handle", SlotId{}},
                          Case{"generation 0 of a live slot", SlotId{live.index, 0}},
                          Case{"a generation not yet reached", SlotId{live.index, 2}},
                          Case{"an index past the end", SlotId{5, 1}}}) {
        EXPECT_EQ(map.Get(c.id), nullptr) << c.what;
    }
}

TEST(SlotMapTest, ReuseTakesTheNewestFreedSlotAndBumpsItsGeneration) {
    SlotMap<int> map;
    SlotId a = map.Insert(1);
    SlotId b = map.Insert(2);
    map.Remove(a);
    map.Remove(b);

    SlotId first = map.Insert(3);
    SlotId second = map.Insert(4);
    EXPECT_EQ(first.index, b.index) << "the slot freed last is taken first";
    EXPECT_EQ(second.index, a.index);
    EXPECT_EQ(first.generation, b.generation + 1);
    EXPECT_EQ(map.Get(b), nullptr) << "the stale handle does not reach the new value";
    EXPECT_EQ(*map.Get(first), 3);
    EXPECT_EQ(map.SlotCount(), 2u) << "no new slot while one is free";
}

TEST(SlotMapTest, GenerationSkipsZeroWhenItWraps) {
    EXPECT_EQ(NextGeneration(1), 2u);
    EXPECT_EQ(NextGeneration(std::numeric_limits<uint32_t>::max()), 1u);

    SlotMap<int> map;
    SlotId id = map.Insert(0);
    EXPECT_EQ(id.generation, 1u) << "a fresh slot starts at 1";
    map.Remove(id);
    EXPECT_EQ(map.Insert(1).generation, NextGeneration(id.generation));
}

TEST(SlotMapTest, IdAtListsLiveSlotsInIndexOrder) {
    SlotMap<int> map;
    std::vector<SlotId> ids = {map.Insert(1), map.Insert(2), map.Insert(3)};
    map.Remove(ids[1]);
    std::vector<int> seen;
    for (uint32_t index = 0; index < map.SlotCount(); ++index) {
        if (const int* value = map.Get(map.IdAt(index))) {
            seen.push_back(*value);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(map.IdAt(ids[1].index), SlotId{}) << "a free slot has no handle";
}

}  // namespace
}  // namespace hop

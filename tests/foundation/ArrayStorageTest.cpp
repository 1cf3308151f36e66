#include "foundation/containers/ArrayStorage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct StorageDeleter {
    void operator()(ArrayStorage* s) const { delete s; }
};

// Wherever the storage offers to append without the slot array, the place it gives is the
// element that slot points at.
void ExpectAppendPlacesMatchSlots(const ArrayStorage& s, int step)
{
    for (uint32_t i = s.Count(); i < s.SlotCount() && s.CanAppendAt(i); ++i)
        ASSERT_EQ(s.AppendPlace(i, s.ElementSize()), s.Slot(i)) << "step " << step << ", slot " << i;
}

void ExpectDistinctSlots(const ArrayStorage& s, int step)
{
    std::vector<const void*> places;
    for (uint32_t i = 0; i < s.SlotCount(); ++i)
        places.push_back(s.Slot(i));
    std::sort(places.begin(), places.end());
    ASSERT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "step " << step;
}

} // namespace

TEST(ArrayStorage, RandomSlotOperationsKeepAppendPlacesTrue)
{
    std::mt19937 rng(77);
    for (const uint32_t size : {4u, 12u}) {
        std::unique_ptr<ArrayStorage, StorageDeleter> s(ArrayStorage::Create(size, 0, 0));
        auto pick = [&](uint32_t n) { return static_cast<uint32_t>(rng() % (n + 1)); };
        for (int step = 0; step < 4000; ++step) {
            // Kept small, so that it keeps crossing the small growth steps and checks quickly.
            if (s->Count() > 300)
                s->RemoveSlots(s->Count() - 100, pick(100));
            const uint32_t count = s->Count();
            switch (rng() % 8) {
            case 0:
            case 1:
                if (s->CanAppendAt(count))
                    s->CommitAppend(count);
                else
                    s->InsertSlots(1, count);
                break;
            case 2:
                s->InsertSlots(1 + pick(3), pick(count), rng() % 4 == 0 ? 1 + pick(6) : 0);
                break;
            case 3:
                if (count < 200)
                    s->InsertSlots(1 + pick(40), pick(count));
                break;
            case 4:
                s->RemoveSlots(1 + pick(4), pick(count));
                break;
            case 5:
                s->RemoveSlots(pick(4), count - std::min(count, pick(4)));
                break;
            case 6:
                if (count > 1)
                    s->MoveSlot(pick(count - 1), pick(count - 1));
                break;
            case 7:
                if (count > 1)
                    s->SwapSlots(pick(count - 1), pick(count - 1));
                break;
            }
            ASSERT_NO_FATAL_FAILURE(ExpectAppendPlacesMatchSlots(*s, step));
            if (step % 32 == 0) {
                ASSERT_NO_FATAL_FAILURE(ExpectDistinctSlots(*s, step));
            }
        }
    }
}

TEST(ArrayStorage, ASharedStorageOffersNoAppendPlace)
{
    std::unique_ptr<ArrayStorage, StorageDeleter> s(ArrayStorage::Create(4, 1, 8));
    ASSERT_TRUE(s->CanAppendAt(1));
    s->AddRef();
    EXPECT_FALSE(s->CanAppendAt(1));
    EXPECT_FALSE(s->Release());
    ExpectAppendPlacesMatchSlots(*s, 0);
}

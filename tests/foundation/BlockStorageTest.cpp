#include <gtest/gtest.h>

#include <vector>

#include "foundation/memory/BlockStorage.h"
#include "foundation/memory/EProcessSingleton.h"
#include "foundation/process/GlobalDico.h"

TEST(BlockStorage, CapacityByRequestSize)
{
    struct Case { uint32_t request; uint32_t capacity; const char* intent; };
    const Case cases[] = {
        {1, 64, "small requests take a pool block"},
        {64, 64, "a full payload still fits a pool block"},
        {65, 65, "one byte more goes to the heap with an odd capacity"},
        {66, 67, "even heap requests are raised to odd"},
    };
    BlockStorage pool;
    for (const Case& c : cases) {
        StringBlock* b = pool.Alloc(c.request);
        EXPECT_EQ(b->capacity, c.capacity) << c.intent;
        pool.Free(b);
    }
}

TEST(BlockStorage, AddsAChunkWhenTheLastFreeBlockIsTaken)
{
    BlockStorage pool;
    std::vector<StringBlock*> taken;
    for (int i = 0; i < 511; ++i)
        taken.push_back(pool.Alloc(10));
    EXPECT_EQ(pool.ChunkCount(), 1u);
    taken.push_back(pool.Alloc(10)); // the 512th block empties the list: a chunk is added at once
    EXPECT_EQ(pool.ChunkCount(), 2u);
    StringBlock* first = pool.Alloc(10); // the 513th takes the new chunk's first block
    EXPECT_EQ(pool.ChunkCount(), 2u);
    for (StringBlock* b : taken)
        EXPECT_NE(b, first);
    taken.push_back(first);
    EXPECT_EQ(pool.BlocksInUse(), 513u);
    for (StringBlock* b : taken)
        pool.Free(b);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

TEST(BlockStorage, FreedBlockIsReusedFirst)
{
    BlockStorage pool;
    StringBlock* a = pool.Alloc(8);
    StringBlock* b = pool.Alloc(8);
    pool.Free(a);
    EXPECT_EQ(pool.Alloc(8), a) << "the free list is last in, first out";
    pool.Free(a);
    pool.Free(b);
}

TEST(BlockStorage, ProcessPoolIsOneInstance)
{
    EXPECT_EQ(&BlockStorage::Instance(), &BlockStorage::Instance());
}

TEST(EProcessSingleton, SameNameSharesOneSlot)
{
    EProcessSingleton a("test.shared");
    EProcessSingleton b("test.shared");
    EProcessSingleton other("TEST.SHARED");
    sys::CriticalSection* lock = EProcessSingleton::Lock();
    int object = 0;
    a.SetObject(&object);
    EXPECT_EQ(b.GetObject(), &object);
    EXPECT_EQ(a.RefCount(), 2);
    EXPECT_EQ(other.GetObject(), nullptr) << "names differ by case are different slots";
    EXPECT_EQ(other.RefCount(), 1);
    EProcessSingleton::Unlock(lock);
    EXPECT_EQ(a.SlotIndex(), b.SlotIndex());
    EXPECT_NE(a.SlotIndex(), other.SlotIndex());
}

TEST(EProcessSingleton, FreedSlotIsReusedByTheNextName)
{
    EProcessSingleton keep("test.keep");
    auto gone = std::make_unique<EProcessSingleton>("test.gone");
    const int index = gone->SlotIndex();
    const uint32_t slots = EProcessSingleton::SlotCount();
    gone.reset();
    EProcessSingleton next("test.next");
    EXPECT_EQ(next.SlotIndex(), index);
    EXPECT_EQ(EProcessSingleton::SlotCount(), slots);
}

TEST(GlobalDico, KeysIgnoreCaseAndAbsentKeysGiveTheDefault)
{
    GlobalDico& dico = GlobalDico::Instance();
    dico.Set("App.Name", "Facturation");
    EXPECT_STREQ(dico.Get("APP.NAME").GetString(), "Facturation");
    EXPECT_TRUE(dico.Exists("app.name"));
    EXPECT_STREQ(dico.Get("App.Missing", "fallback").GetString(), "fallback");
    EXPECT_FALSE(dico.Exists("App.Missing"));
    dico.Remove("App.Name");
}

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/memory/EUnknown.h"

namespace {

class Tracked : public ECountedUnknown {
public:
    explicit Tracked(int& deletions) : m_deletions(deletions) {}
    Tracked(const Tracked& other) = default;
    ~Tracked() override { ++m_deletions; }

private:
    int& m_deletions;
};

} // namespace

TEST(EUnknown, QueryInterfaceAnswersNoInterface)
{
    int deletions = 0;
    auto* object = new Tracked(deletions);
    const win::IID anyId{0x12345678, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
    win::HRESULT result = win::S_OK;
    EXPECT_EQ(object->QueryInterface(anyId, &result), nullptr);
    EXPECT_EQ(result, static_cast<win::HRESULT>(0x80004002u));
    EXPECT_EQ(object->QueryInterface(anyId), nullptr) << "no result pointer is fine";
    EXPECT_EQ(object->RefCount(), 1) << "a failed query takes no reference";
    object->Release();
}

TEST(ECountedUnknown, ReferenceCounting)
{
    int deletions = 0;
    auto* object = new Tracked(deletions);
    EXPECT_EQ(object->RefCount(), 1) << "the creator holds the first reference";
    EXPECT_EQ(object->AddRef(), 2);
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(deletions, 0) << "AddRef then Release keeps the object";

    object->AddRef();
    object->AddRef();
    Tracked* copy = new Tracked(*object);
    EXPECT_EQ(copy->RefCount(), 1) << "a copy starts at 1 whatever the source's count";
    EXPECT_EQ(copy->Release(), 0);
    EXPECT_EQ(deletions, 1);

    object->Release();
    object->Release();
    EXPECT_EQ(object->Release(), 0) << "the last release deletes";
    EXPECT_EQ(deletions, 2);
}

TEST(ECountedUnknownThreads, TheLastReleaseDeletesOnce)
{
    int deletions = 0;
    auto* object = new Tracked(deletions);
    constexpr int kThreads = 4;
    constexpr int kRounds = 5000;
    for (int t = 0; t < kThreads; ++t)
        object->AddRef(); // one reference handed to each thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([object] {
            for (int i = 0; i < kRounds; ++i) {
                object->AddRef();
                object->Release();
            }
            object->Release();
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(deletions, 0);
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(deletions, 1);
}

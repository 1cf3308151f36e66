#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/containers/POwnedArray.h"

namespace {

// Writes its name into a log when destroyed, so order and count show.
struct Logged {
    Logged(std::string* log, char name) : log(log), name(name) {}
    virtual ~Logged() { *log += name; }
    std::string* log;
    char name;
};
struct Derived : Logged {
    using Logged::Logged;
};

} // namespace

TEST(POwnedArray, DestroysEachElementOnceWhereverItLeaves)
{
    std::string log;
    {
        POwnedArray<Logged> a;
        Logged* first = a.Add(std::make_unique<Logged>(&log, 'a'));
        a.Add(std::make_unique<Derived>(&log, 'b'));
        a.Add(std::make_unique<Logged>(&log, 'c'));
        a.Add(std::make_unique<Logged>(&log, 'd'));
        EXPECT_EQ(a.GetAt(0), first) << "Add gives the element";
        EXPECT_EQ(a.Size(), 4u);

        a.RemoveAt(1);
        EXPECT_EQ(log, "b") << "a removed element is destroyed, through its own destructor";
        EXPECT_EQ(a.GetAt(1)->name, 'c') << "the later ones move up";

        std::unique_ptr<Logged> taken = a.Detach(0);
        EXPECT_EQ(taken.get(), first) << "a detached element keeps its address";
        EXPECT_EQ(log, "b") << "and is not destroyed";
        taken.reset();
        EXPECT_EQ(log, "ba");

        POwnedArray<Logged> moved = std::move(a);
        EXPECT_TRUE(a.IsEmpty());
        EXPECT_EQ(moved.Size(), 2u);
        EXPECT_EQ(log, "ba") << "a move destroys nothing";
    }
    EXPECT_EQ(log, "badc") << "the array destroys the rest, last first";
}

TEST(POwnedArray, FreeEmptiesAndTheArrayStaysUsable)
{
    std::string log;
    POwnedArray<Logged> a;
    a.Add(std::make_unique<Logged>(&log, 'x'));
    a.Add(std::make_unique<Logged>(&log, 'y'));
    a.Free();
    EXPECT_EQ(log, "yx");
    EXPECT_TRUE(a.IsEmpty());
    a.Add(std::make_unique<Logged>(&log, 'z'));
    EXPECT_EQ(a.Size(), 1u);
    EXPECT_THROW(a.GetAt(1), std::out_of_range) << "a position past the end is refused, not read";
}

// The string pool and the readers when an allocation fails: each reader runs with its first
// allocation failing, then its second, and so on. Every run ends cleanly (a refusal or
// std::bad_alloc), never with a wrong result reported as a success; nothing leaks (the
// sanitizer build checks) and the next read still works.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dico/DicoFile.h"
#include "foundation/containers/PTableau.h"
#include "foundation/memory/BlockStorage.h"
#include "foundation/richtext/RtfTextReader.h"
#include "model/charts/CZTSRGraph.h"
#include "model/document/Modele.h"
#include "platform/archive/File.h"
#include "tests/model/ChartSample.h"
#include "tests/support/ChainePrinter.h"
#include "tests/support/FailingAllocator.h"

namespace {

using allocfail::Outcome;

std::string Sample(const char* name)
{
    std::ifstream in(std::string(NUV_SAMPLES) + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void ExpectClean(const allocfail::Summary& summary, long atLeast)
{
    EXPECT_GE(summary.failingRuns, atLeast) << "too few allocations failed: the test reaches nothing";
    EXPECT_EQ(summary.wrongRuns, 0) << "a failed allocation gave a wrong result reported as a success";
}

TEST(AllocationFailure, TheInjectorFailsTheChosenAllocationOnly)
{
    allocfail::Arm(1);
    auto first = std::make_unique<int>(1);
    EXPECT_THROW(std::make_unique<int>(2), std::bad_alloc);
    EXPECT_TRUE(allocfail::Hit());
    auto third = std::make_unique<int>(3);
    allocfail::Disarm();
    EXPECT_EQ(*first + *third, 4) << "one failure, then allocations succeed again";
}

TEST(AllocationFailure, TheStringPoolKeepsItsBlocksWhenAChunkCannotBeHad)
{
    BlockStorage pool;
    std::vector<StringBlock*> taken;
    for (uint32_t i = 0; i + 1 < BlockStorage::kBlocksPerChunk; ++i)
        taken.push_back(pool.Alloc(10));
    ASSERT_EQ(pool.ChunkCount(), 1u);

    // The last free block empties the list, and the chunk that should follow cannot be had:
    // the block is still given out, and the pool tries again on the next allocation.
    allocfail::Arm(0);
    StringBlock* last = pool.Alloc(10);
    EXPECT_TRUE(allocfail::Hit());
    allocfail::Disarm();
    ASSERT_NE(last, nullptr);
    taken.push_back(last);
    EXPECT_EQ(pool.ChunkCount(), 1u);
    EXPECT_EQ(pool.BlocksInUse(), taken.size());

    // With no free block and still no memory, the allocation fails and changes nothing.
    allocfail::Arm(0);
    EXPECT_THROW(pool.Alloc(10), std::bad_alloc);
    allocfail::Disarm();
    EXPECT_EQ(pool.BlocksInUse(), taken.size());

    StringBlock* next = pool.Alloc(10);
    EXPECT_EQ(pool.ChunkCount(), 2u) << "memory back: the chunk is added";
    for (StringBlock* b : taken)
        EXPECT_NE(b, next);
    taken.push_back(next);
    EXPECT_EQ(pool.BlocksInUse(), taken.size());
    for (StringBlock* b : taken)
        pool.Free(b);
    EXPECT_EQ(pool.BlocksInUse(), 0u);
}

TEST(AllocationFailure, RichTextReader)
{
    const Chaine rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\header En-t\\'eate\\par}"
                     "Bonjour {\\b tout} le monde\\par"
                     "\\trowd\\cellx1000\\cellx2000 A1\\cell B1\\cell\\row"
                     "Note{\\chftn{\\footnote\\chftn une note}} fin\\par}");
    const Chaine expected = RtfTextReader::Convert(rtf);
    ASSERT_FALSE(expected.IsEmpty());
    const auto summary = allocfail::EachAllocationFailing([&] {
        return RtfTextReader::Convert(rtf) == expected ? Outcome::Correct : Outcome::Wrong;
    });
    ExpectClean(summary, 10);
    EXPECT_EQ(RtfTextReader::Convert(rtf), expected);
}

TEST(AllocationFailure, DictionaryLoader)
{
    const std::string text = Sample("facture.dico.json");
    ASSERT_FALSE(text.empty());
    std::string error;
    ASSERT_TRUE(DicoFile::Parse(text, "facture.dico.json", error)) << error;
    const auto summary = allocfail::EachAllocationFailing([&] {
        std::string why;
        const std::unique_ptr<DicoFile> file = DicoFile::Parse(text, "facture.dico.json", why);
        if (!file)
            return why.empty() ? Outcome::Wrong : Outcome::CleanError;
        return file->Dico().GetChildCount() > 0 ? Outcome::Correct : Outcome::Wrong;
    });
    ExpectClean(summary, 300);
    EXPECT_TRUE(DicoFile::Parse(text, "facture.dico.json", error)) << error;
}

std::string WriteBack(Modele& model)
{
    CMemFile file;
    if (!model.Write(file, 0, 0, 0))
        return {};
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

int ReadModel(Modele& model, const std::string& text)
{
    const char* cursor = text.c_str();
    return model.Read(cursor, text.c_str() + text.size(), 0);
}

TEST(AllocationFailure, ModelFileReader)
{
    const std::string text = Sample("Factures # Standard.zmd");
    ASSERT_FALSE(text.empty());
    Modele reference;
    ASSERT_EQ(ReadModel(reference, text), 1);
    const std::string expected = WriteBack(reference);
    ASSERT_FALSE(expected.empty());
    const auto summary = allocfail::EachAllocationFailing([&] {
        Modele model;
        if (ReadModel(model, text) != 1)
            return Outcome::CleanError;
        allocfail::Disarm(); // the write-back only checks what was read
        return WriteBack(model) == expected ? Outcome::Correct : Outcome::Wrong;
    });
    ExpectClean(summary, 100);
    Modele again;
    EXPECT_EQ(ReadModel(again, text), 1);
}

std::vector<unsigned char> SaveChart(const CZTSRGraph& chart)
{
    CMemFile file;
    if (!chart.SaveToArchive(&file, true, true))
        return {};
    return file.Bytes();
}

TEST(AllocationFailure, ArchiveReaderOfCharts)
{
    CZTSRGraph source;
    chartsample::Populate(source, true);
    const std::vector<unsigned char> bytes = SaveChart(source);
    ASSERT_FALSE(bytes.empty());
    const auto summary = allocfail::EachAllocationFailing([&] {
        CMemFile file(bytes.data(), bytes.size());
        CZTSRGraph chart;
        if (!chart.LoadFromArchive(&file, true))
            return Outcome::CleanError;
        allocfail::Disarm();
        return SaveChart(chart) == bytes ? Outcome::Correct : Outcome::Wrong;
    });
    ExpectClean(summary, 20);
    CMemFile file(bytes.data(), bytes.size());
    CZTSRGraph chart;
    EXPECT_TRUE(chart.LoadFromArchive(&file, true));
}

// The arrays' storage (blocks and the storage record come from operator new) when it cannot
// grow: the array keeps its elements, and a copy sharing them keeps them too.
TEST(AllocationFailure, ArraysKeepTheirElementsWhenTheirStorageCannotGrow)
{
    using Texts = PTableau<Chaine>;
    const auto Text = [](const Texts& a) {
        std::string out;
        for (unsigned i = 0; i < a.Size(); ++i)
            out += std::string(i ? "," : "") + a.GetAt(i).GetString();
        return out;
    };
    struct Case {
        const char* intent;
        bool shared;
        void (*operation)(Texts&);
        const char* after;
    };
    const Case cases[] = {
        {"an append that must grow the storage", false, [](Texts& a) { a.Add("x"); }, "a,b,c,x"},
        {"an append to a shared array", true, [](Texts& a) { a.Add("x"); }, "a,b,c,x"},
        {"an insertion in the middle", false, [](Texts& a) { a.InsertAt(1, "m", 30); }, nullptr},
        {"a write to a shared array", true, [](Texts& a) { a.SetAt(0, "w"); }, "w,b,c"},
        {"a size hint", false, [](Texts& a) { a.GiveSizeHint(500); }, "a,b,c"},
        {"SetAtGrow far beyond the end", true, [](Texts& a) { a.SetAtGrow(100, "z"); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.intent);
        const auto summary = allocfail::EachAllocationFailing([&] {
            // Three elements and no spare slot.
            Texts a;
            a.SetSize(3);
            a.SetAt(0, "a");
            a.SetAt(1, "b");
            a.SetAt(2, "c");
            std::optional<Texts> copy;
            if (c.shared)
                copy.emplace(a);
            try {
                c.operation(a);
            } catch (const std::bad_alloc&) {
                allocfail::Disarm();
                const bool kept = Text(a) == "a,b,c" && (!copy || Text(*copy) == "a,b,c");
                return kept ? Outcome::CleanError : Outcome::Wrong;
            }
            allocfail::Disarm();
            if (copy && Text(*copy) != "a,b,c")
                return Outcome::Wrong;
            return !c.after || Text(a) == c.after ? Outcome::Correct : Outcome::Wrong;
        });
        ExpectClean(summary, 1);
    }
}

} // namespace

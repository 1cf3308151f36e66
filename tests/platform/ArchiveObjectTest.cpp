#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/archive/Archive.h"
#include "platform/archive/Exchange.h"
#include "platform/archive/Object.h"
#include "tests/support/ArchiveBytes.h"

namespace {

class Leaf : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override { Exchange(ar, value); }
    uint16_t value = 0;
};

class Branch : public Leaf {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

// Holds one nested object, so an archive can nest as deep as it likes.
class Nest : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
    void Serialize(CArchive& ar) override
    {
        uint8_t has = inner != nullptr;
        Exchange(ar, has);
        if (ar.IsStoring() && inner)
            ar.WriteObject(inner.get());
        else if (ar.IsLoading() && has)
            inner.reset(static_cast<Nest*>(ar.ReadNewObject(&runtimeClass).release()));
    }
    std::unique_ptr<Nest> inner;
};

// Registered, but no test list accepts it.
class Stranger : public CObject {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

// Known to the class records but never registered.
class Unlisted : public Leaf {
public:
    static const CRuntimeClass runtimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &runtimeClass; }
};

const CRuntimeClass Leaf::runtimeClass{"Leaf", 1, &CreateSerialObject<Leaf>, &CObject::runtimeClass};
const CRuntimeClass Branch::runtimeClass{"Branch", 1, &CreateSerialObject<Branch>, &Leaf::runtimeClass};
const CRuntimeClass Nest::runtimeClass{"Nest", 2, &CreateSerialObject<Nest>, &CObject::runtimeClass};
const CRuntimeClass Stranger::runtimeClass{"Stranger", 1, &CreateSerialObject<Stranger>, &CObject::runtimeClass};
const CRuntimeClass Unlisted::runtimeClass{"Unlisted", 1, &CreateSerialObject<Unlisted>, &Leaf::runtimeClass};

class ArchiveObjects : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        for (const CRuntimeClass* cls : {&Leaf::runtimeClass, &Branch::runtimeClass, &Nest::runtimeClass,
                                         &Stranger::runtimeClass})
            CRuntimeClass::Register(cls);
    }

    static std::unique_ptr<Leaf> MakeLeaf(uint16_t v)
    {
        auto leaf = std::make_unique<Leaf>();
        leaf->value = v;
        return leaf;
    }

    // Loads a list of leaves from bytes; the cause of the archive error, or 0.
    static int LoadLeaves(const std::vector<unsigned char>& bytes, std::vector<std::unique_ptr<Leaf>>& out)
    {
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        try {
            ExchangeObjectList(ar, out);
            return 0;
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
    }
};

TEST_F(ArchiveObjects, ClassTagsShareOneCounterWithObjects)
{
    std::vector<std::unique_ptr<Leaf>> list;
    list.push_back(MakeLeaf(10));
    list.push_back(std::make_unique<Branch>());
    list.push_back(MakeLeaf(12));
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ExchangeObjectList(ar, list);
    ar.WriteObject(list[0].get());   // an object stored again is a reference to its index
    ar.WriteObject(nullptr);

    // Leaf class 1, first leaf 2, Branch class 3, branch 4, third leaf (class ref 1) 5.
    ArchiveBytes expected;
    expected.U16(3).NewClass("Leaf").U16(10).NewClass("Branch").U16(0).ClassRef(1).U16(12).U16(2).U16(0);
    EXPECT_EQ(file.Bytes(), expected.bytes);

    std::vector<std::unique_ptr<Leaf>> loaded;
    ASSERT_EQ(LoadLeaves(expected.bytes, loaded), 0);
    ASSERT_EQ(loaded.size(), 3u);
    EXPECT_EQ(loaded[0]->value, 10);
    EXPECT_TRUE(loaded[1]->IsKindOf(&Branch::runtimeClass));
    EXPECT_EQ(loaded[2]->value, 12);
    EXPECT_FALSE(loaded[2]->IsKindOf(&Branch::runtimeClass));
}

TEST_F(ArchiveObjects, BigIndexesUseTheLongTags)
{
    // Past index 0x7FFE, tags are 0x7FFF and a 32-bit index (with the high bit for a class).
    std::vector<std::unique_ptr<Leaf>> list;
    for (int i = 0; i < 0x7FFF; ++i)   // indexes 2 to 0x8000
        list.push_back(MakeLeaf(static_cast<uint16_t>(i)));
    list.push_back(std::make_unique<Branch>());   // class 0x8001, object 0x8002
    list.push_back(std::make_unique<Branch>());   // class reference 0x8001 in the long form
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ExchangeObjectList(ar, list);
    ar.WriteObject(list.back().get());

    ArchiveBytes tail;
    tail.NewClass("Branch").U16(0).U16(0x7FFF).U32(0x80008001).U16(0).U16(0x7FFF).U32(0x8003);
    const auto& bytes = file.Bytes();
    ASSERT_GT(bytes.size(), tail.bytes.size());
    EXPECT_EQ(std::vector<unsigned char>(bytes.end() - static_cast<long>(tail.bytes.size()), bytes.end()), tail.bytes);

    std::vector<unsigned char> listBytes(bytes.begin(), bytes.end() - 6);
    std::vector<std::unique_ptr<Leaf>> loaded;
    ASSERT_EQ(LoadLeaves(listBytes, loaded), 0);
    ASSERT_EQ(loaded.size(), list.size());
    EXPECT_EQ(loaded[0x3FFF]->value, 0x3FFF);
    EXPECT_TRUE(loaded.back()->IsKindOf(&Branch::runtimeClass));
}

TEST_F(ArchiveObjects, HostileTagsAreRefused)
{
    struct Case {
        const char* intent;
        ArchiveBytes bytes;
        int cause;
    };
    const Case cases[] = {
        {"a class nobody registered", ArchiveBytes().U16(1).NewClass("Unlisted").U16(1),
         CArchiveException::badClass},
        {"a registered class outside the list's kind", ArchiveBytes().U16(1).NewClass("Stranger"),
         CArchiveException::badClass},
        {"a schema other than the class's", ArchiveBytes().U16(1).NewClass("Leaf", 2).U16(1),
         CArchiveException::badSchema},
        {"a class name longer than a tag may carry", ArchiveBytes().U16(1).NewClass(std::string(64, 'L')),
         CArchiveException::badClass},
        {"a name with a zero inside", ArchiveBytes().U16(1).NewClass(std::string("Leaf\0x", 6)),
         CArchiveException::badClass},
        {"a class reference before any class", ArchiveBytes().U16(1).ClassRef(1), CArchiveException::badIndex},
        {"a class reference to an object's index",
         ArchiveBytes().U16(2).NewClass("Leaf").U16(1).ClassRef(2), CArchiveException::badIndex},
        {"a reference to an object read before",
         ArchiveBytes().U16(2).NewClass("Leaf").U16(1).U16(2), CArchiveException::badIndex},
        {"a null element", ArchiveBytes().U16(1).U16(0), CArchiveException::badIndex},
        {"a count beyond the bytes that remain", ArchiveBytes().U16(0xFFFF).U32(0x10000000),
         CArchiveException::endOfFile},
        {"an object cut short", ArchiveBytes().U16(1).NewClass("Leaf").U8(1), CArchiveException::endOfFile},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<Leaf>> loaded;
        loaded.push_back(MakeLeaf(99));
        EXPECT_EQ(LoadLeaves(c.bytes.bytes, loaded), c.cause) << c.intent;
        // A failed load leaves the list as it was.
        ASSERT_EQ(loaded.size(), 1u) << c.intent;
        EXPECT_EQ(loaded[0]->value, 99) << c.intent;
    }
}

TEST_F(ArchiveObjects, NestingIsBounded)
{
    const auto chain = [](int depth) {
        auto top = std::make_unique<Nest>();
        Nest* at = top.get();
        for (int i = 1; i < depth; ++i) {
            at->inner = std::make_unique<Nest>();
            at = at->inner.get();
        }
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(top.get());
        return file.Bytes();
    };
    for (const int depth : {CArchive::kMaxObjectDepth, CArchive::kMaxObjectDepth + 1}) {
        const std::vector<unsigned char> bytes = chain(depth);
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        if (depth <= CArchive::kMaxObjectDepth)
            EXPECT_NE(ar.ReadNewObject(&Nest::runtimeClass), nullptr);
        else
            EXPECT_THROW(ar.ReadNewObject(&Nest::runtimeClass), CArchiveException);
    }
}

TEST(ArchiveStrings, LengthPrefixes)
{
    struct Case {
        const char* intent;
        uint32_t length;
        std::vector<unsigned char> prefix;
    };
    const Case cases[] = {
        {"short strings: one byte", 254, {0xFE}},
        {"0xFF escapes to a 16-bit length", 255, {0xFF, 0xFF, 0x00}},
        {"the largest 16-bit length", 0xFFFD, {0xFF, 0xFD, 0xFF}},
        {"0xFFFE would mark a wide string: 32-bit length", 0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}},
        {"long strings", 70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        const std::string text(c.length, 'x');
        CMemFile file;
        CArchive out(&file, CArchive::store);
        out.WriteString(text);
        ASSERT_EQ(file.Bytes().size(), c.prefix.size() + c.length) << c.intent;
        EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), file.Bytes().begin())) << c.intent;
        file.Seek(0, CFile::begin);
        CArchive in(&file, CArchive::load);
        EXPECT_EQ(in.ReadString(), text) << c.intent;
    }
}

TEST(ArchiveStrings, WideStringsAreNarrowedToCodePage1252)
{
    // 0xFF 0xFFFE marks UTF-16 units; "d\u00E9but\u20AC" narrows to cp1252 bytes.
    ArchiveBytes bytes;
    bytes.U8(0xFF).U16(0xFFFE).U8(6);
    for (const char16_t unit : std::u16string(u"d\u00E9but\u20AC"))
        bytes.U16(unit);
    CMemFile file(bytes.bytes.data(), bytes.bytes.size());
    CArchive in(&file, CArchive::load);
    EXPECT_EQ(in.ReadString(), "d\xE9" "but\x80");
}

TEST(ArchiveStrings, LengthsBeyondTheArchiveAreRefused)
{
    const std::vector<std::vector<unsigned char>> cases = {
        {0x05, 'a', 'b'},                                   // 5 announced, 2 present
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},         // 2 GB announced
        {0xFF, 0xFE, 0xFF, 0x03, 'a', 0, 'b', 0},           // 3 wide units need 6 bytes
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0},   // 64-bit length
    };
    for (const auto& bytes : cases) {
        CMemFile file(bytes.data(), bytes.size());
        CArchive in(&file, CArchive::load);
        EXPECT_THROW(in.ReadString(), CArchiveException);
    }
}

} // namespace

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "model/document/Modele.h"
#include "platform/archive/File.h"

namespace {

std::string SampleBytes()
{
    std::ifstream in(std::string(NUV_SAMPLES) + "/Factures # Standard.zmd", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ModeleSample, WritesBackTheSameBytes)
{
    const std::string bytes = SampleBytes();
    ASSERT_FALSE(bytes.empty());
    Modele model;
    const char* cursor = bytes.c_str();
    ASSERT_EQ(model.Read(cursor, bytes.c_str() + bytes.size(), 0), 1);
    CMemFile out;
    ASSERT_TRUE(model.Write(out, 0, 0, 30));
    const std::string written(out.Bytes().begin(), out.Bytes().end());
    EXPECT_EQ(written, bytes);
}

} // namespace

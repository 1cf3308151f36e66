#pragma once
// Model file texts for tests (see ModelFileLayout.h), and reading and writing them.
#include <gtest/gtest.h>

#include <string>

#include "model/document/Modele.h"
#include "platform/archive/File.h"
#include "tests/model/ModelFileLayout.h"

namespace modeltext {

inline int Read(Modele& model, const std::string& text, uint32_t flags = 0)
{
    const char* cursor = text.c_str();
    return model.Read(cursor, text.c_str() + text.size(), flags);
}

inline std::string Written(Modele& model, int version = 30, int shift = 0, uint32_t flags = 0)
{
    CMemFile file;
    EXPECT_TRUE(model.Write(file, shift, flags, version));
    return std::string(file.Bytes().begin(), file.Bytes().end());
}

} // namespace modeltext

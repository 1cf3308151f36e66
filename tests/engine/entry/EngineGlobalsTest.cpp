#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/entry/EngineGlobals.h"
#include "platform/sys/MessageQueue.h"

namespace {

std::vector<std::string> g_log;

// A part another layer supplies; it says when it is built and destroyed.
struct RecordedPart : LoadPart {
    explicit RecordedPart(std::string name) : m_name(std::move(name)) { g_log.push_back("make " + m_name); }
    ~RecordedPart() override { g_log.push_back("drop " + m_name); }
    std::string m_name;
};

TEST(EngineGlobals, PartsAreBuiltInLoadOrderAndTornDownInReverse)
{
    g_log.clear();
    EngineGlobals::PartMakers makers;
    makers[EngineGlobals::kReportThreads] = [] { return std::make_unique<RecordedPart>("report threads"); };
    makers[EngineGlobals::kPrintQueue] = [] { return std::make_unique<RecordedPart>("print queue"); };
    {
        EngineGlobals globals(makers, [](EngineGlobals::Step step, bool built) {
            g_log.push_back(std::string(built ? "built " : "gone ") + EngineGlobals::StepName(step));
        });
        EXPECT_NE(globals.Part(EngineGlobals::kPrintQueue), nullptr);
        EXPECT_EQ(globals.Part(EngineGlobals::kFaxParameters), nullptr) << "no layer supplied it";
        EXPECT_EQ(globals.PdfDriverMessage(), sys::RegisterWindowMessage("PDF Driver Event"));
        EXPECT_EQ(globals.Documents().documents.Size(), 0u);
        g_log.push_back("--");
    }
    const std::vector<std::string> expected = {
        "built text constants", "built PDF driver message", "built document list", "built fax parameters",
        "make report threads",  "built report threads",     "make print queue",    "built print queue",
        "built link-engine factory", "--",
        "gone link-engine factory", "drop print queue", "gone print queue", "drop report threads",
        "gone report threads", "gone fax parameters", "gone document list", "gone PDF driver message",
        "gone text constants",
    };
    EXPECT_EQ(g_log, expected) << "the print queue goes before the report thread manager";
}

} // namespace

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <thread>

#include "output/printers/EPrinter.h"
#include "platform/spool/FakePrintSystem.h"
#include "platform/spool/PrintDialog.h"
#include "platform/spool/PrintSystem.h"
#include "tests/support/EnvOverride.h"
#include "tests/support/ScratchFolder.h"

using spool::FakePrintSystem;

namespace {

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_fake = std::make_shared<FakePrintSystem>();
        m_fake->AddPrinter(FakePrintSystem::Laser("Laser"));
        m_fake->AddPrinter(FakePrintSystem::Laser("Second", "Other Laser"));
        spool::SetPrintSystem(m_fake);
        EPrinter::iInitEPrinter();
        std::filesystem::create_directories(m_folders.Native("common"));
    }
    void TearDown() override
    {
        EPrinter::SetMainPrinterChangedCallback(nullptr);
        spool::SetPrintDialogHook(nullptr);
        spool::SetPrintSystem(nullptr);
    }

    std::shared_ptr<FakePrintSystem> m_fake;
    ScratchFolder m_folders;
    EnvOverride m_common{"XDG_DATA_DIRS", m_folders.Native("common")};
    EnvOverride m_user{"XDG_CONFIG_HOME", m_folders.Native("user")};
};

std::string Text(const uint8_t* b, uint16_t offset) { return reinterpret_cast<const char*>(b + offset); }

} // namespace

// Binding states, a row each: what a binding call gives on a printer bound to "Laser".
TEST_F(BindingTest, BindingStates)
{
    struct Case {
        const char* intent;
        const char* device;
        bool failOpen;
        bool result, bound, devmode;
        bool reloads; // the driver model read again (a new binding)
    };
    const Case cases[] = {
        {"the stored names keep the binding", "Laser", false, true, true, true, false},
        {"another printer rebinds", "Second", false, true, true, true, true},
        {"an empty name unbinds", "", false, true, false, false, true},
        {"a device that cannot be opened", "Missing", false, false, false, false, true},
        {"a known device refused by the spooler", "Second", true, false, false, false, true},
    };
    for (const Case& c : cases) {
        EPrinter p;
        ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
        // The stored names as binding filled them in.
        const Chaine driver = p.GetDriverName(), port = p.GetPortName();
        m_fake->FailOpen(c.device, c.failOpen);
        const int before = m_fake->Calls("GetPrinter");
        const bool same = std::strcmp(c.device, "Laser") == 0;
        EXPECT_EQ(p.SetPrinterA(c.device, same ? driver : Chaine(), same ? port : Chaine(), nullptr), c.result)
            << c.intent;
        EXPECT_EQ(p.HasInfos(), c.bound) << c.intent;
        EXPECT_EQ(p.HasDevMode(), c.devmode) << c.intent;
        if (!c.reloads) {
            EXPECT_EQ(m_fake->Calls("GetPrinter"), before) << c.intent;
        }
        // Trying again gives the same answer: a failed open is not taken for a binding.
        EXPECT_EQ(p.SetPrinterA(c.device, same ? driver : Chaine(), same ? port : Chaine(), nullptr), c.result)
            << c.intent << " (again)";
        if (c.failOpen) {
            m_fake->FailOpen(c.device, false);
            EXPECT_TRUE(p.SetPrinterA(c.device, Chaine(), Chaine(), nullptr)) << c.intent << ": tried again once it opens";
            EXPECT_TRUE(p.HasInfos()) << c.intent;
        }
    }
}

TEST_F(BindingTest, DefaultPrinterBindsAgainAfterItsHandleWasClosed)
{
    m_fake->SetDefaultPrinter("Laser");
    EPrinter p;
    ASSERT_TRUE(p.CopyDefaultPrinter());
    EXPECT_TRUE(p.IsDefaultPrinter());
    ASSERT_TRUE(p.CopyDefaultPrinter()) << "the same default printer a second time";
    EXPECT_TRUE(p.HasDevMode());
    gdi::HDC dc = p.GetDC(nullptr);
    EXPECT_NE(dc, nullptr);
    spool::DeleteDC(dc);
    EPrinter::iAfterDriverLoading();
    p.SetPrinterA("Second", "", "", nullptr);
    EXPECT_FALSE(p.IsDefaultPrinter()) << "a binding change clears the follows-the-default bit";

    m_fake->SetDefaultPrinter("");
    EXPECT_FALSE(p.CopyDefaultPrinter());
    EXPECT_FALSE(p.HasInfos());
    EXPECT_TRUE(p.IsDefaultPrinter());
}

TEST_F(BindingTest, DevNamesBytes)
{
    EPrinter unbound;
    EXPECT_FALSE(unbound.BuildHDevNames());
    EXPECT_FALSE(unbound.BuildHDevMode(nullptr));
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "Drv", "LPT1:", nullptr));
    const std::unique_ptr<sys::GlobalBlock> names = p.BuildHDevNames();
    ASSERT_TRUE(names);
    const uint8_t expected[] = {8, 0, 12, 0, 18, 0, 0, 0, 'D', 'r', 'v', 0, 'L', 'a', 's', 'e', 'r', 0,
                                'L', 'P', 'T', '1', ':', 0};
    ASSERT_EQ(names->Size(), sizeof expected);
    EXPECT_EQ(std::memcmp(names->Lock(), expected, sizeof expected), 0);
    const std::unique_ptr<sys::GlobalBlock> mode = p.BuildHDevMode(nullptr);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->Size(), std::max<std::size_t>(p.GetDevModeSize(), sizeof(DEVMODEA)));
    EXPECT_STREQ(reinterpret_cast<const DEVMODEA*>(mode->Lock())->dmDeviceName, "Laser");
}

// The main printer is handed to the host after the binding has left the printer's lock;
// other printers are not.
TEST_F(BindingTest, MainPrinterHandOver)
{
    int calls = 0;
    std::string device;
    EPrinter main;
    main.SetID(0, Chaine());
    EPrinter::SetMainPrinterChangedCallback(
        [&](std::unique_ptr<sys::GlobalBlock> names, std::unique_ptr<sys::GlobalBlock> mode) {
            ++calls;
            ASSERT_TRUE(names);
            ASSERT_TRUE(mode);
            uint16_t offsets[4];
            std::memcpy(offsets, names->Lock(), sizeof offsets);
            device = Text(names->Lock(), offsets[1]);
            // Free for another thread: no lock is held.
            std::thread([&main] { EXPECT_TRUE(main.HasInfos()); }).join();
        });
    ASSERT_TRUE(main.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(device, "Laser");
    m_fake->SetDefaultPrinter("Second");
    ASSERT_TRUE(main.CopyDefaultPrinter());
    EXPECT_EQ(calls, 2) << "once for the whole operation";
    EXPECT_EQ(device, "Second");

    EPrinter other;
    other.SetID(1, Chaine());
    ASSERT_TRUE(other.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_EQ(calls, 2);
}

// The set-up dialog, a row per answer.
TEST_F(BindingTest, SetupDialogAnswers)
{
    struct Case {
        const char* intent;
        bool confirmed;
        uint32_t error;
        const char* chosen; // the DEVNAMES device handed back
        bool result, bound;
        const char* device;
    };
    const Case cases[] = {
        {"a choice binds", true, 0, "Second", true, true, "Second"},
        {"a cancel keeps the printer", false, 0, nullptr, false, true, "Laser"},
        {"printer not found, the engine's value", false, 0x1007, nullptr, false, false, "Laser"},
        {"printer not found, the system's value", false, 0x100B, nullptr, false, false, "Laser"},
        {"a choice of a printer that is gone", true, 0, "Gone", false, false, "Gone"},
    };
    for (const Case& c : cases) {
        spool::SetPrintDialogHook([&c](spool::PrintDialogRequest& request) {
            EXPECT_TRUE(request.extended);
            EXPECT_EQ(request.flags, 0x0194000Cu);
            EXPECT_EQ(request.exclusionFlags, 0x8100u);
            EXPECT_TRUE(request.devNames);
            spool::PrintDialogAnswer answer;
            answer.confirmed = c.confirmed;
            answer.extendedError = c.error;
            if (c.chosen) {
                const std::string driver = "x", device = c.chosen, port = "LPT1:";
                std::vector<uint8_t> b(8);
                const uint16_t offsets[4] = {8, static_cast<uint16_t>(8 + driver.size() + 1),
                                             static_cast<uint16_t>(8 + driver.size() + device.size() + 2), 0};
                std::memcpy(b.data(), offsets, sizeof offsets);
                for (const std::string* s : {&driver, &device, &port})
                    b.insert(b.end(), s->c_str(), s->c_str() + s->size() + 1);
                answer.devNames = std::make_unique<sys::GlobalBlock>(b.data(), b.size());
            }
            return answer;
        });
        EPrinter p;
        ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
        EXPECT_EQ(p.Setup(nullptr), c.result) << c.intent;
        EXPECT_EQ(p.HasInfos(), c.bound) << c.intent;
        EXPECT_STREQ(p.GetDeviceName(), c.device) << c.intent;
    }
}

// DEVNAMES from a dialog are outside input: offsets out of the block or texts without an
// end are refused, and the printer is left unbound rather than read past the block.
TEST_F(BindingTest, DamagedDialogBlocksAreRefused)
{
    const std::vector<std::vector<uint8_t>> blocks = {
        {8, 0, 200, 0, 10, 0, 0, 0, 'a', 0, 'b', 0},         // device offset outside
        {8, 0, 10, 0, 12, 0, 0, 0, 'a', 0, 'b', 0, 'c', 'd'}, // port without its zero
        {8, 0},                                                // no header
    };
    for (const std::vector<uint8_t>& bytes : blocks) {
        spool::SetPrintDialogHook([&bytes](spool::PrintDialogRequest&) {
            spool::PrintDialogAnswer answer;
            answer.confirmed = true;
            answer.devNames = std::make_unique<sys::GlobalBlock>(bytes.data(), bytes.size());
            // A DEVMODE claiming more private bytes than it holds.
            DEVMODEA d{};
            d.dmSize = sizeof d;
            d.dmDriverExtra = 4000;
            answer.devMode = std::make_unique<sys::GlobalBlock>(&d, sizeof d);
            return answer;
        });
        EPrinter p;
        ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
        EXPECT_FALSE(p.Setup(nullptr));
        EXPECT_FALSE(p.HasInfos());
    }
    // Without a dialog installed, nothing waits: a cancel.
    spool::SetPrintDialogHook(nullptr);
    EPrinter p;
    ASSERT_TRUE(p.SetPrinterA("Laser", "", "", nullptr));
    EXPECT_FALSE(p.Setup(nullptr));
    EXPECT_TRUE(p.HasInfos());
}

// The local printer list: cached, and a refresh leaves the snapshot a reader holds whole.
TEST_F(BindingTest, LocalPrinterSnapshots)
{
    uint32_t count = 0;
    const std::shared_ptr<const LocalPrinters> first = EPrinter::GetLocalPrinters(count, true);
    ASSERT_EQ(count, 2u);
    EXPECT_STREQ(first->At(0).pPrinterName, "Laser");
    m_fake->AddPrinter(FakePrintSystem::Laser("Third"));
    EXPECT_EQ(EPrinter::GetLocalPrinters(count, false), first) << "no refresh: the same list";
    EXPECT_EQ(count, 2u);
    std::thread reader([first] {
        for (int i = 0; i < 200; ++i)
            EXPECT_STREQ(first->At(1).pPrinterName, "Second");
    });
    for (int i = 0; i < 20; ++i)
        EPrinter::GetLocalPrinters(count, true);
    reader.join();
    EXPECT_EQ(count, 3u);
    m_fake->SetPrinters({});
    EXPECT_EQ(EPrinter::GetLocalPrinters(count, true)->Records(), nullptr);
    EXPECT_EQ(count, 0u);
}

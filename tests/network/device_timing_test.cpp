/*
 * Checks how a device derives its offered update times from the interface submodule's timing
 * properties, which pair it stores when built, and how it checks update and answer times against
 * their limits. Descriptions are either built inline, from an access point with an optional
 * minimum interval and interface, or read from a shared folder of real description files; those
 * tests are skipped when the folder or file is absent. Each offered time is a send clock times a
 * reduction ratio divided by 32, in milliseconds. The times are listed with all ratios for one
 * send clock before moving to the next, and an index into that list selects the stored pair.
 */
#include <gtest/gtest.h>

#include "../gsdml/gsdml_test_support.h"
#include "common/number_format.h"
#include "device_test_support.h"

using namespace device_test;
using Numbers = std::vector<int32_t>;
using Texts = std::vector<std::string>;

namespace {

// A device whose access point carries `interface` as its system-defined interface submodule.
TPROFINET_Device With_Interface(const std::string& interface, const std::string& min_interval = "")
{
    // The MinDeviceInterval attribute is written only when a value is given, and the interface
    // list only when an interface is given, so empty arguments exercise the description's
    // defaults.
    const std::string ap = gsdml_test::Access_Point(
        "ID=\"DAP\"" + (min_interval.empty() ? "" : " MinDeviceInterval=\"" + min_interval + "\""),
        interface.empty() ? "" : "<SystemDefinedSubmoduleList>" + interface + "</SystemDefinedSubmoduleList>");
    return Build(Decode_Text(gsdml_test::Description(ap, "", "<Text TextId=\"T_DAP\" Value=\"Head\"/>")), "Head");
}

std::string Interface_With_Timing(const std::string& timing)
{
    // The interface submodule sits at subslot 32768 with the timing inside its application
    // relations, which is the only part the cases vary.
    return "<InterfaceSubmoduleItem ID=\"IF\" SubslotNumber=\"32768\" TextId=\"X1\"><ApplicationRelations>" + timing +
           "</ApplicationRelations></InterfaceSubmoduleItem>";
}

// Ratios 1 through 512 at send clock 32 give times equal to the ratios, e.g. 32 × 8 / 32 = 8 ms.
const Texts Ten_Ratios_At_32 = {"1", "2", "4", "8", "16", "32", "64", "128", "256", "512"};

TEST(DeviceTiming, UpdateTimesFromTheInterfaceTiming)
{
    struct Case {
        const char* what;
        std::string interface;
        Numbers send_clocks;
        Numbers ratios;
        Texts update_times;
    };
    // Rows run send clock by send clock: with clocks 8 16 32 and ratios 1 2 4, entry 3 is 16 × 1 /
    // 32 = 0.5 ms. In the last case "x" and -2 are dropped, leaving 1 × 3 / 32 = 0.09375 and 1 × 5
    // / 32 = 0.15625.
    const Case cases[] = {
        {"no interface", "", {32}, {2}, {"2"}},
        {"no timing properties", Interface_With_Timing(""), {32}, {2}, {"2"}},
        {"both lists", Interface_With_Timing(R"(<TimingProperties SendClock="8 16 32" ReductionRatio="1 2 4"/>)"),
         {8, 16, 32}, {1, 2, 4}, {"0.25", "0.5", "1", "0.5", "1", "2", "1", "2", "4"}},
        // Attributes left out stand for the schema's defaults.
        {"neither attribute", Interface_With_Timing("<TimingProperties/>"), {32}, {1, 2, 4, 8, 16, 32, 64, 128, 256, 512},
         Ten_Ratios_At_32},
        {"no reduction ratio", Interface_With_Timing(R"(<TimingProperties SendClock="64"/>)"), {64},
         {1, 2, 4, 8, 16, 32, 64, 128, 256, 512}, {"2", "4", "8", "16", "32", "64", "128", "256", "512", "1024"}},
        {"no send clock", Interface_With_Timing(R"(<TimingProperties ReductionRatio="1 3"/>)"), {32}, {1, 3}, {"1", "3"}},
        // A list written empty offers nothing.
        {"empty send clock", Interface_With_Timing(R"(<TimingProperties SendClock="" ReductionRatio="1"/>)"), {}, {1}, {}},
        {"empty ratio", Interface_With_Timing(R"(<TimingProperties SendClock="32" ReductionRatio=" "/>)"), {32}, {}, {}},
        {"invalid entries dropped", Interface_With_Timing(R"(<TimingProperties SendClock="1 x" ReductionRatio="3 -2 5"/>)"),
         {1}, {3, 5}, {"0.09375", "0.15625"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TPROFINET_Device device = With_Interface(c.interface);
        EXPECT_EQ(device.Values_SendClock, c.send_clocks);
        EXPECT_EQ(device.Values_ReductionRadio, c.ratios);
        EXPECT_EQ(device.UpdateTimeVal, c.update_times);
    }
}

// A real description whose interface names send clocks but no reduction ratio.
TEST(DeviceTiming, RealDescriptionWithoutReductionRatio)
{
    const char* file = "GSDML-V2.33-Conf#inspire-pnet-counter-20230105.xml";
    // The test is skipped, not failed, when the shared file is absent.
    if (!std::filesystem::exists(std::filesystem::path(SHARED_GSDML_DIR) / file)) GTEST_SKIP() << file;
    auto doc = Decode_File(SHARED_GSDML_DIR, file);
    const auto& ap = doc->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0);
    // The device is named by the access point's text, as the editor names it.
    const TPROFINET_Device device = Build(doc, doc->GetString_ExternalTextList(ap.ModuleInfo.FName));
    EXPECT_EQ(device.Values_SendClock, (Numbers{32, 64, 128}));
    EXPECT_EQ(device.Values_ReductionRadio.size(), 10u);
    // Three send clocks with ten ratios each give 30 times. Entry 0 is 32 × 1 / 32 = 1, entry 10
    // starts the 64 row at 64 × 1 / 32 = 2, and the last is 128 × 512 / 32 = 2048.
    ASSERT_EQ(device.UpdateTimeVal.size(), 30u);
    EXPECT_EQ(device.UpdateTimeVal.front(), "1");
    EXPECT_EQ(device.UpdateTimeVal[10], "2");
    EXPECT_EQ(device.UpdateTimeVal.back(), "2048");
}

// Every access point of the real descriptions: the time the list shows is the stored pair's.
TEST(DeviceTiming, RealDescriptionsShowTheTimeTheyStore)
{
    if (!std::filesystem::is_directory(SHARED_GSDML_DIR)) GTEST_SKIP() << "no shared descriptions";
    // Every file in the folder is decoded, so any file that fails to decode fails the test through
    // Decode_File.
    for (const auto& entry : std::filesystem::directory_iterator(SHARED_GSDML_DIR)) {
        const std::string file = entry.path().filename().string();
        auto doc = Decode_File(SHARED_GSDML_DIR, file);
        for (const auto& ap : doc->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
            const TPROFINET_Device device = Build(doc, doc->GetString_ExternalTextList(ap.ModuleInfo.FName),
                                                  doc->GetString_ExternalTextList(ap.ModuleInfo.FCategoryRef));
            SCOPED_TRACE(file + " / " + device.FDeviceName);
            // ASSERT on the index keeps the lookup below in range, and ends the test at the first
            // access point that breaks it.
            ASSERT_LT(static_cast<size_t>(device.FUpdateTime), device.UpdateTimeVal.size());
            const TClock_Pair stored{device.FSendClock, device.FReductionRadio};
            EXPECT_EQ(device.Update_Time_Pair(device.FUpdateTime), stored);
            // The shown text must equal the stored pair formatted through Format_General, with
            // 32.0 keeping fractional times such as 0.25.
            EXPECT_EQ(device.UpdateTimeVal[static_cast<size_t>(device.FUpdateTime)],
                      Format_General(stored.Send_Clock * stored.Reduction_Ratio / 32.0));
            // One sample file is also expected to store the default pair 32 × 2.
            if (file.find("P-Net-Sample-App") != std::string::npos) {
                EXPECT_EQ(stored, (TClock_Pair{32, 2}));
            }
        }
    }
}

TEST(DeviceTiming, UpdateTimeCheckAgainstTheMinimumInterval)
{
    // Send clocks 8 16 32, ratios 1 2 4, minimum interval 32 (1 ms).
    struct Case {
        int index;
        bool accepted;
        int32_t send_clock, ratio;  // afterwards
    };
    // An index maps to its pair as send clock index × 3 + ratio index. The pair is accepted when
    // send clock × ratio reaches 32: index 2 gives 8 × 4 = 32 and passes, while index 3 gives 16 ×
    // 1 = 16 and fails. Out-of-range indices leave the built pair 32 × 2.
    const Case cases[] = {
        {0, false, 8, 1},    // 0.25 ms: refused, the pair is taken all the same
        {1, false, 8, 2},
        {2, true, 8, 4},     // exactly the minimum
        {3, false, 16, 1},
        {4, true, 16, 2},
        {5, true, 16, 4},
        {8, true, 32, 4},
        {9, false, 32, 2},   // no such update time: nothing changes
        {-1, false, 32, 2},
    };
    for (const Case& c : cases) {
        TPROFINET_Device device = Modular_Head();
        ASSERT_EQ(device.FMinDevInterval, 32);
        EXPECT_EQ(device.CheckUpdateTime(c.index), c.accepted) << c.index;
        EXPECT_EQ(device.FSendClock, c.send_clock) << c.index;
        EXPECT_EQ(device.FReductionRadio, c.ratio) << c.index;
    }
    // Without a minimum every offered time is accepted; without any offered time none is.
    TPROFINET_Device no_minimum = Modular_Head();
    // A minimum of 0 lets even the 0.25 ms entry through.
    no_minimum.FMinDevInterval = 0;
    EXPECT_TRUE(no_minimum.CheckUpdateTime(0));
    // An empty send clock list offers no time at all, so index 0 names nothing.
    TPROFINET_Device no_times = With_Interface(Interface_With_Timing(R"(<TimingProperties SendClock=""/>)"));
    EXPECT_FALSE(no_times.CheckUpdateTime(0));
}

TEST(DeviceTiming, ABuiltDeviceStoresThePairOfTheUpdateTimeItShows)
{
    struct Case {
        const char* send_clocks;
        const char* ratios;
        const char* min_interval;
        int index;
        TClock_Pair pair;
    };
    // The cases expect the default pair 32 × 2 to be kept when it is offered and not below the
    // minimum, and otherwise the first offered time at or above the minimum. For example, with
    // minimum 48 and clocks 32 64, 32 × 1 = 32 is too short, so 64 × 1 = 64 at index 1 is taken.
    const Case cases[] = {
        {"8 16 32", "1 2 4", "32", 7, {32, 2}},   // 2 ms although earlier times exist
        {"16 32", "2", "", 1, {32, 2}},
        {"8 16 32", "1 2 4", "128", 8, {32, 4}},  // 2 ms is below the minimum: the first allowed
        {"32", "1 512", "32", 0, {32, 1}},        // no 32 x 2: the first allowed
        {"32 64", "1", "48", 1, {64, 1}},
        {"32", "1 2", "1000", 0, {32, 1}},        // nothing allowed: the first, with its own pair
        {"", "1", "", 0, {32, 2}},                // nothing offered: the pair stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.send_clocks) + " / " + c.ratios + " / " + c.min_interval);
        TPROFINET_Device device = With_Interface(
            Interface_With_Timing(std::string("<TimingProperties SendClock=\"") + c.send_clocks + "\" ReductionRatio=\"" +
                                  c.ratios + "\"/>"),
            c.min_interval);
        // The second pass spoils the stored clock and index, then rebuilds, and must land on the
        // same index and pair.
        for (int build = 0; build < 2; ++build) {  // a rebuilt list gets the same
            const TClock_Pair stored{device.FSendClock, device.FReductionRadio};
            EXPECT_EQ(device.FUpdateTime, c.index);
            EXPECT_EQ(stored, c.pair);
            // With nothing offered there is no list to look up, and the clock is left untouched,
            // so the next pass checks the default pair again.
            if (!device.UpdateTimeVal.empty()) {
                EXPECT_EQ(device.Update_Time_Pair(device.FUpdateTime), c.pair);
                device.FSendClock = 8;  // a rebuilt list must not keep this
            }
            device.FUpdateTime = 5;
            device.ReadInfoFromGSDML();
        }
    }
}

TEST(DeviceTiming, AnswerTimeAtItsLimit)
{
    struct Case {
        int update_index;
        int answer_index;
        double time_ms;
        bool accepted;
    };
    // The time is the update time in milliseconds times (answer index + 3), and 1920 ms is the
    // highest accepted. Update index 2 is 1 ms, so answer index 1917 gives 1920, which is
    // accepted, and 1918 gives 1921, which is refused.
    const Case cases[] = {
        {2, 0, 3, true},          // 1 ms × 3
        {2, 1917, 1920, true},    // 1 ms × 1920: the limit itself
        {2, 1918, 1921, false},
        {8, 477, 1920, true},     // 4 ms × 480
        {8, 478, 1924, false},
        {0, 252, 63.75, true},    // 0.25 ms × 255, the largest factor offered
        // An update index naming no offered pair: the device's own clock (32 × 2 = 2 ms).
        {9, 0, 6, true},
        {-1, 957, 1920, true},
    };
    for (const Case& c : cases) {
        TPROFINET_Device device = Modular_Head();
        device.FUpdateTime = c.update_index;
        // time starts at -1, so the check shows that CheckAnswerTime writes it even when it
        // refuses.
        double time = -1;
        EXPECT_EQ(device.CheckAnswerTime(c.answer_index, time), c.accepted) << c.update_index << "/" << c.answer_index;
        EXPECT_DOUBLE_EQ(time, c.time_ms) << c.update_index << "/" << c.answer_index;
    }
}

}  // namespace

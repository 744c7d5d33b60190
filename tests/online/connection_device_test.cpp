// The connection test against the p-net sample device on a veth pair of the test's own (root
// only; skipped elsewhere): a matching configuration, a wrong module, a request the device refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "../image/network_fixture.h"
#include "../pnet_device.h"
#include "online/connection_test.h"
#include "online/connection_texts.h"
#include "online/dcp_assignment.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const Mac_Address Device_Mac{0x02, 0x00, 0x00, 0x00, 0x77, 0x02};
const char* const Sample = "GSDML-V2.43-RT-Labs-P-Net-Sample-App-20230117.xml";

// The sample's access point (its own submodule, the interface and port 1); in slot 1 the 8-bit
// in and out module with its two records, or the 8-bit input module; in slot 2 the echo module
// with 8 bytes each way and its gain record.
std::string sample_network(bool slot1_input_module = false)
{
    const std::string access_point =
        net::Slot("IDD_1", 0, 0x1,
                  net::Subslot({.number = 1, .id = "IDS_1", .ident = 0x1}) +
                      net::Subslot({.number = 32768, .id = "IDS_I", .ident = 0x8000}) +
                      net::Subslot({.number = 32769, .id = "IDS_P1", .ident = 0x8001}));
    const std::string slot1 =
        slot1_input_module
            ? net::Slot("IDM_30", 1, 0x30, net::Subslot({.number = 1, .id = "IDSM_130", .ident = 0x130, .in = 1}))
            : net::Slot("IDM_32", 1, 0x32,
                        net::Subslot({.number = 1, .id = "IDSM_132", .ident = 0x132, .in = 1, .out = 1,
                                      .groups = net::Group(123, 4, net::Param("Unsigned32", "7", 0)) +
                                                net::Group(124, 4, net::Param("Unsigned32", "300", 0))}));
    const std::string echo =
        net::Slot("IDM_40", 2, 0x40,
                  net::Subslot({.number = 1, .id = "IDSM_140", .ident = 0x140, .in = 8, .out = 8,
                                .groups = net::Group(125, 4, net::Param("Unsigned32", "3", 0))}));
    return std::string("<Device GSDML_FileName=\"") + Sample +
           "\" NameOfStation=\"dev-a\" DeviceName=\"P-Net multi-module sample app\" DeviceCategoryRef=\"\" "
           "IPAddress=\"169.254.77.2\" NewSessionSPI=\"0\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"4\" "
           "AnswerTime=\"0\"><Slots>" +
           access_point + slot1 + echo + "</Slots></Device>";
}

class ConnectionOnDevice : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!fs::exists(fs::path(SHARED_GSDML_DIR) / Sample)) GTEST_SKIP() << "no sample description " << Sample;
        SKIP_WITHOUT_PNET_DEVICE();
        device_.emplace("conn");
        Dcp_Client client(device_->Interface());
        bool answered = false;
        for (int attempt = 0; attempt < 20 && !answered; ++attempt) answered = !client.Identify_All(300ms).Devices.empty();
        ASSERT_TRUE(answered) << "the device did not answer within 6 s";
        ASSERT_FALSE(Assign_Name_Of_Station(client, Device_Mac, "dev-a").has_value());
        ASSERT_FALSE(Assign_Ip_Parameter(client, Device_Mac, "169.254.77.2", "255.255.255.0", "0.0.0.0").has_value());
        fs::copy_file(fs::path(SHARED_GSDML_DIR) / Sample, project_.dir / "GSDML" / Sample);
    }

    TConnection_Test_Result Run(bool slot1_input_module = false)
    {
        project_.Write_Network(sample_network(slot1_input_module));
        return Test_Connection(project_.dir, 0, Dcp_Peer_Finder(device_->Interface()));
    }

    std::string Rows(const TConnection_Test_Result& r)
    {
        std::string text;
        for (const TTest_Row& row : r.Rows)
            text += std::to_string(row.Step) + " " + row.Where + " " + std::to_string(row.Outcome) + " " + row.Detail + "\n";
        return text;
    }

    std::optional<Pnet_Device> device_;
    net::Project project_;
};

bool has_row(const TConnection_Test_Result& r, int step, int outcome, const std::string& detail = "")
{
    for (const TTest_Row& row : r.Rows)
        if (row.Step == step && row.Outcome == outcome && row.Detail.find(detail) != std::string::npos) return true;
    return false;
}

TEST_F(ConnectionOnDevice, MatchingModulesAreAcceptedAndTheRecordWritten)
{
    const TConnection_Test_Result r = Run();
    EXPECT_TRUE(r.Passed) << Rows(r);
    EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_Accepted)) << Rows(r);
    int written = 0;
    for (const TTest_Row& row : r.Rows) written += row.Step == Text_Step_Write && row.Outcome == Text_Outcome_Written;
    EXPECT_EQ(written, 3) << Rows(r);
    EXPECT_TRUE(has_row(r, Text_Step_Release, Text_Outcome_Released)) << Rows(r);
    // Released: the device takes the next Connect at once.
    EXPECT_TRUE(Run().Passed);
}

TEST_F(ConnectionOnDevice, AWrongModuleIsADifferenceNamingItsSlotAndBothIdents)
{
    // The device keeps the modules of the first connection plugged: in slot 1 the in and out module.
    ASSERT_TRUE(Run().Passed);
    const TConnection_Test_Result r = Run(true);
    EXPECT_FALSE(r.Passed);
    EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_Accepted)) << Rows(r);
    const auto difference = std::find_if(r.Rows.begin(), r.Rows.end(),
                                         [](const TTest_Row& row) { return row.Step == Text_Step_Difference; });
    ASSERT_NE(difference, r.Rows.end()) << Rows(r);
    EXPECT_EQ(difference->Where, "slot 1");
    EXPECT_EQ(difference->Detail, "wrong module: configured 0x00000030, on the device 0x00000032");
    EXPECT_TRUE(has_row(r, Text_Step_Release, Text_Outcome_Released)) << Rows(r);
}

TEST_F(ConnectionOnDevice, ARequestTheDeviceRefusesGivesItsErrorInWords)
{
    project_.Write_Network(sample_network());
    TDevice_Image image;
    ASSERT_EQ(Load_Device_Image(project_.dir, 0, image), "");
    const TFound_Peer found = Dcp_Peer_Finder(device_->Interface())(image.Name_Of_Station);
    ASSERT_EQ(found.Error, "");
    // The access point's submodules, the interface at 0x8000 among them, moved from API 0 to
    // API 1 on purpose: the API is the first field of the slot's data.
    const TConnection_Test_Result r = Run_Exchange(image, found.Peer, {}, [](TConnect_Request& request) {
        ASSERT_EQ(request.Expected[0].Number_Of_APIs, 1);
        request.Expected[0].APIs[3] = 1;
    });
    EXPECT_FALSE(r.Passed);
    EXPECT_TRUE(has_row(r, Text_Step_Connect, Text_Outcome_Refused,
                        "0xDB 0x81 0x40 0x08: Connect refused: the device's RPC handling (CMRPC): out of memory"))
        << Rows(r);
    EXPECT_EQ(std::count_if(r.Rows.begin(), r.Rows.end(), [](const TTest_Row& row) { return row.Step == Text_Step_Release; }),
              0);
    // Nothing was opened: the next Connect is accepted.
    EXPECT_TRUE(Run().Passed);
}

}  // namespace

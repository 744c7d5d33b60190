// Finding, naming, addressing, blinking and resetting the p-net sample device on a veth pair of the
// test's own (root only; skipped elsewhere).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "common/text_table.h"
#include "online/dcp_assignment.h"
#include "online/online_texts.h"
#include "../pnet_device.h"

namespace {

using namespace std::chrono_literals;
// The MAC address the sample device answers from on its end of the wire; the scan check and every
// assignment below compare against it.
const Mac_Address Device_Mac{0x02, 0x00, 0x00, 0x00, 0x77, 0x02};

// The device answers about 50 ms after start: scan until it does, a bounded number of times.
Dcp_Device Wait_For_Device(Dcp_Client& client)
{
    // Twenty scans of 300 ms each bound the wait at about 6 s, the figure the failure message
    // gives. The first scan that lists any device ends the loop, and only that scan's first device
    // is returned.
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Dcp_Scan_Result result = client.Identify_All(300ms);
        if (!result.Devices.empty()) return result.Devices.front();
    }
    // ADD_FAILURE marks the test failed but lets it go on. The caller then receives an empty
    // device, and its own checks fail on that.
    ADD_FAILURE() << "the device did not answer within 6 s";
    return {};
}

// Turns an optional network failure into its text so a failed EXPECT_EQ prints a readable message;
// no failure stays nullopt, which is what the success checks compare against.
std::optional<std::string> Failure(const std::optional<TNetwork_Failure>& failure)
{
    if (!failure) return std::nullopt;
    return Failure_Text(*failure);
}

TEST(DcpOnDevice, ScanFindsExactlyTheDeviceWithItsIdentity)
{
    SKIP_WITHOUT_PNET_DEVICE();
    Pnet_Device device("scan");
    Dcp_Client client(device.Interface());
    Wait_For_Device(client);
    // The wire's own end must be listed with the client's MAC and shown as up, and the loopback
    // interface must be absent from the list.
    const auto interfaces = List_Network_Interfaces();
    const auto ours = std::find_if(interfaces.begin(), interfaces.end(),
                                   [&](const Network_Interface& i) { return i.Name == device.Interface(); });
    ASSERT_NE(ours, interfaces.end()) << "the wire's end is not in the list of interfaces";
    EXPECT_EQ(ours->Mac, client.Own_Mac());
    EXPECT_TRUE(ours->Up);
    EXPECT_TRUE(std::none_of(interfaces.begin(), interfaces.end(), [](const auto& i) { return i.Name == "lo"; }));

    // Wait_For_Device has already seen an answer, so this scan at the default time must list the
    // device alone, with no rejected answers, showing its factory identity and no IP set.
    const Dcp_Scan_Result result = client.Identify_All();  // the default time
    ASSERT_EQ(result.Devices.size(), 1u);
    EXPECT_TRUE(result.Rejected.empty());
    const Dcp_Device& found = result.Devices[0];
    EXPECT_EQ(found.Mac, Device_Mac);
    EXPECT_EQ(found.Name_Of_Station, "rt-labs-dev");
    EXPECT_EQ(found.Type_Of_Station, "P-Net Sample Application");
    EXPECT_EQ(found.Vendor_Id, 0x0493);
    EXPECT_EQ(found.Device_Id, 0x0002);
    EXPECT_EQ(found.Role, 1);
    EXPECT_FALSE(found.Ip_Set);

    // Identify_Name for a name no device holds gives nullopt once its 300 ms wait ends.
    EXPECT_EQ(client.Identify_Name("someone-else", 300ms), std::nullopt);
}

TEST(DcpOnDevice, NameAndAddressAreKeptOverARestart)
{
    SKIP_WITHOUT_PNET_DEVICE();
    Pnet_Device device("name");
    {
        // This client lives only inside the braces, so it is destroyed before Restart; a new
        // client is opened on the restarted device.
        Dcp_Client client(device.Interface());
        Wait_For_Device(client);
        EXPECT_EQ(Failure(Assign_Name_Of_Station(client, Device_Mac, "dev-a")), std::nullopt);
        EXPECT_EQ(Failure(Assign_Ip_Parameter(client, Device_Mac, "169.254.77.2", "255.255.255.0", "169.254.77.1")),
                  std::nullopt);
        const Dcp_Scan_Result result = client.Identify_All(500ms);
        ASSERT_EQ(result.Devices.size(), 1u);
        EXPECT_EQ(result.Devices[0].Name_Of_Station, "dev-a");
    }
    // After the restart, Find_Device_By_Name must find the device by the new name with the
    // address, mask and gateway set above, which shows the device stored all of them.
    device.Restart();
    Dcp_Client client(device.Interface());
    Wait_For_Device(client);
    // Found by its new name: the call the connection test starts from.
    const auto found = Find_Device_By_Name(device.Interface(), "dev-a");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->Mac, Device_Mac);
    EXPECT_TRUE(found->Ip_Set);
    EXPECT_EQ(Ipv4_Text(found->Ip), "169.254.77.2");
    EXPECT_EQ(Ipv4_Text(found->Netmask), "255.255.255.0");
    EXPECT_EQ(Ipv4_Text(found->Gateway), "169.254.77.1");
}

TEST(DcpOnDevice, InvalidValuesAreRefusedByUsOrByTheDevice)
{
    SKIP_WITHOUT_PNET_DEVICE();
    Pnet_Device device("bad");
    Dcp_Client client(device.Interface());
    Wait_For_Device(client);

    // Our check refuses before sending; the device would have taken a port name.
    for (const char* name : {"Dev_A!", "port-001", ""}) {
        // Each of the three names, the empty one included, must fail with Text_Name_Refused.
        const auto failure = Assign_Name_Of_Station(client, Device_Mac, name);
        ASSERT_TRUE(failure.has_value()) << name;
        EXPECT_EQ(failure->Text_Index, Text_Name_Refused) << name;
    }
    // A fresh scan still shows the factory name, so none of the refused names reached the device.
    EXPECT_EQ(Wait_For_Device(client).Name_Of_Station, "rt-labs-dev");
    // One octet is 300, and the refusal text is Text_Ip_Refused followed by the address exactly as
    // given.
    EXPECT_EQ(Failure(Assign_Ip_Parameter(client, Device_Mac, "169.254.77.300", "255.255.255.0", "0.0.0.0")),
              Text(Text_Ip_Refused) + "169.254.77.300");

    // Sent raw, past our check, the device refuses with its own error code.
    EXPECT_EQ(Failure(Set_Failure(client.Set(Device_Mac, Set_Name_Of_Station("Dev_A!", true)))),
              "The device refused: suboption not set");
    // This mask, whose set bits have a gap, gets past the local check: the device itself refuses
    // it, with the same wording as the raw name.
    EXPECT_EQ(Failure(Assign_Ip_Parameter(client, Device_Mac, "169.254.77.2", "255.0.255.0", "0.0.0.0")),
              "The device refused: suboption not set");
    // A device that is not there does not answer.
    EXPECT_EQ(Failure(Flash_Led(client, Mac_Address{0x02, 0, 0, 0, 0x77, 0x99})), Text(Text_Dcp_No_Answer));
}

TEST(DcpOnDevice, BlinkAndFactoryReset)
{
    SKIP_WITHOUT_PNET_DEVICE();
    Pnet_Device device("reset");
    Dcp_Client client(device.Interface());
    Wait_For_Device(client);

    // The sample writes its signal LED's state to a file: it reappears once the LED flashes.
    const std::filesystem::path led = device.Work_Dir() / "pnet_led_2.txt";
    // The LED file is removed first so that its reappearance proves this flash; remove does not
    // fail when the file is already absent.
    std::filesystem::remove(led);
    EXPECT_EQ(Failure(Flash_Led(client, Device_Mac)), std::nullopt);
    // Polls up to 40 times at 100 ms, about 4 s, and stops as soon as the file exists.
    for (int i = 0; i < 40 && !std::filesystem::exists(led); ++i) std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(std::filesystem::exists(led)) << "the LED did not flash";

    // ASSERT rather than EXPECT: the reset check below only means something if a name and an
    // address were actually set first.
    ASSERT_EQ(Failure(Assign_Name_Of_Station(client, Device_Mac, "dev-b")), std::nullopt);
    ASSERT_EQ(Failure(Assign_Ip_Parameter(client, Device_Mac, "169.254.77.3", "255.255.255.0", "0.0.0.0")), std::nullopt);
    EXPECT_EQ(Failure(Reset_To_Factory(client, Device_Mac)), std::nullopt);
    // After the factory reset the device answers again with an empty name and IP 0.
    const Dcp_Device after = Wait_For_Device(client);
    EXPECT_EQ(after.Name_Of_Station, "");
    EXPECT_EQ(after.Ip, 0u);
}

TEST(DcpOnDevice, InterfaceThatIsNotThere)
{
    // Needs no device and has no skip: a client on an interface that does not exist throws
    // Packet_Error from its constructor.
    EXPECT_THROW(Dcp_Client("no-such-if0"), Packet_Error);
}

}  // namespace

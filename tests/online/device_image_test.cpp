// From a configuration to the Connect request: the image's data for one device, and the fields
// the request needs beyond it.
#include <gtest/gtest.h>

#include "../image/network_fixture.h"
#include "online/device_image.h"

namespace {

TEST(DeviceImage, TakesTheImageDataOfOneDevice)
{
    // Write_Network puts two devices into the project folder; only dev-b has an input module, a
    // parameter and an address.
    net::Project project;
    project.Write_Network(
        net::Device("dev-a", net::Access_Point_Slot()) +
        net::Device("dev-b",
                    net::Access_Point_Slot() +
                        net::Slot("MOD_DI", 1, 0x200,
                                  net::Subslot({.number = 1, .id = "SUB_DI", .ident = 0x201, .in = 100,
                                                .groups = net::Group(123, 2, net::Param("Unsigned16", "258", 0))})),
                    "169.254.77.2"));
    TDevice_Image image;
    // Index 1 picks dev-b, the second device; an empty string means the image loaded, otherwise
    // the text gives the reason.
    ASSERT_EQ(Load_Device_Image(project.dir, 1, image), "");
    EXPECT_EQ(image.Name_Of_Station, "dev-b");
    EXPECT_EQ(image.IP_Address, (std::array<uint8_t, 4>{169, 254, 77, 2}));
    // No ParGen.xml exists in the project, so the controller name is the ParGen default.
    EXPECT_EQ(image.Controller_Name, "devicename1");  // no ParGen.xml: its default
    EXPECT_TRUE(image.Advanced_Startup);
    EXPECT_EQ(image.Vendor_ID, 0x0123);
    EXPECT_EQ(image.Device_ID, 0x0042);
    ASSERT_EQ(image.Records.size(), 1u);
    // The Unsigned16 value 258 is written as two bytes, high byte first: 0x01, 0x02.
    EXPECT_EQ(image.Records[0].Data, (std::vector<uint8_t>{0x01, 0x02}));

    TConnect_Request request;
    // With an empty second argument the request still builds, and it carries the controller name
    // as its station name.
    ASSERT_EQ(Build_Connect_Request(image, {}, request), "");
    EXPECT_EQ(request.AR.Station_Name, "devicename1");
    ASSERT_EQ(request.IOCRs.size(), 2u);
    // Input frame: the access point's status byte, then 100 data bytes and their status.
    EXPECT_EQ(request.IOCRs[0].Data_Length, 1 + 101);
    EXPECT_EQ(request.IOCRs[0].Frame_ID, 0x8000);
    EXPECT_EQ(request.IOCRs[0].Reduction_Ratio, 4);
    // Output frame: two consumer status bytes, padded to the shortest frame.
    EXPECT_EQ(request.IOCRs[1].Data_Length, 40);
    EXPECT_EQ(request.Expected.size(), 2u);
}

TEST(DeviceImage, DevicesThatCannotBeTestedSayWhy)
{
    net::Project project;
    project.Write_Network(net::Device("dev-a", net::Access_Point_Slot()) +
                          net::Device("dev-b", net::Access_Point_Slot(), "10.0.0.8", "missing.xml"));
    TDevice_Image image;
    // Index 5 is past the two devices, so the loader answers with a reason instead of an image.
    EXPECT_NE(Load_Device_Image(project.dir, 5, image).find("has no device 5"), std::string::npos);
    // dev-b names missing.xml as its description, so it is reported as not compiled.
    EXPECT_NE(Load_Device_Image(project.dir, 1, image).find("not compiled"), std::string::npos);
}

}  // namespace

#include "online/connection_test.h"
#include "online/connection_texts.h"

namespace {

TEST(DeviceImage, TheNetworkAsEditedIsTestedNotTheSavedOne)
{
    net::Project project;
    project.Write_Network(net::Device("saved-name", net::Access_Point_Slot()));
    std::string asked;
    // The finder records the name it is asked for and always reports not found, so the test needs
    // no wire.
    const TPeer_Finder nobody = [&](const std::string& name) {
        asked = name;
        return TFound_Peer{{}, {}, Text_Outcome_Not_Found};
    };
    // The network is passed as edited in memory; the project on disk still says saved-name, and
    // that name must not be the one looked up.
    const TConnection_Test_Result r = Test_Connection_Of_Network(
        project.dir, net::Network(net::Device("edited-name", net::Access_Point_Slot())), 0, nobody);
    ASSERT_EQ(r.Rows.size(), 1u);
    EXPECT_EQ(r.Rows[0].Detail, "");
    EXPECT_EQ(asked, "edited-name");
    EXPECT_EQ(r.Rows[0].Outcome, Text_Outcome_Not_Found);
}

}  // namespace

// DCP frames: requests checked byte by byte at literal offsets, answers read from frames captured
// from the p-net sample device (tests/fixtures/dcp), and hostile frames made from them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pnio/dcp_frame.h"
#include "../temp_dir.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A missing or empty fixture is reported, but the test goes on with no bytes, so later checks fail
// too.
Bytes Fixture(const std::string& name)
{
    const std::string text = Read_File(std::string(FIXTURES_DIR) + "/dcp/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return Bytes(text.begin(), text.end());
}

const Mac_Address Controller{0x02, 0x00, 0x00, 0x00, 0x77, 0x01};
const Mac_Address Device{0x02, 0x00, 0x00, 0x00, 0x77, 0x02};

// A DCP frame from the device to the controller, Identify response with Xid 0x11 and `blocks`
// (which must include their padding). DCPDataLength is blocks' size.
Bytes Answer_With(const Bytes& blocks)
{
    // A 14-byte Ethernet header to the controller from the device, with EtherType 0x8892. Then the
    // 12-byte DCP header: FrameID FE FF, service 5, type 1, the four-byte Xid 0x11, two zero
    // bytes, and DCPDataLength big-endian at offsets 24 and 25.
    Bytes frame = {0x02, 0x00, 0x00, 0x00, 0x77, 0x01, 0x02, 0x00, 0x00, 0x00, 0x77, 0x02, 0x88, 0x92,
                   0xfe, 0xff, 0x05, 0x01, 0x00, 0x00, 0x00, 0x11, 0x00, 0x00,
                   static_cast<uint8_t>(blocks.size() >> 8), static_cast<uint8_t>(blocks.size())};
    frame.insert(frame.end(), blocks.begin(), blocks.end());
    return frame;
}

TEST(DcpRequest, IdentifyAllGolden)
{
    // The Xid 0x01020304 is expected big-endian at offsets 18 to 21 and the third argument,
    // 0x0080, at 22 and 23.
    const Bytes frame = Build_Identify_Request(Controller, 0x01020304, 0x0080);
    const Bytes expected = {
        0x01, 0x0e, 0xcf, 0x00, 0x00, 0x00,  // multicast
        0x02, 0x00, 0x00, 0x00, 0x77, 0x01,  // us
        0x88, 0x92,                          // DCP
        0xfe, 0xfe, 0x05, 0x00,              // Identify request
        0x01, 0x02, 0x03, 0x04,              // Xid
        0x00, 0x80, 0x00, 0x04,              // response delay, data length
        0xff, 0xff, 0x00, 0x00,              // All selector
    };
    // 30 bytes of content, then zeros to the 60-byte minimum.
    ASSERT_EQ(frame.size(), 60u);  // padded to the Ethernet minimum
    EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 30), expected);
    EXPECT_EQ(Bytes(frame.begin() + 30, frame.end()), Bytes(30, 0));
}

TEST(DcpRequest, IdentifyByNameGolden)
{
    const Bytes frame = Build_Identify_Request(Controller, 7, 1, std::string("dev-a"));
    // DCPDataLength 10 = a 4-byte block header + 5 name bytes + 1 padding byte. The block length,
    // 5, leaves out the padding.
    EXPECT_EQ(Bytes(frame.begin() + 14, frame.begin() + 36),
              (Bytes{0xfe, 0xfe, 0x05, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00, 0x01, 0x00, 0x0a,
                     0x02, 0x02, 0x00, 0x05, 'd', 'e', 'v', '-', 'a', 0x00}));
}

TEST(DcpRequest, SetBlocksGolden)
{
    struct Case {
        const char* what;
        Dcp_Set_Block block;
        Bytes data;  // from DCPDataLength on
    };
    // For the permanent name, 12 = a 4-byte block header + 2 qualifier bytes (1 for permanent) + 5
    // name bytes + 1 pad, and the block length 7 counts the qualifier and the name. "ab" needs no
    // pad: 4 + 2 + 2 = 8. The IP block is 4 + 2 + 12 = 18.
    const Case cases[] = {
        {"name, permanent, padded", Set_Name_Of_Station("dev-a", true),
         {0x00, 0x0c, 0x02, 0x02, 0x00, 0x07, 0x00, 0x01, 'd', 'e', 'v', '-', 'a', 0x00}},
        {"name, temporary", Set_Name_Of_Station("ab", false), {0x00, 0x08, 0x02, 0x02, 0x00, 0x04, 0x00, 0x00, 'a', 'b'}},
        {"IP parameter", Set_Ip_Parameter(0xa9fe4d02, 0xffffff00, 0xa9fe4d01, true),
         {0x00, 0x12, 0x01, 0x02, 0x00, 0x0e, 0x00, 0x01, 169, 254, 77, 2, 255, 255, 255, 0, 169, 254, 77, 1}},
        {"signal", Set_Signal(), {0x00, 0x08, 0x05, 0x03, 0x00, 0x04, 0x00, 0x00, 0x01, 0x00}},
        {"reset to factory, mode 2", Set_Reset_To_Factory(), {0x00, 0x06, 0x05, 0x06, 0x00, 0x02, 0x00, 0x04}},
    };
    for (const Case& c : cases) {
        // Every Set request goes to the device with FrameID FE FD, service 4, the Xid big-endian,
        // and padding to 60 bytes.
        const Bytes frame = Build_Set_Request(Device, Controller, 0xa1b2c3d4, c.block);
        ASSERT_EQ(frame.size(), 60u) << c.what;
        EXPECT_EQ(Bytes(frame.begin(), frame.begin() + 24),
                  (Bytes{0x02, 0x00, 0x00, 0x00, 0x77, 0x02, 0x02, 0x00, 0x00, 0x00, 0x77, 0x01, 0x88, 0x92,
                         0xfe, 0xfd, 0x04, 0x00, 0xa1, 0xb2, 0xc3, 0xd4, 0x00, 0x00}))
            << c.what;
        // Only data.size() bytes from offset 24 are compared, so the padding after them goes
        // unchecked.
        EXPECT_EQ(Bytes(frame.begin() + 24, frame.begin() + 24 + static_cast<long>(c.data.size())), c.data) << c.what;
    }
}

TEST(DcpAnswer, ReadsTheDevicesIdentifyAnswers)
{
    const Dcp_Device factory = Read_Identify_Answer(Parse_Dcp_Frame(Fixture("identify_answer_factory.bin")));
    EXPECT_EQ(factory.Mac, Device);
    EXPECT_EQ(factory.Name_Of_Station, "rt-labs-dev");
    EXPECT_EQ(factory.Type_Of_Station, "P-Net Sample Application");
    EXPECT_EQ(factory.Vendor_Id, 0x0493);
    EXPECT_EQ(factory.Device_Id, 0x0002);
    EXPECT_TRUE(factory.Has_Identity);
    EXPECT_EQ(factory.Role, 1);
    EXPECT_FALSE(factory.Ip_Set);
    EXPECT_EQ(factory.Ip, 0u);

    // Named and addressed: an odd-length name block is padded before the next block.
    const Dcp_Frame named_frame = Parse_Dcp_Frame(Fixture("identify_answer_named.bin"));
    // This capture answers Xid 0x12, not the 0x11 of the factory capture.
    EXPECT_EQ(named_frame.Xid, 0x12u);
    const Dcp_Device named = Read_Identify_Answer(named_frame);
    EXPECT_EQ(named.Name_Of_Station, "dev-a");
    EXPECT_TRUE(named.Ip_Set);
    EXPECT_EQ(Ipv4_Text(named.Ip), "169.254.77.2");
    EXPECT_EQ(Ipv4_Text(named.Netmask), "255.255.255.0");
    EXPECT_EQ(Ipv4_Text(named.Gateway), "0.0.0.0");
    EXPECT_EQ(named.Vendor_Id, 0x0493);

    const Dcp_Device reset = Read_Identify_Answer(Parse_Dcp_Frame(Fixture("identify_answer_after_reset.bin")));
    EXPECT_EQ(reset.Name_Of_Station, "");
    EXPECT_EQ(reset.Device_Id, 0x0002);
}

TEST(DcpAnswer, ReadsControlResponsesOfShortFrames)
{
    struct Case {
        const char* file;
        uint8_t option, suboption, error;
    };
    for (const Case& c : {Case{"set_answer_accepted.bin", 2, 2, 0}, Case{"set_answer_name_refused.bin", 2, 2, 3},
                          Case{"set_answer_ip_refused.bin", 1, 2, 3}}) {
        const Bytes bytes = Fixture(c.file);
        // These captures are under 60 bytes, so Parse_Dcp_Frame must accept frames without
        // Ethernet padding.
        ASSERT_LT(bytes.size(), 60u) << "the device does not pad: " << c.file;
        const Dcp_Frame frame = Parse_Dcp_Frame(bytes);
        // The Xid comes from the frame itself, so only the frame type is tested here.
        EXPECT_TRUE(Is_Answer_To(frame, Dcp_Get_Set_Frame, frame.Xid)) << c.file;
        const auto results = Read_Set_Answer(frame);
        ASSERT_EQ(results.size(), 1u) << c.file;
        EXPECT_EQ(results[0].Option, c.option) << c.file;
        EXPECT_EQ(results[0].Suboption, c.suboption) << c.file;
        EXPECT_EQ(results[0].Error, c.error) << c.file;
    }
}

TEST(DcpAnswer, OnlyAnswersToOurRequestCount)
{
    const Dcp_Frame answer = Parse_Dcp_Frame(Fixture("identify_answer_factory.bin"));
    EXPECT_TRUE(Is_Answer_To(answer, Dcp_Identify_Response_Frame, 0x11));
    EXPECT_FALSE(Is_Answer_To(answer, Dcp_Identify_Response_Frame, 0x12));  // someone else's Xid
    EXPECT_FALSE(Is_Answer_To(answer, Dcp_Get_Set_Frame, 0x11));

    // A Hello carries the same blocks under its own frame ID.
    Bytes hello = Fixture("identify_answer_factory.bin");
    // Bytes 14 and 15 hold the FrameID and byte 16 the ServiceID.
    hello[15] = 0xfc;  // FrameID 0xFEFC
    hello[16] = 0x06;  // ServiceID Hello
    EXPECT_FALSE(Is_Answer_To(Parse_Dcp_Frame(hello), Dcp_Identify_Response_Frame, 0x11));
    // Our own request, looped back, is no answer.
    EXPECT_FALSE(Is_Answer_To(Parse_Dcp_Frame(Build_Identify_Request(Controller, 0x11, 1)), Dcp_Identify_Request_Frame, 0x11));

    const Bytes lldp = Fixture("lldp.bin");
    // An LLDP capture must be rejected both by the check and by the parser, which throws
    // Wire_Error.
    EXPECT_FALSE(Is_Dcp_Frame(lldp));
    EXPECT_THROW(Parse_Dcp_Frame(lldp), Wire_Error);
}

TEST(DcpAnswer, VlanTaggedFrameIsRead)
{
    Bytes frame = Fixture("identify_answer_factory.bin");
    // Inserting the tag at offset 12 pushes the EtherType and all DCP fields 4 bytes along. 0xC000
    // has top bits 110, priority 6, and VLAN ID 0.
    const Bytes tag = {0x81, 0x00, 0xc0, 0x00};  // priority 6, VLAN 0
    frame.insert(frame.begin() + 12, tag.begin(), tag.end());
    ASSERT_TRUE(Is_Dcp_Frame(frame));
    EXPECT_EQ(Read_Identify_Answer(Parse_Dcp_Frame(frame)).Name_Of_Station, "rt-labs-dev");
}

// Every cut of a real answer short of its DCP data is refused, and every cut inside the padding
// is read whole. With the bytes copied to a buffer of exactly that size, a read past the end is
// caught by the sanitizers.
TEST(DcpHostile, TruncatedAnswersAreRefusedNeverOverread)
{
    Bytes padded = Fixture("identify_answer_factory.bin");
    // data_end = 14 Ethernet bytes + the 12-byte DCP header + the DCPDataLength read from offsets
    // 24 and 25.
    const size_t data_end = 14 + 12 + static_cast<size_t>(padded[24] << 8 | padded[25]);
    ASSERT_EQ(data_end, padded.size());  // the device sends no padding of its own
    // Eight zero bytes stand in for Ethernet padding past the DCP data.
    padded.resize(padded.size() + 8, 0);
    // Every size from 0 up to the padded length, inclusive, is tried. Below data_end the parser
    // must throw; from there on it must read the answer whole and ignore the trailing bytes.
    for (size_t size = 0; size <= padded.size(); ++size) {
        const Bytes cut(padded.begin(), padded.begin() + static_cast<long>(size));
        if (size < data_end)
            EXPECT_THROW(Parse_Dcp_Frame(cut), Wire_Error) << size;
        else
            EXPECT_EQ(Read_Identify_Answer(Parse_Dcp_Frame(cut)).Name_Of_Station, "rt-labs-dev") << size;
    }
}

TEST(DcpHostile, ErrorsNameTheBlockAndField)
{
    struct Case {
        const char* what;
        Bytes frame;
        const char* names;  // the message holds this
    };
    // The cases, in order: DCPDataLength set to 0x40 = 64 with 6 data bytes present; a block
    // claiming 9 bytes with 4 after its header; 3 bytes that cannot hold a 4-byte block header; an
    // IP block of length 10, which holds the qualifier, address and mask but not the gateway; a
    // device ID block of 8, which holds qualifier, vendor and device with 2 bytes left over; and a
    // role block of length 1, which holds one byte of the 2-byte BlockInfo.
    const Case cases[] = {
        {"DCPDataLength past the frame", [] { Bytes f = Answer_With({0x02, 0x02, 0x00, 0x02, 0x00, 0x00}); f[25] = 0x40; return f; }(),
         "DCP header: field DCPDataLength is 64"},
        {"block length past the data", Answer_With({0x02, 0x02, 0x00, 0x09, 0x00, 0x00, 'a', 'b'}),
         "DCP block 2/2: field DCPBlockLength is 9"},
        {"block header cut", Answer_With({0x02, 0x02, 0x00}), "DCP block header block: field DCPBlockLength needs 2"},
        {"IP block too short", Answer_With({0x01, 0x02, 0x00, 0x0a, 0x00, 0x01, 169, 254, 77, 2, 255, 255, 255, 0}),
         "IP/IP parameter block: field StandardGateway needs 4 bytes, 0 left"},
        {"device ID block too long",
         Answer_With({0x02, 0x03, 0x00, 0x08, 0x00, 0x00, 0x04, 0x93, 0x00, 0x02, 0xee, 0xee}),
         "Device/Device ID block: 2 bytes after its last field DeviceID"},
        {"role without block info", Answer_With({0x02, 0x04, 0x00, 0x01, 0x01, 0x00}),
         "Device/Device role block: field BlockInfo needs 2 bytes, 1 left"},
    };
    for (const Case& c : cases) {
        // An accepted frame is a failure. An exception of another type leaves the loop and fails
        // the test through gtest.
        try {
            Read_Identify_Answer(Parse_Dcp_Frame(c.frame));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Wire_Error& error) {
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << c.what << ": " << error.what();
        }
    }
}

TEST(DcpHostile, UnknownBlocksAreSkippedAndNamesPrintedSafely)
{
    // An option of the maker's range, an odd-length one, then a name with a control character.
    const Bytes frame = Answer_With({0x80, 0x01, 0x00, 0x03, 0xaa, 0xbb, 0xcc, 0x00,
                                     0x02, 0x02, 0x00, 0x05, 0x00, 0x00, 'x', 0x1b, 'y', 0x00,
                                     0x02, 0x03, 0x00, 0x06, 0x00, 0x00, 0x04, 0x93, 0x00, 0x02});
    const Dcp_Frame parsed = Parse_Dcp_Frame(frame);
    const Dcp_Device device = Read_Identify_Answer(parsed);
    // The parsed name keeps the control character as is. Only Describe_Dcp_Frame escapes it, as
    // \x1B below.
    EXPECT_EQ(device.Name_Of_Station, "x\x1by");
    EXPECT_EQ(device.Vendor_Id, 0x0493);
    const std::string described = Describe_Dcp_Frame(parsed);
    EXPECT_NE(described.find("128/1 (unknown block, 3 bytes)"), std::string::npos) << described;
    EXPECT_NE(described.find("NameOfStation=\"x\\x1By\""), std::string::npos) << described;
    EXPECT_NE(described.find("VendorID=0x0493 DeviceID=0x0002"), std::string::npos) << described;
}

}  // namespace

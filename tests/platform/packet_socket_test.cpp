// The packet socket's refusal without the privilege, and the MAC address texts.
#include <gtest/gtest.h>

#include <string>

#include "../ordinary_user.h"
#include "platform/packet_socket.h"

namespace {

// As an ordinary user, the constructor must throw Packet_Not_Permitted, whose text says what is
// refused and gives the setcap command; reaching FAIL means the socket opened.
TEST(PacketSocket, WithoutThePrivilegeSaysHowToAllowIt)
{
    RUN_AS_ORDINARY_USER();
    try {
        PacketSocket socket("lo", 0x8892);
        FAIL() << "opened a packet socket without cap_net_raw";
    } catch (const Packet_Not_Permitted& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("not allowed to send raw Ethernet frames"), std::string::npos) << message;
        EXPECT_NE(message.find("setcap cap_net_raw+ep /"), std::string::npos) << message;
    }
}

// A missing interface must not be reported as a privilege problem: only a Packet_Error naming the
// interface passes.
TEST(PacketSocket, UnknownInterfaceIsNamed)
{
    try {
        PacketSocket socket("no-such-if0", 0x8892);
        FAIL();
    } catch (const Packet_Not_Permitted&) {
        FAIL() << "a missing interface is no matter of privilege";
    } catch (const Packet_Error& error) {
        EXPECT_EQ(std::string(error.what()), "No such network interface: no-such-if0");
    }
}

// Parse_Mac accepts colon or dash separators in either case, and Mac_Text writes lowercase with
// colons. It rejects short or long input, a trailing separator, non-hex digits, misplaced
// separators, a space and dots.
TEST(MacAddress, TextsBothWays)
{
    Mac_Address mac{};
    ASSERT_TRUE(Parse_Mac("02:00:0A:bc:77:FF", mac));
    EXPECT_EQ(mac, (Mac_Address{0x02, 0x00, 0x0a, 0xbc, 0x77, 0xff}));
    EXPECT_EQ(Mac_Text(mac), "02:00:0a:bc:77:ff");
    EXPECT_TRUE(Parse_Mac("02-00-0a-bc-77-ff", mac));
    for (const char* bad : {"", "02:00:0a:bc:77", "02:00:0a:bc:77:ff:", "02:00:0a:bc:77:fg", "0200:0a:bc:77:ff0",
                            "02:00:0a:bc:77: f", "02.00.0a.bc.77.ff"})
        EXPECT_FALSE(Parse_Mac(bad, mac)) << bad;
}

}  // namespace

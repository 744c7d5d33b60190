/*
 * Checks the 2048-byte general block on its own: its field table, what Reset leaves, how
 * Apply_ParGen turns a TParGen_Data into bytes, and how Close stores the checksum. The helpers
 * read values back out of Bytes() at a field's offset, so every expectation is against raw bytes,
 * with texts including their zero padding. Each test builds a fresh block, and applied() is
 * Apply_ParGen on a default-built block with no Reset or Close of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "image/general_block.h"
#include "pargen/pargen_data.h"

namespace gb = general_block;
using Octets = std::array<uint8_t, 4>;

namespace {

// Takes the four bytes at the field's offset; it is only used on four-byte address fields.
Octets octets(const TGeneral_Block& block, const TField& field)
{
    const auto bytes = block.Bytes().subspan(field.offset, 4);
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

uint64_t number(const TGeneral_Block& block, const TField& field) { return Get(block.Bytes(), field); }

// Returns the field's full width, trailing zeros included, so expected texts are padded with '\0'
// up to the width.
std::string text(const TGeneral_Block& block, const TField& field)
{
    const auto bytes = block.Bytes().subspan(field.offset, field.width);
    return std::string(bytes.begin(), bytes.end());
}

TGeneral_Block applied(const TParGen_Data& data)
{
    TGeneral_Block block;
    block.Apply_ParGen(data);
    return block;
}

}  // namespace

TEST(GeneralBlock, FieldTableTilesTheBlockExactly)
{
    // next holds where the previous field ended, so each field must start exactly there: no gap,
    // no overlap, and in ascending order.
    uint32_t next = 0;
    for (const TField& field : gb::Fields) {
        EXPECT_EQ(field.offset, next) << field.name;
        next = field.End();
    }
    EXPECT_EQ(next, image_layout::General_Block_Size);
    // 2044 puts the checksum in the last four bytes of the 2048-byte block.
    EXPECT_EQ(gb::Checksum.offset, 2044u);
}

TEST(GeneralBlock, ResetHoldsFixedValuesAndControllerDefaults)
{
    TGeneral_Block block;
    // Filling every byte first shows that Reset rewrites the whole block rather than only its
    // non-zero fields.
    block.View().Fill(0, 2048, 0x5A);  // whatever an earlier compile left
    block.Reset();
    const std::pair<uint32_t, uint32_t> fixed[] = {{0, 250000}, {12, 9600}, {60, 9600}};
    for (const auto& [offset, value] : fixed) EXPECT_EQ(Get_Le(block.Bytes(), offset, 4), value) << offset;
    const std::pair<uint32_t, uint32_t> fixed16[] = {{52, 5000}, {54, 10001}, {56, 10001}};
    for (const auto& [offset, value] : fixed16) EXPECT_EQ(Get_Le(block.Bytes(), offset, 2), value) << offset;
    EXPECT_EQ(octets(block, gb::PROFINET_Master_IP), (Octets{192, 168, 2, 205}));
    EXPECT_EQ(octets(block, gb::PROFINET_Master_SM), (Octets{255, 255, 255, 0}));
    EXPECT_EQ(octets(block, gb::PROFINET_Master_GAT), (Octets{255, 255, 255, 255}));
    // Every field that is neither fixed nor an address of the controller is zero.
    for (const TField& field : gb::Fields) {
        // Controller addresses sit below 0x100, so the skip spares them while the agent's address
        // fields above it must be zero.
        if (field.kind == TField_Kind::Fixed || (field.kind == TField_Kind::Octets && field.offset < 0x100)) continue;
        const auto bytes = block.Bytes().subspan(field.offset, field.width);
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; })) << field.name;
    }
}

TEST(GeneralBlock, OctetTextsFollowTheNumberRuleLow8BitsOrTheKeysDefault)
{
    struct Case { const char* text; uint8_t controller_ip1; uint8_t agent_ip4; };
    // From the cases: "010" is decimal 10, not octal; "300" keeps 300 mod 256 = 44; "-1" gives
    // 255; "0x0A" is read as hex; a leading space is allowed but a trailing one is not, so "7 ",
    // like "abc" and "", falls back to the default, 192 for the controller's first octet and 5 for
    // the agent's fourth.
    const Case cases[] = {
        {"010", 10, 10}, {"300", 44, 44}, {"abc", 192, 5}, {"", 192, 5}, {"-1", 255, 255}, {"0x0A", 10, 10},
        {" 7", 7, 7}, {"7 ", 192, 5},
    };
    for (const auto& c : cases) {
        TParGen_Data data;
        data.FPROFINET_Master_IP[0] = c.text;
        data.FSNMP_Agent_IP[3] = c.text;
        const TGeneral_Block block = applied(data);
        EXPECT_EQ(octets(block, gb::PROFINET_Master_IP), (Octets{c.controller_ip1, 168, 0, 10})) << '"' << c.text << '"';
        EXPECT_EQ(octets(block, gb::SNMP_Agent_IP), (Octets{192, 168, 0, c.agent_ip4})) << '"' << c.text << '"';
    }
}

TEST(GeneralBlock, GatewayOnlyWhenEnabled)
{
    for (const bool enabled : {false, true}) {
        TParGen_Data data;
        data.FPROFINET_Master_GAT = {"10", "0", "0", "254"};
        data.FPROFINET_Master_EN_GAT = enabled;
        data.FSNMP_Agent_GAT = {"10", "1", "abc", "300"};
        data.FSNMP_Agent_EN_GAT = enabled;
        const TGeneral_Block block = applied(data);
        // Disabled, either gateway is all 255 whatever its texts; enabled, the texts follow the
        // number rule, so "300" becomes 44 and "abc" falls back to the agent gateway's third-octet
        // default, 0.
        EXPECT_EQ(octets(block, gb::PROFINET_Master_GAT), (enabled ? Octets{10, 0, 0, 254} : Octets{255, 255, 255, 255}));
        EXPECT_EQ(octets(block, gb::SNMP_Agent_GAT), (enabled ? Octets{10, 1, 0, 44} : Octets{255, 255, 255, 255}));
    }
}

TEST(GeneralBlock, AgentFlagsAndTheVersion3TextsTheyAdmit)
{
    using L = TSecurity_Level;
    struct Case {
        bool v1, v2, v3;
        L level;
        TAuth_Mode auth;
        TPrivacy_Mode privacy;
        uint32_t flags;
        bool user, authority, privacy_phrase;  // which texts reach the block
    };
    const auto SHA = TAuth_Mode::SHA, MD5 = TAuth_Mode::MD5;
    const auto AES = TPrivacy_Mode::AES, DES = TPrivacy_Mode::DES;
    // Read off the table: versions 1, 2 and 3 set 0x001, 0x002 and 0x004; with version 3, an
    // authority level adds 0x010 plus 0x040 for MD5 or 0x080 for SHA, and privacy adds 0x020 plus
    // 0x100 for DES or 0x200 for AES. Without version 3 the level and modes add nothing, as the
    // second case shows.
    const Case cases[] = {
        {false, false, false, L::Authority_Privacy, SHA, AES, 0x000, false, false, false},
        {true, false, false, L::Authority_Privacy, SHA, AES, 0x001, false, false, false},
        {false, true, false, L::NoAuthority_NoPrivacy, MD5, DES, 0x002, false, false, false},
        {false, false, true, L::NoAuthority_NoPrivacy, SHA, AES, 0x004, true, false, false},
        {false, false, true, L::Authority_NoPrivacy, MD5, AES, 0x054, true, true, false},
        {false, false, true, L::Authority_NoPrivacy, SHA, AES, 0x094, true, true, false},
        {false, false, true, L::Authority_Privacy, MD5, DES, 0x174, true, true, true},
        {false, false, true, L::Authority_Privacy, SHA, AES, 0x2B4, true, true, true},
        {true, true, true, L::Authority_Privacy, SHA, AES, 0x2B7, true, true, true},
    };
    for (const auto& c : cases) {
        TParGen_Data data;
        data.FSNMP_Agent_Version1 = c.v1;
        data.FSNMP_Agent_Version2 = c.v2;
        data.FSNMP_Agent_Version3 = c.v3;
        data.FSNMP_Agent_Security_Level = c.level;
        data.FSNMP_Agent_Authority_Mode = c.auth;
        data.FSNMP_Agent_Privacy_Mode = c.privacy;
        data.FSNMP_Agent_User = "user";
        data.FSNMP_Agent_Authority = "authpass";
        data.FSNMP_Agent_Privacy = "privpass";
        const TGeneral_Block block = applied(data);
        EXPECT_EQ(number(block, gb::SNMP_Agent_Flags), c.flags) << std::hex << c.flags;
        // A text that is not admitted must leave its whole field zero, which the padding to the
        // width checks.
        const auto shown = [&](const TField& field, bool admitted, const std::string& value) {
            std::string expected = admitted ? value : "";
            expected.resize(field.width, '\0');
            EXPECT_EQ(text(block, field), expected) << field.name << " for flags " << std::hex << c.flags;
        };
        shown(gb::SNMP_Agent_VER3_USER, c.user, "user");
        shown(gb::SNMP_Agent_VER3_AUTHORITY, c.authority, "authpass");
        shown(gb::SNMP_Agent_VER3_PRIVACY, c.privacy_phrase, "privpass");
    }
}

TEST(GeneralBlock, TextsAreStoredOneBytePerCharacter)
{
    TParGen_Data data;
    // "plc-m", the byte 0xFC and "nchen" make 11 bytes, so five zeros fill out the 16.
    data.FPROFINET_Master_Name_Station = "plc-m\xC3\xBCnchen";  // u with diaeresis: one byte 0xFC
    data.FSNMP_Agent_Contact = "0123456789abcdef";               // exactly the 16 bytes of the field
    data.FSNMP_Agent_Location = "hall 3";
    const TGeneral_Block block = applied(data);
    EXPECT_EQ(text(block, gb::PROFINET_Master_NAME_STA), std::string("plc-m\xFCnchen\0\0\0\0\0", 16));
    // The agent's name of station was not set, so its default devicename1 is stored.
    EXPECT_EQ(text(block, gb::SNMP_Agent_Name_of_Station), std::string("devicename1\0\0\0\0\0", 16));
    EXPECT_EQ(text(block, gb::SNMP_Agent_Contact), "0123456789abcdef");
    EXPECT_EQ(text(block, gb::SNMP_Agent_Location), std::string("hall 3\0\0\0\0\0\0\0\0\0\0", 16));
}

TEST(GeneralBlock, TextLongerThanItsFieldIsCutAtItsWidth)
{
    TParGen_Data data;
    // 17 bytes go into a 16-byte field: the first 16 are kept, with no terminator.
    data.FPROFINET_Master_Name_Station = std::string(17, 'n');
    data.FSNMP_Agent_Name_Station = "agent";
    data.FSNMP_Agent_Contact = std::string(20, 'c');
    data.FSNMP_Agent_Location = "hall 3";
    data.FSNMP_Agent_Version3 = true;
    data.FSNMP_Agent_User = std::string(30, 'u');
    const TGeneral_Block block = applied(data);
    EXPECT_EQ(text(block, gb::PROFINET_Master_NAME_STA), std::string(16, 'n'));
    EXPECT_EQ(text(block, gb::SNMP_Agent_Name_of_Station), std::string("agent\0\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(text(block, gb::SNMP_Agent_Contact), std::string(16, 'c'));
    EXPECT_EQ(text(block, gb::SNMP_Agent_Location), std::string("hall 3\0\0\0\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(text(block, gb::SNMP_Agent_VER3_USER), std::string(gb::SNMP_Agent_VER3_USER.width, 'u'));
}

TEST(GeneralBlock, ChecksumSumsBytesBeforeItself)
{
    TGeneral_Block block;
    block.Close();
    const uint32_t base = static_cast<uint32_t>(number(block, gb::Checksum));
    uint32_t expected = 0;
    // The expected sum adds bytes 0 to 2043 as unsigned 32-bit, so nothing at or after the
    // checksum's offset counts.
    for (size_t i = 0; i < 2044; ++i) expected += block.Bytes()[i];
    EXPECT_EQ(base, expected);

    struct Case { size_t offset; uint8_t value; };
    // Each case changes one byte, 2043 being the last one summed, and the checksum must move by
    // exactly the new value minus the old.
    for (const Case c : {Case{0, 0xFF}, Case{1000, 7}, Case{2043, 200}}) {
        TGeneral_Block changed;
        const uint8_t old = changed.Bytes()[c.offset];
        changed.View().Put_Le(c.offset, 1, c.value);
        changed.Close();
        EXPECT_EQ(number(changed, gb::Checksum), base + c.value - old) << c.offset;
    }
    // The checksum field itself is not summed: closing twice gives the same value.
    block.Close();
    EXPECT_EQ(number(block, gb::Checksum), base);
}

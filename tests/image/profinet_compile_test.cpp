// The PROFINET area compiled from hand-written network files, checked byte by byte in bank 2.
#include <gtest/gtest.h>

#include "image/general_block.h"
#include "image/image_compiler.h"
#include "image/image_dump.h"
#include "image/wire_data_dump.h"
#include "image/profinet_area.h"
#include "network_fixture.h"

namespace gb = general_block;
using Bytes = std::vector<uint8_t>;
using net::Sub;

namespace {

uint32_t le(const Bytes& bank, size_t offset, size_t width = 4) { return static_cast<uint32_t>(Get_Le(bank, offset, width)); }

Bytes at(const Bytes& bank, size_t offset, size_t count)
{
    return offset + count <= bank.size() ? Bytes(bank.begin() + offset, bank.begin() + offset + count) : Bytes{};
}

TImage_Result compile(const net::Project& project)
{
    TImage_Result result = Compile_Image(project.dir);
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result;
}

// The access point's no-IO submodule, then a 4-byte input module with one parameter record.
const std::string Input_Module_Slot =
    net::Slot("MOD_DI", 1, 0x200,
              net::Subslot({.number = 1, .id = "SUB_DI", .ident = 0x201, .in = 4, .status = true,
                            .groups = net::Group(100, 4, net::Param("Unsigned16", "258", 2))}));

}  // namespace

// Every byte of the area that one small device fills, at the offsets the layout gives (bank 2
// offset = address - 0x52000).
TEST(ProfinetCompile, OneDeviceGolden)
{
    net::Project project;
    project.Write_Network(net::Device("io-a", net::Access_Point_Slot() + Input_Module_Slot));
    const TImage_Result result = compile(project);
    const Bytes& b = result.Banks.Bank2;
    ASSERT_EQ(b.size(), 25954u);
    EXPECT_EQ(le(result.Banks.Bank1, 640), 1u);

    // Section header.
    EXPECT_EQ(at(b, 24576, 16), (Bytes{0x10, 0x80, 0x05, 0, 0xC0, 0x83, 0x05, 0, 0x26, 0x84, 0x05, 0, 0xBE, 0x84, 0x05, 0}));

    // Rule 0: address, list addresses, name, lengths 6 and 2, Time_Poll 4 * 65536 + 32, options.
    EXPECT_EQ(at(b, 24592, 4), (Bytes{10, 0, 0, 7}));
    EXPECT_EQ(le(b, 24596), 0x58240u);
    EXPECT_EQ(le(b, 24600), 0x58270u);
    EXPECT_EQ(at(b, 24604, 32), (Bytes{'i', 'o', '-', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                       0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(le(b, 24636, 2), 6u);
    EXPECT_EQ(le(b, 24638, 2), 2u);
    EXPECT_EQ(le(b, 24640), 0x00040020u);
    EXPECT_EQ(le(b, 24644), 0u);
    // Rule 1 has no device: zero but for its empty lists' addresses.
    EXPECT_EQ(at(b, 24648, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(le(b, 24652), 0x582A0u);
    EXPECT_EQ(le(b, 24656), 0x582B0u);

    // Position lists of rule 0: input {0,1,0,0} {0,5,1,1}, output {0,1,0,0} {0,1,1,1}, each closed by 0xFF.
    const uint32_t in_list[] = {0, 1, 0, 0, 0, 5, 1, 1};
    const uint32_t out_list[] = {0, 1, 0, 0, 0, 1, 1, 1};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(le(b, 25152 + 4 * i), in_list[i]) << i;
        EXPECT_EQ(le(b, 25200 + 4 * i), out_list[i]) << i;
    }
    EXPECT_EQ(at(b, 25184, 16), Bytes(16, 0xFF));
    EXPECT_EQ(at(b, 25232, 16), Bytes(16, 0xFF));

    // Parameter records: the table, device 0's list, its record (Unsigned16 258 at byte 2).
    EXPECT_EQ(le(b, 25536), 0x583E8u);
    EXPECT_EQ(le(b, 25540), 0x58402u);
    EXPECT_EQ(le(b, 25572), 0x58422u);
    EXPECT_EQ(le(b, 25576), 0x583F0u);
    EXPECT_EQ(le(b, 25580), 0u);
    EXPECT_EQ(at(b, 25584, 18), (Bytes{4, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 100, 0, 0x00, 0x00, 0x01, 0x02}));

    // Expected submodules: the access point slot and the module slot, 4 + 28 bytes each.
    EXPECT_EQ(le(b, 25638), 0x5844Eu);
    EXPECT_EQ(at(b, 25678, 12), (Bytes{0x5A, 0x84, 0x05, 0, 0x7A, 0x84, 0x05, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(b, 25690, 32), (Bytes{28, 0, 1, 0,
                                       0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,  // API 0, slot 0, ident 0x100, 1 submodule
                                       0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1}));  // subslot 1, no IO: input description of 0
    EXPECT_EQ(at(b, 25722, 32), (Bytes{28, 0, 1, 0,
                                       0, 0, 0, 0, 0, 1, 0, 0, 2, 0, 0, 0, 0, 1,
                                       0, 1, 0, 0, 2, 1, 0, 1, 0, 1, 0, 4, 1, 1}));

    // IO communication relations: input then output, 18 + 20 bytes each.
    EXPECT_EQ(le(b, 25790), 0x584E6u);
    EXPECT_EQ(at(b, 25830, 12), (Bytes{0xF2, 0x84, 0x05, 0, 0x18, 0x85, 0x05, 0, 0, 0, 0, 0}));
    EXPECT_EQ(at(b, 25842, 38), (Bytes{20, 0, 1, 0, 0x00, 0x80, 32, 0, 4, 0, 3, 0, 3, 0, 0x00, 0xC0, 1, 0,
                                       0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(at(b, 25880, 38), (Bytes{20, 0, 2, 0, 0x00, 0x80, 32, 0, 4, 0, 3, 0, 3, 0, 0x00, 0xC0, 1, 0,
                                       0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 0, 1}));
    // The last device's empty list closes the area.
    EXPECT_EQ(le(b, 25826), 0x5855Eu);
    EXPECT_EQ(le(b, 25950), 0u);
}

// Addresses are compiled from their trimmed parts, as the editor's check accepts them; a blank
// address gives 0.0.0.0; the name of station goes out trimmed.
TEST(ProfinetCompile, AddressAndNameWithBlanks)
{
    net::Project project;
    const std::string slots = net::Access_Point_Slot();
    project.Write_Network(net::Device("  io-a ", slots, " 192 .168. 0 .20 ") + net::Device("io-b", slots, "   ") +
                          net::Device("io-c", slots, ""));
    const Bytes b = compile(project).Banks.Bank2;
    EXPECT_EQ(at(b, 24592, 4), (Bytes{192, 168, 0, 20}));
    EXPECT_EQ(at(b, 24604, 6), (Bytes{'i', 'o', '-', 'a', 0, 0}));
    EXPECT_EQ(at(b, 24592 + 56, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(at(b, 24592 + 112, 4), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(at(b, 24604 + 112, 5), (Bytes{'i', 'o', '-', 'c', 0}));
}

// Input offsets run on from one device into the next; each device's lengths start at 0.
TEST(ProfinetCompile, SecondDeviceContinuesTheOffsets)
{
    net::Project project;
    const std::string slots = net::Access_Point_Slot() + Input_Module_Slot;
    project.Write_Network(net::Device("io-a", slots) + net::Device("io-b", slots, "10.0.0.8"));
    const Bytes b = compile(project).Banks.Bank2;
    // Rule 0's lists take 48 + 48 bytes from 0x58240, so rule 1's input list starts at 0x582A0.
    EXPECT_EQ(le(b, 24652), 0x582A0u);
    const uint32_t in_list[] = {0, 1, 6, 0, 0, 5, 7, 1};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(le(b, 25248 + 4 * i), in_list[i]) << i;
    EXPECT_EQ(le(b, 24648 + 44, 2), 6u);  // rule 1's own input length
}

// A network without devices, or whose devices all stay out, gives the area of no file at all.
TEST(ProfinetCompile, NetworksWithoutCompiledDevicesGiveTheEmptyArea)
{
    net::Project bare;
    const Bytes empty = compile(bare).Banks.Bank2;
    ASSERT_EQ(empty.size(), 25712u);

    struct Case { const char* what; std::string devices; size_t warnings; };
    const Case cases[] = {
        {"no devices", "", 0},
        {"a comment only", "<!-- none -->", 0},
        {"description missing", net::Device("a", net::Access_Point_Slot(), "1.2.3.4", "absent.xml"), 1},
        {"description outside the folder", net::Device("a", net::Access_Point_Slot(), "1.2.3.4", "../GSDML/mini.xml"), 1},
        {"no access point name", "<Device GSDML_FileName=\"mini.xml\" NameOfStation=\"x\"/>", 1},
    };
    for (const auto& c : cases) {
        net::Project project;
        project.Write_Network(c.devices);
        const TImage_Result result = compile(project);
        EXPECT_EQ(result.Banks.Bank2, empty) << c.what;
        EXPECT_EQ(le(result.Banks.Bank1, 640), 0u) << c.what;
        EXPECT_EQ(result.Warnings.size(), c.warnings) << c.what;
    }
}

// Positions count the elements of Network, compiled or not, but not comments.
TEST(ProfinetCompile, PositionsFollowTheElementsNotTheComments)
{
    net::Project project;
    project.Write_Network("<!-- first -->" + net::Device("skipped", "", "1.1.1.1", "absent.xml") + "<!-- between -->" +
                          net::Device("io-b", net::Access_Point_Slot()));
    const TImage_Result result = compile(project);
    const Bytes& b = result.Banks.Bank2;
    EXPECT_EQ(le(result.Banks.Bank1, 640), 1u);
    EXPECT_EQ(at(b, 24592, 4), (Bytes{0, 0, 0, 0}));        // position 0 stays reset
    EXPECT_EQ(at(b, 24648, 4), (Bytes{10, 0, 0, 7}));       // position 1 is the compiled device
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_NE(result.Warnings[0].find("Device 0 \"skipped\" is left out"), std::string::npos) << result.Warnings[0];
    EXPECT_NE(result.Warnings[0].find("absent.xml"), std::string::npos) << result.Warnings[0];
}

// More than ten devices: positions 0..9 are compiled and a warning says the rest were left out.
TEST(ProfinetCompile, DevicesPastTheTenthAreLeftOutWithAWarning)
{
    net::Project project;
    std::string devices;
    for (int d = 0; d < 12; ++d)
        devices += net::Device("dev" + std::to_string(d), net::Access_Point_Slot(), "10.0.0." + std::to_string(d));
    project.Write_Network(devices);
    const TImage_Result result = compile(project);
    EXPECT_EQ(le(result.Banks.Bank1, 640), 10u);
    EXPECT_EQ(at(result.Banks.Bank2, 24592 + 9 * 56, 4), (Bytes{10, 0, 0, 9}));
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_NE(result.Warnings[0].find("12 devices"), std::string::npos) << result.Warnings[0];
    EXPECT_NE(result.Warnings[0].find("10 to 11"), std::string::npos) << result.Warnings[0];
}

// Data that would pass byte 1437 of either area is refused, naming the first device and
// slot/subslot that does not fit; no banks come out.
TEST(ProfinetCompile, RefusesDataPastTheConverterAreas)
{
    struct Case { const char* what; std::string devices; const char* named; };
    const auto device = [](const std::string& name, int in, int out) {
        return net::Device(name, net::Access_Point_Slot() +
                                     net::Slot("MOD_AI", 1, 0x300,
                                               net::Subslot({.number = 1, .id = "SUB_AI", .in = in, .out = out}) +
                                                   net::Subslot({.number = 2, .id = "SUB_AI", .in = 1})));
    };
    const Case cases[] = {
        // 1 + 1200 + 1 and then 2 more: 1204 bytes fit; the second device's 1201 + 1 do not.
        {"input, second device", device("first", 1200, 0) + device("second", 1200, 0),
         "device 1 \"second\", slot 1 subslot 1 does not fit: its input needs bytes 1205..2405"},
        {"output, hand-edited length", device("big", 0, 2000000000),
         "device 0 \"big\", slot 1 subslot 1 does not fit: its output needs bytes 1..2000000001"},
    };
    for (const auto& c : cases) {
        net::Project project;
        project.Write_Network(c.devices);
        const TImage_Result result = Compile_Image(project.dir);
        EXPECT_FALSE(result.Ok()) << c.what;
        EXPECT_NE(result.Error.find(c.named), std::string::npos) << result.Error;
        EXPECT_TRUE(result.Banks.Bank1.empty() && result.Banks.Bank2.empty()) << c.what;
    }

    // The last byte, 1437, is still inside: 1 + (1434 + 1) + (1 + 1) input bytes fill the area exactly.
    net::Project project;
    project.Write_Network(device("exact", 1434, 0));
    EXPECT_TRUE(Compile_Image(project.dir).Ok());
}

// Bank 2 ends where the area ends and may reach the bank's last byte, not one past it; the
// message names the room left after the SNMP records.
TEST(ProfinetCompile, Bank2MayFillItsLastByteButNoMore)
{
    const auto network_with_record = [](int length) {
        return net::Device("big", net::Access_Point_Slot() +
                                      net::Slot("MOD_DI", 1, 0x200,
                                                net::Subslot({.number = 1, .id = "SUB_DI", .in = 1,
                                                              .groups = net::Group(1, length, "")})));
    };
    net::Project probe;
    probe.Write_Network(network_with_record(1));
    const size_t size_with_one = compile(probe).Banks.Bank2.size();
    const int exact = static_cast<int>(1 + 131072 - size_with_one);

    net::Project fits;
    fits.Write_Network(network_with_record(exact));
    EXPECT_EQ(compile(fits).Banks.Bank2.size(), 131072u);

    net::Project too_big;
    too_big.Write_Network(network_with_record(exact + 1));
    const TImage_Result refused = Compile_Image(too_big.dir);
    EXPECT_FALSE(refused.Ok());
    EXPECT_NE(refused.Error.find("needs 106497 bytes and does not fit the 106496 bytes left in bank 2"),
              std::string::npos) << refused.Error;

    // A length no bank can hold is refused before any memory is claimed for it.
    net::Project absurd;
    absurd.Write_Network(network_with_record(2000000000));
    const TImage_Result too_long = Compile_Image(absurd.dir);
    EXPECT_NE(too_long.Error.find("device 0 \"big\", slot 1 subslot 1 has a parameter record of 2000000000 bytes"),
              std::string::npos) << too_long.Error;
}

TEST(ProfinetCompile, RefusesANetworkFileThatIsNotXml)
{
    net::Project project;
    project.temp.Write("PROFINET_Master_Network.xml", "<PROFINET_Master_Network><Network>");
    const TImage_Result result = Compile_Image(project.dir);
    EXPECT_FALSE(result.Ok());
    EXPECT_NE(result.Error.find(project.files.File_PROFINET_Network.string()), std::string::npos) << result.Error;
    EXPECT_TRUE(result.Banks.Bank2.empty());
}

// The dump follows the compiled area and spells out the wire data of its entries.
TEST(ProfinetCompile, DumpSpellsOutTheWireData)
{
    net::Project project;
    project.Write_Network(net::Device("io-a", net::Access_Point_Slot() + Input_Module_Slot));
    const TImage_Dump dump = Dump_Bank2(compile(project).Banks.Bank2);
    EXPECT_EQ(dump.Error, "");
    for (const char* line : {
             "Rule[0].Pos_In[1].Quantity = 5\n",
             "Parameter_Records[0][0].Data = 00 00 01 02\n",
             "Expected_Submodules[0][0].API[0] = 0x00000000, slot 0, module 0x00000100, properties 0, submodules 1\n",
             "Expected_Submodules[0][0].API[0].Submodule[0] = subslot 1, ident 0x00000001, properties 0, input type 1 "
             "length 0 IOCS 1 IOPS 1\n",
             "Expected_Submodules[0][1].API[0].Submodule[0] = subslot 1, ident 0x00000201, properties 1, input type 1 "
             "length 4 IOCS 1 IOPS 1\n",
             "IO_Relations[0][0].API[0].Data_Objects = {slot 0, subslot 1, offset 0} {slot 1, subslot 1, offset 1}\n",
             "IO_Relations[0][0].API[0].IOCS = none\n",
             "IO_Relations[0][1].API[0].IOCS = {slot 0, subslot 1, offset 0} {slot 1, subslot 1, offset 1}\n",
         })
        EXPECT_NE(dump.Text.find(line), std::string::npos) << line << dump.Text;

    // Data that does not hold what its API count says is shown as such, not misread.
    EXPECT_EQ(Describe_IO_Relation(Bytes{0, 0, 0, 5, 0, 1, 0}, 1, "r"),
              "r.API[0] = 0x00000005\nr = does not decode as wire data\n");
    EXPECT_EQ(Describe_IO_Relation(Bytes{0, 0, 0, 5, 0, 0, 0, 0, 9}, 1, "r"),
              "r.API[0] = 0x00000005\nr.API[0].Data_Objects = none\nr.API[0].IOCS = none\nr = does not decode as wire data\n");
    EXPECT_EQ(Describe_Expected_Submodules(Bytes{0, 0, 0}, 2, "e"), "e = does not decode as wire data\n");
}

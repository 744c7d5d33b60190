// The builders of one device's entries, fed directly, and the encoding of parameter values.
#include <gtest/gtest.h>

#include "gsdml/document.h"
#include "image/network_file.h"
#include "image/parameter_encoding.h"
#include "image/profinet_builders.h"

using Bytes = std::vector<uint8_t>;

namespace {

TNetwork_Subslot subslot(int number, const char* id, int in, int out, uint32_t api = 0, bool disallowed = false)
{
    TNetwork_Subslot s;
    s.SubslotNumber = number;
    s.Submodule_ID = id;
    s.Submodule_IdentNumber = 0x10 + static_cast<uint32_t>(number);
    s.LenIn = in;
    s.LenOut = out;
    s.API = api;
    s.ParameterizationDisallowed = disallowed;
    return s;
}

TNetwork_Slot slot(const char* module, int number, uint32_t ident, std::vector<TNetwork_Subslot> subslots)
{
    return {module, ident, number, std::move(subslots)};
}

TNetwork_Device device(std::vector<TNetwork_Slot> slots)
{
    TNetwork_Device d;
    d.DeviceName = "Mini I/O Kopf";
    d.SendClock = 32;
    d.ReductionRadio = 4;
    d.Has_Slots = true;
    d.Slots = std::move(slots);
    return d;
}

const TGSDML& mini()
{
    static TGSDML doc;
    static const bool decoded = doc.Decode_GSDML(std::string(FIXTURES_DIR) + "/gsdml/", "mini.xml");
    EXPECT_TRUE(decoded) << doc.Last_Error;
    return doc;
}

const TNetwork_Slot access_point = slot("DAP1", 0, 0x100, {subslot(1, "DAP1_SUB", 0, 0)});

}  // namespace

// A no-IO submodule and a 2-byte output submodule in API 0, then a no-IO one in API 5: frame
// offsets run on across the APIs.
TEST(IORelations, FrameOffsetsOfDataObjectsAndStatusBytes)
{
    const TNetwork_Device d = device({access_point, slot("OUT", 1, 0x400, {subslot(1, "O", 0, 2), subslot(2, "N", 0, 0, 5)})});
    const std::vector<TIOCR_API_Description> relations = Build_IO_Relations(d);
    ASSERT_EQ(relations.size(), 2u);
    EXPECT_EQ(relations[0].IOCR, 1);
    EXPECT_EQ(relations[1].IOCR, 2);
    for (const auto& r : relations) {
        EXPECT_EQ(r.FrameID, 0x8000);
        EXPECT_EQ(r.SendClockFactor, 32);
        EXPECT_EQ(r.ReductionRate, 4);
        EXPECT_EQ(r.WatchDogRatio, 3);
        EXPECT_EQ(r.DataHoldFactor, 3);
        EXPECT_EQ(r.IOCRTagHeader, 0xC000);
        EXPECT_EQ(r.Num_Api, 2);
    }
    EXPECT_EQ(relations[0].Data, (Bytes{0, 0, 0, 0,                     // API 0
                                        0, 1, 0, 0, 0, 1, 0, 0,        // data object {0, 1, 0}
                                        0, 1, 0, 1, 0, 1, 0, 1,        // IOCS {1, 1, 1}
                                        0, 0, 0, 5,                    // API 5
                                        0, 1, 0, 1, 0, 2, 0, 2,        // data object {1, 2, 2}
                                        0, 0}));
    EXPECT_EQ(relations[1].Data, (Bytes{0, 0, 0, 0,
                                        0, 1, 0, 1, 0, 1, 0, 1,        // data object {1, 1, 1}
                                        0, 1, 0, 0, 0, 1, 0, 0,        // IOCS {0, 1, 0}
                                        0, 0, 0, 5,
                                        0, 0,
                                        0, 1, 0, 1, 0, 2, 0, 4}));     // IOCS {1, 2, 4}: the offset had reached 4
}

// A submodule with 2 input and 3 output bytes: in the input frame its data object, then its IOCS;
// in the output frame its IOCS first, then its data object.
TEST(IORelations, SubmoduleWithInputAndOutput)
{
    const auto relations = Build_IO_Relations(device({slot("M", 4, 1, {subslot(2, "A", 2, 3)})}));
    ASSERT_EQ(relations.size(), 2u);
    EXPECT_EQ(relations[0].Data, (Bytes{0, 0, 0, 0,
                                        0, 1, 0, 4, 0, 2, 0, 0,    // data object {4, 2, 0}
                                        0, 1, 0, 4, 0, 2, 0, 3})); // IOCS {4, 2, 3}
    EXPECT_EQ(relations[1].Data, (Bytes{0, 0, 0, 0,
                                        0, 1, 0, 4, 0, 2, 0, 1,    // data object {4, 2, 1}
                                        0, 1, 0, 4, 0, 2, 0, 0})); // IOCS {4, 2, 0}
}

TEST(IORelations, NoneWithoutSubmodulesThatMayBeParameterised)
{
    EXPECT_TRUE(Build_IO_Relations(device({})).empty());
    EXPECT_TRUE(Build_IO_Relations(device({slot("DAP1", 0, 1, {subslot(1, "X", 2, 0, 0, true)}),
                                           slot("", 1, 1, {subslot(1, "Y", 2, 0)})}))
                    .empty());
}

TEST(ExpectedSubmodules, SubmoduleWithInputAndOutputTakesTwentyBytes)
{
    const TNetwork_Device d = device({access_point, slot("MOD_AI", 3, 0x300, {subslot(1, "SUB_AI", 2, 2)})});
    const auto entries = Build_Expected_Submodules(d, mini());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].NumerofApi, 1);
    EXPECT_EQ(entries[1].Data, (Bytes{0, 0, 0, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 1,  // API 0, slot 3, ident, 1 submodule
                                      0, 1, 0, 0, 0, 0x11, 0, 3,               // subslot 1, ident 0x11, properties 3
                                      0, 1, 0, 2, 1, 1,                        // input description
                                      0, 2, 0, 2, 1, 1}));                     // output description
}

// One API block of an expected-submodule entry, read back for the table tests below.
struct Api_Block {
    uint32_t api = 0;
    std::vector<uint32_t> subslots;
    bool operator==(const Api_Block&) const = default;
};

std::vector<Api_Block> api_blocks(const TESMB_API_Description& entry)
{
    std::vector<Api_Block> blocks;
    for (size_t at = 0; at + 14 <= entry.Data.size();) {
        Api_Block block{static_cast<uint32_t>(Get_Be(entry.Data, at, 4)), {}};
        const auto count = Get_Be(entry.Data, at + 12, 2);
        at += 14;
        for (uint64_t i = 0; i < count; ++i) {
            block.subslots.push_back(static_cast<uint32_t>(Get_Be(entry.Data, at, 2)));
            const auto properties = Get_Be(entry.Data, at + 6, 2);
            at += 8 + (properties == 3 ? 12 : 6);
        }
        blocks.push_back(block);
    }
    EXPECT_EQ(entry.NumerofApi, blocks.size());
    return blocks;
}

// Under each API of a module slot only the subslots of that API: the module's APIs and the
// plugged submodules' from the description, then a subslot's own API the description did not
// name; APIs without a subslot are left out, and so is a slot with no submodule at all.
TEST(ExpectedSubmodules, EachSubslotUnderItsOwnApi)
{
    struct Case { const char* what; TNetwork_Slot slot; std::vector<Api_Block> blocks; };
    const Case cases[] = {
        {"module's virtual submodule", slot("MOD_AI", 1, 1, {subslot(1, "SUB_AI", 1, 0)}), {{0, {1}}}},
        {"plugged submodule in its API only", slot("MOD_AI", 1, 1, {subslot(1, "PLUG_A", 0, 4, 0x3A00)}), {{0x3A00, {1}}}},
        {"two APIs, each its own subslots",
         slot("MOD_AI", 1, 1, {subslot(1, "PLUG_A", 0, 4, 0x3A00), subslot(2, "SUB_AI", 1, 0), subslot(3, "PLUG_A", 0, 4, 0x3A00)}),
         {{0, {2}}, {0x3A00, {1, 3}}}},
        {"an API the description does not name comes last",
         slot("MOD_AI", 1, 1, {subslot(1, "X", 1, 0, 7), subslot(2, "SUB_AI", 1, 0)}), {{0, {2}}, {7, {1}}}},
        {"module not in the description", slot("NO_SUCH", 1, 1, {subslot(1, "PLUG_A", 0, 4, 0x3A00)}), {{0x3A00, {1}}}},
        {"disallowed subslots neither listed nor counted",
         slot("MOD_DI", 1, 0x200, {subslot(1, "SUB_DI", 1, 0), subslot(2, "X", 1, 0, 0, true)}), {{0, {1}}}},
        {"module without a submodule", slot("NO_SUCH", 1, 1, {}), {}},
        {"only a disallowed submodule", slot("MOD_DI", 1, 1, {subslot(1, "X", 1, 0, 0, true)}), {}},
    };
    for (const auto& c : cases) {
        const auto entries = Build_Expected_Submodules(device({access_point, c.slot}), mini());
        ASSERT_EQ(entries.size(), c.blocks.empty() ? 1u : 2u) << c.what;
        if (!c.blocks.empty()) {
            EXPECT_EQ(api_blocks(entries[1]), c.blocks) << c.what;
        }
    }
}

// The access point lists only the subslots that may be parameterised, and counts what it lists.
TEST(ExpectedSubmodules, AccessPointLeavesOutDisallowedSubslots)
{
    const TNetwork_Device d = device({slot("DAP1", 0, 0x100, {subslot(1, "DAP1_SUB", 0, 0), subslot(32768, "IF", 0, 0, 0, true),
                                                              subslot(32769, "P1", 0, 0)}),
                                      slot("", 2, 0, {subslot(1, "Z", 1, 0)})});
    const auto entries = Build_Expected_Submodules(d, mini());
    ASSERT_EQ(entries.size(), 1u);  // the slot without a module does not count
    EXPECT_EQ(api_blocks(entries[0]), (std::vector<Api_Block>{{0, {1, 32769}}}));
}

// A profile device: its access point's own submodule in API 0x3A00, its interface and port in
// API 0 (added for the system-defined submodules), a profile module in 0x3A00. The access point
// slot takes number, ident and APIs from the description's access point, not from the slot
// element (which says slot 5, ident 0x999 here).
TEST(ExpectedSubmodules, ProfileDeviceGolden)
{
    static TGSDML profile;
    static const bool decoded = profile.Decode_GSDML(std::string(FIXTURES_DIR) + "/gsdml/", "profile.xml");
    ASSERT_TRUE(decoded) << profile.Last_Error;
    const auto with_ident = [](TNetwork_Subslot s, uint32_t ident) {
        s.Submodule_IdentNumber = ident;
        return s;
    };
    TNetwork_Device d = device({slot("DAP_P", 5, 0x999, {with_ident(subslot(1, "DAP_P_SUB", 0, 0, 0x3A00), 1),
                                                         with_ident(subslot(32768, "IF", 0, 0, 0), 0x8000),
                                                         with_ident(subslot(32769, "P1", 0, 0, 0), 0x8001)}),
                                slot("MOD_PA", 1, 0x500, {with_ident(subslot(1, "SUB_PA", 2, 0, 0x3A00), 0x501)})});
    d.DeviceName = "Profile Kopf";
    const auto entries = Build_Expected_Submodules(d, profile);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].NumerofApi, 2);
    EXPECT_EQ(entries[0].Data, (Bytes{
        0x00, 0x00, 0x3A, 0x00,  0x00, 0x00,  0x00, 0x00, 0x01, 0x00,  0x00, 0x00,  0x00, 0x01,  // [0] API 0x3A00, slot 0, ident 0x100, 1
        0x00, 0x01,  0x00, 0x00, 0x00, 0x01,  0x00, 0x00,  0x00, 0x01, 0x00, 0x00, 0x01, 0x01,  // [14] subslot 1, no IO
        0x00, 0x00, 0x00, 0x00,  0x00, 0x00,  0x00, 0x00, 0x01, 0x00,  0x00, 0x00,  0x00, 0x02,  // [28] API 0, slot 0, 2 submodules
        0x80, 0x00,  0x00, 0x00, 0x80, 0x00,  0x00, 0x00,  0x00, 0x01, 0x00, 0x00, 0x01, 0x01,  // [42] interface
        0x80, 0x01,  0x00, 0x00, 0x80, 0x01,  0x00, 0x00,  0x00, 0x01, 0x00, 0x00, 0x01, 0x01,  // [56] port
    }));
    EXPECT_EQ(entries[1].NumerofApi, 1);
    EXPECT_EQ(entries[1].Data, (Bytes{
        0x00, 0x00, 0x3A, 0x00,  0x00, 0x01,  0x00, 0x00, 0x05, 0x00,  0x00, 0x00,  0x00, 0x01,  // [0] API 0x3A00, slot 1, ident 0x500
        0x00, 0x01,  0x00, 0x00, 0x05, 0x01,  0x00, 0x01,  0x00, 0x01, 0x00, 0x02, 0x01, 0x01,  // [14] subslot 1, 2 bytes in
    }));
}

TEST(ExpectedSubmodules, AccessPointNotInTheDescriptionSkipsItsSlot)
{
    TNetwork_Device d = device({access_point, slot("MOD_DI", 1, 0x200, {subslot(1, "SUB_DI", 1, 0)})});
    d.DeviceName = "Other head";
    const auto entries = Build_Expected_Submodules(d, mini());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Get_Be(entries[0].Data, 4, 2), 1u);  // the module slot
}

// Every slot and subslot element gives its records, counted or not, with the subslot's API.
TEST(ParameterRecords, UncountedSlotAndProfileApi)
{
    TNetwork_Subslot s = subslot(3, "", 0, 0, 0x3A00);
    s.Groups.push_back({0x1234, 2, "7,8", 0, {}});
    const TNetwork_Device d = device({access_point, slot("", 2, 0, {s})});
    std::vector<TData_Prm_Description> records;
    ASSERT_EQ(Build_Parameter_Records(d, records), "");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].API, 0x3A00u);
    EXPECT_EQ(records[0].Slot, 2);
    EXPECT_EQ(records[0].Subslot, 3);
    EXPECT_EQ(records[0].Index, 0x1234);
    EXPECT_EQ(records[0].Data, (Bytes{7, 8}));
}

TEST(MasterRule, OptionsQuantitiesAndTiming)
{
    TNetwork_Device d = device({access_point, slot("M", 1, 1, {subslot(1, "A", 2, 3), subslot(2, "", 8, 8), subslot(3, "B", 0, 1)})});
    d.NewSessionSPI = true;
    d.IPAddress = "192.168.1.300";
    d.NameOfStation = std::string(40, 'n');
    d.Slots[1].Subslots[0].Status = true;
    d.Slots[1].Subslots[2].Word_Pos = true;
    TData_Offsets offsets{10, 20};
    const TMaster_Rule_Build build = Build_Master_Rule(d, offsets);
    const auto& r = build.Rule;
    // The uncounted subslot (no Submodule_ID) takes no position.
    ASSERT_EQ(r.Pos_In_Arr.size(), 3u);
    const uint32_t in[][3] = {{1, 10, 4}, {4, 11, 5}, {1, 15, 6}};
    const uint32_t out[][3] = {{1, 20, 4}, {5, 21, 5}, {2, 26, 6}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(r.Pos_In_Arr[i].Quantity, in[i][0]) << i;
        EXPECT_EQ(r.Pos_In_Arr[i].Offset, in[i][1]) << i;
        EXPECT_EQ(r.Pos_In_Arr[i].Options, in[i][2]) << i;
        EXPECT_EQ(r.Pos_Out_Arr[i].Quantity, out[i][0]) << i;
        EXPECT_EQ(r.Pos_Out_Arr[i].Offset, out[i][1]) << i;
        EXPECT_EQ(r.Pos_Out_Arr[i].Options, out[i][2]) << i;
    }
    EXPECT_EQ(offsets.In, 16u);
    EXPECT_EQ(offsets.Out, 28u);
    EXPECT_EQ(r.PROFINET_Len_In, 6);
    EXPECT_EQ(r.PROFINET_Len_Out, 8);
    EXPECT_EQ(r.IP_Address, (std::array<uint8_t, 4>{192, 168, 1, 0}));
    EXPECT_EQ(r.Time_Poll, 4u * 65536 + 32);
}

// The encoding of each data type over an 8-byte record that starts as `before`.
TEST(ParameterEncoding, EachDataType)
{
    const Bytes aa(8, 0xAA);
    const auto with = [&](std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
        Bytes out = aa;
        for (const auto& [at, value] : bytes) out[at] = value;
        return out;
    };
    struct Case { const char* type; const char* value; const char* fallback; int byte, bit, bits; Bytes before, after; };
    const Case cases[] = {
        {"Unsigned16", "258", "", 2, 0, 0, aa, with({{2, 0x01}, {3, 0x02}})},
        {"Unsigned16", "$0102", "", 2, 0, 0, aa, with({{2, 0x01}, {3, 0x02}})},
        {"Unsigned16_S", "0x0102", "", 0, 0, 0, aa, with({{0, 0x01}, {1, 0x02}})},
        {"Integer16", "-2", "", 0, 0, 0, aa, with({{0, 0xFF}, {1, 0xFE}})},
        {"Integer8", "-1", "", 0, 0, 0, aa, with({{0, 0xFF}})},
        {"Unsigned8", "300", "", 0, 0, 0, aa, with({{0, 0x2C}})},  // the low byte
        {"Boolean", "1", "", 7, 0, 0, aa, with({{7, 0x01}})},
        {"Unsigned8_S", "0x7F", "", 1, 0, 0, aa, with({{1, 0x7F}})},
        {"Integer32", "0x12345678", "", 1, 0, 0, aa, with({{1, 0x12}, {2, 0x34}, {3, 0x56}, {4, 0x78}})},
        {"Unsigned32", "4294967295", "", 0, 0, 0, aa, with({{0, 0xFF}, {1, 0xFF}, {2, 0xFF}, {3, 0xFF}})},
        {"Integer64", "-2", "", 0, 0, 0, aa, Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"Unsigned64", "18446744073709551615", "", 0, 0, 0, aa, Bytes(8, 0xFF)},
        {"Unsigned64", "$0102030405060708", "", 0, 0, 0, aa, Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        {"Float32", "1.5", "", 0, 0, 0, aa, with({{0, 0x3F}, {1, 0xC0}, {2, 0}, {3, 0}})},
        {"Float64", "-2.5", "", 0, 0, 0, aa, Bytes{0xC0, 0x04, 0, 0, 0, 0, 0, 0}},
        {"Float32", "1,5", "", 0, 0, 0, aa, with({{0, 0x3F}, {1, 0xC0}, {2, 0}, {3, 0}})},  // either separator
        {"Float64", "2,5e0", "", 0, 0, 0, aa, Bytes{0x40, 0x04, 0, 0, 0, 0, 0, 0}},
        {"VisibleString", "AB", "", 6, 0, 0, aa, with({{6, 'A'}, {7, 'B'}})},
        {"UnicodeString8", "\xC3\xA9", "", 0, 0, 0, aa, with({{0, 0xE9}})},  // é, one byte
        {"61131_STRING", "xyz", "", 6, 0, 0, aa, with({{6, 'x'}, {7, 'y'}})},  // cut at the end
        {"61131_WSTRING", "w", "", 0, 0, 0, aa, with({{0, 'w'}})},
        {"OctetString", "1,0x02, x,255", "", 0, 0, 0, aa, with({{0, 1}, {1, 2}, {2, 0xFF}, {3, 0xFF}})},
        {"OctetString_S", "256,$10", "", 6, 0, 0, aa, with({{6, 0x00}, {7, 0x10}})},
        {"Bit", "1", "", 0, 3, 0, Bytes(8, 0xF0), with({{0, 0xF8}, {1, 0xF0}, {2, 0xF0}, {3, 0xF0}, {4, 0xF0}, {5, 0xF0}, {6, 0xF0}, {7, 0xF0}})},
        {"Bit", "0", "", 1, 3, 0, Bytes(8, 0xFF), with({{0, 0xFF}, {1, 0xF7}, {2, 0xFF}, {3, 0xFF}, {4, 0xFF}, {5, 0xFF}, {6, 0xFF}, {7, 0xFF}})},
        {"BitArea", "9", "", 0, 4, 3, Bytes(8, 0x7F), with({{0, 0x9F}, {1, 0x7F}, {2, 0x7F}, {3, 0x7F}, {4, 0x7F}, {5, 0x7F}, {6, 0x7F}, {7, 0x7F}})},
        // An empty value takes the default value.
        {"Unsigned8", "", "7", 0, 0, 0, aa, with({{0, 7}})},
        // Bytes past the end of the record are not written; the ones that fit are.
        {"Unsigned32", "0x01020304", "", 6, 0, 0, aa, with({{6, 0x01}, {7, 0x02}})},
        // Nothing written: past the end, not a number, out of range, wrong separator, empty, unknown type.
        {"Unsigned16", "1", "", 8, 0, 0, aa, aa},
        {"Unsigned16", "1", "", -1, 0, 0, aa, aa},
        {"Unsigned32", "abc", "", 0, 0, 0, aa, aa},
        {"Unsigned32", "1 2", "", 0, 0, 0, aa, aa},
        {"Unsigned64", "18446744073709551616", "", 0, 0, 0, aa, aa},
        {"Integer64", "-9223372036854775809", "", 0, 0, 0, aa, aa},
        {"Float32", "3.5e38", "", 0, 0, 0, aa, aa},  // past the single range
        {"Float32", "0x02", "", 0, 0, 0, aa, aa},
        {"Float32", "inf", "", 0, 0, 0, aa, aa},
        {"Float64", "nan", "", 0, 0, 0, aa, aa},
        {"Float64", "infinity", "", 0, 0, 0, aa, aa},
        {"Float64", "1.5 2", "", 0, 0, 0, aa, aa},
        {"Bit", "x", "", 0, 0, 0, aa, aa},
        {"Unsigned8", "", "", 0, 0, 0, aa, aa},
        {"", "1", "", 0, 0, 0, aa, aa},
        {"Date", "1", "", 0, 0, 0, aa, aa},
    };
    for (const auto& c : cases) {
        TNetwork_Param param{c.value, c.fallback, c.type, c.byte, c.bit, c.bits, "p"};
        Bytes data = c.before;
        Put_Parameter(param, data);
        EXPECT_EQ(data, c.after) << c.type << " \"" << c.value << "\" at " << c.byte;
    }
}

TEST(ParameterEncoding, ConstantData)
{
    struct Case { const char* text; int offset; Bytes after; };
    const Case cases[] = {
        {"1,300,2", 0, {1, 2, 0, 0}},  // 300 is skipped and takes no position
        {"0x0A, $0B,x", 1, {0, 10, 11, 0}},
        {"1,2,3,4,5", 2, {0, 0, 1, 2}},  // stops at the end
        {"7,8", -1, {8, 0, 0, 0}},
        {"1 ,2", 0, {2, 0, 0, 0}},  // "1 " is not a number
        {"255,256,7", 0, {255, 7, 0, 0}},
    };
    for (const auto& c : cases) {
        Bytes data(4, 0);
        Put_Constant_Data(c.text, c.offset, data);
        EXPECT_EQ(data, c.after) << c.text;
    }
}

// What the compile warns about a value: one that writes nothing, or only its low bits.
TEST(ParameterEncoding, ValueProblems)
{
    using P = TValue_Problem;
    struct Case { const char* type; const char* value; const char* fallback; int bits; P problem; };
    const Case cases[] = {
        {"Unsigned8", "255", "", 0, P::None},           {"Unsigned8", "256", "", 0, P::Does_Not_Fit},
        {"Unsigned8", "-1", "", 0, P::Does_Not_Fit},    {"Unsigned8", "0xFF", "", 0, P::None},
        {"Unsigned8", "abc", "", 0, P::Does_Not_Convert}, {"Unsigned8", "", "x", 0, P::Does_Not_Convert},
        {"Integer8", "-128", "", 0, P::None},           {"Integer8", "-129", "", 0, P::Does_Not_Fit},
        {"Integer8", "127", "", 0, P::None},            {"Integer8", "128", "", 0, P::Does_Not_Fit},
        {"Integer8", "0xFF", "", 0, P::None},           {"Integer16", "0x1FFFF", "", 0, P::Does_Not_Fit},
        {"Integer64", "-9223372036854775808", "", 0, P::None},
        {"Integer64", "9223372036854775808", "", 0, P::Does_Not_Fit},
        {"Unsigned64", "18446744073709551615", "", 0, P::None},
        {"Bit", "1", "", 0, P::None},                   {"Bit", "2", "", 0, P::Does_Not_Fit},
        {"BitArea", "7", "", 3, P::None},               {"BitArea", "9", "", 3, P::Does_Not_Fit},
        {"Float32", "1,5", "", 0, P::None},             {"Float32", "3.5e38", "", 0, P::Does_Not_Convert},
        {"Float64", "inf", "", 0, P::Does_Not_Convert}, {"OctetString", "1, 0x02,255", "", 0, P::None},
        {"OctetString", "1,x", "", 0, P::Does_Not_Convert}, {"OctetString", "1,256", "", 0, P::Does_Not_Fit},
        {"VisibleString", "anything", "", 0, P::None},  {"Date", "x", "", 0, P::None},
        {"Unsigned8", "", "", 0, P::None},
    };
    for (const auto& c : cases) {
        const TNetwork_Param param{c.value, c.fallback, c.type, 0, 0, c.bits, "p"};
        EXPECT_EQ(Parameter_Value_Problem(param), c.problem) << c.type << " \"" << c.value << "\"";
    }
}

TEST(ParameterEncoding, AllowedValues)
{
    struct Case { const char* type; const char* value; const char* allowed; bool within; };
    const Case cases[] = {
        {"Unsigned8", "5", "1..10 20", true},   {"Unsigned8", "20", "1..10 20", true},
        {"Unsigned8", "11", "1..10 20", false}, {"Unsigned8", "0", "1..10 20", false},
        {"Unsigned8", "0x0A", "1..10", true},   {"Integer16", "-5", "-10..-1", true},
        {"Integer16", "0", "-10..-1", false},   {"Float32", "1,5", "0.5..2.5", true},
        {"Float32", "3", "0.5..2.5", false},    {"Unsigned8", "abc", "1..10", true},  // not a number: not judged
        {"Unsigned8", "5", "any", true},        {"VisibleString", "z", "1..2", true},
    };
    for (const auto& c : cases) {
        const TNetwork_Param param{c.value, "", c.type, 0, 0, 0, "p"};
        EXPECT_EQ(Within_Allowed_Values(param, c.allowed), c.within) << c.type << " " << c.value << " in " << c.allowed;
    }
}

TEST(NetworkFile, UnsignedNumbers)
{
    const std::pair<const char*, uint32_t> cases[] = {
        {"4294967295", 4294967295u}, {"0xFFFFFFFF", 4294967295u}, {"2147483648", 2147483648u},
        {"$3A00", 0x3A00},           {"12", 12},                  {"4294967296", 0},
        {"abc", 0},                  {"", 0},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(Unsigned_Attribute(text), value) << text;
}

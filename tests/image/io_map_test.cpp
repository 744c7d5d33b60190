// The I/O map says what the compiled position lists say, with names and data/status bytes.
#include <gtest/gtest.h>

#include "image/io_map.h"
#include "image/profinet_area.h"
#include "network_fixture.h"

using net::Sub;

namespace {

// Two devices; the second skips a position (no description) and carries input, output, both,
// a disallowed subslot and a slot without a module.
const std::string Two_Devices =
    net::Device("io-a", net::Access_Point_Slot() +
                            net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = 3}))) +
    net::Device("gone", "", "1.1.1.1", "absent.xml") +
    net::Device("io-c", net::Access_Point_Slot(net::Subslot({.number = 32768, .id = "IF", .disallowed = true})) +
                            net::Slot("", 1, 0, "") +
                            net::Slot("MOD_AI", 2, 0x300,
                                      net::Subslot({.number = 1, .id = "SUB_AI", .in = 15, .out = 2}) +
                                          net::Subslot({.number = 2, .id = "PLUG_A", .out = 4}) +
                                          net::Subslot({.number = 3, .id = "  "})));

}  // namespace

TEST(IOMap, RangesEqualTheCompiledPositionLists)
{
    net::Project project;
    project.Write_Network(Two_Devices);
    TPROFINET_Area area;
    area.Reset_PROFINET_Tables();
    // The compiler's own build of the same files is the reference the map must repeat.
    const TPROFINET_Build_Result build = area.Build_PROFINET_Area(project.files, image_layout::PROFINET_Area_Address);
    ASSERT_EQ(build.Error, "");
    // Only two of the three devices are built: "gone" names a description missing from the folder
    // and is left out.
    ASSERT_EQ(build.Devices, 2u);

    const TIO_Map map = Compute_IO_Map(project.files);
    ASSERT_EQ(map.Error, "");
    EXPECT_EQ(map.Warnings, build.Warnings);
    size_t rows = 0;
    // Walking the ten rules in order, and each rule's positions in order, requires map rows sorted
    // by position and then by list index.
    for (uint32_t p = 0; p < 10; ++p) {
        const auto& rule = area.Rules[p];
        // One index serves Pos_In_Arr and Pos_Out_Arr, since each position has an input and an
        // output entry.
        for (size_t i = 0; i < rule.Pos_In_Arr.size(); ++i, ++rows) {
            ASSERT_LT(rows, map.Rows.size());
            const TIO_Map_Row& row = map.Rows[rows];
            EXPECT_EQ(row.Position, p);
            for (const auto& [mapped, compiled] : {std::pair{row.In.Rule, rule.Pos_In_Arr[i]}, {row.Out.Rule, rule.Pos_Out_Arr[i]}}) {
                EXPECT_EQ(mapped.Start, compiled.Start) << "row " << rows;
                EXPECT_EQ(mapped.Quantity, compiled.Quantity) << "row " << rows;
                EXPECT_EQ(mapped.Offset, compiled.Offset) << "row " << rows;
                EXPECT_EQ(mapped.Options, compiled.Options) << "row " << rows;
            }
        }
    }
    EXPECT_EQ(rows, map.Rows.size());
    // Six rows: io-a's access-point and DI subslots, and io-c's access-point subslot, interface,
    // SUB_AI and PLUG_A; the empty slot and the blank-ID subslot give none.
    EXPECT_EQ(rows, 6u);
    // Used counts equal the end of the last row's range, so the last row has the highest offsets
    // in both directions.
    EXPECT_EQ(map.In_Used, map.Rows.back().In.Rule.Offset + map.Rows.back().In.Rule.Quantity);
    EXPECT_EQ(map.Out_Used, map.Rows.back().Out.Rule.Offset + map.Rows.back().Out.Rule.Quantity);
}

TEST(IOMap, NamesAndDataAndStatusBytes)
{
    net::Project project;
    project.Write_Network(Two_Devices);
    const TIO_Map map = Compute_IO_Map(project.files);
    // Each no-IO subslot still takes one status byte per direction, quantity 1 with no data. For
    // io-a's DI, 3 input bytes at 1..3 plus status 4 give quantity 4, and its output side is
    // status byte 1 alone.
    ASSERT_EQ(map.Rows.size(), 6u);

    struct Expected {
        uint32_t position; int slot, subslot; const char* module; const char* submodule;
        uint32_t in_offset, in_quantity, in_data_start, in_data_count; std::vector<uint32_t> in_status;
        uint32_t out_offset, out_quantity, out_data_start, out_data_count; std::vector<uint32_t> out_status;
    };
    const Expected expected[] = {
        {0, 0, 1, "Mini I/O Kopf", "Mini I/O Kopf", 0, 1, 0, 0, {0}, 0, 1, 0, 0, {0}},
        {0, 1, 1, "DI 8x24V", "DI 8x24V", 1, 4, 1, 3, {4}, 1, 1, 2, 0, {1}},
        {2, 0, 1, "Mini I/O Kopf", "Mini I/O Kopf", 5, 1, 5, 0, {5}, 2, 1, 2, 0, {2}},
        {2, 0, 32768, "Mini I/O Kopf", "Interface", 6, 1, 6, 0, {6}, 3, 1, 3, 0, {3}},
        // 15 bytes in and 2 out: input data 7..21, its status 22, the output's status 23; output
        // the input's status 4, data 5..6, its status 7.
        {2, 2, 1, "AI 1x Temperatur \xC2\xB0" "C", "AI 1x Temperatur \xC2\xB0" "C", 7, 17, 7, 15, {22, 23}, 4, 4, 5, 2, {4, 7}},
        {2, 2, 2, "AI 1x Temperatur \xC2\xB0" "C", "Pluggable submodule", 24, 1, 24, 0, {24}, 8, 5, 8, 4, {12}},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        const auto& e = expected[i];
        const TIO_Map_Row& row = map.Rows[i];
        EXPECT_EQ(row.Position, e.position) << i;
        EXPECT_EQ(row.Slot, e.slot) << i;
        EXPECT_EQ(row.Subslot, e.subslot) << i;
        // Names come from mini.xml through the IDs: MOD_DI shows as "DI 8x24V", and PLUG_A has its
        // own submodule name under the AI module.
        EXPECT_EQ(row.Module, e.module) << i;
        EXPECT_EQ(row.Submodule, e.submodule) << i;
        EXPECT_EQ(row.In.Rule.Offset, e.in_offset) << i;
        EXPECT_EQ(row.In.Rule.Quantity, e.in_quantity) << i;
        EXPECT_EQ(row.In.Data_Count, e.in_data_count) << i;
        // A row without data bytes has its data start left unchecked.
        if (e.in_data_count) {
            EXPECT_EQ(row.In.Data_Start, e.in_data_start) << i;
        }
        EXPECT_EQ(Status_Bytes(row.In), e.in_status) << i;
        EXPECT_EQ(row.Out.Rule.Offset, e.out_offset) << i;
        EXPECT_EQ(row.Out.Rule.Quantity, e.out_quantity) << i;
        EXPECT_EQ(row.Out.Data_Count, e.out_data_count) << i;
        if (e.out_data_count) {
            EXPECT_EQ(row.Out.Data_Start, e.out_data_start) << i;
        }
        EXPECT_EQ(Status_Bytes(row.Out), e.out_status) << i;
        // Position 1 is the device left out, so position 0 is io-a and position 2 is io-c.
        EXPECT_EQ(row.Name_Of_Station, e.position == 0 ? "io-a" : "io-c") << i;
        EXPECT_TRUE(row.Fits) << i;
    }
    // In_Used 25 is PLUG_A's input status byte 24 plus one; Out_Used 13 is its output offset 8
    // plus quantity 5.
    EXPECT_EQ(map.In_Used, 25u);
    EXPECT_EQ(map.Out_Used, 13u);
    // The device left out, and io-c, whose disallowed interface keeps a place in the map but not
    // in the frame.
    ASSERT_EQ(map.Warnings.size(), 2u);
    // rfind from position 0 checks that the warning begins with this text.
    EXPECT_EQ(map.Warnings[1].rfind("Device 2 \"io-c\": the converter's position lists", 0), 0u) << map.Warnings[1];
}

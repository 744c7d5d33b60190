// Where SNMP rows point in the I/O map, and what the SNMP side learns from it: the lookup, the
// pick that fills a row, and the warnings of `check` and the compiler.
#include <gtest/gtest.h>

#include "image/image_compiler.h"
#include "image/snmp_io_findings.h"
#include "image/snmp_io_lookup.h"
#include "image/snmp_io_pick.h"
#include "network_fixture.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_trap_file.h"

using net::Sub;

namespace {

// Device 0: the access point (no IO), 3 bytes in (DI), 2 bytes out (SUB_DO, not in the
// description), 2 in and 1 out (AI). Device 1: the access point and 1 byte in.
//   input area:  0 AP status | 1..3 DI data, 4 status | 5 DO status | 6..7 AI data, 8 9 status |
//                10 AP status | 11 DI data, 12 status                           (13 bytes)
//   output area: 0 AP status | 1 DI status | 2..3 DO data, 4 status | 5 AI status, 6 data, 7 status |
//                8 AP status | 9 DI status                                       (10 bytes)
const std::string Two_Devices =
    net::Device("io-a", net::Access_Point_Slot() +
                            net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = 3})) +
                            net::Slot("MOD_DO", 2, 0x210,
                                      net::Subslot({.number = 1, .id = "SUB_DO", .out = 2, .mnemonic = "Valve 7"})) +
                            net::Slot("MOD_AI", 3, 0x300, net::Subslot({.number = 1, .id = "SUB_AI", .in = 2, .out = 1}))) +
    net::Device("io-b", net::Access_Point_Slot() +
                            net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = 1})),
                "10.0.0.8");

const std::string DI_A = "Device 0 io-a, 1.1 DI 8x24V";
const std::string DO_A = "Device 0 io-a, 2.1 SUB_DO";
const std::string AI_A = "Device 0 io-a, 3.1 AI 1x Temperatur \xC2\xB0" "C";
const std::string AP_A = "Device 0 io-a, 0.1 Mini I/O Kopf";
const std::string Status = "status byte (IOPS/IOCS)";

// The where text: what the byte is, then whose.
std::string At(const std::string& submodule, const std::string& what) { return what + " \xC2\xB7 " + submodule; }

TSNMP_Row Row(const std::string& type, const std::string& position, const std::string& bit, const std::string& length)
{
    TSNMP_Row row;
    row.FType = type;
    row.FPosition = position;
    row.FBit = bit;
    row.FNumBits = length;
    return row;
}

TIO_Lookup Lookup_Of(const std::string& devices)
{
    net::Project project;
    project.Write_Network(devices);
    TIO_Map map = Compute_IO_Map(project.files);
    EXPECT_EQ(map.Error, "");
    return TIO_Lookup(std::move(map));
}

}  // namespace

TEST(SnmpIoLookup, WhereEachRowPoints)
{
    const TIO_Lookup lookup = Lookup_Of(Two_Devices);
    ASSERT_EQ(lookup.Map().In_Used, 13u);
    ASSERT_EQ(lookup.Map().Out_Used, 10u);
    constexpr auto R = TSNMP_Table_Kind::Read;
    constexpr auto W = TSNMP_Table_Kind::Write;
    struct Case {
        TSNMP_Table_Kind kind;
        TSNMP_Row row;
        std::string where;
        bool clean;
    };
    const Case cases[] = {
        // Data bytes, whole and in part.
        {R, Row("Int", "1", "0", "24"), At(DI_A, "data bytes 1..3 of 3"), true},
        {R, Row("Int", "3", "0", "8"), At(DI_A, "data byte 3 of 3"), true},
        {R, Row("String", "6", "0", "2"), At(AI_A, "data bytes 1..2 of 2"), true},
        {R, Row("Int", "11", "0", "8"), At("Device 1 io-b, 1.1 DI 8x24V", "data byte 1 of 1"), true},
        {W, Row("Int", "2", "0", "16"), At(DO_A, "data bytes 1..2 of 2"), true},
        {W, Row("Int", "6", "0", "8"), At(AI_A, "data byte 1 of 1"), true},
        // Bits: inside one byte, across two, and one bit past the data.
        {R, Row("INT", "1", "3", "4"), At(DI_A, "data byte 1 of 3"), true},
        {R, Row("int", "1", "6", "4"), At(DI_A, "data bytes 1..2 of 3"), true},
        {R, Row("Int", "3", "1", "8"), At(DI_A, "data byte 3 of 3, runs past its data"), false},
        // Status bytes of no-IO, input-only, output-only and in-and-out submodules.
        {R, Row("Int", "0", "0", "8"), At(AP_A, Status), false},
        {R, Row("Int", "4", "0", "8"), At(DI_A, Status), false},
        {R, Row("Int", "5", "0", "8"), At(DO_A, Status), false},
        {R, Row("Int", "8", "0", "8"), At(AI_A, Status), false},
        {R, Row("Int", "9", "0", "8"), At(AI_A, Status), false},
        {R, Row("Int", "10", "0", "8"), At("Device 1 io-b, 0.1 Mini I/O Kopf", Status), false},
        {W, Row("Int", "1", "0", "8"), At(DI_A, Status), false},
        {W, Row("Int", "4", "0", "8"), At(DO_A, Status), false},
        {W, Row("Int", "5", "0", "8"), At(AI_A, Status), false},
        {W, Row("Int", "7", "0", "8"), At(AI_A, Status), false},
        // A row that starts in one submodule's data and spans its status into the next one.
        {R, Row("String", "2", "0", "4"), At(DI_A, "data bytes 2..3 of 3, runs past its data"), false},
        {W, Row("Int", "3", "0", "32"), At(DO_A, "data byte 2 of 2, runs past its data"), false},
        // Bytes no device fills, also far past the end of the area.
        {R, Row("Int", "13", "0", "8"), "not mapped", false},
        {W, Row("Int", "10", "0", "8"), "not mapped", false},
        {R, Row("String", "1437", "0", "16"), "not mapped", false},
        {R, Row("Int", "5000", "0", "8"), "not mapped", false},
        // A length the editor refuses still points somewhere: the compiler stores 1.
        {R, Row("Int", " 1 ", "", "x"), At(DI_A, "data byte 1 of 3"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row.FPosition + " " + c.row.FType + " " + c.row.FNumBits);
        const auto target = lookup.Where(c.kind, c.row);
        ASSERT_TRUE(target.has_value());
        EXPECT_EQ(lookup.Target_Text(*target), c.where);
        EXPECT_EQ(target->Is_Clean(), c.clean);
    }
    // No position: nothing to say.
    for (const char* position : {"", "  ", "-1", "abc"}) {
        EXPECT_FALSE(lookup.Where(R, Row("Int", position, "0", "8")).has_value()) << position;
        EXPECT_EQ(lookup.Where_Text(R, Row("Int", position, "0", "8")), "") << position;
    }
}

TEST(SnmpIoLookup, AnEmptyNetworkMapsNothing)
{
    const TIO_Lookup lookup = Lookup_Of("");
    EXPECT_EQ(lookup.Where_Text(TSNMP_Table_Kind::Read, Row("Int", "0", "0", "8")), "not mapped");
    EXPECT_EQ(lookup.Where_Text(TSNMP_Table_Kind::Write, Row("String", "0", "0", "16")), "not mapped");
    const TIO_Lookup none;  // no map at all
    EXPECT_EQ(none.Where_Text(TSNMP_Table_Kind::Read, Row("Int", "3", "0", "8")), "not mapped");
    EXPECT_TRUE(Pickable_Rows(lookup.Map(), TSNMP_Table_Kind::Read).empty());
}

TEST(SnmpIoPick, DescriptionsTheEditorAccepts)
{
    const std::vector<std::string> taken = {"di8x24V", "temp", "ai1xTemperatur2"};
    const std::pair<std::string, std::string> cases[] = {
        {"DI 8x24V", "di8x24V2"},
        {"Valve 7", "valve7"},
        {"AI 1x Temperatur \xC2\xB0" "C", "ai1xTemperaturC"},
        {"AI 1x Temperatur", "ai1xTemperatur"},
        {"temp", "temp2"},
        {"8 Bit In", "bitIn"},
        {"Setpoint interface module", "setpointInterfa"},
        {"\xC2\xB0", "data"},
        {"", "data"},
    };
    for (const auto& [name, expected] : cases) {
        const std::string made = Description_From(name, taken);
        EXPECT_EQ(made, expected) << name;
        EXPECT_FALSE(Check_Error_CommName_Desc(made, true)) << made;
        EXPECT_LE(made.size(), 15u);
    }
    // Cut to make room for the number.
    EXPECT_EQ(Description_From("Setpoint interface module", {"setpointInterfa"}), "setpointInterf2");
}

// Picking fills rows that the editor's check then passes, without two equal descriptions, and
// that point at the picked data.
TEST(SnmpIoPick, FillsRowsThatPassTheEditorsChecks)
{
    const TIO_Lookup lookup = Lookup_Of(Two_Devices);
    const TIO_Map& map = lookup.Map();
    const std::vector<size_t> read = Pickable_Rows(map, TSNMP_Table_Kind::Read);
    const std::vector<size_t> write = Pickable_Rows(map, TSNMP_Table_Kind::Write);
    ASSERT_EQ(read.size(), 3u);  // DI and AI of io-a, DI of io-b
    ASSERT_EQ(write.size(), 2u);  // DO and AI of io-a

    TSNMP_Tables tables;
    tables.Read.assign(3, Blank_SNMP_Row());
    tables.Write.assign(2, Blank_SNMP_Row());
    for (TSNMP_Row& row : tables.Read) row.FIP_Address = "10.0.0.9";  // the trap destination is the user's
    tables.Write[1].FDescription = "mine";
    tables.Write[1].FCommunity_Name = "Private";
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        const std::vector<size_t>& picks = kind == TSNMP_Table_Kind::Read ? read : write;
        for (size_t i = 0; i < picks.size(); ++i)
            Fill_Row_From_Map(tables[kind][i], kind, map.Rows[picks[i]], Descriptions_Taken(tables, kind, static_cast<int>(i)));
    }
    const auto failure = Controllo_dati(tables);
    EXPECT_FALSE(failure) << failure->Message();

    const TSNMP_Row& di = tables.Read[0];
    EXPECT_EQ(std::vector<std::string>({di.FCommunity_Name, di.FType, di.FPosition, di.FBit, di.FNumBits,
                                        di.FDescription, di.FConversion}),
              std::vector<std::string>({"Public", "Int", "1", "0", "24", "di8x24V", "None"}));
    EXPECT_EQ(tables.Read[2].FDescription, "di8x24V2");  // the same submodule in the other device
    EXPECT_EQ(tables.Write[0].FDescription, "valve7");   // from the mnemonic
    EXPECT_EQ(tables.Write[1].FDescription, "mine");     // a description is kept
    EXPECT_EQ(tables.Write[1].FCommunity_Name, "Private");
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        for (const TSNMP_Row& row : tables[kind]) EXPECT_TRUE(lookup.Where(kind, row)->Is_Clean()) << row.FPosition;
    EXPECT_EQ(lookup.Where_Text(TSNMP_Table_Kind::Write, tables.Write[1]), At(AI_A, "data byte 1 of 1"));
}

TEST(SnmpIoPick, LongDataBecomesTheLongestString)
{
    struct Case {
        int bytes;
        const char* type;
        const char* length;
    };
    for (const Case& c : {Case{1, "Int", "8"}, Case{8, "Int", "64"}, Case{9, "String", "9"}, Case{16, "String", "16"},
                          Case{40, "String", "16"}}) {
        const TIO_Lookup lookup = Lookup_Of(net::Device(
            "io-a", net::Access_Point_Slot() +
                        net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = c.bytes}))));
        TSNMP_Row row = Blank_SNMP_Row();
        row.FIP_Address = "10.0.0.9";
        Fill_Row_From_Map(row, TSNMP_Table_Kind::Read, lookup.Map().Rows[1], {});
        EXPECT_EQ(row.FType, c.type) << c.bytes;
        EXPECT_EQ(row.FNumBits, c.length) << c.bytes;
        EXPECT_FALSE(Check_SNMP_Row(TSNMP_Table_Kind::Read, row)) << c.bytes;
        EXPECT_TRUE(lookup.Where(TSNMP_Table_Kind::Read, row)->Is_Clean()) << c.bytes;
    }
}

// Enabled used rows that miss the data are warned about, in row order with their grid row
// numbers; disabled rows and rows after the first blank community name are not; devices whose
// data no row uses get a note each.
TEST(SnmpIoFindings, WarningsAndNotes)
{
    const TIO_Lookup lookup = Lookup_Of(Two_Devices);
    const auto row = [](const char* enable, const char* type, const char* position, const char* length) {
        TSNMP_Row r = Row(type, position, "0", length);
        r.FEnable = enable;
        r.FCommunity_Name = "Public";
        return r;
    };
    TSNMP_Tables tables;
    tables.Read = {row("Y", "Int", "1", "8"),   row("Y", "Int", "4", "8"),    row("N", "Int", "5", "8"),
                   row("y", "String", "2", "4"), row("Y", "Int", "900", "8"), row("Y", "Int", "", "8")};
    TSNMP_Row after_the_end = row("Y", "Int", "0", "8");
    after_the_end.FCommunity_Name = " ";
    tables.Read.push_back(after_the_end);
    tables.Read.push_back(row("Y", "Int", "0", "8"));
    tables.Write = {row("Y", "Int", "1", "8")};

    const TSNMP_Map_Findings findings = Check_SNMP_Against_Map(lookup, tables);
    EXPECT_EQ(findings.Warnings,
              (std::vector<std::string>{"SNMP Read row 2 (Position 4): " + At(DI_A, Status),
                                        "SNMP Read row 4 (Position 2): " + At(DI_A, "data bytes 2..3 of 3, runs past its data"),
                                        "SNMP Read row 5 (Position 900): not mapped",
                                        "SNMP Write row 1 (Position 1): " + At(DI_A, Status)}));
    EXPECT_EQ(findings.Notes, (std::vector<std::string>{"Device 0 io-a: no SNMP Write row uses its output data",
                                                        "Device 1 io-b: no SNMP Read row uses its input data"}));

    tables.Read.clear();
    tables.Write.clear();
    EXPECT_EQ(Check_SNMP_Against_Map(lookup, tables).Notes,
              (std::vector<std::string>{"Device 0 io-a: no SNMP row uses its input or its output data",
                                        "Device 1 io-b: no SNMP Read row uses its input data"}));
    EXPECT_TRUE(Check_SNMP_Against_Map(lookup, tables).Warnings.empty());
}

// The compiler tells the same warnings and still writes the image.
TEST(SnmpIoFindings, CompileWarnsAndCompiles)
{
    net::Project project;
    project.Write_Network(Two_Devices);
    project.temp.Write("SNMP_Trap.xml",
                       "<SNMP_Trap><SNMP_Trap_Read><row Enable='Y' Community_Name='Public' Type='Int' Position='4' "
                       "Bit='0' NumBits='8'/></SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>");
    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok()) << result.Error;
    EXPECT_EQ(result.Warnings, std::vector<std::string>{"SNMP Read row 1 (Position 4): " + At(DI_A, Status)});
    EXPECT_EQ(SNMP_Map_Findings(project.files).Warnings, result.Warnings);
}

/*
 * Checks how the image compiler packs the SNMP trap tables from SNMP_Trap.xml. Most tests write
 * that file into a fresh temporary project, compile it, and read bytes back from the two banks.
 * Bank1 holds the counts and record addresses at offsets 416..431. Bank2 holds 48-byte records:
 * read records from offset 0 and write records from 12288, with 256 slots for each table. Other
 * tests call the record writer, the conversion-code parser and the image dump directly. The rest
 * check that files the editor cannot show, or places outside the data, are refused with the file
 * named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../temp_dir.h"
#include "image/image_compiler.h"
#include "image/image_dump.h"
#include "image/snmp_records.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Owns the temporary folder so it outlives the compile result. Compiling happens in the
// constructor, so a test can read result as soon as the object exists. An empty bin folder is
// created first, and SNMP_Trap.xml is the only file written.
struct TCompiled_Project {
    TempDir temp;
    TImage_Result result;
    explicit TCompiled_Project(const std::string& snmp_trap_xml)
    {
        fs::create_directories(temp.path() / "bin");
        temp.Write("SNMP_Trap.xml", snmp_trap_xml);
        result = Compile_Image(temp.path());
    }
};

Bytes slice(const Bytes& bytes, size_t offset, size_t size)
{
    // Copies size bytes starting at offset. Nothing checks the range, so the caller must keep
    // offset + size within bytes. The offsets are cast to long for the iterator arithmetic.
    return Bytes(bytes.begin() + static_cast<long>(offset), bytes.begin() + static_cast<long>(offset + size));
}

// True when every byte in [from, to) is zero, and also for an empty range. to must not pass the
// end of bytes.
bool all_zero(const Bytes& bytes, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

// The read table has four rows: enabled with every field, disabled, enabled by a lowercase "y" as
// a string, and one with no Enable attribute. That last row is not packed, so the read count comes
// out as 2. The write row carries trigger, Time and IP_Address fields that a write record leaves
// out.
const char* const Sample_File =
    "<SNMP_Trap>"
    "<SNMP_Trap_Read>"
    "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" On_Change=\"Y\" On_Command=\"N\" On_Timer=\"Y\""
    " Time=\"1000\" Position=\"100\" Bit=\"3\" NumBits=\"16\" Description=\"temp1\" IP_Address=\"192.168.1.20\""
    " Conversion=\"Float / 100\" Mnemonic=\"boiler\"/>"
    "<row Enable=\"N\" Community_Name=\"Public\" Type=\"Int\" Position=\"7\" NumBits=\"8\" Description=\"off\"/>"
    "<row Enable=\"y\" Community_Name=\"Private\" Type=\"String\" On_Change=\"n\" On_Command=\"y\" On_Timer=\"N\""
    " Time=\"\" Position=\"1437\" Bit=\"0\" NumBits=\"4\" Description=\"\" IP_Address=\"\" Conversion=\"None\"/>"
    "<row Community_Name=\"NoEnable\" Type=\"Int\" Position=\"9\"/>"
    "</SNMP_Trap_Read>"
    "<SNMP_Trap_Write>"
    "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"int\" On_Change=\"Y\" On_Timer=\"Y\" Time=\"500\""
    " IP_Address=\"1.2.3.4\" Position=\"5\" Bit=\"2\" NumBits=\"64\" Description=\"out1\" Conversion=\"float * 10\"/>"
    "</SNMP_Trap_Write>"
    "</SNMP_Trap>";

}  // namespace

TEST(SnmpRecords, EnabledRowsArePackedInFileOrderByteForByte)
{
    const TCompiled_Project project(Sample_File);
    ASSERT_TRUE(project.result.Ok()) << project.result.Error;
    // The general block stores 32-bit little-endian counts (2 read, 1 write), then the record
    // addresses 0x00052000 and 0x00055000. These lie 0x3000 = 12288 apart, which is the offset of
    // the write records in Bank2.
    const Bytes& bank1 = project.result.Banks.Bank1;
    const Bytes& bank2 = project.result.Banks.Bank2;

    // Counts and record addresses in the general block, offsets 416..431.
    EXPECT_EQ(slice(bank1, 416, 16), (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 0x00, 0x20, 0x05, 0x00, 0x00, 0x50, 0x05, 0x00}));

    // One record holds, in order: position, start bit and length as little-endian 16-bit words; a
    // conversion code byte; a flag byte; a little-endian 32-bit time; a 16-byte community; a
    // 16-byte description; and 4 address bytes. Text fields are padded with zeros. Flag 0x0D is
    // the integer bit 0x08 plus the two trigger bits 0x05, and 1000 ms is 0x03E8.
    const Bytes read0 = {
        0x64, 0x00,              // position 100
        0x03, 0x00,              // start bit 3
        0x10, 0x00,              // 16 bits: an integer keeps its length
        0x05,                    // "Float / 100"
        0x0D,                    // on change, on timer, integer
        0xE8, 0x03, 0x00, 0x00,  // 1000 ms
        'P', 'u', 'b', 'l', 'i', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        't', 'e', 'm', 'p', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        20, 1, 168, 192,         // 192.168.1.20, last octet first
    };
    EXPECT_EQ(slice(bank2, 0, 48), read0);

    // The third row of the file (the second is disabled) is the second record.
    const Bytes read1 = {
        0x9D, 0x05,              // position 1437
        0x00, 0x00,
        0x20, 0x00,              // 4 bytes of string = 32 bits
        0x00,                    // "None"
        0x02,                    // on command ("y"), string
        0x00, 0x00, 0x00, 0x00,  // empty time
        'P', 'r', 'i', 'v', 'a', 't', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0,              // empty address: 0.0.0.0
    };
    // Position 1437 is 0x059D, little-endian. A string's NumBits counts bytes and is stored as
    // bits, so 4 becomes 4 × 8 = 32 = 0x20, while an integer's NumBits is stored as given.
    EXPECT_EQ(slice(bank2, 48, 48), read1);
    // 12288 / 48 = 256 record slots per table, and every slot after the last packed record must
    // stay zero.
    EXPECT_TRUE(all_zero(bank2, 96, 12288)) << "read records after the last in use";

    // Write record: the trap fields in the file are not taken.
    const Bytes write0 = {
        0x05, 0x00, 0x02, 0x00, 0x40, 0x00,
        0x02,                    // "float * 10"
        0x08,                    // integer only: no trigger flags in a write record
        0x00, 0x00, 0x00, 0x00,
        'P', 'u', 'b', 'l', 'i', 'c', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        'o', 'u', 't', '1', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0,
    };
    // Conversion text matches without case, so "float * 10" gives 2. The flag byte keeps only the
    // integer bit, and time and address stay zero although the row sets Time and IP_Address.
    EXPECT_EQ(slice(bank2, 12288, 48), write0);
    // The write table ends at 24576 = 12288 + 256 × 48.
    EXPECT_TRUE(all_zero(bank2, 12288 + 48, 24576)) << "write records after the last in use";
}

TEST(SnmpRecords, MissingAttributesTakeTheirDefaults)
{
    // Position and bit 0, length 1 (a string: 8 bits), no flags, conversion 0, everything else zero.
    const TCompiled_Project project(
        "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\"/></SNMP_Trap_Read>"
        "<SNMP_Trap_Write><row Enable=\"Y\" NumBits=\"abc\" Type=\"Int\"/></SNMP_Trap_Write></SNMP_Trap>");
    ASSERT_TRUE(project.result.Ok()) << project.result.Error;
    const Bytes& bank2 = project.result.Banks.Bank2;
    // A read row with only Enable takes every default. A missing Type counts as a string, so the
    // default length of 1 byte is stored as 8 bits at byte 4.
    Bytes expected(48, 0);
    expected[4] = 8;
    EXPECT_EQ(slice(bank2, 0, 48), expected);
    expected[4] = 1;  // an integer of the default length 1
    // Byte 7 is the flag byte, and 0x08 is the integer bit alone. The unparsable NumBits "abc"
    // falls back to 1.
    expected[7] = 0x08;
    EXPECT_EQ(slice(bank2, 12288, 48), expected);
    // Both default rows are still counted: one read record and one write record.
    EXPECT_EQ(slice(project.result.Banks.Bank1, 416, 8), (Bytes{1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST(SnmpRecords, TextsLongerThanTheirFieldsAreCutAtTheFieldsEnd)
{
    // 20-character texts: 16 bytes each; the description starts at 28 as always and
    // the destination after it is untouched. Characters are stored by their low byte.
    const TCompiled_Project project(
        "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"Y\" Community_Name=\"ABCDEFGHIJKLMNOPQRST\" Type=\"Int\""
        " NumBits=\"8\" Description=\"\xC3\xA9" "bcdefghijklmnopqrs\" IP_Address=\"10.0.0.1\"/></SNMP_Trap_Read>"
        "<SNMP_Trap_Write/></SNMP_Trap>");
    ASSERT_TRUE(project.result.Ok()) << project.result.Error;
    const Bytes& bank2 = project.result.Banks.Bank2;
    // Community field at bytes 12..27: the 20 characters are cut to 16.
    EXPECT_EQ(std::string(bank2.begin() + 12, bank2.begin() + 28), std::string("ABCDEFGHIJKLMNOP"));
    // Description field at bytes 28..43. The two-byte UTF-8 é becomes the single byte 0xE9, so 19
    // characters cut to 16 give é followed by b..p.
    EXPECT_EQ(std::string(bank2.begin() + 28, bank2.begin() + 44), std::string("\xE9" "bcdefghijklmnop"));
    EXPECT_EQ(slice(bank2, 44, 4), (Bytes{1, 0, 0, 10}));
}

TEST(SnmpRecords, ConversionCodes)
{
    // The conversion text is trimmed and compared without case, but inner spacing must match, so
    // "Float*10" gives 0. Any unmatched text, the empty one included, also gives 0.
    const std::pair<const char*, int> cases[] = {
        {"None", 0},       {"Float", 1},         {"Float * 10", 2}, {"Float * 100", 3}, {"Float / 10", 4},
        {"Float / 100", 5}, {" float / 100 ", 5}, {"FLOAT", 1},      {"Float*10", 0},    {"", 0},
        {"Float / 1000", 0},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(TSNMP_Records::Conversion_Code(text), code) << '"' << text << '"';
}

TEST(SnmpRecords, BadAddressOctetsBecomeZero)
{
    const std::pair<const char*, Bytes> cases[] = {
        {"192.168.1.20", {20, 1, 168, 192}},
        {" 10 . 1 . 2 . 3 ", {3, 2, 1, 10}},  // blanks the editor accepts
        {"192.168.1.20 ", {20, 1, 168, 192}},
        {"10.0.300.7", {7, 0, 0, 10}},
        {"10.0.0", {0, 0, 0, 10}},
        {"", {0, 0, 0, 0}},
    };
    for (const auto& [address, bytes] : cases) {
        TSNMP_Row row;
        row.FIP_Address = address;
        TSNMP_Records::TRecord record{};
        Put_SNMP_Record(TByte_View(record), row, TSNMP_Table_Kind::Read);
        EXPECT_EQ(Bytes(record.begin() + 44, record.end()), bytes) << '"' << address << '"';
    }
}

TEST(SnmpRecords, FilesTheEditorCannotShowAreRefusedNamingTheFile)
{
    std::string many_rows = "<SNMP_Trap><SNMP_Trap_Read>";
    // 257 rows is one more than a table's 256 record slots. The rows are all disabled, so disabled
    // rows still count toward the limit.
    for (int i = 0; i < 257; ++i) many_rows += "<row Enable=\"N\" Community_Name=\"Public\"/>";
    many_rows += "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
    const std::pair<const char*, std::string> cases[] = {
        {"not well-formed", "<SNMP_Trap><SNMP_Trap_Read>"},
        {"no write table", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>"},
        {"no read table", "<SNMP_Trap><SNMP_Trap_Write/></SNMP_Trap>"},
        {"257 rows", many_rows},
    };
    for (const auto& [what, text] : cases) {
        const TCompiled_Project project(text);
        EXPECT_FALSE(project.result.Ok()) << what;
        // The error must contain the file's full path, not only its name. On refusal, both banks
        // stay empty.
        EXPECT_NE(project.result.Error.find((project.temp.path() / "SNMP_Trap.xml").string()), std::string::npos)
            << what << ": " << project.result.Error;
        EXPECT_TRUE(project.result.Banks.Bank1.empty() && project.result.Banks.Bank2.empty()) << what;
    }
}

TEST(SnmpRecords, AllRecordsOfAFullTable)
{
    std::string text = "<SNMP_Trap><SNMP_Trap_Read/><SNMP_Trap_Write>";
    // 256 enabled write rows with positions 0..255 fill the write table exactly.
    for (int i = 0; i < 256; ++i)
        text += "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" NumBits=\"1\" Position=\"" + std::to_string(i) + "\"/>";
    text += "</SNMP_Trap_Write></SNMP_Trap>";
    const TCompiled_Project project(text);
    ASSERT_TRUE(project.result.Ok()) << project.result.Error;
    const Bytes& bank2 = project.result.Banks.Bank2;
    // Counts are 0 read and 256 write, the latter as the little-endian bytes 0,1,0,0.
    EXPECT_EQ(slice(project.result.Banks.Bank1, 416, 8), (Bytes{0, 0, 0, 0, 0, 1, 0, 0}));
    // The last record, at 12288 + 255 × 48, holds position 255.
    EXPECT_EQ(slice(bank2, 12288 + 255 * 48, 2), (Bytes{0xFF, 0x00}));
    // Flag byte (offset 7) of the last write record, which ends exactly at 24576.
    EXPECT_EQ(bank2[24576 - 48 + 7], 0x08);
    EXPECT_TRUE(all_zero(bank2, 0, 12288));
}

TEST(SnmpRecords, DumpShowsTheRecordsInUse)
{
    const TCompiled_Project project(Sample_File);
    ASSERT_TRUE(project.result.Ok()) << project.result.Error;
    // The dump reads Bank2 alone. Trap_Destination shows the address bytes 20,1,168,192 read as a
    // little-endian word, 0xC0A80114, and Length_Bits 32 is the 4-byte string.
    const TImage_Dump dump = Dump_Image(project.result.Banks.Bank2);
    EXPECT_EQ(dump.Error, "");
    for (const char* line :
         {"SNMP_Read[0].Position = 100", "SNMP_Read[0].Flags = 0x0D", "SNMP_Read[0].Conversion = 5",
          "SNMP_Read[0].Community_Name = \"Public\"", "SNMP_Read[0].Trap_Destination = 0xC0A80114",
          "SNMP_Read[1].Length_Bits = 32", "SNMP_Read_Records_Not_Zero = 2", "SNMP_Write[0].Description = \"out1\"",
          "SNMP_Write_Records_Not_Zero = 1"})
        EXPECT_NE(dump.Text.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump.Text;
    // Read record 2 is all zero, so the dump prints none of its fields.
    EXPECT_EQ(dump.Text.find("SNMP_Read[2]."), std::string::npos);
}

// A hand-edited place in the data that the editor's drop-downs could not give compiled as some
// other byte (70000 as 4464, -1 as 65535, "100 " as 0): refused, naming the table and the row.
TEST(SnmpRecords, PlacesOutsideTheDataAreRefusedNamingTheRow)
{
    struct Case {
        const char* read_row;
        const char* write_row;
        const char* error;  // empty: compiles
    };
    // Position accepts only plain decimal digits from 0 to 1437, and Bit accepts 0 to 7. The last
    // case hits both limits in each table and compiles.
    const Case cases[] = {
        {"Position=\"70000\"", "", "Error row 2!! [SNMP Read] Position must be a number between 0 and 1437"},
        {"Position=\"-1\"", "", "Error row 2!! [SNMP Read] Position must be a number between 0 and 1437"},
        {"Position=\"100 \"", "", "Error row 2!! [SNMP Read] Position must be a number between 0 and 1437"},
        {"Position=\"0x10\"", "", "Error row 2!! [SNMP Read] Position must be a number between 0 and 1437"},
        {"Position=\"1438\"", "", "Error row 2!! [SNMP Read] Position must be a number between 0 and 1437"},
        {"Bit=\"8\"", "", "Error row 2!! [SNMP Read] Start Bit must be between 0 and 7"},
        {"", "Position=\"1438\"", "Error row 1!! [SNMP Write] Position must be a number between 0 and 1437"},
        {"", "Bit=\"-1\"", "Error row 1!! [SNMP Write] Start Bit must be between 0 and 7"},
        {"Position=\"1437\" Bit=\"7\"", "Position=\"0\" Bit=\"0\"", ""},
    };
    for (const Case& c : cases) {
        // The first read row is disabled and not looked at; its number still counts.
        const TCompiled_Project project(std::string("<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Position=\"x\"/>") +
                                        "<row Enable=\"Y\" Type=\"Int\" " + c.read_row +
                                        "/></SNMP_Trap_Read><SNMP_Trap_Write><row Enable=\"Y\" Type=\"Int\" " +
                                        c.write_row + "/></SNMP_Trap_Write></SNMP_Trap>");
        // An empty expected error means the file must compile.
        if (*c.error == '\0') {
            EXPECT_TRUE(project.result.Ok()) << project.result.Error;
            continue;
        }
        EXPECT_FALSE(project.result.Ok()) << c.read_row << c.write_row;
        // The message names the table and the row number, and must also mention SNMP_Trap.xml.
        EXPECT_NE(project.result.Error.find(c.error), std::string::npos) << project.result.Error;
        EXPECT_NE(project.result.Error.find("SNMP_Trap.xml"), std::string::npos) << project.result.Error;
    }
}

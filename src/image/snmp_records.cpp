/*
 * Compiles the rows of the SNMP trap file into fixed-size records for the image.
 * Build_SNMP_Records first writes zero counts and the two table addresses into the general block,
 * then reads the enabled rows. It refuses the whole compile when any row's place fails the
 * editor's check, and otherwise encodes each row into read_ or write_ with Put_SNMP_Record and
 * writes the final counts. Filling carries on from read_count_ and write_count_, so
 * Reset_SNMP_Records must come before each build. Put_SNMP_Records writes every slot of both
 * tables, used or not.
 */
#include "image/snmp_records.h"

#include "common/converters.h"
#include "common/number_rule.h"
#include "image/general_block.h"
#include "shell/workspace.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_enabled_rows.h"

namespace gb = general_block;
namespace sr = snmp_record;

namespace {

bool is_yes(const std::string& text) { return Upper_Ascii(text) == "Y"; }

}  // namespace

uint8_t TSNMP_Records::Conversion_Code(const std::string& text)
{
    const std::string key = Upper_Ascii(Trim(text));
    const auto& texts = SNMP_Conversion_Texts();
    for (size_t code = 0; code < texts.size(); ++code)
        if (Upper_Ascii(texts[code]) == key) return static_cast<uint8_t>(code);
    // A text that matches no conversion gives code 0, the same code as the first text in the list.
    return 0;
}

void Put_SNMP_Record(TByte_View record, const TSNMP_Row& row, TSNMP_Table_Kind kind)
{
    const bool read_table = kind == TSNMP_Table_Kind::Read;
    // The whole record is zeroed first, so the fields a table does not use and the ends of short
    // texts stay 0.
    record.Fill(0, record.Size(), 0);
    // Texts fill their 16-byte fields at most; a longer hand-edited text is cut at the field's end.
    record.Put_Text(sr::Community_Name, row.FCommunity_Name);

    const bool integer = Upper_Ascii(row.FType) == "INT";
    uint8_t flags = integer ? sr::Flag_Integer : 0;
    // Trigger flags and the trap period are written only for read rows; write records keep zeros
    // there.
    if (read_table) {
        if (is_yes(row.FOn_Change)) flags |= sr::Flag_On_Change;
        if (is_yes(row.FOn_Command)) flags |= sr::Flag_On_Command;
        if (is_yes(row.FOn_Timer)) flags |= sr::Flag_On_Timer;
        record.Put(sr::Trap_Period, static_cast<uint32_t>(Number_Rule(row.FTime, 0)));
    }
    record.Put(sr::Flags, flags);

    // Position and Start Bit fall back to 0, and the length falls back to 1, when Number_Rule
    // cannot read them.
    record.Put(sr::Position, static_cast<uint32_t>(Number_Rule(row.FPosition, 0)));
    record.Put(sr::Start_Bit, static_cast<uint32_t>(Number_Rule(row.FBit, 0)));
    // A string's length is given in bytes; the converter counts bits.
    const uint32_t length = static_cast<uint32_t>(Number_Rule(row.FNumBits, 1));
    // An INT of 16 stores 16, and a STRING of 4 stores 32.
    record.Put(sr::Length_Bits, integer ? length : length * 8);

    record.Put_Text(sr::Description, row.FDescription);

    if (read_table) {
        // An empty address leaves 0.0.0.0 and a broken octet reads 0. The editor's check lets
        // blanks stand around the parts, so an address it accepted is taken by its trimmed parts.
        std::array<uint8_t, 4> octets{};
        Parse_IP_Bytes(Joined_IP_Address(row.FIP_Address), octets);
        record.Put(sr::Trap_Destination, uint32_t{octets[0]} << 24 | uint32_t{octets[1]} << 16 |
                                             uint32_t{octets[2]} << 8 | octets[3]);
    }
    record.Put(sr::Conversion, TSNMP_Records::Conversion_Code(row.FConversion));
}

void TSNMP_Records::Reset_SNMP_Records()
{
    for (auto* table : {&read_, &write_})
        for (auto& record : *table) record.fill(0);
    read_count_ = 0;
    write_count_ = 0;
}

std::string TSNMP_Records::Build_SNMP_Records(const TWorkspace& files, TGeneral_Block& block)
{
    TByte_View view = block.View();
    // The counts are zeroed before anything is read, so an error return leaves both counts at 0
    // with the addresses already set.
    view.Put(gb::SNMP_Read_Count, 0);
    view.Put(gb::SNMP_Write_Count, 0);
    view.Put(gb::SNMP_Read_Address, image_layout::SNMP_Read_Address);
    view.Put(gb::SNMP_Write_Address, image_layout::SNMP_Write_Address);

    const TSNMP_Enabled_Rows rows = Read_Enabled_SNMP_Rows(files.File_SNMP_Trap);
    if (!rows.Ok()) return "Cannot compile the SNMP records: " + rows.Error;

    // A row whose place in the data the editor would refuse would compile as some other byte.
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        const std::vector<int>& numbers = kind == TSNMP_Table_Kind::Read ? rows.Read_Grid_Rows : rows.Write_Grid_Rows;
        // numbers runs in step with the table, so numbers[r] is row r's grid row for the message.
        for (size_t r = 0; r < rows.Tables[kind].size(); ++r)
            if (const auto text = Check_SNMP_Place(kind, rows.Tables[kind][r]))
                return "Cannot compile the SNMP records of " + files.File_SNMP_Trap.string() + ": " +
                       TSNMP_Check_Failure{*text, numbers[r]}.Message();
    }

    const auto fill = [](TTable& table, uint32_t& count, const TSNMP_Table& from, TSNMP_Table_Kind kind) {
        for (const TSNMP_Row& row : from) {
            if (count == table.size()) break;  // the reader already refuses longer tables
            Put_SNMP_Record(TByte_View(table[count++]), row, kind);
        }
    };
    fill(read_, read_count_, rows.Tables.Read, TSNMP_Table_Kind::Read);
    fill(write_, write_count_, rows.Tables.Write, TSNMP_Table_Kind::Write);

    view.Put(gb::SNMP_Read_Count, read_count_);
    view.Put(gb::SNMP_Write_Count, write_count_);
    return {};
}

void TSNMP_Records::Put_SNMP_Records(TByte_Writer& bank2) const
{
    // Every slot is written, including unused all-zero ones, so the bank always gets the same
    // number of bytes.
    for (const auto* table : {&read_, &write_})
        for (const auto& record : *table) bank2.Bytes(record);
}

// cfg4k21-cli map PROJECT_DIR: where each submodule's data lands in the converter's input and
// output areas, one row per subslot with the SNMP rows that use its bytes, the bytes left free in
// each area, and the SNMP rows that point at bytes no device fills.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "image/io_map.h"
#include "image/profinet_area.h"
#include "image/snmp_io_findings.h"
#include "shell/workspace.h"
#include "snmp/snmp_trap_file.h"

namespace {

// A single byte prints as its offset and more as an inclusive range, so start 4 with count 6 gives
// "4..9".
std::string span_text(uint64_t start, uint64_t count)
{
    return count == 1 ? std::to_string(start) : std::to_string(start) + ".." + std::to_string(start + count - 1);
}

// "4..9 (data 4..7, status 8,9)"
std::string range_text(const TIO_Range& range)
{
    std::string text = span_text(range.Rule.Offset, range.Rule.Quantity) + " (";
    // With no data bytes, only the status part follows the span.
    if (range.Data_Count > 0) text += "data " + span_text(range.Data_Start, range.Data_Count) + ", ";
    text += "status ";
    const std::vector<uint32_t> status = Status_Bytes(range);
    // Status bytes are listed one by one, separated by commas.
    for (size_t i = 0; i < status.size(); ++i) text += (i ? "," : "") + std::to_string(status[i]);
    return text + ")";
}

// Characters as a terminal counts them: UTF-8 continuation bytes take no column.
size_t columns(const std::string& text)
{
    size_t n = 0;
    // A byte of the form 10xxxxxx continues a character and is not counted, so "é" is two bytes
    // and one column.
    for (const char c : text) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// A name from the files wider than this is cut, so that one long name cannot pad every row to
// its width.
constexpr size_t Widest_Cell = 48;

std::string cell(const std::string& name)
{
    // No name needs more than four bytes a column: the rest is not looked at.
    const bool long_name = name.size() > 4 * Widest_Cell;
    // A character takes at most four bytes, so 192 bytes hold at least 48 characters; cutting
    // there bounds the work on a huge name, which is then cut to the width below.
    const std::string text = Printable(long_name ? name.substr(0, 4 * Widest_Cell) : name);
    if (!long_name && columns(text) <= Widest_Cell) return text;
    size_t kept = 0, n = 0;
    // Keeps 47 columns plus the continuation bytes of the 47th character, so no character is
    // split, and the ellipsis makes the 48th column.
    while (kept < text.size() && (n < Widest_Cell - 1 || (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80))
        n += (static_cast<unsigned char>(text[kept++]) & 0xC0) != 0x80;
    return text.substr(0, kept) + "\u2026";
}

void print_table(const std::vector<std::vector<std::string>>& rows)
{
    // Each column's width is its widest cell in terminal columns, so multibyte names do not skew
    // the alignment.
    std::vector<size_t> widths;
    for (const auto& row : rows)
        for (size_t c = 0; c < row.size(); ++c) {
            if (widths.size() <= c) widths.push_back(0);
            widths[c] = std::max(widths[c], columns(row[c]));
        }
    for (const auto& row : rows) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            line += row[c];
            // Cells are padded to their column's width plus two spaces, and the last cell gets no
            // padding.
            if (c + 1 < row.size()) line += std::string(widths[c] - columns(row[c]) + 2, ' ');
        }
        // A line of blanks only becomes empty, since npos + 1 is 0.
        line.erase(line.find_last_not_of(' ') + 1);  // empty last cells leave no blanks behind
        std::printf("%s\n", line.c_str());
    }
}

std::string row_numbers(const std::vector<int>& rows)
{
    std::string text;
    // {3, 7} gives "3,7", and no rows give an empty cell.
    for (const int row : rows) text += (text.empty() ? "" : ",") + std::to_string(row);
    return text;
}

std::string area_line(const char* name, uint64_t used)
{
    const uint64_t size = profinet_layout::Data_Area_Size;
    std::string line = std::string(name) + " area: " + std::to_string(used) + " of " + std::to_string(size) +
                       " bytes used, ";
    // The subtraction always runs in the direction that cannot wrap, so used 10 bytes past the
    // size gives "10 too many".
    return line + (used <= size ? std::to_string(size - used) + " free" : std::to_string(used - size) + " too many");
}

int run_map(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: cfg4k21-cli map PROJECT_DIR\n");
        return 2;
    }
    TWorkspace files;
    files.Project_Dir = args[0];
    files.Set_Files();
    std::error_code ec;
    if (!std::filesystem::is_directory(files.Project_Dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli map: %s is not a configuration folder\n", Printable(args[0]).c_str());
        return 1;
    }
    const TIO_Map map = Compute_IO_Map(files);
    // A map error stops with status 1, while warnings only print and the map goes on.
    if (!map.Error.empty()) {
        std::fprintf(stderr, "cfg4k21-cli map: %s\n", Printable(map.Error).c_str());
        return 1;
    }
    for (const std::string& warning : map.Warnings)
        std::fprintf(stderr, "cfg4k21-cli map: warning: %s\n", Printable(warning).c_str());

    const TSNMP_Load_Result snmp = Read_SNMP_Trap_File(files.File_SNMP_Trap);
    // An unusable SNMP file is only a warning, and the map still prints.
    if (snmp.Status == TSNMP_Load_Status::Unusable)
        std::fprintf(stderr, "cfg4k21-cli map: warning: %s\n", Printable(snmp.Problem).c_str());

    // The header is row 0, so map row r sits at table[r + 1] below.
    std::vector<std::vector<std::string>> table{
        {"Device", "Name of station", "Slot", "Subslot", "Module", "Submodule", "Input", "Output"}};
    for (const TIO_Map_Row& row : map.Rows)
        table.push_back({std::to_string(row.Position), cell(row.Name_Of_Station), std::to_string(row.Slot),
                         std::to_string(row.Subslot), cell(row.Module), cell(row.Submodule),
                         range_text(row.In), range_text(row.Out) + (row.Fits ? "" : "  does not fit")});
    // The SNMP rows whose bytes meet each range, when there are any.
    if (!Enabled_Used_Rows(snmp.Tables.Read).empty() || !Enabled_Used_Rows(snmp.Tables.Write).empty()) {
        // The header and every map row get both columns, so all rows keep the same length.
        table[0].insert(table[0].end(), {"SNMP Read rows", "SNMP Write rows"});
        for (size_t r = 0; r < map.Rows.size(); ++r)
            table[r + 1].insert(table[r + 1].end(), {row_numbers(Rows_Touching(snmp.Tables.Read, map.Rows[r].In)),
                                                     row_numbers(Rows_Touching(snmp.Tables.Write, map.Rows[r].Out))});
    }
    print_table(table);
    std::printf("%s\n%s\n", area_line("Input", map.In_Used).c_str(), area_line("Output", map.Out_Used).c_str());

    const TIO_Lookup lookup(map);
    std::vector<std::string> unmapped;
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        for (const int grid_row : Enabled_Used_Rows(snmp.Tables[kind])) {
            // Enabled_Used_Rows gives grid row numbers counted from 1, hence the index grid_row -
            // 1.
            const TSNMP_Row& row = snmp.Tables[kind][static_cast<size_t>(grid_row - 1)];
            const std::optional<TRow_Target> target = lookup.Where(kind, row);
            // A row is listed only when it resolves to a target whose role is Not_Mapped; a row
            // with no target is skipped.
            if (target && target->Role == TByte_Role::Not_Mapped)
                unmapped.push_back(Row_Where_Line(lookup, kind, grid_row, row));
        }
    if (!unmapped.empty()) std::printf("SNMP rows that point at no device's bytes:\n");
    for (const std::string& line : unmapped) std::printf("  %s\n", Printable(line).c_str());
    // Either area over its size makes the status 1, after the table and the area lines have
    // printed.
    const bool fits = map.In_Used <= profinet_layout::Data_Area_Size && map.Out_Used <= profinet_layout::Data_Area_Size;
    if (!fits) std::fprintf(stderr, "cfg4k21-cli map: the data does not fit the converter's areas; compile refuses it\n");
    return fits ? 0 : 1;
}

const CliRegistration registration({"map", "PROJECT_DIR", "show where each submodule's data lands in the I/O areas",
                                    run_map});

}  // namespace

/*
 * Fills an SNMP row from a chosen map row so that the user does not count bytes. Pickable_Rows
 * lists the map rows whose data lies wholly inside the table's area. Fill_Row_From_Map sets the
 * position, bit, type and length from that data and, when the description is blank, makes one with
 * Description_From. That description must differ from the list Descriptions_Taken builds, which
 * leaves out the row being filled so its own old text does not force a number onto it.
 */
#include "image/snmp_io_pick.h"

#include <algorithm>
#include <cctype>

#include "common/converters.h"
#include "image/profinet_area.h"
#include "image/snmp_io_findings.h"
#include "image/snmp_io_lookup.h"

namespace {

constexpr size_t Description_Length = 15;
constexpr uint32_t Longest_Integer = 8;  // bytes: 64 bits
constexpr uint32_t Longest_String = 16;  // bytes

bool is_ascii_alnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool is_taken(const std::vector<std::string>& taken, const std::string& text)
{
    return std::find(taken.begin(), taken.end(), text) != taken.end();
}

}  // namespace

std::vector<size_t> Pickable_Rows(const TIO_Map& map, TSNMP_Table_Kind kind)
{
    std::vector<size_t> rows;
    for (size_t r = 0; r < map.Rows.size(); ++r) {
        const TIO_Range& range = Range_For(map.Rows[r], kind);
        // The end is summed in 64 bits, and data must end at or before the area's last byte.
        if (range.Data_Count > 0 && uint64_t{range.Data_Start} + range.Data_Count <= profinet_layout::Data_Area_Size)
            rows.push_back(r);
    }
    return rows;
}

std::string Description_From(const std::string& name, const std::vector<std::string>& taken)
{
    std::string joined;
    bool first_word = true;
    // Runs of ASCII letters and digits form the words and everything else separates them: "DI 8
    // x-y" gives "di", "8", "x", "y", joined as "di8XY".
    for (size_t i = 0; i < name.size();) {
        if (!is_ascii_alnum(name[i])) {
            ++i;
            continue;
        }
        const size_t start = i;
        while (i < name.size() && is_ascii_alnum(name[i])) ++i;
        std::string word = name.substr(start, i - start);
        if (first_word)
            std::transform(word.begin(), word.end(), word.begin(), lower);
        else
            word[0] = upper(word[0]);
        joined += word;
        first_word = false;
    }
    // Leading digits are dropped so that the text starts with a letter: "8 DI" gives "8Di", then
    // "Di", then "di".
    const size_t letter = joined.find_first_not_of("0123456789");
    std::string base = letter == std::string::npos ? std::string() : joined.substr(letter);
    // A name with no letter at all becomes "data".
    if (base.empty()) base = "data";
    base[0] = lower(base[0]);
    base.resize(std::min(base.size(), Description_Length));
    std::string candidate = base;
    for (int n = 2; is_taken(taken, candidate); ++n) {
        const std::string suffix = std::to_string(n);
        // The number replaces the tail to keep 15 characters: a taken "temperaturesens" becomes
        // "temperaturesen2", while a short "data" becomes "data2".
        candidate = base.substr(0, Description_Length - suffix.size()) + suffix;
    }
    return candidate;
}

std::vector<std::string> Descriptions_Taken(const TSNMP_Tables& tables, TSNMP_Table_Kind kind, int skip_index)
{
    std::vector<std::string> taken;
    for (const auto k : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write})
        for (const int grid_row : Enabled_Used_Rows(tables[k]))
            if (!(k == kind && grid_row - 1 == skip_index))
                taken.push_back(tables[k][static_cast<size_t>(grid_row - 1)].FDescription);
    return taken;
}

void Fill_Row_From_Map(TSNMP_Row& row, TSNMP_Table_Kind kind, const TIO_Map_Row& picked,
                       const std::vector<std::string>& taken)
{
    const TIO_Range& range = Range_For(picked, kind);
    row.FPosition = std::to_string(range.Data_Start);
    row.FBit = "0";
    // Data of 8 bytes or fewer becomes an Int of all its bits (2 bytes gives 16); longer data
    // becomes a String capped at 16 bytes (20 bytes gives 16).
    if (range.Data_Count <= Longest_Integer) {
        row.FType = "Int";
        row.FNumBits = std::to_string(range.Data_Count * 8);
    } else {
        row.FType = "String";
        row.FNumBits = std::to_string(std::min(range.Data_Count, Longest_String));
    }
    if (Trim(row.FDescription).empty())
        row.FDescription = Description_From(Trim(picked.Mnemonic).empty() ? picked.Submodule : picked.Mnemonic, taken);
    if (Trim(row.FCommunity_Name).empty()) row.FCommunity_Name = "Public";
    if (Trim(row.FConversion).empty()) row.FConversion = "None";
}

/*
 * Turns an SNMP row's Position, Start Bit, type and length into a byte span, and finds that span
 * in per-byte owner tables built once from the I/O map when a TIO_Lookup is made. For each area,
 * every byte records the map row whose range covers it and whether it is a data byte or a status
 * byte. Where looks only at the owner of the span's first byte, then measures the span against
 * that row's data. The text methods turn a target into wording from numbered texts, with Fill_Text
 * putting in the %n arguments.
 */
#include "image/snmp_io_lookup.h"

#include <algorithm>

#include "common/converters.h"
#include "common/number_rule.h"
#include "common/text_table.h"
#include "image/profinet_area.h"

namespace {

constexpr uint32_t Area_Size = profinet_layout::Data_Area_Size;

size_t area_of(TSNMP_Table_Kind kind) { return kind == TSNMP_Table_Kind::Read ? 0 : 1; }

// A hand-edited file may hold any number; no row of the editor spans more than 16 bytes, so a
// cap far above that keeps the arithmetic small without changing any answer.
constexpr int64_t Length_Cap = 1 << 16;

}  // namespace

std::optional<TByte_Span> Row_Bytes(const TSNMP_Row& row)
{
    const std::optional<int32_t> position = Parse_Number(Trim(row.FPosition));
    if (!position || *position < 0) return std::nullopt;
    // Start Bit is held to 0..7 and the length to 1..Length_Cap; an INT length is in bits and any
    // other type's length is in bytes.
    const int64_t bit = std::clamp<int64_t>(Number_Rule(Trim(row.FBit), 0), 0, 7);
    const bool integer = Upper_Ascii(row.FType) == "INT";
    const int64_t length = std::clamp<int64_t>(Number_Rule(Trim(row.FNumBits), 1), 1, Length_Cap);
    const int64_t bits = integer ? length : length * 8;
    // The count rounds up to whole bytes: bit 3 with an INT of 16 bits gives (3 + 16 + 7) / 8 = 3
    // bytes, and a 4-byte STRING at bit 0 gives 32 bits, so 4 bytes.
    return TByte_Span{static_cast<uint32_t>(*position), static_cast<uint32_t>((bit + bits + 7) / 8)};
}

const TIO_Range& Range_For(const TIO_Map_Row& row, TSNMP_Table_Kind kind)
{
    return kind == TSNMP_Table_Kind::Read ? row.In : row.Out;
}

TIO_Lookup::TIO_Lookup(TIO_Map map) : map_(std::move(map))
{
    for (const auto kind : {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write}) {
        std::vector<TByte_Owner>& owners = owners_[area_of(kind)];
        // One owner for each byte of the area; the default Map_Row of -1 means no device fills it.
        owners.assign(Area_Size, {});
        for (size_t r = 0; r < map_.Rows.size(); ++r) {
            const TIO_Range& range = Range_For(map_.Rows[r], kind);
            // Where two ranges overlap, the later map row owns the shared bytes; bytes past the
            // area's end are skipped.
            for (uint32_t k = 0; k < range.Rule.Quantity; ++k) {
                const uint64_t at = uint64_t{range.Rule.Offset} + k;
                if (at >= Area_Size) break;
                // Bytes from Data_Start up to Data_Start + Data_Count - 1 are data, and the rest
                // of the range counts as status.
                const bool data = range.Data_Count > 0 && at >= range.Data_Start &&
                                  at < uint64_t{range.Data_Start} + range.Data_Count;
                owners[at] = {static_cast<int>(r), data};
            }
        }
    }
}

bool TIO_Lookup::Touches(const TByte_Span& span, const TIO_Range& range)
{
    // Ruling out a zero quantity keeps last from falling below first.
    if (range.Rule.Quantity == 0) return false;
    const uint64_t first = range.Rule.Offset;
    const uint64_t last = first + range.Rule.Quantity - 1;
    return span.First <= last && uint64_t{span.Last()} >= first;
}

std::optional<TRow_Target> TIO_Lookup::Where(TSNMP_Table_Kind kind, const TSNMP_Row& row) const
{
    const std::optional<TByte_Span> span = Row_Bytes(row);
    if (!span) return std::nullopt;
    TRow_Target target;
    // A first byte past the area, or one that no row owns, gives a Not_Mapped target rather than
    // nothing.
    if (span->First >= Area_Size) return target;
    const TByte_Owner& owner = owners_[area_of(kind)][span->First];
    if (owner.Map_Row < 0) return target;
    target.Map_Row = owner.Map_Row;
    if (!owner.Data) {
        target.Role = TByte_Role::Status;
        return target;
    }
    const TIO_Range& range = Range_For(map_.Rows[static_cast<size_t>(owner.Map_Row)], kind);
    target.Role = TByte_Role::Data;
    target.Data_Count = range.Data_Count;
    // Counted from 1: with Data_Start 10, Data_Count 3 and a span starting at 11 with 4 bytes,
    // First_Data is 2; the last byte, 14, is past data_end 12, so Runs_Past is set and Last_Data
    // is 3.
    target.First_Data = span->First - range.Data_Start + 1;
    const uint64_t last = uint64_t{span->First} + span->Count - 1;
    const uint64_t data_end = uint64_t{range.Data_Start} + range.Data_Count - 1;
    target.Runs_Past = last > data_end;
    target.Last_Data = static_cast<uint32_t>(std::min(last, data_end) - range.Data_Start + 1);
    return target;
}

std::string TIO_Lookup::Submodule_Text(const TIO_Map_Row& row) const
{
    return Fill_Text(1573, {std::to_string(row.Position), row.Name_Of_Station, std::to_string(row.Slot),
                            std::to_string(row.Subslot), row.Submodule});
}

std::string TIO_Lookup::Target_Text(const TRow_Target& target) const
{
    if (target.Role == TByte_Role::Not_Mapped) return Text(1577);
    // What the byte is comes first: it is what a narrow column must still show.
    std::string text;
    if (target.Role == TByte_Role::Status) {
        text = Text(1576);
    } else {
        const std::string count = std::to_string(target.Data_Count);
        text = target.First_Data == target.Last_Data
                   ? Fill_Text(1574, {std::to_string(target.First_Data), count})
                   : Fill_Text(1575, {std::to_string(target.First_Data), std::to_string(target.Last_Data), count});
        if (target.Runs_Past) text += ", " + Text(1578);
    }
    // The two-byte sequence is the separator that appears in the header's example text.
    return text + " \xC2\xB7 " + Submodule_Text(map_.Rows[static_cast<size_t>(target.Map_Row)]);
}

std::string TIO_Lookup::Where_Text(TSNMP_Table_Kind kind, const TSNMP_Row& row) const
{
    const std::optional<TRow_Target> target = Where(kind, row);
    return target ? Target_Text(*target) : std::string();
}

std::string Fill_Text(int index, const std::vector<std::string>& args)
{
    const std::string& pattern = Text(index);
    std::string text;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        // Only "%1" to "%9" with a matching argument are replaced; any other '%' is copied as it
        // is. "%1 of %2" with {"2","3"} gives "2 of 3".
        if (pattern[i] == '%' && next >= '1' && next <= '9' && static_cast<size_t>(next - '1') < args.size()) {
            text += args[static_cast<size_t>(next - '1')];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

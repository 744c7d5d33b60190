#pragma once
// Where an SNMP row points: which device, submodule and byte of the converter's data areas its
// Position, Start Bit and Num Bits/Bytes cover, looked up in the I/O map. Read rows point into
// the input area, write rows into the output area. The SNMP editor, `check`, `map` and the
// compiler's warnings all ask here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/io_map.h"
#include "snmp/snmp_rows.h"

// The bytes of its area a row covers, from the numbers the image compiler stores: Start Bit
// and a length in bits (Num Bits/Bytes, times 8 unless the type is INT; a length that is
// missing, broken or below 1 counts as 1).
struct TByte_Span {
    uint32_t First = 0;
    uint32_t Count = 1;
    uint32_t Last() const { return First + Count - 1; }
};
// Nothing when Position is not a number of the area (0 and up).
std::optional<TByte_Span> Row_Bytes(const TSNMP_Row& row);

enum class TByte_Role {
    Not_Mapped,  // no device fills the byte
    Data,
    Status,  // a submodule's IOPS or IOCS
};

// What a row's first byte is and whether its bytes stay inside that submodule's data.
struct TRow_Target {
    TByte_Role Role = TByte_Role::Not_Mapped;
    int Map_Row = -1;          // into TIO_Map::Rows, for Data and Status
    uint32_t First_Data = 0;   // Data: the first and last data bytes covered, counted from 1
    uint32_t Last_Data = 0;
    uint32_t Data_Count = 0;   // Data: the submodule's data bytes in this area
    bool Runs_Past = false;    // Data: the row's bytes go on past the submodule's data

    bool Is_Clean() const { return Role == TByte_Role::Data && !Runs_Past; }
};

// The range of a map row in the area a table's rows point into.
const TIO_Range& Range_For(const TIO_Map_Row& row, TSNMP_Table_Kind kind);

class TIO_Lookup {
public:
    explicit TIO_Lookup(TIO_Map map = {});

    const TIO_Map& Map() const { return map_; }

    // Nothing when the row has no usable Position.
    std::optional<TRow_Target> Where(TSNMP_Table_Kind kind, const TSNMP_Row& row) const;
    // What the editor shows and the warnings quote, from the text table: what the byte is, then
    // whose ("data byte 2 of 3 · Device 0 io-a, 1.1 DI 8"). Empty without a usable Position.
    std::string Where_Text(TSNMP_Table_Kind kind, const TSNMP_Row& row) const;
    std::string Target_Text(const TRow_Target& target) const;
    // "Device 0 io-a, 1.1 DI 8", naming a map row.
    std::string Submodule_Text(const TIO_Map_Row& row) const;

    // Whether the row's bytes meet any byte (data or status) of the range.
    static bool Touches(const TByte_Span& span, const TIO_Range& range);

private:
    struct TByte_Owner {
        int Map_Row = -1;
        bool Data = false;
    };
    TIO_Map map_;
    std::array<std::vector<TByte_Owner>, 2> owners_;  // input area, output area; one per byte
};

// A text of the text table with "%1", "%2", ... replaced by the arguments.
std::string Fill_Text(int index, const std::vector<std::string>& args);

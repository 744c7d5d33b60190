#pragma once
// The SNMP variable records at the start of bank 2: 256 read records, then 256 write
// records, 48 bytes each, always all of them whatever the number in use.
#include <array>
#include <cstdint>
#include <string>

#include "image/byte_writer.h"
#include "image/image_layout.h"

class TGeneral_Block;
struct TWorkspace;

class TSNMP_Records {
public:
    using TRecord = std::array<uint8_t, image_layout::SNMP_Record_Size>;
    using TTable = std::array<TRecord, image_layout::SNMP_Records_Per_Table>;

    // Zeroes all 512 records and both counts.
    void Reset_SNMP_Records();

    // Fills the records from the project's SNMP_Trap.xml (`files.File_SNMP_Trap`) and writes the counts and the two
    // record addresses into the general block (the addresses also without the file).
    // Empty on success, else a message naming the file.
    std::string Build_SNMP_Records(const TWorkspace& files, TGeneral_Block& block);

    // Writes both tables at the writer's position (24576 bytes).
    void Put_SNMP_Records(TByte_Writer& bank2) const;

    uint32_t Read_Count() const { return read_count_; }
    uint32_t Write_Count() const { return write_count_; }

private:
    TTable read_{};
    TTable write_{};
    uint32_t read_count_ = 0;
    uint32_t write_count_ = 0;
};

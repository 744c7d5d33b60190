#include "image/snmp_records.h"

#include "image/general_block.h"

namespace gb = general_block;

void TSNMP_Records::Reset_SNMP_Records()
{
    for (auto* table : {&read_, &write_})
        for (auto& record : *table) record.fill(0);
    read_count_ = 0;
    write_count_ = 0;
}

std::string TSNMP_Records::Build_SNMP_Records(const TWorkspace& /*files*/, TGeneral_Block& block)
{
    // The rows of SNMP_Trap.xml are not compiled yet: every record stays zero.
    TByte_View view = block.View();
    view.Put(gb::SNMP_Read_Count, read_count_);
    view.Put(gb::SNMP_Write_Count, write_count_);
    view.Put(gb::SNMP_Read_Address, image_layout::SNMP_Read_Address);
    view.Put(gb::SNMP_Write_Address, image_layout::SNMP_Write_Address);
    return {};
}

void TSNMP_Records::Put_SNMP_Records(TByte_Writer& bank2) const
{
    for (const auto* table : {&read_, &write_})
        for (const auto& record : *table) bank2.Bytes(record);
}

/*
 * Builds bank 2's PROFINET area in steps that must run in order. Build_PROFINET_Area fills each
 * device's rule and its three tables at the device's position from the network pass.
 * Assign_Addresses then lays out the whole area from base, storing each rule's, list's and entry's
 * address in those objects. Put_PROFINET_Area writes the bytes in exactly the order
 * Assign_Addresses counted them, so the two must change together or the stored addresses point at
 * the wrong bytes.
 */
#include "image/profinet_area.h"

#include <memory>

#include "image/compile_warnings.h"
#include "image/profinet_builders.h"
#include "image/profinet_pass.h"

namespace pl = profinet_layout;

void TData_Prm_Description::Put_Header(TByte_View header) const
{
    // Len comes from Data.size(). assign_table has already refused Data longer than Max_Len, so
    // Len fits its 4-byte field.
    header.Put(pl::Prm_Len, Data.size());
    header.Put(pl::Prm_API, API);
    header.Put(pl::Prm_Slot, Slot);
    header.Put(pl::Prm_Subslot, Subslot);
    header.Put(pl::Prm_Index, Index);
}

void TESMB_API_Description::Put_Header(TByte_View header) const
{
    // ESMB_Len is a 2-byte field; Max_Len of UINT16_MAX keeps Data.size() within it.
    header.Put(pl::ESMB_Len, Data.size());
    header.Put(pl::ESMB_NumerofApi, NumerofApi);
}

void TIOCR_API_Description::Put_Header(TByte_View header) const
{
    header.Put(pl::IOCR_Len, Data.size());
    header.Put(pl::IOCR_IOCR, IOCR);
    header.Put(pl::IOCR_FrameID, FrameID);
    header.Put(pl::IOCR_SendClockFactor, SendClockFactor);
    header.Put(pl::IOCR_ReductionRate, ReductionRate);
    header.Put(pl::IOCR_WatchDogRatio, WatchDogRatio);
    header.Put(pl::IOCR_DataHoldFactor, DataHoldFactor);
    header.Put(pl::IOCR_IOCRTagHeader, IOCRTagHeader);
    header.Put(pl::IOCR_Num_Api, Num_Api);
}

void TPROFINET_Area::Reset_PROFINET_Tables()
{
    // Build_PROFINET_Area does not call this; positions a build does not fill keep whatever they
    // held.
    Header.fill(0);
    Rules.fill(TPROFINET_Master_Rule{});
    Parameter_Records.fill({});
    Expected_Submodules.fill({});
    IO_Relations.fill({});
}

TPROFINET_Build_Result TPROFINET_Area::Build_PROFINET_Area(const TWorkspace& files, uint32_t base)
{
    TPROFINET_Build_Result result;
    const std::unique_ptr<TPROFINET_Pass> pass = Run_PROFINET_Pass(files);
    // A pass error returns before any table is touched and without warnings.
    if (!pass->Error.empty()) {
        result.Error = pass->Error;
        return result;
    }
    // Warnings stay in the result even when a device error follows below.
    result.Warnings = Compile_Warnings(*pass);

    TData_Offsets offsets;  // run on across the devices
    for (const TCompiled_Device& compiled : pass->Devices) {
        const TNetwork_Device& device = *compiled.Device;
        const uint32_t p = compiled.Position;
        TMaster_Rule_Build master = Build_Master_Rule(device, offsets);
        for (const TSubslot_Placement& placement : master.Placements)
            if (!placement.Fits) {
                // The converter would lay this data outside its areas: nothing goes out.
                result.Error = Past_The_Areas(compiled, placement);
                return result;
            }
        Rules[p] = std::move(master.Rule);
        Expected_Submodules[p].Entries = Build_Expected_Submodules(device, *compiled.GSDML);
        IO_Relations[p].Entries = Build_IO_Relations(device);
        // The record error names the slot and subslot; the device label is put in front of it
        // here.
        if (std::string error = Build_Parameter_Records(device, Parameter_Records[p].Entries); !error.empty()) {
            result.Error = Device_Label(p, device) + ", " + error;
            return result;
        }
        // Counts only devices whose builders all succeeded.
        ++result.Devices;
    }
    uint64_t size = 0;
    // Addresses are assigned only after every device is built, since the layout depends on all ten
    // positions.
    result.Error = Assign_Addresses(base, size);
    return result;
}

namespace {

// Addresses as 64-bit sums, so that an oversized table is caught instead of wrapping.
template <class TEntry>
std::string assign_table(TDevice_Table<TEntry>& table, uint32_t& header_word, uint64_t& a)
{
    // The table opens with one address word per device position, and header_word gets the table's
    // start.
    header_word = static_cast<uint32_t>(a);
    a += 4 * table.size();
    for (auto& device : table) {
        device.Address = static_cast<uint32_t>(a);
        // Each device then has its entry addresses plus a terminating 0 word, e.g. 2 entries take
        // 12 bytes.
        a += 4 * (device.Entries.size() + 1);
        for (auto& entry : device.Entries) {
            if (entry.Data.size() > TEntry::Max_Len)
                return "an entry of " + std::to_string(entry.Data.size()) + " bytes is too long for the image";
            entry.Address = static_cast<uint32_t>(a);
            // Header and data lie back to back: a parameter record with 6 data bytes takes 14 + 6
            // = 20 bytes.
            a += TEntry::Header_Size + entry.Data.size();
        }
    }
    return {};
}

template <class TEntry>
void put_table(const TDevice_Table<TEntry>& table, TByte_Writer& out)
{
    // Written in the order assign_table counted: the device addresses, then per device its entry
    // addresses, a 0 word, and each entry's header and data.
    for (const auto& device : table) out.Le32(device.Address);
    for (const auto& device : table) {
        for (const auto& entry : device.Entries) out.Le32(entry.Address);
        out.Le32(0);
        for (const auto& entry : device.Entries) {
            entry.Put_Header(out.Record(TEntry::Header_Size));
            out.Bytes(entry.Data);
        }
    }
}

void put_positions(const std::vector<TPosition_Rule>& list, TByte_Writer& out)
{
    for (const auto& position : list) {
        TByte_View record = out.Record(pl::Position_Size);
        record.Put(pl::Position_Start, position.Start);
        record.Put(pl::Position_Quantity, position.Quantity);
        record.Put(pl::Position_Offset, position.Offset);
        record.Put(pl::Position_Options, position.Options);
    }
    // One 16-byte record of 0xFF ends each list, the +1 counted in Assign_Addresses.
    out.Fill(pl::Position_Size, pl::List_End_Byte);
}

}  // namespace

std::string TPROFINET_Area::Assign_Addresses(uint32_t base, uint64_t& size)
{
    uint64_t a = base;
    // Rules start right after the 16-byte header.
    Header[0] = static_cast<uint32_t>(a + pl::Header_Size);
    a += pl::Header_Size + uint64_t{pl::Rule_Size} * Rules.size();
    for (auto& rule : Rules) {
        rule.Pos_Add_In = static_cast<uint32_t>(a);
        // Example: from base B, rule 0 with 2 in-positions and none out gets Pos_Add_In = B + 16 +
        // 560 = B + 576 and Pos_Add_Out = B + 624; the next list starts at B + 640.
        a += pl::Position_Size * (rule.Pos_In_Arr.size() + 1);
        rule.Pos_Add_Out = static_cast<uint32_t>(a);
        a += pl::Position_Size * (rule.Pos_Out_Arr.size() + 1);
    }
    // Each table runs only when the ones before had no error. With no entries each table takes 80
    // bytes, giving the 1136 bytes of Empty_Area_Size.
    std::string error = assign_table(Parameter_Records, Header[1], a);
    if (error.empty()) error = assign_table(Expected_Submodules, Header[2], a);
    if (error.empty()) error = assign_table(IO_Relations, Header[3], a);
    // The size is set even when an error was found.
    size = a - base;
    // The room is what bank 2 has left after the SNMP records, not the whole bank.
    const uint64_t room = uint64_t{image_layout::Bank2_Address} + image_layout::Bank_Capacity - base;
    if (error.empty() && size > room)
        error = "the PROFINET area needs " + std::to_string(size) + " bytes and does not fit the " +
                std::to_string(room) + " bytes left in bank 2 after the SNMP records";
    return error;
}

void TPROFINET_Area::Put_PROFINET_Area(TByte_Writer& bank2) const
{
    TByte_View header = bank2.Record(pl::Header_Size);
    // Header[i] goes into the i-th of the four header fields.
    for (size_t i = 0; i < pl::Header_Fields.size(); ++i) header.Put(pl::Header_Fields[i], Header[i]);

    // All ten rule records come first, then the position lists, in and out per rule, in the order
    // Assign_Addresses counted.
    for (const auto& rule : Rules) {
        TByte_View record = bank2.Record(pl::Rule_Size);
        record.Put_Octets(pl::Rule_IP_Address, rule.IP_Address);
        record.Put(pl::Rule_Pos_Add_In, rule.Pos_Add_In);
        record.Put(pl::Rule_Pos_Add_Out, rule.Pos_Add_Out);
        record.Put_Text(pl::Rule_Device_Name, rule.PROFINET_Device_Name);
        record.Put(pl::Rule_Len_In, rule.PROFINET_Len_In);
        record.Put(pl::Rule_Len_Out, rule.PROFINET_Len_Out);
        record.Put(pl::Rule_Time_Poll, rule.Time_Poll);
        record.Put(pl::Rule_Options, rule.Options);
    }
    for (const auto& rule : Rules) {
        put_positions(rule.Pos_In_Arr, bank2);
        put_positions(rule.Pos_Out_Arr, bank2);
    }
    // The tables follow in the order their addresses were assigned.
    put_table(Parameter_Records, bank2);
    put_table(Expected_Submodules, bank2);
    put_table(IO_Relations, bank2);
}

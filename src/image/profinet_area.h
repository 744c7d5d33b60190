#pragma once
// The PROFINET area of bank 2: a section header, the ten master rules, their position lists,
// and three tables (parameter records, expected submodules, IO communication relations), each
// with one list per device position 0..9. Records, headers and addresses are little-endian;
// the entries' Data is wire data, already big-endian.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/byte_writer.h"
#include "image/image_layout.h"

struct TWorkspace;

namespace profinet_layout {

using K = TField_Kind;

inline constexpr uint32_t Device_Positions = 10;

// The converter's input and output data areas, bytes 0..1437 each.
inline constexpr uint32_t Data_Area_Size = 1438;

// Section header: the addresses of the rules and of the three tables.
inline constexpr TField Header_Rules{"Rules_Address", 0, 4, K::Hex};
inline constexpr TField Header_Parameter_Records{"Parameter_Records_Address", 4, 4, K::Hex};
inline constexpr TField Header_Expected_Submodules{"Expected_Submodules_Address", 8, 4, K::Hex};
inline constexpr TField Header_IO_Relations{"IO_Relations_Address", 12, 4, K::Hex};
inline constexpr std::array Header_Fields{Header_Rules, Header_Parameter_Records, Header_Expected_Submodules,
                                          Header_IO_Relations};
inline constexpr uint32_t Header_Size = 16;

// TPROFINET_Master_Rule.
inline constexpr TField Rule_IP_Address{"IP_Address", 0, 4, K::Octets};
inline constexpr TField Rule_Pos_Add_In{"Pos_Add_In", 4, 4, K::Hex};
inline constexpr TField Rule_Pos_Add_Out{"Pos_Add_Out", 8, 4, K::Hex};
inline constexpr TField Rule_Device_Name{"PROFINET_Device_Name", 12, 32, K::Text};
inline constexpr TField Rule_Len_In{"PROFINET_Len_In", 44, 2};
inline constexpr TField Rule_Len_Out{"PROFINET_Len_Out", 46, 2};
inline constexpr TField Rule_Time_Poll{"Time_Poll", 48, 4, K::Hex};
inline constexpr TField Rule_Options{"Options", 52, 4, K::Hex};
inline constexpr std::array Rule_Fields{Rule_IP_Address, Rule_Pos_Add_In, Rule_Pos_Add_Out, Rule_Device_Name,
                                        Rule_Len_In,     Rule_Len_Out,    Rule_Time_Poll,   Rule_Options};
inline constexpr uint32_t Rule_Size = 56;

// TPosition_Rule; a list ends with one record's worth of 0xFF.
inline constexpr TField Position_Start{"Start", 0, 4};
inline constexpr TField Position_Quantity{"Quantity", 4, 4};
inline constexpr TField Position_Offset{"Offset", 8, 4};
inline constexpr TField Position_Options{"Options", 12, 4, K::Hex};
inline constexpr std::array Position_Fields{Position_Start, Position_Quantity, Position_Offset, Position_Options};
inline constexpr uint32_t Position_Size = 16;
inline constexpr uint8_t List_End_Byte = 0xFF;

// Entry headers of the three tables; each entry's Data follows its header.
inline constexpr TField Prm_Len{"Len", 0, 4};
inline constexpr TField Prm_API{"API", 4, 4, K::Hex};
inline constexpr TField Prm_Slot{"Slot", 8, 2};
inline constexpr TField Prm_Subslot{"Subslot", 10, 2};
inline constexpr TField Prm_Index{"Index", 12, 2};
inline constexpr std::array Prm_Fields{Prm_Len, Prm_API, Prm_Slot, Prm_Subslot, Prm_Index};

inline constexpr TField ESMB_Len{"Len", 0, 2};
inline constexpr TField ESMB_NumerofApi{"NumerofApi", 2, 2};
inline constexpr std::array ESMB_Fields{ESMB_Len, ESMB_NumerofApi};

inline constexpr TField IOCR_Len{"Len", 0, 2};
inline constexpr TField IOCR_IOCR{"IOCR", 2, 2};
inline constexpr TField IOCR_FrameID{"FrameID", 4, 2, K::Hex};
inline constexpr TField IOCR_SendClockFactor{"SendClockFactor", 6, 2};
inline constexpr TField IOCR_ReductionRate{"ReductionRate", 8, 2};
inline constexpr TField IOCR_WatchDogRatio{"WatchDogRatio", 10, 2};
inline constexpr TField IOCR_DataHoldFactor{"DataHoldFactor", 12, 2};
inline constexpr TField IOCR_IOCRTagHeader{"IOCRTagHeader", 14, 2, K::Hex};
inline constexpr TField IOCR_Num_Api{"Num_Api", 16, 2};
inline constexpr std::array IOCR_Fields{IOCR_Len,          IOCR_IOCR,           IOCR_FrameID,
                                        IOCR_SendClockFactor, IOCR_ReductionRate, IOCR_WatchDogRatio,
                                        IOCR_DataHoldFactor,  IOCR_IOCRTagHeader, IOCR_Num_Api};

// The size of the area without any device.
inline constexpr uint32_t Empty_Area_Size =
    Header_Size + Device_Positions * (Rule_Size + 2 * Position_Size) + 3 * 2 * Device_Positions * 4;

}  // namespace profinet_layout

struct TPosition_Rule {
    uint32_t Start = 0;
    uint32_t Quantity = 0;
    uint32_t Offset = 0;
    uint32_t Options = 0;
};

struct TPROFINET_Master_Rule {
    std::array<uint8_t, 4> IP_Address{};
    uint32_t Pos_Add_In = 0;
    uint32_t Pos_Add_Out = 0;
    std::string PROFINET_Device_Name;  // UTF-8; written one byte per character, at most 32
    uint16_t PROFINET_Len_In = 0;
    uint16_t PROFINET_Len_Out = 0;
    uint32_t Time_Poll = 0;
    uint32_t Options = 0;
    std::vector<TPosition_Rule> Pos_In_Arr;
    std::vector<TPosition_Rule> Pos_Out_Arr;
};

// One parameter record; its Len is the size of Data.
struct TData_Prm_Description {
    static constexpr uint32_t Header_Size = 14;
    static constexpr uint64_t Max_Len = UINT32_MAX;
    uint32_t API = 0;
    uint16_t Slot = 0;
    uint16_t Subslot = 0;
    uint16_t Index = 0;
    std::vector<uint8_t> Data;
    uint32_t Address = 0;
    void Put_Header(TByte_View header) const;
};

// One slot's expected-submodule data; its Len is the size of Data.
struct TESMB_API_Description {
    static constexpr uint32_t Header_Size = 4;
    static constexpr uint64_t Max_Len = UINT16_MAX;
    uint16_t NumerofApi = 0;
    std::vector<uint8_t> Data;
    uint32_t Address = 0;
    void Put_Header(TByte_View header) const;
};

// One IO communication relation; its Len is the size of Data.
struct TIOCR_API_Description {
    static constexpr uint32_t Header_Size = 18;
    static constexpr uint64_t Max_Len = UINT16_MAX;
    uint16_t IOCR = 0;
    uint16_t FrameID = 0;
    uint16_t SendClockFactor = 0;
    uint16_t ReductionRate = 0;
    uint16_t WatchDogRatio = 0;
    uint16_t DataHoldFactor = 0;
    uint16_t IOCRTagHeader = 0;
    uint16_t Num_Api = 0;
    std::vector<uint8_t> Data;
    uint32_t Address = 0;
    void Put_Header(TByte_View header) const;
};

// One device position's list in one of the three tables.
template <class TEntry>
struct TDevice_Entries {
    std::vector<TEntry> Entries;
    uint32_t Address = 0;
};
using TDevice_wr_Data = TDevice_Entries<TData_Prm_Description>;
using TDevice_ESMB = TDevice_Entries<TESMB_API_Description>;
using TDevice_IOCR = TDevice_Entries<TIOCR_API_Description>;

template <class TEntry>
using TDevice_Table = std::array<TDevice_Entries<TEntry>, profinet_layout::Device_Positions>;

struct TPROFINET_Build_Result {
    uint32_t Devices = 0;               // devices compiled
    std::string Error;                  // empty on success
    std::vector<std::string> Warnings;  // as Compile_Warnings gives them
};

class TPROFINET_Area {
public:
    // Header zero; every rule zero with empty position lists; every device list empty.
    void Reset_PROFINET_Tables();

    // The pass over the project's network file (`files.File_PROFINET_Network`) and the
    // description copies in its GSDML folder, then the address assignment from `base`. Refused
    // (an error, tables to be discarded) when a submodule's data would pass the end of the
    // converter's input or output area, or the area would not fit bank 2.
    TPROFINET_Build_Result Build_PROFINET_Area(const TWorkspace& files, uint32_t base);

    // Gives every rule, list and entry its address, from `base`. Returns the size of the area,
    // or an error when it would not fit the rest of bank 2 or an entry is too long for its Len
    // field.
    std::string Assign_Addresses(uint32_t base, uint64_t& size);

    // Writes the area in its layout at the writer's position.
    void Put_PROFINET_Area(TByte_Writer& bank2) const;

    std::array<uint32_t, 4> Header{};
    std::array<TPROFINET_Master_Rule, profinet_layout::Device_Positions> Rules{};
    TDevice_Table<TData_Prm_Description> Parameter_Records{};
    TDevice_Table<TESMB_API_Description> Expected_Submodules{};
    TDevice_Table<TIOCR_API_Description> IO_Relations{};
};

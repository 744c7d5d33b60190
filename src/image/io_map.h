#pragma once
// Where every submodule's data lands in the converter's input and output areas, computed by the
// same pass and the same master rule builder the image compiler runs. The SNMP rows address
// these bytes by position, so engineers need them spelled out.
#include <cstdint>
#include <string>
#include <vector>

#include "image/profinet_area.h"

struct TWorkspace;

// One direction of one subslot: the bytes it occupies in an area, and which of them are data.
struct TIO_Range {
    TPosition_Rule Rule;      // as in the compiled position list
    uint32_t Data_Start = 0;  // first data byte; meaningful when Data_Count > 0
    uint32_t Data_Count = 0;  // the remaining bytes of the range are status bytes
};

struct TIO_Map_Row {
    uint32_t Position = 0;
    std::string Name_Of_Station;
    int32_t Slot = 0;
    int32_t Subslot = 0;
    std::string Module;     // resolved name, or the ID when the description has none
    std::string Submodule;  // likewise
    std::string Mnemonic;   // as the user typed it in the modules definition
    TIO_Range In;
    TIO_Range Out;
    bool Fits = true;  // both ranges lie inside their areas
};

struct TIO_Map {
    std::vector<TIO_Map_Row> Rows;  // compiled devices in position order, counted subslots in file order
    uint64_t In_Used = 0;           // bytes laid out in each area
    uint64_t Out_Used = 0;
    std::vector<std::string> Warnings;  // the compile's (Compile_Warnings)
    std::string Error;  // the network file cannot be used
};

TIO_Map Compute_IO_Map(const TWorkspace& files);

// The status byte positions of a range, in order.
std::vector<uint32_t> Status_Bytes(const TIO_Range& range);

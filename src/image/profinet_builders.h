#pragma once
// The four builders that turn one compiled device of the network file into its entries of the
// PROFINET area: master rule, expected submodules, IO communication relations, parameter records.
#include <cstdint>
#include <string>
#include <vector>

#include "image/network_file.h"
#include "image/profinet_area.h"

class TGSDML;

// Bytes a subslot takes in the converter's input and output areas: its data and one status
// byte per direction that carries data, a single status byte for a subslot without IO data.
uint32_t Input_Quantity(const TNetwork_Subslot& subslot);
uint32_t Output_Quantity(const TNetwork_Subslot& subslot);

// Where one counted subslot's data lands, as its position rules say.
struct TSubslot_Placement {
    size_t Slot_Index = 0;     // into TNetwork_Device::Slots
    size_t Subslot_Index = 0;  // into that slot's Subslots
    TPosition_Rule In;
    TPosition_Rule Out;
    bool Fits = true;  // both ranges lie inside the converter's areas
};

// The next free byte of the converter's input and output areas; runs on across devices. Wide
// enough that no network can wrap it.
struct TData_Offsets {
    uint64_t In = 0;
    uint64_t Out = 0;
};

struct TMaster_Rule_Build {
    TPROFINET_Master_Rule Rule;
    std::vector<TSubslot_Placement> Placements;  // every counted subslot, in file order
};

TMaster_Rule_Build Build_Master_Rule(const TNetwork_Device& device, TData_Offsets& offsets);

std::vector<TESMB_API_Description> Build_Expected_Submodules(const TNetwork_Device& device, const TGSDML& gsdml);

// A subslot in a device's cyclic frame, with its slot.
struct TFramed_Subslot {
    const TNetwork_Slot* Slot = nullptr;
    const TNetwork_Subslot* Subslot = nullptr;
};

// The subslots the IO relations carry, in frame order: those that may be parameterised, grouped
// by API (the APIs in the order they first appear), in file order within each API.
std::vector<TFramed_Subslot> Frame_Order(const TNetwork_Device& device);

std::vector<TIOCR_API_Description> Build_IO_Relations(const TNetwork_Device& device);

// Empty on success; else why a record cannot be built (a length no bank can hold).
std::string Build_Parameter_Records(const TNetwork_Device& device, std::vector<TData_Prm_Description>& records);

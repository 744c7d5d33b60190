#pragma once
// The API data inside the expected-submodule and IO relation blocks, read back through their
// field tables: which submodules a slot expects with their data lengths, and where each IO data
// object and status byte sits in a relation's frame.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pnio/wire_table.h"

namespace cm_api {

extern const TWire_Table Expected_API;          // API, SlotNumber, ModuleIdentNumber, ...
extern const TWire_Table Expected_Submodule;    // SubslotNumber, SubmoduleIdentNumber, SubmoduleProperties
extern const TWire_Table Data_Description;      // DataDescription, SubmoduleDataLength, LengthIOCS, LengthIOPS
extern const TWire_Table IOCR_API;              // API, NumberOfIODataObjects
extern const TWire_Table IO_Object;             // SlotNumber, SubslotNumber, FrameOffset
extern const TWire_Table IOCS_Count;            // NumberOfIOCS

inline constexpr uint16_t Input_Description = 1;
inline constexpr uint16_t Output_Description = 2;

struct TSubmodule {
    uint16_t Subslot = 0;
    uint32_t Ident = 0;
    int Input_Length = -1;   // -1: no input description
    int Output_Length = -1;  // -1: no output description
};

struct TModule {
    uint32_t API = 0;
    uint16_t Slot = 0;
    uint32_t Ident = 0;
    std::vector<TSubmodule> Submodules;
};

// One slot's expected-submodule data: every API's module with its submodules.
std::vector<TModule> Read_Expected(uint16_t number_of_apis, std::span<const uint8_t> apis, std::string& error);

struct TObject {
    uint32_t API = 0;
    uint16_t Slot = 0;
    uint16_t Subslot = 0;
    uint16_t Offset = 0;
    bool IOCS = false;  // a consumer status byte, not a data object
};

std::vector<TObject> Read_IOCR(uint16_t number_of_apis, std::span<const uint8_t> apis, std::string& error);

// The bytes a relation's frame carries: up to the end of its last data object (data and its
// provider status) or consumer status, as the expected submodules give their lengths. Input
// relations carry the submodules' input data, output relations their output data. Error when an
// object names a submodule that no slot expects.
size_t Frame_Length(bool input, const std::vector<TObject>& objects, const std::vector<TModule>& expected,
                    std::string& error);

}  // namespace cm_api

#pragma once
// The network file as the image compiler reads it: its own pass over PROFINET_Master_Network.xml,
// taking every value the PROFINET area needs, numbers already converted. The editors' device
// model is not used.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TNetwork_Param {
    std::string Value;         // trimmed
    std::string DefaultValue;  // trimmed
    std::string DataType;
    int32_t ByteOffset = 0;
    int32_t BitOffset = 0;
    int32_t BitLength = 0;
    std::string Name;
};

struct TNetwork_ParamGroup {
    int32_t Index = 0;
    int32_t Length = 0;
    std::string DataConst;  // trimmed
    int32_t DataByteOffset = 0;
    std::vector<TNetwork_Param> Params;
};

struct TNetwork_Subslot {
    int32_t SubslotNumber = 0;
    std::string Submodule_ID;  // trimmed; empty when missing
    uint32_t Submodule_IdentNumber = 0;
    int32_t LenIn = 0;   // never negative
    int32_t LenOut = 0;  // never negative
    uint32_t API = 0;
    bool ParameterizationDisallowed = false;  // the text "true"
    bool Status = false;                      // "Y"
    bool Word_Pos = false;                    // "Y"
    std::string Mnemonic;                     // the user's name for the subslot's data
    std::vector<TNetwork_ParamGroup> Groups;

    bool Counts() const { return !Submodule_ID.empty(); }
    bool No_IO() const { return LenIn == 0 && LenOut == 0; }
    // Listed in the expected submodules of the access point and in the IO relations.
    bool Counts_For_Relations() const { return Counts() && !ParameterizationDisallowed; }
};

struct TNetwork_Slot {
    std::string Module_ID;  // trimmed
    uint32_t ModuleIdentNumber = 0;
    int32_t SlotNumber = 0;
    std::vector<TNetwork_Subslot> Subslots;

    bool Counts() const { return !Module_ID.empty(); }
};

struct TNetwork_Device {
    std::string GSDML_FileName;
    std::string NameOfStation;  // trimmed
    std::string DeviceName;
    std::string DeviceCategoryRef;
    std::string IPAddress;  // trimmed
    bool NewSessionSPI = false;
    int32_t SendClock = 0;
    int32_t ReductionRadio = 0;
    bool Has_Slots = false;
    std::vector<TNetwork_Slot> Slots;
};

struct TNetwork_File {
    bool Exists = false;
    std::string Error;                     // a file that exists but cannot be used, naming it
    std::vector<TNetwork_Device> Devices;  // one per child of Network, in order (position = index)
};

// Reads the file; a missing file gives no device and no error. Comment nodes under Network take
// no position.
TNetwork_File Read_Network_File(const std::filesystem::path& path);

// Ident numbers and API are unsigned 32-bit: decimal up to 4294967295, or the number rule's
// hexadecimal forms. Anything else gives 0.
uint32_t Unsigned_Attribute(const char* text);

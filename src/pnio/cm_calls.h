#pragma once
// The argument blocks of the calls a controller makes to set up and tear down an application
// relation (Connect, Write, Release) and the reading of the device's answers.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "pnio/dce_rpc.h"

using TMac = std::array<uint8_t, 6>;

struct TAR_Request {
    TUuid AR_UUID{};
    uint16_t Session_Key = 0;
    TMac Initiator_MAC{};
    TUuid Initiator_Object{};
    std::string Station_Name;
    bool Advanced_Startup = false;
};

// One IO communication relation; APIs is the relation's API data as the image holds it.
struct TIOCR_Request {
    uint16_t Type = 0;  // 1 input, 2 output
    uint16_t Reference = 0;
    uint16_t Data_Length = 0;
    uint16_t Frame_ID = 0;
    uint16_t Send_Clock_Factor = 0;
    uint16_t Reduction_Ratio = 0;
    uint16_t Watchdog_Factor = 0;
    uint16_t Data_Hold_Factor = 0;
    uint16_t Tag_Header = 0;
    uint16_t Number_Of_APIs = 0;
    std::vector<uint8_t> APIs;
};

// One slot's expected submodules as the image holds them.
struct TExpected_Request {
    uint16_t Number_Of_APIs = 0;
    std::vector<uint8_t> APIs;
};

struct TConnect_Request {
    TAR_Request AR;
    std::vector<TIOCR_Request> IOCRs;
    std::vector<TExpected_Request> Expected;
};

namespace cm_call {

// The largest argument block we accept in a reply: one unfragmented datagram.
inline constexpr uint32_t Args_Maximum = 1400;

// The RT frame must carry at least this many bytes; shorter IO data is padded up to it.
inline constexpr uint16_t Minimum_Data_Length = 40;

inline constexpr uint16_t IOCR_Input = 1;
inline constexpr uint16_t IOCR_Output = 2;

std::vector<uint8_t> Connect_Blocks(const TConnect_Request& request);
std::vector<uint8_t> Write_Blocks(const TUuid& ar, uint16_t sequence, uint32_t api, uint16_t slot, uint16_t subslot,
                                  uint16_t index, std::span<const uint8_t> data);
std::vector<uint8_t> Release_Blocks(const TUuid& ar, uint16_t session_key);

}  // namespace cm_call

struct TSubmodule_Diff {
    uint16_t Subslot = 0;
    uint32_t Ident = 0;
    uint16_t State = 0;
};

struct TModule_Diff {
    uint32_t API = 0;
    uint16_t Slot = 0;
    uint32_t Ident = 0;
    uint16_t State = 0;
    std::vector<TSubmodule_Diff> Submodules;
};

struct TConnect_Reply {
    bool Has_AR = false;
    TUuid AR_UUID{};
    uint16_t Session_Key = 0;
    TMac Device_MAC{};
    std::vector<uint16_t> Frame_IDs;  // per IOCRBlockRes, in order
    bool Has_Module_Diff = false;
    std::vector<TModule_Diff> Modules;
    std::vector<uint32_t> APIs_Without_Modules;  // listed with no module: the device lacks the API
    std::vector<std::string> Lines;  // every block read, field by field, for printing
    std::string Error;               // names the block and field that could not be read
};

TConnect_Reply Parse_Connect_Reply(std::span<const uint8_t> blocks);

struct TWrite_Reply {
    std::array<uint8_t, 4> Status{};  // from the IODWriteResHeader
    uint16_t Index = 0;
    std::string Error;
};

TWrite_Reply Parse_Write_Reply(std::span<const uint8_t> blocks);

// The release answer must name the AR that was released.
std::string Check_Release_Reply(std::span<const uint8_t> blocks, const TUuid& ar);

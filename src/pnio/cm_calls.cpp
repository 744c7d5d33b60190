/*
 * Builds the argument blocks of the Connect, Write and Release calls from the cm_block tables, and
 * reads the device's answers back into reply structs. Connect_Blocks writes, in a fixed order, the
 * AR block, one IOCR block per relation, the alarm CR block and one expected-submodule block per
 * slot; values that the request structs lack come from the constants below. Each reply parser
 * first splits the answer with cm_block::Split and stops on its error. It then reads only the
 * block types it needs and skips the rest. A ModuleDiffBlock is walked entry by entry through its
 * three nested tables.
 */
#include "pnio/cm_calls.h"

#include <algorithm>

#include "pnio/cm_blocks.h"

namespace cm_call {

namespace {

// Values of the request that the image does not hold. The converter sends the same for every
// device, so the test sends them too:
constexpr uint16_t AR_Type_IO_Single = 0x0001;           // one controller, no supervisor
// Combined with the next two flags, ARProperties becomes 0x00000011, or 0x40000011 when
// Advanced_Startup is set.
constexpr uint32_t AR_State_Active = 0x00000001;
constexpr uint32_t AR_Prm_Server_Initiator = 0x00000010;  // the converter writes the records itself
constexpr uint32_t AR_Startup_Advanced = 0x40000000;      // only when the description offers it
constexpr uint16_t Activity_Timeout_Factor = 100;         // 100 x 100 ms: the converter's RPC patience
constexpr uint16_t Ether_Type_PROFINET = 0x8892;          // cyclic data and alarms over layer 2
// RT class 2: the image's frame IDs (0x8000 on) lie in the range of that class.
constexpr uint32_t IOCR_Properties_RT_Class_2 = 0x00000002;
constexpr uint16_t Phase = 1;                             // no phase shift: plain RT
constexpr uint16_t Sequence = 0;
constexpr uint32_t Frame_Send_Offset_Best_Effort = 0xFFFFFFFF;
constexpr uint16_t Alarm_CR_Type = 0x0001;
constexpr uint32_t Alarm_CR_Properties = 0;               // priority by the user, alarms over layer 2
constexpr uint16_t RTA_Timeout_Factor = 1;                // 100 ms for an alarm acknowledgement
constexpr uint16_t RTA_Retries = 3;                       // the least a device must accept
constexpr uint16_t Local_Alarm_Reference = 1;
constexpr uint16_t Max_Alarm_Data_Length = 200;           // the least every device takes
constexpr uint16_t Alarm_Tag_Header_High = 0xC000;        // VLAN priority 6
constexpr uint16_t Alarm_Tag_Header_Low = 0xA000;         // VLAN priority 5
constexpr uint16_t Release_Command = 0x0004;

}  // namespace

// Every block gets its header from Append. An empty IOCRs or Expected list leaves those blocks
// out, while the AR and alarm CR blocks are always written.
std::vector<uint8_t> Connect_Blocks(const TConnect_Request& request)
{
    std::vector<uint8_t> out;
    const TAR_Request& ar = request.AR;
    TWire_Record ar_block(*cm_block::AR_Block_Req.Body);
    // StationNameLength is taken from the string's size, so the count matches the text written
    // after it.
    ar_block.Set("ARType", AR_Type_IO_Single)
        .Set("ARUUID", ar.AR_UUID)
        .Set("SessionKey", ar.Session_Key)
        .Set("CMInitiatorMacAdd", ar.Initiator_MAC)
        .Set("CMInitiatorObjectUUID", ar.Initiator_Object)
        .Set("ARProperties", AR_State_Active | AR_Prm_Server_Initiator | (ar.Advanced_Startup ? AR_Startup_Advanced : 0))
        .Set("CMInitiatorActivityTimeoutFactor", Activity_Timeout_Factor)
        .Set("CMInitiatorUDPRTPort", Ether_Type_PROFINET)
        .Set("StationNameLength", ar.Station_Name.size())
        .Set("CMInitiatorStationName", ar.Station_Name);
    cm_block::Append(out, ar_block, cm_block::AR_Req);

    for (const TIOCR_Request& iocr : request.IOCRs) {
        // The API bytes go in unchanged next to the request's own API count, and nothing here
        // checks one against the other. IOCRMulticastMACAdd is not set and keeps the record's
        // default.
        TWire_Record block(*cm_block::IOCR_Block_Req.Body);
        block.Set("IOCRType", iocr.Type)
            .Set("IOCRReference", iocr.Reference)
            .Set("LT", Ether_Type_PROFINET)
            .Set("IOCRProperties", IOCR_Properties_RT_Class_2)
            .Set("DataLength", iocr.Data_Length)
            .Set("FrameID", iocr.Frame_ID)
            .Set("SendClockFactor", iocr.Send_Clock_Factor)
            .Set("ReductionRatio", iocr.Reduction_Ratio)
            .Set("Phase", Phase)
            .Set("Sequence", Sequence)
            .Set("FrameSendOffset", Frame_Send_Offset_Best_Effort)
            .Set("WatchdogFactor", iocr.Watchdog_Factor)
            .Set("DataHoldFactor", iocr.Data_Hold_Factor)
            .Set("IOCRTagHeader", iocr.Tag_Header)
            .Set("NumberOfAPIs", iocr.Number_Of_APIs)
            .Set("APIs", iocr.APIs);
        cm_block::Append(out, block, cm_block::IOCR_Req);
    }

    // The only alarm CR block, built from constants alone.
    TWire_Record alarm(*cm_block::Alarm_CR_Block_Req.Body);
    alarm.Set("AlarmCRType", Alarm_CR_Type)
        .Set("LT", Ether_Type_PROFINET)
        .Set("AlarmCRProperties", Alarm_CR_Properties)
        .Set("RTATimeoutFactor", RTA_Timeout_Factor)
        .Set("RTARetries", RTA_Retries)
        .Set("LocalAlarmReference", Local_Alarm_Reference)
        .Set("MaxAlarmDataLength", Max_Alarm_Data_Length)
        .Set("AlarmCRTagHeaderHigh", Alarm_Tag_Header_High)
        .Set("AlarmCRTagHeaderLow", Alarm_Tag_Header_Low);
    cm_block::Append(out, alarm, cm_block::Alarm_CR_Req);

    // One block per slot, each carrying that slot's API bytes unchanged.
    for (const TExpected_Request& slot : request.Expected) {
        TWire_Record block(*cm_block::Expected_Submodule_Block_Req.Body);
        block.Set("NumberOfAPIs", slot.Number_Of_APIs).Set("APIs", slot.APIs);
        cm_block::Append(out, block, cm_block::Expected_Submodule_Req);
    }
    return out;
}

// The record data follows the block outside its BlockLength, which is always 60 (58 + 2), while
// RecordDataLength states the data size. For example, 8 bytes of data give 64 + 8 = 72 bytes.
std::vector<uint8_t> Write_Blocks(const TUuid& ar, uint16_t sequence, uint32_t api, uint16_t slot, uint16_t subslot,
                                  uint16_t index, std::span<const uint8_t> data)
{
    TWire_Record header(*cm_block::IOD_Write_Req_Header.Body);
    header.Set("SeqNumber", sequence)
        .Set("ARUUID", ar)
        .Set("API", api)
        .Set("SlotNumber", slot)
        .Set("SubslotNumber", subslot)
        .Set("Index", index)
        .Set("RecordDataLength", data.size());
    std::vector<uint8_t> out;
    cm_block::Append(out, header, cm_block::Write_Req_Header);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Only ARUUID, SessionKey and ControlCommand are set. The reserved fields and
// ControlBlockProperties keep the record's default, and the result is one 32-byte block.
std::vector<uint8_t> Release_Blocks(const TUuid& ar, uint16_t session_key)
{
    TWire_Record block(*cm_block::IOD_Release_Req.Body);
    block.Set("ARUUID", ar).Set("SessionKey", session_key).Set("ControlCommand", Release_Command);
    std::vector<uint8_t> out;
    cm_block::Append(out, block, cm_block::Release_Req);
    return out;
}

}  // namespace cm_call

namespace {

// Copies at most N bytes and zero-fills the rest, so a short or long vector still yields exactly N
// bytes. For example, 4 bytes into fixed<6> leave the last two bytes 0.
template <size_t N>
std::array<uint8_t, N> fixed(const std::vector<uint8_t>& bytes)
{
    std::array<uint8_t, N> out{};
    std::copy_n(bytes.begin(), std::min(N, bytes.size()), out.begin());
    return out;
}

// Lines from an ARBlockRes, for instance, start with "ARBlockRes ".
void describe(TConnect_Reply& reply, std::string_view name, const TWire_Record& record)
{
    for (const std::string& line : Describe_Record(record)) reply.Lines.push_back(std::string(name) + " " + line);
}

// The API, module and submodule entries of a ModuleDiffBlock; every count is checked against
// the bytes left one entry at a time, so a hostile count costs no memory.
std::string read_module_diff(const cm_block::TFound& found, TConnect_Reply& reply)
{
    // Every loop also tests reader.Ok(), so once one read fails, no further entry is read at any
    // level.
    TWire_Reader reader(found.Body);
    TWire_Record head(*cm_block::Module_Diff_Block.Body);
    reader.Read(head);
    for (uint64_t a = 0; reader.Ok() && a < head["NumberOfAPIs"]; ++a) {
        TWire_Record api(cm_block::Module_Diff_API);
        if (!reader.Read(api)) break;
        // An API with zero modules produces no TModule_Diff, so it is recorded apart.
        if (api["NumberOfModules"] == 0) reply.APIs_Without_Modules.push_back(static_cast<uint32_t>(api["API"]));
        for (uint64_t m = 0; reader.Ok() && m < api["NumberOfModules"]; ++m) {
            TWire_Record module(cm_block::Module_Diff_Module);
            if (!reader.Read(module)) break;
            TModule_Diff diff{static_cast<uint32_t>(api["API"]), static_cast<uint16_t>(module["SlotNumber"]),
                              static_cast<uint32_t>(module["ModuleIdentNumber"]),
                              static_cast<uint16_t>(module["ModuleState"]),
                              {}};
            for (uint64_t s = 0; reader.Ok() && s < module["NumberOfSubmodules"]; ++s) {
                TWire_Record submodule(cm_block::Module_Diff_Submodule);
                if (!reader.Read(submodule)) break;
                diff.Submodules.push_back({static_cast<uint16_t>(submodule["SubslotNumber"]),
                                           static_cast<uint32_t>(submodule["SubmoduleIdentNumber"]),
                                           static_cast<uint16_t>(submodule["SubmoduleState"])});
            }
            // A module is appended even when its submodule loop stopped on a failed read, keeping
            // the submodules read until then.
            reply.Modules.push_back(std::move(diff));
        }
    }
    // Empty when every entry was read.
    return reader.Error();
}

}  // namespace

// Returns at the first error with what was gathered so far: a Split error before any block is
// looked at, and a failed body or ModuleDiffBlock read at once. Without an error the reply still
// fails when no ARBlockRes came, and a later ARBlockRes overwrites the values of an earlier one.
TConnect_Reply Parse_Connect_Reply(std::span<const uint8_t> blocks)
{
    TConnect_Reply reply;
    const std::vector<cm_block::TFound> found = cm_block::Split(blocks, reply.Error);
    if (!reply.Error.empty()) return reply;
    for (const cm_block::TFound& block : found) {
        const cm_block::TDefinition* definition = cm_block::Find(block.Type);
        // Tested before the definition is used, because this block's table holds only the API
        // count. The entries after it need read_module_diff, not Read_Body.
        if (block.Type == cm_block::Module_Diff) {
            reply.Has_Module_Diff = true;
            reply.Error = read_module_diff(block, reply);
        } else if (definition && (block.Type == cm_block::AR_Res || block.Type == cm_block::IOCR_Res ||
                                  block.Type == cm_block::Alarm_CR_Res)) {
            TWire_Record body(*definition->Body);
            if (!cm_block::Read_Body(block, body, reply.Error)) return reply;
            describe(reply, definition->Name, body);
            if (block.Type == cm_block::AR_Res) {
                reply.Has_AR = true;
                // The byte fields go through fixed, so AR_UUID and Device_MAC are fully filled
                // even if the vector read is short.
                reply.AR_UUID = fixed<16>(body.Bytes("ARUUID"));
                reply.Session_Key = static_cast<uint16_t>(body["SessionKey"]);
                reply.Device_MAC = fixed<6>(body.Bytes("CMResponderMacAdd"));
            } else if (block.Type == cm_block::IOCR_Res) {
                // One frame ID per IOCRBlockRes, in the order the blocks arrive.
                reply.Frame_IDs.push_back(static_cast<uint16_t>(body["FrameID"]));
            }
        }
        // Other blocks (the device's own RPC server, vendor blocks) do not concern the test.
        if (!reply.Error.empty()) return reply;
    }
    if (!reply.Has_AR) reply.Error = "the answer to the Connect request has no ARBlockRes";
    return reply;
}

// Only the first IODWriteResHeader is read, and any later one is ignored. Error is set only when a
// split or body read fails, or when no such block is present.
TWrite_Reply Parse_Write_Reply(std::span<const uint8_t> blocks)
{
    TWrite_Reply reply;
    const std::vector<cm_block::TFound> found = cm_block::Split(blocks, reply.Error);
    if (!reply.Error.empty()) return reply;
    for (const cm_block::TFound& block : found) {
        if (block.Type != cm_block::Write_Res_Header) continue;
        TWire_Record body(*cm_block::IOD_Write_Res_Header.Body);
        if (!cm_block::Read_Body(block, body, reply.Error)) return reply;
        reply.Index = static_cast<uint16_t>(body["Index"]);
        reply.Status = {static_cast<uint8_t>(body["ErrorCode"]), static_cast<uint8_t>(body["ErrorDecode"]),
                        static_cast<uint8_t>(body["ErrorCode1"]), static_cast<uint8_t>(body["ErrorCode2"])};
        return reply;
    }
    reply.Error = "the answer to the Write request has no IODWriteResHeader";
    return reply;
}

// Returns an empty string when the first IODReleaseBlockRes names ar. Otherwise it returns a
// message naming the block, the field or the missing block.
std::string Check_Release_Reply(std::span<const uint8_t> blocks, const TUuid& ar)
{
    std::string error;
    const std::vector<cm_block::TFound> found = cm_block::Split(blocks, error);
    if (!error.empty()) return error;
    for (const cm_block::TFound& block : found) {
        if (block.Type != cm_block::Release_Res) continue;
        TWire_Record body(*cm_block::IOD_Release_Res.Body);
        if (!cm_block::Read_Body(block, body, error)) return error;
        if (fixed<16>(body.Bytes("ARUUID")) != ar) return "IODReleaseBlockRes, field ARUUID: names another AR";
        return {};
    }
    return "the answer to the Release request has no IODReleaseBlockRes";
}

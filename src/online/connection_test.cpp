/*
 * Tests one device of a network over PROFINET and reports each step as a row.
 * Test_Connection_Of_Network writes the editor's network text into a scratch project folder,
 * beside a copy of the general parameters and a link to the description folder. Test_Connection
 * loads the device image from that folder, finds the device by its name of station through a
 * TPeer_Finder, such as the DCP one that Dcp_Peer_Finder makes, and hands it to Run_Exchange.
 * Run_Exchange sends a Connect, one Write per parameter record and a Release as calls of one
 * TRpc_Calls activity, all within one time budget. The test passes only when the Connect is
 * accepted, nothing differs, every record is written and any AR that may be open is released.
 */
#include "online/connection_test.h"

#include <algorithm>
#include <optional>
#include <random>

#include "common/file_write.h"
#include "online/connection_texts.h"
#include "online/dcp_client.h"
#include "pnio/cm_api_data.h"
#include "pnio/pnio_status.h"
#include "shell/workspace.h"

namespace {

using Clock = std::chrono::steady_clock;

// The converter's own object: instance 1. Its maker's vendor and device IDs are not in the image,
// and a device does not check them, so the converter sends zeros.
constexpr uint16_t Own_Instance = 1;
// The device's object: its first instance, with the IDs of its description.
constexpr uint16_t Device_Instance = 1;
// Each test is a fresh start of the converter's side: its first AR carries session key 1.
constexpr uint16_t First_Session_Key = 1;

// Two draws from random_device, written one after the other as decimal digits, give the scratch
// folder a name that other tests running at the same time are unlikely to share.
std::string random_name()
{
    std::random_device random;
    return std::to_string(random()) + std::to_string(random());
}

// Each call gives a new UUID, used for the AR and for each activity; Call skips replies that carry
// another activity.
TUuid random_uuid()
{
    std::random_device random;
    TUuid u{};
    for (uint8_t& b : u) b = static_cast<uint8_t>(random());
    u[6] = static_cast<uint8_t>((u[6] & 0x0F) | 0x40);  // version 4
    u[8] = static_cast<uint8_t>((u[8] & 0x3F) | 0x80);  // variant 1
    return u;
}

std::string ident(uint32_t value) { return Format_Hex(value, 8); }

// API 0 is left out: (0, 2) gives "slot 2", while any other API comes first as 8 hex digits.
std::string where_slot(uint32_t api, uint16_t slot)
{
    return (api ? "API " + Format_Hex(api, 8) + ", " : std::string()) + "slot " + std::to_string(slot);
}

std::string where_subslot(uint32_t api, uint16_t slot, uint16_t subslot)
{
    return where_slot(api, slot) + " subslot " + Format_Hex(subslot, 4);
}

// One activity of calls to the device: each call goes out with the next sequence number and is
// sent again, unchanged, when no answer comes within a try, until its deadline.
class TRpc_Calls {
public:
    // Run_Exchange builds this inside a try that catches Udp_Error, which also covers the
    // construction of the socket member.
    TRpc_Calls(const TConnection_Peer& peer, const TUuid& object, std::chrono::milliseconds try_time)
        : peer_(peer), object_(object), activity_(random_uuid()), try_time_(try_time) {}

    // Every packet of one call carries the same sequence number. The call is sent again after each
    // try_time without an answer, until the deadline. With a try of 500 ms and a deadline 2 s
    // away, it goes out up to four times.
    std::optional<dce_rpc::TReply> Call(uint16_t operation, std::vector<uint8_t> blocks, Clock::time_point deadline,
                                        std::string& error)
    {
        dce_rpc::TCall call;
        call.Object = object_;
        call.Activity = activity_;
        call.Sequence = sequence_++;
        call.Operation = operation;
        call.Args_Maximum = cm_call::Args_Maximum;
        call.Blocks = std::move(blocks);
        const std::vector<uint8_t> packet = dce_rpc::Build_Request(call);
        try {
            while (Clock::now() < deadline) {
                socket_.Send_To(peer_.Device_IP, peer_.Device_Port, packet);
                // The last try is cut at the deadline, so a call never waits past it.
                const Clock::time_point try_end = std::min(deadline, Clock::now() + try_time_);
                // When nothing arrives before try_end, the inner loop ends and the outer loop
                // sends the same packet again.
                while (auto datagram = socket_.Receive(try_end)) {
                    // A datagram from another address is dropped, and the wait for this try goes
                    // on.
                    if (datagram->From != peer_.Device_IP) continue;
                    dce_rpc::TReply reply = dce_rpc::Parse_Reply(datagram->Bytes);
                    // A datagram from the device that cannot be read ends the call at once, even
                    // when it answers some other call.
                    if (!reply.Ok()) {
                        error = reply.Error;
                        return std::nullopt;
                    }
                    // A late answer to an earlier sequence number or another activity is not the
                    // answer to this call.
                    if (reply.Activity != activity_ || reply.Sequence != call.Sequence) continue;
                    if (reply.Type == dce_rpc::Working) continue;  // still busy with it: wait on
                    if (reply.Type == dce_rpc::Nocall) break;      // lost on the way: send again
                    if (reply.Fragmented) {
                        error = "the device answered in fragments, longer than " +
                                std::to_string(cm_call::Args_Maximum) + " bytes were asked for";
                        return std::nullopt;
                    }
                    return reply;
                }
            }
        } catch (const Udp_Error& e) {
            // A socket error fills in error, and call_failed then shows the call as unreadable
            // instead of unanswered.
            error = e.what();
        }
        // When the deadline passes without an answer, error is not set here, and call_failed reads
        // an empty error as no answer.
        return std::nullopt;
    }

private:
    UdpSocket socket_;
    TConnection_Peer peer_;
    TUuid object_;
    TUuid activity_;
    uint32_t sequence_ = 0;
    std::chrono::milliseconds try_time_;
};

// The configured ident of a module and of a submodule, from the image's expected submodules.
struct TConfigured {
    std::vector<cm_api::TModule> Modules;

    // The first module with this API and slot, or null when none was configured there.
    const cm_api::TModule* Module(uint32_t api, uint16_t slot) const
    {
        for (const cm_api::TModule& m : Modules)
            if (m.API == api && m.Slot == slot) return &m;
        return nullptr;
    }
    std::string Module_Ident(uint32_t api, uint16_t slot) const
    {
        const cm_api::TModule* m = Module(api, slot);
        return m ? ident(m->Ident) : "none";
    }
    // Gives "none" when the slot or the subslot has nothing configured.
    std::string Submodule_Ident(uint32_t api, uint16_t slot, uint16_t subslot) const
    {
        if (const cm_api::TModule* m = Module(api, slot))
            for (const cm_api::TSubmodule& s : m->Submodules)
                if (s.Subslot == subslot) return ident(s.Ident);
        return "none";
    }
};

// A row per module and submodule the device has other than configured; true when there is any.
bool add_differences(const TConnect_Reply& reply, const TConfigured& configured, std::vector<TTest_Row>& rows)
{
    // An API under which the device has no module already counts as a difference.
    bool differs = !reply.APIs_Without_Modules.empty();
    for (uint32_t api : reply.APIs_Without_Modules)
        rows.push_back({Text_Step_Difference, "API " + Format_Hex(api, 8), Text_Outcome_Differs,
                        "the device has no module under this API", false});
    for (const TModule_Diff& module : reply.Modules) {
        if (Module_Differs(module.State)) {
            differs = true;
            rows.push_back({Text_Step_Difference, where_slot(module.API, module.Slot), Text_Outcome_Differs,
                            Module_State_Text(module.State) + ": configured " +
                                configured.Module_Ident(module.API, module.Slot) + ", on the device " +
                                (module.State == 0 ? "none" : ident(module.Ident)),
                            false});
        }
        for (const TSubmodule_Diff& submodule : module.Submodules) {
            if (!Submodule_Differs(submodule.State)) continue;
            differs = true;
            // When bits 11 to 14 of the state hold 3, the row shows none for the device's ident.
            // State 0x1800 gives (0x1800 >> 11) & 0x0F = 3.
            const bool missing = ((submodule.State >> 11) & 0x0F) == 3;
            rows.push_back({Text_Step_Difference, where_subslot(module.API, module.Slot, submodule.Subslot),
                            Text_Outcome_Differs,
                            Submodule_State_Text(submodule.State) + ": configured " +
                                configured.Submodule_Ident(module.API, module.Slot, submodule.Subslot) +
                                ", on the device " + (missing ? "none" : ident(submodule.Ident)),
                            false});
        }
    }
    return differs;
}

// Fills the row when a call failed on its way: no answer, an unreadable one, an RPC fault or a
// PNIO status other than success (`refused`). False when the call came back as a success.
bool call_failed(const std::optional<dce_rpc::TReply>& answer, const std::string& error, int refused, TTest_Row& row)
{
    // An empty error means the deadline passed, so the row says no answer. Any other error came
    // from the socket or from parsing, so the row says unreadable.
    if (!answer) {
        row.Outcome = error.empty() ? Text_Outcome_No_Answer : Text_Outcome_Unreadable;
        row.Detail = error;
    } else if (answer->Type != dce_rpc::Response) {
        row.Outcome = refused;
        row.Detail = dce_rpc::Rpc_Status_Text(answer->Fault_Status);
    } else if (!Status_Ok(answer->Status)) {
        row.Outcome = refused;
        row.Detail = PNIO_Status_Text(answer->Status);
    } else {
        return false;
    }
    row.Ok = false;
    return true;
}

}  // namespace

// adjust may change the request after it is built. The configured idents are read from the request
// after that change, so the difference rows compare the device against what was actually sent.
TConnection_Test_Result Run_Exchange(const TDevice_Image& image, const TConnection_Peer& peer,
                                     const TExchange_Timing& timing,
                                     const std::function<void(TConnect_Request&)>& adjust)
{
    TConnection_Test_Result result;
    auto& rows = result.Rows;
    const Clock::time_point start = Clock::now();
    // With a budget of 10 s and a release reserve of 2 s, the Connect and the Writes must end by 8
    // s, and the Release may run until 10 s.
    const Clock::time_point work_end = start + timing.Budget - timing.Release_Reserve;
    const Clock::time_point release_end = start + timing.Budget;

    TAR_Request ar;
    ar.AR_UUID = random_uuid();
    ar.Session_Key = First_Session_Key;
    ar.Initiator_MAC = peer.Own_MAC;
    ar.Initiator_Object = dce_rpc::Station_Object(Own_Instance, 0, 0);
    TConnect_Request request;
    if (std::string error = Build_Connect_Request(image, ar, request); !error.empty()) {
        rows.push_back({Text_Step_Connect, image.Name_Of_Station, Text_Test_Cannot_Run, error, false});
        return result;
    }
    if (adjust) adjust(request);
    TConfigured configured;
    // The configured modules are gathered from every expected-submodule block of the request.
    for (const TExpected_Request& slot : request.Expected) {
        std::string ignore;  // already read once by Build_Connect_Request
        auto modules = cm_api::Read_Expected(slot.Number_Of_APIs, slot.APIs, ignore);
        configured.Modules.insert(configured.Modules.end(), modules.begin(), modules.end());
    }

    // The calls object is optional so that it can be built inside the try, after the request.
    std::optional<TRpc_Calls> calls;
    try {
        calls.emplace(peer, dce_rpc::Station_Object(Device_Instance, image.Device_ID, image.Vendor_ID), timing.Try);
    } catch (const Udp_Error& e) {
        rows.push_back({Text_Step_Connect, image.Name_Of_Station, Text_Test_Cannot_Run, e.what(), false});
        return result;
    }

    std::string error;
    const std::optional<dce_rpc::TReply> connected =
        calls->Call(dce_rpc::Connect, cm_call::Connect_Blocks(request), work_end, error);
    bool accepted = false;
    bool differs = false;
    // A Connect went out: unless the device refused it, it may hold an AR.
    const bool maybe_open = !connected || (connected->Type == dce_rpc::Response && Status_Ok(connected->Status));
    // The row starts out as accepted; call_failed or an unreadable reply replaces it.
    TTest_Row connect_row{Text_Step_Connect, image.Name_Of_Station, Text_Outcome_Accepted, {}, true};
    TConnect_Reply reply;
    if (!call_failed(connected, error, Text_Outcome_Refused, connect_row)) {
        reply = Parse_Connect_Reply(connected->Blocks);
        // A successful status whose blocks cannot be read leaves the Connect unaccepted, so no
        // Write is sent. maybe_open is still true, so a Release still goes out.
        if (!reply.Error.empty()) {
            connect_row = {Text_Step_Connect, image.Name_Of_Station, Text_Outcome_Unreadable, reply.Error, false};
        } else {
            accepted = true;
            connect_row.Detail = "device MAC " + Format_Mac(reply.Device_MAC);
            result.Answer = reply.Lines;
        }
    }
    rows.push_back(connect_row);
    // Difference rows come right after the Connect row. A difference does not stop the Writes.
    if (accepted) differs = add_differences(reply, configured, rows);

    bool all_written = true;
    if (accepted) {
        // Each Write that is sent takes the next record sequence number, starting at 0. Records
        // skipped for lack of time do not use up a number.
        uint16_t record_sequence = 0;
        for (const TData_Prm_Description& record : image.Records) {
            const std::string where = "index " + std::to_string(record.Index) + ", " +
                                      where_subslot(record.API, record.Slot, record.Subslot);
            // Once work_end has passed, every remaining record gets an out-of-time row and is not
            // sent, so the report still lists them all.
            if (Clock::now() >= work_end) {
                rows.push_back({Text_Step_Write, where, Text_Outcome_Out_Of_Time, {}, false});
                all_written = false;
                continue;
            }
            // Each Write may use all the work time still left, so one slow record can push the
            // ones after it out of time.
            const std::optional<dce_rpc::TReply> answer = calls->Call(
                dce_rpc::Write,
                cm_call::Write_Blocks(ar.AR_UUID, record_sequence++, record.API, record.Slot, record.Subslot,
                                      record.Index, record.Data),
                work_end, error);
            TTest_Row row{Text_Step_Write, where, Text_Outcome_Written, std::to_string(record.Data.size()) + " bytes",
                          true};
            if (!call_failed(answer, error, Text_Outcome_Not_Written, row)) {
                const TWrite_Reply written = Parse_Write_Reply(answer->Blocks);
                if (!written.Error.empty())
                    row = {Text_Step_Write, where, Text_Outcome_Unreadable, written.Error, false};
                else if (!Status_Ok(written.Status))
                    row = {Text_Step_Write, where, Text_Outcome_Not_Written, PNIO_Status_Text(written.Status), false};
            }
            // Ok is worked out from the final outcome, whichever branch set that outcome.
            row.Ok = row.Outcome == Text_Outcome_Written;
            all_written = all_written && row.Ok;
            rows.push_back(std::move(row));
        }
    }

    // A Connect that the device refused opened nothing, so there is nothing to release and the
    // release step counts as done.
    bool released = !maybe_open;
    if (maybe_open) {
        const std::optional<dce_rpc::TReply> answer =
            calls->Call(dce_rpc::Release, cm_call::Release_Blocks(ar.AR_UUID, ar.Session_Key), release_end, error);
        TTest_Row row{Text_Step_Release, image.Name_Of_Station, Text_Outcome_Released, {}, true};
        if (!call_failed(answer, error, Text_Outcome_Refused, row))
            if (std::string wrong = Check_Release_Reply(answer->Blocks, ar.AR_UUID); !wrong.empty())
                row = {Text_Step_Release, image.Name_Of_Station, Text_Outcome_Unreadable, wrong, false};
        // A Connect the device never answered may have opened nothing: no answer to the Release
        // is then no fault of the device.
        row.Ok = row.Outcome == Text_Outcome_Released || (!connected && !answer);
        released = row.Ok;
        rows.push_back(std::move(row));
    }

    // Passing needs every step; a refused Connect fails even though nothing is left open.
    result.Passed = accepted && !differs && all_written && released;
    return result;
}

TConnection_Test_Result Test_Connection(const std::filesystem::path& project_dir, uint32_t position,
                                        const TPeer_Finder& find, const TExchange_Timing& timing)
{
    TConnection_Test_Result result;
    TDevice_Image image;
    if (std::string error = Load_Device_Image(project_dir, position, image); !error.empty()) {
        result.Rows.push_back({Text_Step_Find, "device " + std::to_string(position), Text_Test_Cannot_Run, error, false});
        return result;
    }
    // The finder reports failure either through Error or through a nonzero Outcome. An error that
    // comes without an outcome is shown as not found.
    const TFound_Peer found = find(image.Name_Of_Station);
    if (!found.Error.empty() || found.Outcome) {
        result.Rows.push_back({Text_Step_Find, image.Name_Of_Station,
                               found.Outcome ? found.Outcome : Text_Outcome_Not_Found, found.Error, false});
        return result;
    }
    const Ipv4_Address& ip = found.Peer.Device_IP;
    std::string address = std::to_string(ip[0]) + "." + std::to_string(ip[1]) + "." + std::to_string(ip[2]) + "." +
                          std::to_string(ip[3]);
    if (ip == Ipv4_Address{}) {
        result.Rows.push_back({Text_Step_Find, image.Name_Of_Station, Text_Outcome_No_Address, {}, false});
        return result;
    }
    const auto& configured = image.IP_Address;
    if (configured != ip)
        address += " (configured " + std::to_string(configured[0]) + "." + std::to_string(configured[1]) + "." +
                   std::to_string(configured[2]) + "." + std::to_string(configured[3]) + ")";
    result.Rows.push_back({Text_Step_Find, image.Name_Of_Station, Text_Outcome_Found, address, true});
    // The exchange rows follow the Find row, and the result takes its verdict and answer from the
    // exchange.
    TConnection_Test_Result exchanged = Run_Exchange(image, found.Peer, timing);
    result.Rows.insert(result.Rows.end(), exchanged.Rows.begin(), exchanged.Rows.end());
    result.Passed = exchanged.Passed;
    result.Answer = std::move(exchanged.Answer);
    return result;
}

TConnection_Test_Result Test_Connection_Of_Network(const std::filesystem::path& project_dir,
                                                   const std::string& network_text, uint32_t position,
                                                   const TPeer_Finder& find, const TExchange_Timing& timing)
{
    namespace fs = std::filesystem;
    const auto cannot = [&](const std::string& why) {
        TConnection_Test_Result result;
        result.Rows.push_back({Text_Step_Find, "device " + std::to_string(position), Text_Test_Cannot_Run, why, false});
        return result;
    };
    // A scratch configuration: the editor's network, the saved general parameters, and the
    // configuration's own description folder (linked, not copied: it may be large).
    std::error_code ec;
    // The random suffix keeps tests that run at the same time in separate folders.
    const fs::path scratch = fs::temp_directory_path(ec) / ("cfg4k21-connection-test-" + random_name());
    // create_directories returns false for a folder that already exists, so the test stops there
    // and never works in a folder it did not make itself.
    if (ec || !fs::create_directories(scratch, ec)) return cannot("Cannot make a scratch folder: " + ec.message());
    // The destructor removes the scratch folder on every return below, including after
    // Test_Connection. remove_all deletes the GSDML link itself, not the folder it points to.
    struct Remove {
        fs::path path;
        ~Remove()
        {
            std::error_code ignore;
            fs::remove_all(path, ignore);
        }
    } remove{scratch};
    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();
    TWorkspace copy;
    copy.Project_Dir = scratch;
    copy.Set_Files();
    if (std::string error = Write_File_Atomically(copy.File_PROFINET_Network, network_text); !error.empty())
        return cannot(error);
    // A project without general parameters is not an error; only a failed check or a failed copy
    // stops the test.
    if (fs::exists(files.File_ParGen, ec)) fs::copy_file(files.File_ParGen, copy.File_ParGen, ec);
    if (ec) return cannot("Cannot copy " + files.File_ParGen.string() + ": " + ec.message());
    // The target is made absolute, so the link works whatever the current directory is.
    fs::create_directory_symlink(fs::absolute(project_dir / "GSDML", ec), scratch / "GSDML", ec);
    if (ec) return cannot("Cannot reach " + (project_dir / "GSDML").string() + ": " + ec.message());
    return Test_Connection(scratch, position, find, timing);
}

// Each lookup opens its own Dcp_Client on the interface and waits up to wait for the named station
// to answer.
TPeer_Finder Dcp_Peer_Finder(const std::string& interface_name, std::chrono::milliseconds wait)
{
    return [interface_name, wait](const std::string& name) {
        TFound_Peer found;
        try {
            Dcp_Client client(interface_name);
            const std::optional<Dcp_Device> device = client.Identify_Name(name, wait);
            if (!device) {
                found.Outcome = Text_Outcome_Not_Found;
                return found;
            }
            // The address is in host order, so the top byte is the first octet: 0xC0A80005 becomes
            // 192.168.0.5.
            const uint32_t ip = device->Ip;  // host order
            found.Peer.Device_IP = {static_cast<uint8_t>(ip >> 24), static_cast<uint8_t>(ip >> 16),
                                    static_cast<uint8_t>(ip >> 8), static_cast<uint8_t>(ip)};
            // The interface's own MAC becomes the initiator MAC of the AR.
            found.Peer.Own_MAC = client.Own_Mac();
        } catch (const Packet_Error& e) {
            // Also the missing privilege: its message says how to allow it.
            found.Outcome = Text_Test_Cannot_Run;
            found.Error = e.what();
        }
        return found;
    };
}

std::string Row_Outcome_Text(const TTest_Row& row, const std::function<std::string(int)>& text)
{
    // Outcome 0 shows only the detail. Otherwise the detail follows the outcome's text after ": ",
    // as in "Refused: " followed by the detail.
    std::string shown = row.Outcome ? text(row.Outcome) : std::string();
    if (!row.Detail.empty()) shown += shown.empty() ? row.Detail : ": " + row.Detail;
    return shown;
}

/*
 * Sends DCP requests on a packet socket and collects answers until a deadline. Each request takes
 * a fresh transaction id from a counter seeded at random. Answers keeps only frames with the
 * expected frame id and that transaction id, and the public calls read those frames into devices
 * or Set results. Unreadable frames are skipped or, for Identify All, reported with the sender's
 * MAC.
 */
#include "online/dcp_client.h"

#include <algorithm>
#include <random>

#include "image/byte_writer.h"
#include "online/online_texts.h"

namespace {

using Clock = std::chrono::steady_clock;

// Devices wait up to (factor - 1) x 10 ms before answering: leave the last 200 ms for the
// answer itself to arrive.
uint16_t Response_Delay_For(std::chrono::milliseconds wait)
{
    // For a wait of 1500 ms this gives (1500 - 200) / 10 = 130. Waits of 210 ms or less give 0 or
    // below and are raised to 1, and long waits are capped at 0x1900.
    const long long factor = (wait.count() - 200) / 10;
    return static_cast<uint16_t>(std::clamp<long long>(factor, 1, 0x1900));
}

}  // namespace

// A random start makes it unlikely that a late answer to some earlier client's request carries one
// of this client's ids.
Dcp_Client::Dcp_Client(const std::string& interface_name)
    : socket_(interface_name, Dcp_Ether_Type), xid_(static_cast<uint32_t>(std::random_device{}()))
{
}

std::vector<Dcp_Frame> Dcp_Client::Answers(uint32_t xid, uint16_t frame_id, std::chrono::milliseconds wait,
                                           bool first_only, std::vector<std::string>* rejected)
{
    std::vector<Dcp_Frame> answers;
    const auto deadline = Clock::now() + wait;
    // Receive yields nothing once the deadline passes, which ends the loop; with first_only the
    // loop also ends at the first matching frame.
    while (const auto bytes = socket_.Receive(deadline)) {
        if (!Is_Dcp_Frame(*bytes)) continue;  // LLDP and others share nothing with us
        try {
            Dcp_Frame frame = Parse_Dcp_Frame(*bytes);
            // Frames of another transaction or frame id are dropped without a word.
            if (!Is_Answer_To(frame, frame_id, xid)) continue;
            answers.push_back(std::move(frame));
            if (first_only) break;
        } catch (const Wire_Error& error) {
            // Only an answer that claims to be ours is worth telling about.
            if (rejected && bytes->size() >= 24 && Get_Be(*bytes, 18, 4) == xid)
                rejected->push_back(Mac_Text({(*bytes)[6], (*bytes)[7], (*bytes)[8], (*bytes)[9], (*bytes)[10], (*bytes)[11]}) +
                                    ": " + error.what());
        }
    }
    return answers;
}

Dcp_Scan_Result Dcp_Client::Identify_All(std::chrono::milliseconds wait)
{
    const uint32_t xid = Next_Xid();
    socket_.Send(Build_Identify_Request(Own_Mac(), xid, Response_Delay_For(wait)));
    Dcp_Scan_Result result;
    // Unreadable answers reach Rejected in two ways: those that fail to parse inside Answers, and
    // those that parse but fail as an Identify answer here.
    for (const Dcp_Frame& frame : Answers(xid, Dcp_Identify_Response_Frame, wait, false, &result.Rejected)) {
        try {
            Dcp_Device device = Read_Identify_Answer(frame);
            // A device that answers more than once is kept once, with its first answer.
            const bool known = std::any_of(result.Devices.begin(), result.Devices.end(),
                                           [&](const Dcp_Device& d) { return d.Mac == device.Mac; });
            if (!known) result.Devices.push_back(std::move(device));
        } catch (const Wire_Error& error) {
            result.Rejected.push_back(Mac_Text(frame.Source) + ": " + error.what());
        }
    }
    return result;
}

std::optional<Dcp_Device> Dcp_Client::Identify_Name(const std::string& name, std::chrono::milliseconds wait)
{
    const uint32_t xid = Next_Xid();
    // Asks with response delay factor 1. Each answer must carry exactly this name, and unreadable
    // ones are skipped.
    socket_.Send(Build_Identify_Request(Own_Mac(), xid, 1, name));
    for (const Dcp_Frame& frame : Answers(xid, Dcp_Identify_Response_Frame, wait, false, nullptr)) {
        try {
            Dcp_Device device = Read_Identify_Answer(frame);
            if (device.Name_Of_Station == name) return device;
        } catch (const Wire_Error&) {
        }
    }
    return std::nullopt;
}

Dcp_Set_Outcome Dcp_Client::Set(const Mac_Address& mac, const Dcp_Set_Block& block, std::chrono::milliseconds wait)
{
    const uint32_t xid = Next_Xid();
    socket_.Send(Build_Set_Request(mac, Own_Mac(), xid, block));
    const auto deadline = Clock::now() + wait;
    // Answers is called again and again with what remains of the deadline, one frame at a time. A
    // frame from another MAC, or one without a result for this option and suboption, does not end
    // the wait. Once the deadline passes, the default outcome with Answered false is returned.
    while (Clock::now() < deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        for (const Dcp_Frame& frame : Answers(xid, Dcp_Get_Set_Frame, left, true, nullptr)) {
            if (frame.Source != mac) continue;
            try {
                for (const Dcp_Set_Result& result : Read_Set_Answer(frame))
                    if (result.Option == block.Option && result.Suboption == block.Suboption)
                        return {true, result.Error};
            } catch (const Wire_Error&) {
            }
        }
    }
    return {};
}

std::optional<Dcp_Device> Find_Device_By_Name(const std::string& interface_name, const std::string& name,
                                              std::chrono::milliseconds wait)
{
    // A fresh client opens the interface on every call, and its constructor's exceptions reach the
    // caller.
    Dcp_Client client(interface_name);
    return client.Identify_Name(name, wait);
}

int Dcp_Error_Text_Index(uint8_t error)
{
    // Codes 0 to 6 map onto consecutive texts starting at Text_Dcp_Error_First, so code 3 gives
    // 1618. Every higher code gives Text_Dcp_Error_Unknown.
    return error <= 6 ? Text_Dcp_Error_First + error : Text_Dcp_Error_Unknown;
}

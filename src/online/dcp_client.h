#pragma once
// Talking DCP with the devices on one network interface: Identify (all, or by name of station) and
// the Set requests that name, address, blink and reset a device. Each waits a bounded time.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/packet_socket.h"
#include "pnio/dcp_frame.h"

inline constexpr std::chrono::milliseconds Default_Scan_Time{1500};
inline constexpr std::chrono::milliseconds Set_Answer_Time{2000};

struct Dcp_Scan_Result {
    std::vector<Dcp_Device> Devices;    // one per MAC, in order of answer
    std::vector<std::string> Rejected;  // answers to our request that could not be read, and why
};

// What a device said to a Set.
struct Dcp_Set_Outcome {
    bool Answered = false;  // false: no answer in time
    uint8_t Error = 0;      // the Control/Response's error code; 0 accepted
    bool Accepted() const { return Answered && Error == 0; }
};

class Dcp_Client {
public:
    // Opens the interface. Throws Packet_Not_Permitted without the privilege, Packet_Error when the
    // interface cannot be used.
    explicit Dcp_Client(const std::string& interface_name);

    // Identify All, collecting answers for `wait`; devices spread their answers over most of it.
    Dcp_Scan_Result Identify_All(std::chrono::milliseconds wait = Default_Scan_Time);
    // The device that answers to `name`, if any answers within `wait`.
    std::optional<Dcp_Device> Identify_Name(const std::string& name, std::chrono::milliseconds wait = std::chrono::milliseconds(1000));
    // Sends one Set block to `mac` and waits for its Control/Response. Checks nothing: callers
    // check what they send (see dcp_assignment.h).
    Dcp_Set_Outcome Set(const Mac_Address& mac, const Dcp_Set_Block& block, std::chrono::milliseconds wait = Set_Answer_Time);

    const Mac_Address& Own_Mac() const { return socket_.Own_Mac(); }

private:
    uint32_t Next_Xid() { return xid_++; }
    std::vector<Dcp_Frame> Answers(uint32_t xid, uint16_t frame_id, std::chrono::milliseconds wait, bool first_only,
                                   std::vector<std::string>* rejected);

    PacketSocket socket_;
    uint32_t xid_;
};

// Finds the device with this name of station on the interface: its MAC and address.
std::optional<Dcp_Device> Find_Device_By_Name(const std::string& interface_name, const std::string& name,
                                              std::chrono::milliseconds wait = std::chrono::milliseconds(1000));

// The text index of the words for a Control/Response error code ("suboption not set", ...).
int Dcp_Error_Text_Index(uint8_t error);

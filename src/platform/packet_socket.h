#pragma once
// Raw Ethernet frames of one EtherType on one network interface (a Linux packet socket), and the
// list of the machine's Ethernet interfaces to choose from.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using Mac_Address = std::array<uint8_t, 6>;

// "02:00:00:00:77:02".
std::string Mac_Text(const Mac_Address& mac);
// Six pairs of hex digits separated by ":" or "-"; false for anything else.
bool Parse_Mac(const std::string& text, Mac_Address& mac);

struct Network_Interface {
    std::string Name;
    Mac_Address Mac{};
    bool Up = false;
};

// Every interface with an Ethernet hardware address (loopback left out), by name.
std::vector<Network_Interface> List_Network_Interfaces();

// An interface that does not exist, a frame that cannot be sent or a failed receive.
class Packet_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system does not let this program open a packet socket. The message says so and how an
// administrator allows it; it is shown to the user as it is.
class Packet_Not_Permitted : public Packet_Error {
public:
    using Packet_Error::Packet_Error;
};

class PacketSocket {
public:
    // Opens a socket that sends and receives frames of `ether_type` on `interface_name`.
    // Throws Packet_Not_Permitted without the privilege, Packet_Error otherwise.
    PacketSocket(const std::string& interface_name, uint16_t ether_type);
    ~PacketSocket();
    PacketSocket(const PacketSocket&) = delete;
    PacketSocket& operator=(const PacketSocket&) = delete;

    const Mac_Address& Own_Mac() const { return own_mac_; }

    // Sends one whole Ethernet frame (destination, source, type, payload) as it is.
    void Send(std::span<const uint8_t> frame);
    // The next frame another station sent to this interface, whole; nothing once `deadline` has
    // passed. Our own outgoing frames are not returned.
    std::optional<std::vector<uint8_t>> Receive(std::chrono::steady_clock::time_point deadline);

private:
    int fd_ = -1;
    int if_index_ = 0;
    Mac_Address own_mac_{};
};

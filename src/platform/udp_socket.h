#pragma once
// An IPv4 UDP socket on an ephemeral port: datagrams out to one address, datagrams in with a
// bounded wait.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

using Ipv4_Address = std::array<uint8_t, 4>;  // first octet first

// A socket that cannot be opened, a datagram that cannot be sent, or a failed receive.
class Udp_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Udp_Datagram {
    Ipv4_Address From{};
    uint16_t From_Port = 0;
    std::vector<uint8_t> Bytes;
};

class UdpSocket {
public:
    UdpSocket();  // throws Udp_Error
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    void Send_To(const Ipv4_Address& to, uint16_t port, std::span<const uint8_t> bytes);
    // The next datagram; nothing once `deadline` has passed.
    std::optional<Udp_Datagram> Receive(std::chrono::steady_clock::time_point deadline);
    uint16_t Local_Port() const;

private:
    int fd_ = -1;
};

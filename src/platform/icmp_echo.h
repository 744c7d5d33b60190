#pragma once
// ICMP echo ("ping") over IPv4: one request, one wait for its reply.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

// A host that cannot be resolved, or a request that cannot be sent.
class Icmp_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system lets this program open neither kind of ICMP socket. The message says so and how an
// administrator allows it; it is shown to the user as it is.
class Icmp_Not_Permitted : public Icmp_Error {
public:
    using Icmp_Error::Icmp_Error;
};

class IcmpEchoClient {
public:
    static constexpr size_t Packet_Size = 1024;   // data bytes after the ICMP header
    static constexpr int Reply_Timeout_Ms = 400;

    virtual ~IcmpEchoClient() = default;
    // Sends one echo request to `host` (dotted address or host name) and waits up to the reply
    // time-out. Returns the number of data bytes the reply carried; 0 for a time-out or an empty
    // reply. Throws Icmp_Error when the host cannot be resolved or the request cannot be sent,
    // Icmp_Not_Permitted when the system does not let the program send echo requests at all.
    virtual size_t Echo(const std::string& host, uint16_t sequence) = 0;
};

// The system's echo client: an unprivileged ICMP datagram socket where the system allows it,
// else a raw ICMP socket (needs the privilege to open one).
std::unique_ptr<IcmpEchoClient> Make_System_Echo_Client();

// Strict dotted-decimal IPv4 text: four decimal parts of one to three digits, each 0 to 255.
// Writes the address in network byte order.
bool Parse_Dotted_IPv4(const std::string& text, uint32_t& address_be);

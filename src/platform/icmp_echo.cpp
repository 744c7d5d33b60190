/*
 * Sends one ICMP echo request to an IPv4 host and waits for the matching reply. Echo turns the
 * host text into a network-order address and opens a fresh socket for each call, trying a datagram
 * socket first and a raw one after. It builds and checksums the request, then polls until the
 * time-out passes or a reply arrives from that address with the same sequence (and, on a raw
 * socket, the same identifier). Parse_Dotted_IPv4 is the strict address parser that Resolve relies
 * on.
 */
#include "platform/icmp_echo.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/process.h"

namespace {

constexpr uint8_t Echo_Reply = 0;
constexpr uint8_t Echo_Request = 8;
// Type, code, checksum, identifier and sequence: 1 + 1 + 2 + 2 + 2 bytes.
constexpr size_t Icmp_Header_Size = 8;

// Internet checksum over big-endian 16-bit words: carries above bit 15 are folded back in, then
// the sum is inverted. Example: a sum of 0x12345 folds to 0x2345 + 1 = 0x2346.
uint16_t Checksum(const uint8_t* data, size_t size)
{
    uint32_t sum = 0;
    for (size_t i = 0; i + 1 < size; i += 2) sum += static_cast<uint32_t>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word whose low half is zero.
    if (size % 2) sum += static_cast<uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<uint16_t>(~sum);
}

// Returns the address in network byte order, the same order recvfrom fills in, so Echo can compare
// the two directly.
uint32_t Resolve(const std::string& host)
{
    uint32_t address = 0;
    if (host.empty()) throw Icmp_Error("No host address given");
    // A text of digits and dots is an address, never a name to look up: "1.2.300.4" or
    // "10..0.1" fail here instead of going to the name service.
    if (host.find_first_not_of("0123456789.") == std::string::npos) {
        if (Parse_Dotted_IPv4(host, address)) return address;
        throw Icmp_Error("Not a valid IPv4 address: " + host);
    }
    // Nor do the old short and octal or hexadecimal forms ("127.1", "0x7f.0.0.1") pass as addresses.
    in_addr legacy{};
    // Only names reach the name service; any text that inet_aton would still accept as an address
    // is refused instead.
    if (inet_aton(host.c_str(), &legacy)) throw Icmp_Error("Not a valid IPv4 address: " + host);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_RAW;
    addrinfo* found = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found) throw Icmp_Error("Cannot resolve host " + host + ": " + gai_strerror(rc));
    // Only the first result is used; gai_strerror above supplies the reason text when there is
    // none.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

// Both ways to ping are closed to this user: unprivileged ICMP sockets only serve the groups in
// net.ipv4.ping_group_range, and a raw socket needs CAP_NET_RAW.
std::string Not_Permitted_Message()
{
    const std::string program = Running_Program_Path();
    return "This program is not allowed to send ICMP echo requests (ping) on this system, so it cannot check "
           "that the device answers. To allow it, either let the user's group open ping sockets with the "
           "net.ipv4.ping_group_range setting (for example: sysctl -w net.ipv4.ping_group_range=\"0 2147483647\"), "
           "or give the program the cap_net_raw capability (setcap cap_net_raw+ep " + program + ").";
}

// Owns one descriptor and closes it when it goes out of scope; copying is deleted so the
// descriptor is closed once.
class Socket {
public:
    Socket() = default;
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    ~Socket() { if (fd >= 0) close(fd); }
    int fd = -1;
    bool datagram = false;  // the kernel strips the IP header and owns the identifier
};

// Prefers the unprivileged datagram ICMP socket and tries a raw one only if that fails. The errno
// of the raw attempt picks the error: EPERM or EACCES mean neither kind is allowed.
void Open(Socket& socket_)
{
    socket_.fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_.fd >= 0) {
        socket_.datagram = true;
        return;
    }
    socket_.fd = socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_.fd >= 0) return;
    if (errno == EPERM || errno == EACCES) throw Icmp_Not_Permitted(Not_Permitted_Message());
    throw Icmp_Error(std::string("Cannot open an ICMP socket: ") + std::strerror(errno));
}

class SystemEchoClient : public IcmpEchoClient {
public:
    size_t Echo(const std::string& host, uint16_t sequence) override
    {
        const uint32_t address = Resolve(host);
        Socket sock;
        Open(sock);

        // Shared by all calls and threads. getpid() * 31 plus the counter, cut to 16 bits, gives
        // e.g. 31000 for process 1000 on its first call, and a new value on each later call.
        static std::atomic<uint16_t> counter{0};
        const uint16_t identifier = static_cast<uint16_t>(getpid() * 31 + counter++);

        // The vector starts zeroed, so the code byte and the checksum field are 0 while the
        // checksum is computed.
        std::vector<uint8_t> packet(Icmp_Header_Size + Packet_Size);
        packet[0] = Echo_Request;
        packet[4] = static_cast<uint8_t>(identifier >> 8);
        packet[5] = static_cast<uint8_t>(identifier);
        packet[6] = static_cast<uint8_t>(sequence >> 8);
        packet[7] = static_cast<uint8_t>(sequence);
        // The payload is A to Z repeated: data byte 27 is 'B'.
        for (size_t i = 0; i < Packet_Size; ++i) packet[Icmp_Header_Size + i] = static_cast<uint8_t>('A' + i % 26);
        // Must run after every other byte is written and before the result is stored in bytes 2
        // and 3.
        const uint16_t sum = Checksum(packet.data(), packet.size());
        packet[2] = static_cast<uint8_t>(sum >> 8);
        packet[3] = static_cast<uint8_t>(sum);

        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = address;
        if (sendto(sock.fd, packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
            throw Icmp_Error("Cannot send to " + host + ": " + std::strerror(errno));

        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(Reply_Timeout_Ms);
        // Large enough for any IPv4 packet.
        std::vector<uint8_t> buffer(65536);
        for (;;) {
            // Rounded up so that a remainder below one millisecond still waits 1 ms instead of
            // returning early; e.g. 0.3 ms left gives 1.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return 0;
            pollfd pfd{sock.fd, POLLIN, 0};
            const int ready = poll(&pfd, 1, static_cast<int>(left));
            if (ready == 0 || (ready < 0 && errno == EINTR)) continue;  // the deadline decides
            if (ready < 0) throw Icmp_Error(std::string("Cannot receive: ") + std::strerror(errno));

            sockaddr_in from{};
            socklen_t from_size = sizeof from;
            const ssize_t got = recvfrom(sock.fd, buffer.data(), buffer.size(), 0,
                                         reinterpret_cast<sockaddr*>(&from), &from_size);
            // Other traffic the socket sees, such as replies to other pings or from other hosts,
            // is skipped and the wait goes on.
            if (got <= 0) continue;
            if (from.sin_addr.s_addr != address) continue;

            size_t offset = 0;
            if (!sock.datagram) {
                if (static_cast<size_t>(got) < 20) continue;
                // A raw socket also delivers the IP header. Its length is the low nibble times
                // four, e.g. 0x45 gives 20 bytes.
                offset = static_cast<size_t>(buffer[0] & 0x0F) * 4;
            }
            if (static_cast<size_t>(got) < offset + Icmp_Header_Size) continue;
            const uint8_t* icmp = buffer.data() + offset;
            if (icmp[0] != Echo_Reply) continue;  // a raw socket on loopback also sees our own request
            const uint16_t reply_id = static_cast<uint16_t>(icmp[4] << 8 | icmp[5]);
            const uint16_t reply_seq = static_cast<uint16_t>(icmp[6] << 8 | icmp[7]);
            if (!sock.datagram && reply_id != identifier) continue;  // a datagram socket filters by itself
            if (reply_seq != sequence) continue;
            // Counts data bytes only; a matched reply with no data also gives 0, the same as a
            // time-out.
            return static_cast<size_t>(got) - offset - Icmp_Header_Size;
        }
    }
};

}  // namespace

bool Parse_Dotted_IPv4(const std::string& text, uint32_t& address_be)
{
    uint32_t value = 0;
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        size_t digits = 0;
        uint32_t part = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            part = part * 10 + static_cast<uint32_t>(text[i] - '0');
            ++i;
            ++digits;
        }
        if (digits == 0 || digits > 3 || part > 255) return false;
        value = value << 8 | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
    }
    if (i != text.size()) return false;
    address_be = htonl(value);
    return true;
}

std::unique_ptr<IcmpEchoClient> Make_System_Echo_Client() { return std::make_unique<SystemEchoClient>(); }

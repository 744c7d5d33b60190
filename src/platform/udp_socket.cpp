/*
 * Wraps one IPv4 UDP socket bound to an ephemeral port on all addresses. Send_To sends one
 * datagram; Receive polls up to a deadline and returns the next datagram with its sender. Failures
 * throw Udp_Error carrying the system's reason.
 */
#include "platform/udp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {
std::string system_reason() { return std::strerror(errno); }
}  // namespace

UdpSocket::UdpSocket()
{
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) throw Udp_Error("Cannot open a UDP socket: " + system_reason());
    sockaddr_in any{};
    any.sin_family = AF_INET;
    // A zeroed address binds port 0 on any interface, so the system picks the port that Local_Port
    // reports. On failure the descriptor is closed by hand, since the destructor will not run.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&any), sizeof any) != 0) {
        const std::string reason = system_reason();
        ::close(fd_);
        throw Udp_Error("Cannot bind a UDP socket: " + reason);
    }
}

UdpSocket::~UdpSocket() { ::close(fd_); }

uint16_t UdpSocket::Local_Port() const
{
    sockaddr_in own{};
    socklen_t size = sizeof own;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&own), &size);
    return ntohs(own.sin_port);
}

void UdpSocket::Send_To(const Ipv4_Address& to, uint16_t port, std::span<const uint8_t> bytes)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    // Ipv4_Address holds the first octet first, which is network order, so the bytes are copied
    // unchanged.
    std::memcpy(&address.sin_addr, to.data(), 4);
    const ssize_t sent =
        ::sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    // A partial send also counts as a failure.
    if (sent != static_cast<ssize_t>(bytes.size()))
        throw Udp_Error("Cannot send to " + std::to_string(to[0]) + "." + std::to_string(to[1]) + "." +
                        std::to_string(to[2]) + "." + std::to_string(to[3]) + ": " + system_reason());
}

std::optional<Udp_Datagram> UdpSocket::Receive(std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd waiting{fd_, POLLIN, 0};
        // duration_cast rounds down, so one millisecond is added to keep poll from waking before
        // the deadline; e.g. 2.4 ms left polls for 3 ms.
        const int ready = ::poll(&waiting, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) throw Udp_Error("Cannot receive: " + system_reason());
        if (ready == 0) continue;
        Udp_Datagram datagram;
        // 65536 bytes fit any UDP datagram; the vector is cut to the received length below.
        datagram.Bytes.resize(65536);
        sockaddr_in from{};
        socklen_t size = sizeof from;
        const ssize_t n = ::recvfrom(fd_, datagram.Bytes.data(), datagram.Bytes.size(), 0,
                                     reinterpret_cast<sockaddr*>(&from), &size);
        // An ICMP "port unreachable" from an earlier send comes back as a receive error.
        if (n < 0 && (errno == EINTR || errno == ECONNREFUSED || errno == EAGAIN)) continue;
        if (n < 0) throw Udp_Error("Cannot receive: " + system_reason());
        datagram.Bytes.resize(static_cast<size_t>(n));
        std::memcpy(datagram.From.data(), &from.sin_addr, 4);
        datagram.From_Port = ntohs(from.sin_port);
        return datagram;
    }
}

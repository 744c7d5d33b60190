/*
 * Opens a Linux packet socket bound to one interface and one EtherType, sends whole Ethernet
 * frames through it and receives frames until a deadline. It also lists the machine's Ethernet
 * interfaces and converts MAC addresses to and from text. The constructor looks up the interface's
 * MAC in that list so callers can fill in source addresses. A missing permission becomes
 * Packet_Not_Permitted with a message for the administrator; other failures become Packet_Error.
 */
#include "platform/packet_socket.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A packet socket needs CAP_NET_RAW; say so, and how to give it, instead of a bare EPERM.
std::string Not_Permitted_Message()
{
    char self[4096] = {};
    // readlink does not add a terminating zero, so the string is built from the returned length,
    // with one byte of the buffer kept spare.
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    const std::string program = length > 0 ? std::string(self, static_cast<size_t>(length)) : "the program";
    return "This program is not allowed to send raw Ethernet frames on this system, so it cannot find or name "
           "PROFINET devices (DCP). To allow it, run it as root or give the program the cap_net_raw "
           "capability (setcap cap_net_raw+ep " + program + ").";
}

// Value of one hex digit in either case, or -1 so that Parse_Mac can reject the text.
int Hex_Digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string Mac_Text(const Mac_Address& mac)
{
    // Six pairs and five colons make 17 characters, plus the terminating zero.
    char text[18];
    std::snprintf(text, sizeof text, "%02x:%02x:%02x:%02x:%02x:%02x", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
    return text;
}

// Pair i sits at 3i and 3i+1 with its separator at 3i+2; the last pair has no separator, hence the
// length of 17. Each separator is checked on its own, so "02:00-00:00:77:02" is accepted too.
bool Parse_Mac(const std::string& text, Mac_Address& mac)
{
    if (text.size() != 17) return false;
    for (size_t i = 0; i < 6; ++i) {
        const int high = Hex_Digit(text[i * 3]);
        const int low = Hex_Digit(text[i * 3 + 1]);
        if (high < 0 || low < 0) return false;
        if (i < 5 && text[i * 3 + 2] != ':' && text[i * 3 + 2] != '-') return false;
        mac[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return true;
}

std::vector<Network_Interface> List_Network_Interfaces()
{
    std::vector<Network_Interface> found;
    ifaddrs* list = nullptr;
    // A failed listing gives an empty list, not an error.
    if (getifaddrs(&list) != 0) return found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // Only link-layer entries carry the hardware address; the per-interface IP address entries
        // are skipped.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        if (entry->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_hatype != ARPHRD_ETHER || link->sll_halen != 6) continue;
        Network_Interface item;
        item.Name = entry->ifa_name;
        std::copy_n(link->sll_addr, 6, item.Mac.begin());
        item.Up = (entry->ifa_flags & IFF_UP) != 0;
        found.push_back(item);
    }
    freeifaddrs(list);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Name < b.Name; });
    return found;
}

PacketSocket::PacketSocket(const std::string& interface_name, uint16_t ether_type)
{
    // A name of IFNAMSIZ characters or more is rejected before if_nametoindex, which returns 0 for
    // unknown names.
    if (interface_name.empty() || interface_name.size() >= IFNAMSIZ)
        throw Packet_Error("No such network interface: " + interface_name);
    if_index_ = static_cast<int>(if_nametoindex(interface_name.c_str()));
    if (if_index_ == 0) throw Packet_Error("No such network interface: " + interface_name);

    // The protocol must be in network byte order, both here and in the bind address.
    fd_ = socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(ether_type));
    if (fd_ < 0) {
        if (errno == EPERM || errno == EACCES) throw Packet_Not_Permitted(Not_Permitted_Message());
        throw Packet_Error(std::string("Cannot open a packet socket: ") + std::strerror(errno));
    }
    sockaddr_ll bind_to{};
    bind_to.sll_family = AF_PACKET;
    bind_to.sll_protocol = htons(ether_type);
    bind_to.sll_ifindex = if_index_;
    // Binding limits the socket to this interface. A destructor does not run for a constructor
    // that throws, so the descriptor is closed by hand.
    if (bind(fd_, reinterpret_cast<sockaddr*>(&bind_to), sizeof bind_to) != 0) {
        const std::string reason = std::strerror(errno);
        close(fd_);
        throw Packet_Error("Cannot use network interface " + interface_name + ": " + reason);
    }
    // An interface not in the list, e.g. one that is not Ethernet, leaves own_mac_ at its initial
    // value.
    for (const Network_Interface& item : List_Network_Interfaces())
        if (item.Name == interface_name) own_mac_ = item.Mac;
}

PacketSocket::~PacketSocket()
{
    if (fd_ >= 0) close(fd_);
}

void PacketSocket::Send(std::span<const uint8_t> frame)
{
    sockaddr_ll to{};
    to.sll_family = AF_PACKET;
    to.sll_ifindex = if_index_;
    to.sll_halen = 6;
    // The kernel takes the destination address from the frame's first six bytes; the frame itself
    // is sent unchanged.
    if (frame.size() >= 6) std::copy_n(frame.begin(), 6, to.sll_addr);
    if (sendto(fd_, frame.data(), frame.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) < 0)
        throw Packet_Error(std::string("Cannot send a frame: ") + std::strerror(errno));
}

std::optional<std::vector<uint8_t>> PacketSocket::Receive(std::chrono::steady_clock::time_point deadline)
{
    using Clock = std::chrono::steady_clock;
    std::vector<uint8_t> buffer(2048);
    for (;;) {
        // Rounded up so that less than a millisecond left still polls for 1 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return std::nullopt;
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = poll(&pfd, 1, static_cast<int>(left));
        if (ready == 0 || (ready < 0 && errno == EINTR)) continue;  // the deadline decides
        if (ready < 0) throw Packet_Error(std::string("Cannot receive: ") + std::strerror(errno));
        sockaddr_ll from{};
        socklen_t from_size = sizeof from;
        const ssize_t got = recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &from_size);
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            throw Packet_Error(std::string("Cannot receive: ") + std::strerror(errno));
        }
        // A packet socket also sees frames this host sends on the interface; they are skipped.
        if (from.sll_pkttype == PACKET_OUTGOING) continue;
        buffer.resize(static_cast<size_t>(got));
        return buffer;
    }
}

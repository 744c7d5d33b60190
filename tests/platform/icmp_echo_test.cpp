#include "platform/icmp_echo.h"

#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>

#include "../ordinary_user.h"

// Only loopback is ever pinged here.

TEST(IcmpEcho, LoopbackAnswersWithAllDataBytes)
{
    auto client = Make_System_Echo_Client();
    EXPECT_EQ(client->Echo("127.0.0.1", 0), IcmpEchoClient::Packet_Size);
    EXPECT_EQ(client->Echo("localhost", 7), IcmpEchoClient::Packet_Size);  // names are resolved
}

TEST(IcmpEcho, UnresolvableHostsRaiseWithoutSending)
{
    auto client = Make_System_Echo_Client();
    for (const char* host : {"", "no-such-host.invalid", "192.168.2.256", "10..0.1", "1.2.3", "1.2.3.4.5", "0x7f.0.0.1"}) {
        SCOPED_TRACE(host);
        EXPECT_THROW(client->Echo(host, 0), Icmp_Error);
    }
}

// As nobody (no raw sockets) in a network namespace of its own (where no group may open ping
// sockets): the client says it may not ping and how an administrator allows it.
TEST(IcmpEcho, NoPrivilegeSaysHowToAllowIt)
{
    RUN_AS_ORDINARY_USER_WITH("unshare -n");
    auto client = Make_System_Echo_Client();
    try {
        client->Echo("127.0.0.1", 0);
        GTEST_SKIP() << "this system lets every user ping";
    } catch (const Icmp_Not_Permitted& refusal) {
        const std::string text = refusal.what();
        for (const char* part : {"not allowed to send ICMP echo requests", "net.ipv4.ping_group_range", "cap_net_raw"})
            EXPECT_NE(text.find(part), std::string::npos) << part << " in: " << text;
    } catch (const Icmp_Error& other) {
        FAIL() << "not reported as missing privilege: " << other.what();
    }
}

TEST(IcmpEcho, DottedAddressParsing)
{
    struct Case { const char* text; bool ok; uint32_t host_order; };
    const Case cases[] = {
        {"192.168.2.205", true, 0xC0A802CD},
        {"0.0.0.0", true, 0},
        {"010.000.002.001", true, 0x0A000201},  // leading zeros are decimal, not octal
        {"255.255.255.255", true, 0xFFFFFFFF},
        {"256.1.1.1", false, 0},
        {"1.2.3", false, 0},
        {"1.2.3.", false, 0},
        {" 1.2.3.4", false, 0},
        {"1.2.3.4x", false, 0},
        {"0001.2.3.4", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        uint32_t address = 0;
        ASSERT_EQ(Parse_Dotted_IPv4(c.text, address), c.ok);
        if (c.ok) {
            EXPECT_EQ(ntohl(address), c.host_order);
        }
    }
}

namespace {

// Runs `body` in a child process with a network namespace of its own whose loopback is up or
// down and ignores echo requests; returns the child's exit status, or -1 when the system does
// not allow a private namespace.
int In_Silent_Network(bool loopback_up, int (*body)())
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (unshare(CLONE_NEWNET) != 0) _exit(100);
        if (loopback_up) {
            const int fd = socket(AF_INET, SOCK_DGRAM, 0);
            ifreq request{};
            std::strcpy(request.ifr_name, "lo");
            if (ioctl(fd, SIOCGIFFLAGS, &request) != 0) _exit(100);
            request.ifr_flags |= IFF_UP;
            if (ioctl(fd, SIOCSIFFLAGS, &request) != 0) _exit(100);
            close(fd);
            std::ofstream("/proc/sys/net/ipv4/icmp_echo_ignore_all") << "1\n";
        }
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST(IcmpEcho, SilentHostTimesOutAndOurOwnRequestIsNoReply)
{
    const int status = In_Silent_Network(true, [] {
        auto client = Make_System_Echo_Client();
        const auto begin = std::chrono::steady_clock::now();
        const size_t bytes = client->Echo("127.0.0.1", 0);
        const auto waited = std::chrono::steady_clock::now() - begin;
        if (bytes != 0) return 1;
        if (waited < std::chrono::milliseconds(IcmpEchoClient::Reply_Timeout_Ms)) return 2;
        return 0;
    });
    if (status < 0) GTEST_SKIP() << "no private network namespace here";
    EXPECT_EQ(status, 0) << "1: a reply was reported, 2: returned before the time-out";
}

TEST(IcmpEcho, UnreachableNetworkRaises)
{
    const int status = In_Silent_Network(false, [] {
        try {
            Make_System_Echo_Client()->Echo("127.0.0.1", 0);
        } catch (const Icmp_Error&) {
            return 0;
        }
        return 1;
    });
    if (status < 0) GTEST_SKIP() << "no private network namespace here";
    EXPECT_EQ(status, 0);
}

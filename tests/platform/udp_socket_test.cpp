/*
 * Sends three bytes between two loopback sockets and checks the payload, sender address and sender
 * port, then checks that a receive with nothing queued returns empty.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/udp_socket.h"

namespace {

using namespace std::chrono;

TEST(UdpSocket, DatagramsGoBothWaysOnLoopbackAndAWaitEndsOnTime)
{
    UdpSocket a, b;
    const Ipv4_Address loopback{127, 0, 0, 1};
    const std::vector<uint8_t> hello{1, 2, 3};
    a.Send_To(loopback, b.Local_Port(), hello);
    const auto got = b.Receive(steady_clock::now() + seconds(2));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->Bytes, hello);
    EXPECT_EQ(got->From, loopback);
    EXPECT_EQ(got->From_Port, a.Local_Port());

    const auto start = steady_clock::now();
    EXPECT_FALSE(a.Receive(start + milliseconds(50)));
    // The 2-second bound only shows that the 50 ms deadline ended the wait.
    EXPECT_LT(steady_clock::now() - start, seconds(2));
}

}  // namespace

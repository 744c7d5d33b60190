/*
 * Runs Send_Ping against a scripted echo client and a fake clock. Each case checks reachable,
 * ping_res, the attempt count, not_permitted, whether an error was set, and how often the pump
 * callback ran. The client picks each answer from a script that repeats. It moves the clock as a
 * real request would, so the time limit is reached after a known number of attempts.
 */
#include "update/ping_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/icmp_echo.h"

namespace {

using std::chrono::milliseconds;

// Answers from a script and moves a fake clock as a real client would take time: no time for a
// reply, the full reply time-out for a silence.
class ScriptedEchoClient : public IcmpEchoClient {
public:
    enum Answer { Reply, Slow_Reply, Silence, Empty_Reply, Raise, Refuse };
    std::vector<Answer> script;  // repeated when it runs out
    milliseconds clock{1000};
    std::vector<std::string> hosts;

    size_t Echo(const std::string& host, uint16_t) override
    {
        // The number of requests so far picks the answer, so the script repeats in a cycle.
        const Answer answer = script[hosts.size() % script.size()];
        hosts.push_back(host);
        switch (answer) {
        case Reply: clock += milliseconds(1); return Packet_Size;
        case Slow_Reply: clock += milliseconds(300); return Packet_Size;
        case Empty_Reply: clock += milliseconds(1); return 0;
        case Silence: clock += milliseconds(Reply_Timeout_Ms); return 0;
        case Raise: throw Icmp_Error("cannot resolve");
        case Refuse: throw Icmp_Not_Permitted("not allowed to ping");
        }
        return 0;
    }
    // The clock is read through the client, so each request's time is seen by Send_Ping.
    TPing_Clock Clock() { return [this] { return clock; }; }
};

struct Case {
    const char* name;
    std::vector<ScriptedEchoClient::Answer> script;
    bool reachable;
    int ping_res;
    int attempts;
    bool not_permitted = false;
};

}  // namespace

TEST(SendPing, Outcomes)
{
    using A = ScriptedEchoClient;
    // The first three cases take two, three and four attempts: in each, the repeating script gives
    // two replies by the last attempt.
    const Case cases[] = {
        {"answers at once", {A::Reply}, true, 1, 2},
        {"answers every other request", {A::Reply, A::Silence}, true, 1, 3},
        {"answers only from the second request", {A::Silence, A::Reply}, true, 1, 4},
        // 13 silent attempts of 400 ms pass the 5000 ms mark
        {"never answers", {A::Silence}, false, 2, 13},
        // one success only, but the attempt that ends the time replied
        {"late reply decides when time runs out",
         {A::Silence, A::Silence, A::Silence, A::Silence, A::Silence, A::Silence, A::Silence, A::Silence,
          A::Silence, A::Silence, A::Silence, A::Silence, A::Slow_Reply},
         true, 1, 13},
        {"empty replies count as none", {A::Empty_Reply, A::Silence}, false, 2, 26},
        {"cannot resolve", {A::Raise}, false, 0, 1},
        {"error after a reply keeps the status", {A::Reply, A::Raise}, false, 1, 2},
        {"error after a silence keeps the status", {A::Silence, A::Raise}, false, 2, 2},
        {"no privilege to ping", {A::Refuse}, false, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedEchoClient client;
        client.script = c.script;
        int pumped = 0;
        const TPing_Result result = Send_Ping(client, "10.0.0.1", [&] { ++pumped; }, client.Clock());
        EXPECT_EQ(result.reachable, c.reachable);
        EXPECT_EQ(result.ping_res, c.ping_res);
        EXPECT_EQ(result.attempts, c.attempts);
        const bool raises = std::find_if(c.script.begin(), c.script.end(),
                                         [](A::Answer a) { return a == A::Raise || a == A::Refuse; }) != c.script.end();
        EXPECT_EQ(result.not_permitted, c.not_permitted);
        // An error is expected exactly when the script throws.
        EXPECT_EQ(result.error.empty(), !raises);
        // The pump runs once per attempt, except for the attempt that throws.
        EXPECT_EQ(pumped, raises ? result.attempts - 1 : result.attempts);
        for (const auto& host : client.hosts) EXPECT_EQ(host, "10.0.0.1");
    }
}

#pragma once
// The reachability test run before an update: echo requests until two replies arrived or about
// five seconds have passed.
#include <chrono>
#include <functional>
#include <string>

class IcmpEchoClient;

// A monotonic clock, replaceable so a test need not wait in real time.
using TPing_Clock = std::function<std::chrono::milliseconds()>;
TPing_Clock Steady_Ping_Clock();

struct TPing_Result {
    bool reachable = false;
    int ping_res = 0;   // 0 no answer status yet, 1 a reply carrying data, 2 no reply or an empty one
    int attempts = 0;
    std::string error;  // what the echo client raised, if anything
    bool not_permitted = false;  // the system refuses to let the program ping at all (error says how to allow it)
};

inline constexpr int Ping_Successes_Needed = 2;
inline constexpr std::chrono::milliseconds Ping_Total_Time{5000};

// Each attempt waits for its reply inside the echo client (up to its reply time-out).
// `keep_processing` runs after every attempt so the user interface stays responsive.
// The last attempt decides; an error of the client ends the test at once, unreachable.
TPing_Result Send_Ping(IcmpEchoClient& client, const std::string& host,
                       const std::function<void()>& keep_processing,
                       const TPing_Clock& now = Steady_Ping_Clock());

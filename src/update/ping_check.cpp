/*
 * Runs the reachability test: repeated echo requests, timed by a clock that can be replaced, with
 * a callback after each attempt.
 */
#include "update/ping_check.h"

#include "platform/icmp_echo.h"

TPing_Clock Steady_Ping_Clock()
{
    // Only differences between readings are used, so the steady clock's epoch does not matter.
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

TPing_Result Send_Ping(IcmpEchoClient& client, const std::string& host,
                       const std::function<void()>& keep_processing, const TPing_Clock& now)
{
    TPing_Result result;
    const auto t0 = now();
    int successes = 0;
    try {
        for (;;) {
            ++result.attempts;
            result.ping_res = client.Echo(host, 0) > 0 ? 1 : 2;
            if (keep_processing) keep_processing();
            if (result.ping_res == 1) ++successes;
            // The time limit is checked after each attempt, so the test can run past 5000 ms by
            // one reply wait. One reply followed by silent attempts until the limit ends
            // unreachable.
            if (successes >= Ping_Successes_Needed || now() - t0 > Ping_Total_Time) break;
        }
    } catch (const Icmp_Not_Permitted& error) {
        result.error = error.what();
        result.not_permitted = true;
        return result;
    } catch (const std::exception& error) {
        result.error = error.what();
        return result;
    }
    result.reachable = result.ping_res == 1;
    return result;
}

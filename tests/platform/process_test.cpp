/*
 * Checks Run_Program and Start_Program. A run reports its outcome, exit status, error text and
 * pid, calls the optional pump callback while waiting, and returns Still_Running once its limit
 * passes, leaving the process to be reaped later.
 */
#include "platform/process.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

TEST(Process, WaitsForTheEndAndReportsTheExitCode)
{
    // Not_Started runs carry exit status -1 and a non-empty error text; every other outcome has an
    // empty error.
    struct Case { const char* program; const char* parameters; TProgram_Outcome outcome; int exit_status; };
    const Case cases[] = {
        {"/bin/true", "", TProgram_Outcome::Ended, 0},
        {"/bin/sh", "-c \"exit 3\"", TProgram_Outcome::Ended, 3},  // quotes group a parameter
        {"/no/such/program", "", TProgram_Outcome::Not_Started, -1},
        {"/etc/hostname", "", TProgram_Outcome::Not_Started, -1},  // not a program
        {"", "", TProgram_Outcome::Not_Started, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        const TProgram_Run run = Run_Program(c.program, c.parameters, false, nullptr);
        EXPECT_EQ(run.outcome, c.outcome);
        EXPECT_EQ(run.exit_status, c.exit_status);
        EXPECT_EQ(run.error.empty(), c.outcome != TProgram_Outcome::Not_Started);
    }
    Start_Program("/no/such/program", "", true, nullptr);  // swallows the failure
}

TEST(Process, PumpRunsWhileWaiting)
{
    int pumped = 0;
    const TProgram_Run run = Run_Program("/bin/sleep", "0.2", false, [&] { ++pumped; });
    EXPECT_EQ(run.outcome, TProgram_Outcome::Ended);
    // A sleep of 0.2 s must call the pump at least 5 times, one call per 40 ms or more often.
    EXPECT_GE(pumped, 5);
}

TEST(Process, ProgramOutlivingTheLimitIsLeftRunningAndReapedLater)
{
    const auto begin = std::chrono::steady_clock::now();
    // With the 50 ms and 10 ms arguments, the run returns Still_Running long before the 30 s sleep
    // ends.
    const TProgram_Run run = Run_Program("/bin/sleep", "30", false, nullptr, 50ms, 10ms);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, 5s);
    ASSERT_EQ(run.outcome, TProgram_Outcome::Still_Running);
    // Signal 0 sends nothing and only tests whether the pid still exists.
    ASSERT_EQ(kill(run.pid, 0), 0) << "left running";

    // Once it ends nobody of ours waits for it, yet it must not linger as a zombie: a zombie
    // still answers kill(pid, 0).
    ASSERT_EQ(kill(run.pid, SIGTERM), 0);
    bool gone = false;
    // Polls for up to 500 × 10 ms = 5 s until the pid is gone with ESRCH.
    for (int i = 0; i < 500 && !gone; ++i) {
        gone = kill(run.pid, 0) != 0 && errno == ESRCH;
        if (!gone) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(gone);
}

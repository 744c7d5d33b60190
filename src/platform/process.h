#pragma once
// Starting an external program and waiting for it to end.
#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>

inline constexpr std::chrono::milliseconds Program_Wait_Limit{150000};
inline constexpr std::chrono::milliseconds Program_Wait_Step{10};

enum class TProgram_Outcome { Not_Started, Ended, Still_Running };

struct TProgram_Run {
    TProgram_Outcome outcome = TProgram_Outcome::Not_Started;
    pid_t pid = -1;
    int exit_status = -1;  // the program's exit code when it ended normally
    std::string error;     // why it did not start
};

// Starts `program` with `parameters` (split at blanks; double quotes group) and returns at once.
// `hidden` chooses the window on systems that have one; it has no effect here.
TProgram_Run Launch_Program(const std::string& program, const std::string& parameters, bool hidden);

// Launches and waits up to `limit`, checking every `step` and calling `pump` after each pause.
// A program still running at the limit is left running; it is reaped in the background when it
// ends, so it never stays behind as a zombie.
TProgram_Run Run_Program(const std::string& program, const std::string& parameters, bool hidden,
                         const std::function<void()>& pump,
                         std::chrono::milliseconds limit = Program_Wait_Limit,
                         std::chrono::milliseconds step = Program_Wait_Step);

// Launches and waits for the end or the standard limit; reports nothing to its caller.
void Start_Program(const std::string& program, const std::string& parameters, bool hidden,
                   const std::function<void()>& pump);

// The full path of this running program, for messages that tell how to grant it a capability;
// "the program" when the system does not say.
std::string Running_Program_Path();

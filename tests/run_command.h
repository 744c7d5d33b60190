#pragma once
// Runs a shell command line as a child process and collects what it prints.
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct TCommand_Result {
    int exit_code = -1;  // -1 when it did not start or did not end normally
    std::string output;  // everything read from its standard output
};

inline TCommand_Result Run_Command(const std::string& command)
{
    TCommand_Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return result;
    char chunk[4096];
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) result.output.append(chunk, n);
    const int status = ::pclose(pipe);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

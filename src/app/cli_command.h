#pragma once
// Commands of cfg4k21-cli. Each command lives in its own cli_<name>.cpp and registers itself.
#include <string>
#include <vector>

struct CliCommand {
    const char* name;
    const char* usage;    // arguments, e.g. "PROJECT_DIR"
    const char* summary;  // one line for --help
    int (*run)(const std::vector<std::string>& args);
};

std::vector<CliCommand>& Cli_Commands();

struct CliRegistration {
    explicit CliRegistration(CliCommand command) { Cli_Commands().push_back(command); }
};

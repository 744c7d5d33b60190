// cfg4k21-cli: the headless companion of the configurator.
#include <cstdio>
#include <cstring>

#include "app/cli_command.h"

std::vector<CliCommand>& Cli_Commands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

namespace {
void print_help()
{
    std::printf("Usage: cfg4k21-cli COMMAND [ARGS...]\n\nCommands:\n");
    for (const auto& c : Cli_Commands())
        std::printf("  %-8s %-16s %s\n", c.name, c.usage, c.summary);
    std::printf("  %-8s %-16s %s\n", "--help", "", "this text");
}
}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
        print_help();
        return argc < 2 ? 2 : 0;
    }
    for (const auto& c : Cli_Commands())
        if (c.name == std::string(argv[1])) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    std::fprintf(stderr, "cfg4k21-cli: unknown command '%s' (try --help)\n", argv[1]);
    return 2;
}

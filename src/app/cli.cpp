// cfg4k21-cli: the headless companion of the configurator.
#include <cstdio>
#include <string>

#include "app/cli_command.h"
#include "app/program_version.h"
#include "platform/system_paths.h"

// A function-local static is built on its first call, so registrations made while other files'
// statics are initialized, in an order C++ leaves unspecified between files, never reach a vector
// not yet constructed.
std::vector<CliCommand>& Cli_Commands()
{
    static std::vector<CliCommand> commands;
    return commands;
}

namespace {
void print_usage(std::FILE* out)
{
    std::fprintf(out, "Usage: cfg4k21-cli COMMAND [ARGS...]\n       cfg4k21-cli --help | --version\n\nCommands:\n");
    // Commands are listed in the order they registered, which follows that unspecified
    // initialization order rather than their names.
    for (const auto& c : Cli_Commands())
        std::fprintf(out, "  %-8s %-16s %s\n", c.name, c.usage, c.summary);
    std::fprintf(out, "  %-25s %s\n  %-25s %s\n", "--help, -h", "this text", "--version, -V",
                 "the version and the workspace in use");
    std::fprintf(out,
                 "\nResults go to standard output, errors to standard error.\n"
                 "\nExit status:\n"
                 "  0  success\n"
                 "  1  the command failed: a file could not be read or written, a description or\n"
                 "     configuration is not valid, or a check found problems\n"
                 "  2  wrong usage: no command, an unknown command or wrong arguments\n\n");
    std::fputs(Workspace_Help().c_str(), out);
}
}  // namespace

int main(int argc, char** argv)
{
    // With no argument, first stays empty, nothing below matches, and only the usage prints to
    // standard error with status 2.
    const std::string first = argc > 1 ? argv[1] : "";
    // Help is taken only as the sole argument: "--help map" reaches the command lookup and fails
    // as an unknown command.
    if (argc == 2 && (first == "--help" || first == "-h")) {
        print_usage(stdout);
        return 0;
    }
    if (argc == 2 && (first == "--version" || first == "-V")) {
        std::fputs(Version_Text("cfg4k21-cli", Executable_Path(argv[0]).parent_path()).c_str(), stdout);
        return 0;
    }
    // The command gets only the arguments after its name, so "cfg4k21-cli map DIR" runs map with
    // {"DIR"}; the first command of that name wins.
    if (argc > 1)
        for (const auto& c : Cli_Commands())
            if (c.name == first) return c.run(std::vector<std::string>(argv + 2, argv + argc));
    if (argc > 1) std::fprintf(stderr, "cfg4k21-cli: unknown command '%s'\n\n", first.c_str());
    print_usage(stderr);
    return 2;
}

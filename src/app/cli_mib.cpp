// cfg4k21-cli mib PROJECT_DIR OUT.mib [--strict]: the same module as the "SNMP MIB" step, from the
// configuration's saved SNMP_Trap.xml; --strict writes the standards-clean variant.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "snmp/mib_generator.h"

namespace {

namespace fs = std::filesystem;

// Arguments may come in any order: "--strict" anywhere selects the strict variant and every other
// argument counts as a path, so "--strict a b" and "a b --strict" are the same call. Exactly two
// paths are required; exit 2 means wrong arguments and 1 means any later failure.
int run_mib(const std::vector<std::string>& args)
{
    std::vector<std::string> paths;
    TMIB_Variant variant = TMIB_Variant::Plain;
    for (const std::string& arg : args) {
        if (arg == "--strict") variant = TMIB_Variant::Strict;
        else paths.push_back(arg);
    }
    if (paths.size() != 2) {
        std::fprintf(stderr, "Usage: cfg4k21-cli mib PROJECT_DIR OUT.mib [--strict]\n");
        return 2;
    }
    const fs::path project_dir = paths[0];
    const fs::path target = paths[1];
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli mib: %s is not a configuration folder\n", Printable(project_dir.string()).c_str());
        return 1;
    }
    // The tables are read from SNMP_Trap.xml inside the folder, and an error there stops the run
    // before the output file is touched.
    const TMIB_Objects objects = Collect_MIB_Objects(project_dir / "SNMP_Trap.xml");
    if (!objects.Ok()) {
        std::fprintf(stderr, "cfg4k21-cli mib: %s\n", Printable(objects.Error).c_str());
        return 1;
    }
    if (const std::string error = Write_MIB_Text(target, objects, variant); !error.empty()) {
        std::fprintf(stderr, "cfg4k21-cli mib: %s\n", Printable(error).c_str());
        return 1;
    }
    // Names are worked out only after the write succeeds. They serve to report, on stderr, each
    // read or write object whose description could not be a MIB name, and such a report never
    // fails the run.
    const TMIB_Named_Objects named = MIB_Object_Names(objects);
    for (const auto* list : {&named.Read, &named.Write})
        for (const TMIB_Named_Object& object : *list)
            if (object.Renamed)
                std::fprintf(stderr, "cfg4k21-cli mib: the description \"%s\" cannot be a MIB name; the object is named %s\n",
                             Printable(object.Description).c_str(), object.Name.c_str());
    // The counts come from the collected objects, not from the named lists.
    std::printf("%s: %zu read objects, %zu write objects\n", Printable(target.string()).c_str(), objects.Read.size(),
                objects.Write.size());
    return 0;
}

const CliRegistration registration({"mib", "PROJECT_DIR OUT.mib [--strict]",
                                    "write the MIB module of the configuration's SNMP tables", run_mib});

}  // namespace

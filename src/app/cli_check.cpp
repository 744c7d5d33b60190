// cfg4k21-cli check PROJECT_DIR [--strict]: runs the editors' checks over a configuration's stored
// files and prints each failure with the message the editor would show, then what deserves a look
// but blocks no editor: "warning:" lines (the network checks' marks, the compile's warnings, SNMP
// rows that miss the devices' data) and "note:" lines (device data no SNMP row uses). Exit status 1 when any check
// fails, or with --strict when there is a warning.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "common/text_table.h"
#include "image/compile_warnings.h"
#include "image/snmp_io_findings.h"
#include "network/network_checks.h"
#include "pargen/pargen_checks.h"
#include "pargen/pargen_data.h"
#include "shell/workspace.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_trap_file.h"

namespace {

namespace fs = std::filesystem;
using Failures = std::vector<std::string>;

// What the checks of one file found.
struct Findings {
    Failures failures;                  // the editors' own checks
    std::vector<std::string> warnings;  // fail only with --strict
    std::vector<std::string> notes;     // never fail
};

Findings Failed(std::string message)
{
    Findings found;
    found.failures.push_back(std::move(message));
    return found;
}

// The general parameters editor: a file it cannot read, then its octet checks.
Findings Check_ParGen(const fs::path& project_dir)
{
    const TParGen_Load_Result loaded = Load_ParGen(project_dir / "ParGen.xml");
    if (loaded.Status == TParGen_Load_Status::Malformed) return Failed(loaded.Message);
    if (const auto failure = Controllo_Dati(loaded.Data)) return Failed(Text(failure->Text_Index) + failure->Suffix);
    return {};
}

// The network editor: what it cannot load fails; the network checks' marks never block its OK.
// Then what compiling each device would warn about (values written otherwise than typed, data
// ordered unlike the frame); devices left out are the network file's own problems, said above.
Findings Check_Network(const fs::path& project_dir)
{
    TNetwork_File_Problems problems = Network_File_Problems(project_dir);
    Findings found;
    found.failures = std::move(problems.Problems);
    found.warnings = std::move(problems.Marks);
    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();
    if (const auto pass = Run_PROFINET_Pass(files); pass->Error.empty())
        for (const TCompiled_Device& compiled : pass->Devices) {
            std::vector<std::string> warnings = Device_Warnings(compiled);
            found.warnings.insert(found.warnings.end(), warnings.begin(), warnings.end());
        }
    return found;
}

// The SNMP access editor: what it reports on loading, then its check on OK; then its rows
// against the devices' data.
Findings Check_SNMP_Trap(const fs::path& project_dir)
{
    const fs::path path = project_dir / "SNMP_Trap.xml";
    const TSNMP_Load_Result loaded = Read_SNMP_Trap_File(path);
    if (loaded.Status == TSNMP_Load_Status::Unusable) return Failed(loaded.Problem);
    Findings found;
    if (loaded.Dropped_Rows()) found.failures.push_back(loaded.Dropped_Rows_Message(path));
    if (const auto failure = Controllo_dati(loaded.Tables)) found.failures.push_back(failure->Message());
    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();
    TSNMP_Map_Findings map = SNMP_Map_Findings(files);
    found.warnings = std::move(map.Warnings);
    found.notes = std::move(map.Notes);
    return found;
}

// A message of several lines (a list of devices left out) prints as one line each.
std::vector<std::string> Lines_Of(const std::string& message)
{
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = message.find('\n', start);
        lines.push_back(message.substr(start, end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

struct Check {
    const char* file;
    Findings (*run)(const fs::path& project_dir);
};

// In step order.
const Check Checks[] = {
    {"ParGen.xml", Check_ParGen},
    {"PROFINET_Master_Network.xml", Check_Network},
    {"SNMP_Trap.xml", Check_SNMP_Trap},
};

int run_check(const std::vector<std::string>& args)
{
    std::vector<std::string> operands;
    bool strict = false;
    for (const std::string& arg : args) {
        if (arg == "--strict")
            strict = true;
        else
            operands.push_back(arg);
    }
    if (operands.size() != 1) {
        std::fprintf(stderr, "Usage: cfg4k21-cli check PROJECT_DIR [--strict]\n");
        return 2;
    }
    const fs::path project_dir = operands[0];
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli check: %s is not a configuration folder\n",
                     Printable(project_dir.string()).c_str());
        return 1;
    }
    bool failed = false;
    for (const Check& check : Checks) {
        const Findings found = check.run(project_dir);
        const auto print = [&](const std::vector<std::string>& messages, const char* kind) {
            for (const std::string& message : messages)
                for (const std::string& line : Lines_Of(message))
                    std::printf("%s: %s%s\n", check.file, kind, Printable(line).c_str());
        };
        if (found.failures.empty() && found.warnings.empty()) std::printf("%s: ok\n", check.file);
        print(found.failures, "");
        print(found.warnings, "warning: ");
        print(found.notes, "note: ");
        failed = failed || !found.failures.empty() || (strict && !found.warnings.empty());
    }
    return failed ? 1 : 0;
}

const CliRegistration registration({"check", "PROJECT_DIR [--strict]",
                                    "run the editors' checks over the stored files; --strict fails on warnings",
                                    run_check});

}  // namespace

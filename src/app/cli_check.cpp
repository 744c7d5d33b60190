// cfg4k21-cli check PROJECT_DIR: runs the editors' checks over a configuration's stored files
// and prints each failure with the message the editor would show. Exit status 1 when any fails.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "common/text_table.h"
#include "image/compile_warnings.h"
#include "network/network_checks.h"
#include "pargen/pargen_checks.h"
#include "pargen/pargen_data.h"
#include "shell/workspace.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_trap_file.h"

namespace {

namespace fs = std::filesystem;
using Failures = std::vector<std::string>;

// The general parameters editor: a file it cannot read, then its octet checks.
Failures Check_ParGen(const fs::path& project_dir)
{
    const TParGen_Load_Result loaded = Load_ParGen(project_dir / "ParGen.xml");
    if (loaded.Status == TParGen_Load_Status::Malformed) return {loaded.Message};
    if (const auto failure = Controllo_Dati(loaded.Data)) return {Text(failure->Text_Index) + failure->Suffix};
    return {};
}

// The SNMP access editor: what it reports on loading, then its check on OK.
Failures Check_SNMP_Trap(const fs::path& project_dir)
{
    const fs::path path = project_dir / "SNMP_Trap.xml";
    const TSNMP_Load_Result loaded = Read_SNMP_Trap_File(path);
    if (loaded.Status == TSNMP_Load_Status::Unusable) return {loaded.Problem};
    Failures failures;
    if (loaded.Dropped_Rows()) failures.push_back(loaded.Dropped_Rows_Message(path));
    if (const auto failure = Controllo_dati(loaded.Tables)) failures.push_back(failure->Message());
    return failures;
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

// What compiling the configuration would warn about. Warnings do not fail the check.
void Print_Warnings(const fs::path& project_dir)
{
    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();
    const auto pass = Run_PROFINET_Pass(files);
    if (!pass->Error.empty()) return;  // the network file's own check has said why
    for (const std::string& warning : Compile_Warnings(*pass))
        for (const std::string& line : Lines_Of(warning)) std::printf("warning: %s\n", Printable(line).c_str());
}

struct Check {
    const char* file;
    Failures (*run)(const fs::path& project_dir);
};

// In step order.
const Check Checks[] = {
    {"ParGen.xml", Check_ParGen},
    {"PROFINET_Master_Network.xml", Network_File_Problems},
    {"SNMP_Trap.xml", Check_SNMP_Trap},
};

int run_check(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "Usage: cfg4k21-cli check PROJECT_DIR\n");
        return 2;
    }
    const fs::path project_dir = args[0];
    std::error_code ec;
    if (!fs::is_directory(project_dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli check: %s is not a configuration folder\n",
                     Printable(project_dir.string()).c_str());
        return 1;
    }
    bool failed = false;
    for (const Check& check : Checks) {
        const Failures failures = check.run(project_dir);
        if (failures.empty()) std::printf("%s: ok\n", check.file);
        for (const std::string& failure : failures)
            for (const std::string& line : Lines_Of(failure)) std::printf("%s: %s\n", check.file, Printable(line).c_str());
        failed = failed || !failures.empty();
    }
    Print_Warnings(project_dir);
    return failed ? 1 : 0;
}

const CliRegistration registration({"check", "PROJECT_DIR", "run the editors' checks over the stored files", run_check});

}  // namespace

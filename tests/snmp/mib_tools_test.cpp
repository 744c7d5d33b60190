// The generated modules as SNMP managers and checkers load them: Net-SNMP's snmptranslate for
// both variants, libsmi's strict checker for the strict one. The IETF base modules they import
// come from the shared folder.
#include <gtest/gtest.h>

#include <sstream>

#include "../run_command.h"
#include "../temp_dir.h"
#include "mib_naming_cases.h"
#include "snmp/mib_generator.h"
#include "snmp/snmp_trap_file.h"

namespace fs = std::filesystem;

namespace {

const fs::path Mibs_Dir = SHARED_MIBS_DIR;

// Every row of both tables enabled, names and types mixed, a few without a description.
TMIB_Objects full_configuration(const TempDir& dir)
{
    TSNMP_Tables tables;
    for (int i = 1; i <= SNMP_Table_Rows; ++i) {
        TSNMP_Row row = Blank_SNMP_Row();
        row.FCommunity_Name = "Public";
        row.FType = i % 3 == 0 ? "String" : "Int";
        row.FDescription = i % 50 == 0 ? "" : "val" + std::to_string(i);
        tables.Read.push_back(row);
        row.FType = i % 2 == 0 ? "int" : "String";
        row.FDescription = i % 40 == 0 ? "" : "set" + std::to_string(i);
        tables.Write.push_back(row);
    }
    EXPECT_EQ(Write_SNMP_Trap_File(dir.path() / "SNMP_Trap.xml", tables), "");
    TMIB_Objects objects = Collect_MIB_Objects(dir.path() / "SNMP_Trap.xml");
    EXPECT_TRUE(objects.Ok()) << objects.Error;
    EXPECT_EQ(objects.Read.size(), 256u);
    EXPECT_EQ(objects.Write.size(), 256u);
    return objects;
}

std::string shell_quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// What snmptranslate prints for `names`, one numeric OID a line, with any complaint it makes
// about the module (the notice of a first run creating its own state folder aside).
std::string translate(const fs::path& module_dir, const std::string& names)
{
    const TCommand_Result run = Run_Command("snmptranslate -M " + shell_quoted(Mibs_Dir.string() + ":" + module_dir.string()) +
                                            " -m GATEWAY -On " + names + " 2>&1");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    std::istringstream lines(run.output);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && !line.starts_with("Created directory")) kept += line + "\n";
    return kept;
}

}  // namespace

TEST(MibTools, StrictVariantOfAFullConfigurationPassesTheStrictChecker)
{
    if (!fs::is_directory(Mibs_Dir)) GTEST_SKIP() << "no base modules in " << Mibs_Dir;
    TempDir dir;
    const TMIB_Objects full = full_configuration(dir);
    for (const TMIB_Objects& objects : {full, TMIB_Objects{}}) {
        ASSERT_EQ(Write_MIB_Text(dir.path() / "GATEWAY.mib", objects, TMIB_Variant::Strict), "");
        const TCommand_Result lint =
            Run_Command("SMIPATH=" + shell_quoted(Mibs_Dir) + " smilint -l 3 " + shell_quoted(dir.path() / "GATEWAY.mib") + " 2>&1");
        EXPECT_EQ(lint.exit_code, 0) << lint.output;
        EXPECT_EQ(lint.output, "") << objects.Read.size() << " read objects";
    }
}

TEST(MibTools, BothVariantsLoadInNetSnmpWithTheSameOids)
{
    if (!fs::is_directory(Mibs_Dir)) GTEST_SKIP() << "no base modules in " << Mibs_Dir;
    TempDir project;
    const TMIB_Objects objects = full_configuration(project);
    const std::string names = "GATEWAY::countout GATEWAY::bufferinblk8 GATEWAY::val1 GATEWAY::bufferinval50 "
                              "GATEWAY::set255 GATEWAY::bufferoutval240 GATEWAY::trapval1 GATEWAY::trapval256";
    const std::string oids =
        ".1.3.6.1.4.1.61427.1.1.1.3\n"
        ".1.3.6.1.4.1.61427.1.1.1.4.8\n"
        ".1.3.6.1.4.1.61427.1.1.1.4.9.1\n"
        ".1.3.6.1.4.1.61427.1.1.1.4.9.50\n"
        ".1.3.6.1.4.1.61427.1.1.1.5.9.255\n"
        ".1.3.6.1.4.1.61427.1.1.1.5.9.240\n"
        ".1.3.6.1.4.1.61427.1.1.2.1.1\n"
        ".1.3.6.1.4.1.61427.1.1.2.1.256\n";
    for (const TMIB_Variant variant : {TMIB_Variant::Plain, TMIB_Variant::Strict}) {
        TempDir modules;
        ASSERT_EQ(Write_MIB_Text(modules.path() / "GATEWAY.txt", objects, variant), "");
        EXPECT_EQ(translate(modules.path(), names), oids) << (variant == TMIB_Variant::Plain ? "plain" : "strict");
    }
}

// Every configuration of the naming table: both variants load in Net-SNMP with each object at its
// OID under the name it was given, and the strict one passes the strict checker.
TEST(MibTools, EveryNamingCaseLoads)
{
    if (!fs::is_directory(Mibs_Dir)) GTEST_SKIP() << "no base modules in " << Mibs_Dir;
    for (const mib_naming::Case& c : mib_naming::Cases()) {
        SCOPED_TRACE(c.what);
        const TMIB_Objects objects = mib_naming::Objects(c);
        std::string names, oids;
        const auto expect = [&](const std::vector<mib_naming::Named>& table, const std::string& arc) {
            for (size_t i = 0; i < table.size(); ++i) {
                names += " GATEWAY::" + table[i].name;
                oids += ".1.3.6.1.4.1.61427.1.1.1." + arc + ".9." + std::to_string(i + 1) + "\n";
            }
        };
        expect(c.read, "4");
        expect(c.write, "5");
        for (const TMIB_Variant variant : {TMIB_Variant::Plain, TMIB_Variant::Strict}) {
            TempDir modules;
            ASSERT_EQ(Write_MIB_Text(modules.path() / "GATEWAY.txt", objects, variant), "");
            EXPECT_EQ(translate(modules.path(), names), oids) << (variant == TMIB_Variant::Plain ? "plain" : "strict");
            if (variant != TMIB_Variant::Strict) continue;
            const TCommand_Result lint = Run_Command("SMIPATH=" + shell_quoted(Mibs_Dir) + " smilint -l 3 " +
                                                     shell_quoted(modules.path() / "GATEWAY.txt") + " 2>&1");
            EXPECT_EQ(lint.exit_code, 0) << lint.output;
            EXPECT_EQ(lint.output, "");
        }
    }
}

// Runs the built cfg4k21-cli as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "../run_command.h"
#include "../temp_dir.h"
#include "image/image_compiler.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

// Single quotes keep spaces in paths from splitting shell arguments.
std::string quoted(const std::string& arg) { return "'" + arg + "'"; }

// Exit status and stdout and stderr together.
TCommand_Result cli(const std::string& args)
{
    // Stderr is merged so `output` carries error messages too.
    return Run_Command(quoted(std::string(BIN_DIR) + "/cfg4k21-cli") + " " + args + " 2>&1");
}

// Reads the whole file as bytes; a missing file yields an empty vector, because the failed stream
// gives no characters.
Bytes read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class CliCompile : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp stops the test before its body runs.
        ASSERT_TRUE(fs::exists(fs::path(BIN_DIR) / "cfg4k21-cli")) << "build cfg4k21-cli first";
        // Compile writes its banks into `bin`. One test removes this folder to see the compile
        // fail for lack of it.
        fs::create_directories(dir / "bin");
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    fs::path Bin(const char* name) const { return dir / "bin" / name; }

    TempDir temp;
    // Declared after `temp`, so it is initialised from the already created temporary folder.
    const fs::path dir = temp.path();
};

}  // namespace

TEST_F(CliCompile, CompileWritesTheLibrarysBytesAndDumpReadsThem)
{
    Write("ParGen.xml", "<Par_Gen><PROFINET_Master_IP1>10</PROFINET_Master_IP1>"
                        "<SNMP_Agent_VERSION1>1</SNMP_Agent_VERSION1>"
                        "<SNMP_Agent_Location>hall 3</SNMP_Agent_Location></Par_Gen>");
    const TCommand_Result compile = cli("compile " + quoted(dir.string()));
    ASSERT_EQ(compile.exit_code, 0) << compile.output;

    // Compiling the same folder in process gives the reference bytes, which the CLI must write
    // exactly.
    const TImage_Result library = Compile_Image(dir);
    ASSERT_TRUE(library.Ok()) << library.Error;
    EXPECT_EQ(read_file(Bin("bank1.bin")), library.Banks.Bank1);
    EXPECT_EQ(read_file(Bin("bank2.bin")), library.Banks.Bank2);

    const TCommand_Result dump = cli("dump " + quoted(Bin("bank1.bin").string()) + " " + quoted(Bin("bank2.bin").string()));
    EXPECT_EQ(dump.exit_code, 0) << dump.output;
    // Each expected line must appear whole, ended by a newline, so a prefix of a longer value does
    // not match.
    for (const char* line : {"PROFINET_Master_IP = 10.168.0.10", "SNMP_Agent_Flags = 0x00000001",
                             "SNMP_Agent_Location = \"hall 3\"", "IO_Relations_Address = 0x00058420",
                             "PROFINET_Area_Size = 1136"})
        EXPECT_NE(dump.output.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump.output;
}

TEST_F(CliCompile, FailuresExitNonZeroNamingTheFile)
{
    Write("bin/bank1.bin", "old");
    // PROFINET_Master_IP1 is never closed, so ParGen.xml is malformed.
    Write("ParGen.xml", "<Par_Gen><PROFINET_Master_IP1>1</Par_Gen>");
    TCommand_Result run = cli("compile " + quoted(dir.string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find((dir / "ParGen.xml").string()), std::string::npos) << run.output;
    // A failed compile leaves the earlier bank1.bin untouched and never creates bank2.bin.
    EXPECT_EQ(read_file(Bin("bank1.bin")), (Bytes{'o', 'l', 'd'}));  // nothing written from a broken file
    EXPECT_FALSE(fs::exists(Bin("bank2.bin")));

    fs::remove(dir / "ParGen.xml");
    // With ParGen.xml gone the defaults apply, so the only fault left is the missing bin folder,
    // and the message must name bank1.bin.
    fs::remove_all(dir / "bin");
    run = cli("compile " + quoted(dir.string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("bank1.bin"), std::string::npos) << run.output;

    run = cli("compile " + quoted((dir / "missing").string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("missing"), std::string::npos) << run.output;

    Write("not_an_image.bin", "hello");
    // Both bad inputs are reported in one run: the file that is no image, and the one that cannot
    // be opened.
    run = cli("dump " + quoted((dir / "not_an_image.bin").string()) + " " + quoted((dir / "absent.bin").string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("not_an_image.bin: neither"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("absent.bin: cannot open"), std::string::npos) << run.output;
}

// Compiles of one folder racing while its SNMP tables change under them: none fails for the
// other's files, and afterwards the two banks always come from one configuration.
TEST_F(CliCompile, RacingCompilesLeaveOneConfigurationsPair)
{
    // Builds an SNMP file with `rows` enabled Int read rows at Positions 0 up to rows - 1.
    const auto snmp = [](int rows) {
        std::string text = "<SNMP_Trap><SNMP_Trap_Read>";
        for (int r = 0; r < rows; ++r) text += "<row Enable=\"Y\" Type=\"Int\" Position=\"" + std::to_string(r) + "\"/>";
        return text + "</SNMP_Trap_Read><SNMP_Trap_Write/></SNMP_Trap>";
    };
    std::vector<TImage_Banks> configurations;
    // Compiles each variant in process to learn its bank pair, and leaves variant1.xml and
    // variant2.xml for the script to copy.
    for (int rows : {1, 2}) {
        Write("variant" + std::to_string(rows) + ".xml", snmp(rows));
        Write("SNMP_Trap.xml", snmp(rows));
        const TImage_Result result = Compile_Image(dir);
        ASSERT_TRUE(result.Ok()) << result.Error;
        configurations.push_back(result.Banks);
    }
    // The two variants must differ in both banks, or a mixed pair could not be told apart from a
    // real one.
    ASSERT_NE(configurations[0].Bank1, configurations[1].Bank1);
    ASSERT_NE(configurations[0].Bank2, configurations[1].Bank2);

    // Each compile starts right after the tables were swapped (by a rename, so that each reads
    // whole tables), the others still running.
    const std::string cli_path = quoted(std::string(BIN_DIR) + "/cfg4k21-cli");
    const std::string d = quoted(dir.string());
    // The script sits beside the temporary folder, not inside it, and is removed by hand at the
    // end.
    const fs::path script = temp.path().parent_path() / (temp.path().filename().string() + ".sh");
    // Starts 12 background compiles, 6 rounds of the two variants. Each starts after its variant
    // is copied and renamed onto SNMP_Trap.xml. A failing compile prints "failed", so empty output
    // means all succeeded; `wait` holds until every compile ends.
    std::ofstream(script) << "cd " + d + " && for i in 1 2 3 4 5 6; do for v in 1 2; do "
                             "cp variant$v.xml swap.xml && mv swap.xml SNMP_Trap.xml; "
                             "(" + cli_path + " compile . >/dev/null 2>&1 || echo failed) & done; done; wait\n";
    // Five races, each checked on its own.
    for (int round = 0; round < 5; ++round) {
        const TCommand_Result race = Run_Command("sh " + quoted(script.string()) + " 2>&1");
        EXPECT_EQ(race.output, "") << "a compile failed in round " << round;
        const TImage_Banks pair{read_file(Bin("bank1.bin")), read_file(Bin("bank2.bin"))};
        // Both banks must match the same variant's pair; a bank1 from one variant beside a bank2
        // from the other fails.
        const bool one = (pair.Bank1 == configurations[0].Bank1 && pair.Bank2 == configurations[0].Bank2) ||
                         (pair.Bank1 == configurations[1].Bank1 && pair.Bank2 == configurations[1].Bank2);
        EXPECT_TRUE(one) << "round " << round << ": the banks come from different configurations";
        // Only the two banks may remain in bin, so no compile leaves an extra file behind.
        EXPECT_EQ(Names_In(dir / "bin"), (std::set<std::string>{"bank1.bin", "bank2.bin"})) << "round " << round;
    }
    // Removed by hand because the script lies outside the temporary folder.
    fs::remove(script);
}

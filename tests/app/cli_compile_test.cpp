// Runs the built cfg4k21-cli as a user would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "../run_command.h"
#include "../temp_dir.h"
#include "image/image_compiler.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

std::string quoted(const std::string& arg) { return "'" + arg + "'"; }

// Exit status and stdout and stderr together.
TCommand_Result cli(const std::string& args)
{
    return Run_Command(quoted(std::string(BIN_DIR) + "/cfg4k21-cli") + " " + args + " 2>&1");
}

Bytes read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

class CliCompile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(BIN_DIR) / "cfg4k21-cli")) << "build cfg4k21-cli first";
        fs::create_directories(dir / "bin");
    }
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
    fs::path Bin(const char* name) const { return dir / "bin" / name; }

    TempDir temp;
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

    const TImage_Result library = Compile_Image(dir);
    ASSERT_TRUE(library.Ok()) << library.Error;
    EXPECT_EQ(read_file(Bin("bank1.bin")), library.Banks.Bank1);
    EXPECT_EQ(read_file(Bin("bank2.bin")), library.Banks.Bank2);

    const TCommand_Result dump = cli("dump " + quoted(Bin("bank1.bin").string()) + " " + quoted(Bin("bank2.bin").string()));
    EXPECT_EQ(dump.exit_code, 0) << dump.output;
    for (const char* line : {"PROFINET_Master_IP = 10.168.0.10", "SNMP_Agent_Flags = 0x00000001",
                             "SNMP_Agent_Location = \"hall 3\"", "IO_Relations_Address = 0x00058420",
                             "PROFINET_Area_Size = 1136"})
        EXPECT_NE(dump.output.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << dump.output;
}

TEST_F(CliCompile, FailuresExitNonZeroNamingTheFile)
{
    Write("bin/bank1.bin", "old");
    Write("ParGen.xml", "<Par_Gen><PROFINET_Master_IP1>1</Par_Gen>");
    TCommand_Result run = cli("compile " + quoted(dir.string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find((dir / "ParGen.xml").string()), std::string::npos) << run.output;
    EXPECT_EQ(read_file(Bin("bank1.bin")), (Bytes{'o', 'l', 'd'}));  // nothing written from a broken file
    EXPECT_FALSE(fs::exists(Bin("bank2.bin")));

    fs::remove(dir / "ParGen.xml");
    fs::remove_all(dir / "bin");
    run = cli("compile " + quoted(dir.string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("bank1.bin"), std::string::npos) << run.output;

    run = cli("compile " + quoted((dir / "missing").string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("missing"), std::string::npos) << run.output;

    Write("not_an_image.bin", "hello");
    run = cli("dump " + quoted((dir / "not_an_image.bin").string()) + " " + quoted((dir / "absent.bin").string()));
    EXPECT_NE(run.exit_code, 0);
    EXPECT_NE(run.output.find("not_an_image.bin: neither"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("absent.bin: cannot open"), std::string::npos) << run.output;
}

// The stand-in updater program, run as the configurator runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../run_command.h"
#include "../temp_dir.h"
#include "update/update_job.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a temporary tree holding a firmware image in MASTER and two banks in project
// Alpha, each file containing "image", plus a job aimed at those paths.
class Updater : public testing::Test {
protected:
    TempDir temp;
    // temp is declared first, so it exists before dir and job_path are made from it.
    const fs::path dir = temp.path();
    fs::path job_path = dir / "Ethernet_Update.xml";
    TUpdate_Job job;

    void SetUp() override
    {
        fs::create_directories(dir / "MASTER");
        fs::create_directories(dir / "PROJECTS" / "Alpha" / "bin");
        for (const fs::path& file : {dir / "MASTER" / "Duz4A21.sim", dir / "PROJECTS" / "Alpha" / "bin" / "bank1.bin",
                                     dir / "PROJECTS" / "Alpha" / "bin" / "bank2.bin"})
            std::ofstream(file) << "image";
        job.ip_address = "192.168.2.205";
        job.master_dir = dir / "MASTER";
        job.project_dir = dir / "PROJECTS" / "Alpha";
    }

    // Each Write replaces the whole job file.
    void Write(const std::string& text) { std::ofstream(job_path, std::ios::binary) << text; }

    // Exit status and everything the program printed.
    std::pair<int, std::string> Run()
    {
        // The job path is quoted, and stderr is merged into the captured output.
        TCommand_Result run = Run_Command(std::string(BIN_DIR) + "/Ethernet_Update.exe '" + job_path.string() + "' 2>&1");
        return {run.exit_code, std::move(run.output)};
    }
};

// Replaces only the first match; if from is absent, a test failure is recorded and the text comes
// back unchanged.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST_F(Updater, AcceptsEveryJobTheConfiguratorWrites)
{
    // Indexes 0 to 2 as the update screen offers them. By the checks below, option 1 sends no
    // banks, option 2 sends no firmware, and option 0 sends both.
    for (int option : {0, 1, 2}) {
        SCOPED_TRACE(option);
        job.option = Update_Option_From_Index(option);
        Write(Update_Job_Text(job));
        const auto [status, output] = Run();
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("Job accepted."), std::string::npos) << output;
        // For example, option 1 gives false on both sides; options 0 and 2 must name bank1.bin.
        EXPECT_EQ(output.find("bank1.bin") != std::string::npos, option != 1) << output;
        EXPECT_EQ(output.find("Duz4A21.sim") != std::string::npos, option != 2) << output;
    }
}

TEST_F(Updater, RefusesBrokenJobsSayingWhy)
{
    // Every case below breaks one element of this valid text.
    const std::string good = Update_Job_Text(job);
    struct Case { const char* name; std::string text; const char* says; };
    // Each broken job must exit with 1, name the faulty part, and never print "Job accepted."
    const Case cases[] = {
        {"not XML", good.substr(0, good.size() / 2), "not well-formed"},
        {"other root", Replaced(Replaced(good, "<Ethernet_Update>", "<Update>"), "</Ethernet_Update>", "</Update>"),
         "root element"},
        {"address part above 255", Replaced(good, "192.168.2.205", "192.168.2.256"), "IP_Address_Dev"},
        {"missing port", Replaced(good, "<Boot_Port>2008</Boot_Port>", ""), "Boot_Port is missing"},
        {"unknown version", Replaced(good, "<Version>1000</Version>", "<Version>2000</Version>"), "Version"},
        {"bank type", Replaced(good, "<Ope_Bank_Type>2</Ope_Bank_Type>", "<Ope_Bank_Type>3</Ope_Bank_Type>"),
         "Ope_Bank_Type"},
        {"data byte too big", Replaced(good, "0x00, 0x00, 0x00, 0x01", "0x00, 0x100"), "Ope_WID_Data"},
        {"read back flag", Replaced(good, "<Ope_Read_Back>1</Ope_Read_Back>", "<Ope_Read_Back>yes</Ope_Read_Back>"),
         "Ope_Read_Back"},
        {"no operations", good.substr(0, good.find("<Operations>")) + "<Operations/></Ethernet_Update>",
         "no Operation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.text);
        const auto [status, output] = Run();
        EXPECT_EQ(status, 1) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
        EXPECT_EQ(output.find("Job accepted."), std::string::npos) << output;
    }
}

// The exit status tells the cases apart: 0 when only the firmware image is missing, 1 when a bank
// is missing, 2 when the job file cannot be read.
TEST_F(Updater, SaysWhenAnImageIsMissing)
{
    // A workspace need not hold the maker's firmware image: said, and the operations still listed.
    fs::remove(dir / "MASTER" / "Duz4A21.sim");
    Write(Update_Job_Text(job));
    const auto [status, output] = Run();
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("the firmware image " + (dir / "MASTER" / "Duz4A21.sim").string() + " does not exist"),
              std::string::npos)
        << output;
    for (const char* line : {"Operation 1: write firmware", "Operation 2: write configuration",
                             "Operation 3: write configuration"})
        EXPECT_NE(output.find(line), std::string::npos) << output;

    // A configuration image missing is a bad job.
    fs::remove(dir / "PROJECTS" / "Alpha" / "bin" / "bank2.bin");
    // Runs the job file already written, now with bank2 gone.
    const auto [bank_status, bank_output] = Run();
    EXPECT_EQ(bank_status, 1) << bank_output;
    EXPECT_NE(bank_output.find("bank2.bin does not exist"), std::string::npos) << bank_output;

    // With no job file at all, the updater has nothing to parse.
    fs::remove(job_path);
    const auto [missing_status, missing_output] = Run();
    EXPECT_EQ(missing_status, 2);
    EXPECT_NE(missing_output.find("cannot be read"), std::string::npos) << missing_output;
}

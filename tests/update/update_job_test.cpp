/*
 * Tests that build the XML job read by the Ethernet updater, write it into the workspace, and find
 * and start the updater program. The helpers assemble the expected text from a fixed header, one
 * or more operation blocks and a closing tail. Job fills a TUpdate_Job from an option index and a
 * read-back flag. The tests check the exact text for each option. They check that writing replaces
 * an old file without leaving extra files, and that failures return a message and leave the folder
 * unchanged. They also check where the updater is looked for and what parameters it is given.
 */
#include "update/update_job.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../ordinary_user.h"
#include "../temp_dir.h"
#include "platform/process.h"
#include "shell/workspace.h"

namespace fs = std::filesystem;

namespace {

// Fixed prefix of every expected job, ending at the opening of the operations list; its device
// address is the one Job sets.
const std::string head =
    "<Ethernet_Update><Version>1000</Version><Title>Velmorin - CFG4K21 Ethernet Update</Title>"
    "<IP_Address_Dev>10.0.0.1</IP_Address_Dev><Application_Port>5000</Application_Port>"
    "<Boot_Port>2008</Boot_Port><Boot_Port_Sec>2007</Boot_Port_Sec>"
    "<Address_Protection>0x78000</Address_Protection><Protections><Protection>0x23E</Protection></Protections>"
    "<Operations>";
const std::string tail = "</Operations></Ethernet_Update>";

// Shared body of firmware and bank operations; the Operation element is left open so each caller
// can add its own trailing fields and the closing tag.
std::string Common(const std::string& file, const char* start, const char* bank, const char* read_back,
                   const char* write_css, const char* address_css)
{
    return std::string("<Operation><Ope_Protection_Enabled/><Ope_GoToBoot_Before>0</Ope_GoToBoot_Before>"
                       "<Ope_GoToApp_Before>0</Ope_GoToApp_Before><Ope_IP_Address/><Ope_Port>2008</Ope_Port>"
                       "<Ope_Port_Sec>2007</Ope_Port_Sec><Ope_Erase_Memory>0</Ope_Erase_Memory><Ope_FileName>") +
           file + "</Ope_FileName><Ope_Start_Address>" + start + "</Ope_Start_Address><Ope_Memory_Type>0</Ope_Memory_Type>"
           "<Ope_Bank_Type>" + bank + "</Ope_Bank_Type><Ope_Read_Back>" + read_back + "</Ope_Read_Back>"
           "<Ope_Write_CSS>" + write_css + "</Ope_Write_CSS><Ope_Address_CSS>" + address_css +
           "</Ope_Address_CSS><Ope_Command_CSS>0x0B</Ope_Command_CSS>";
}

// One operation for the master file; read_back and go_to_app are inserted as the literal texts "0"
// or "1".
std::string Firmware(const char* read_back, const char* go_to_app)
{
    return Common("/ws/MASTER/Duz4A21.sim", "0x8000", "1", read_back, "1", "0x78100") + "<Ope_GoToApp_After>" +
           go_to_app + "</Ope_GoToApp_After></Operation>";
}

// One bank operation: the file name is bank<n>.bin, and n == 1 gives start address 0x68000 while
// any other n gives 0x52000.
std::string Bank(int n, const char* read_back, const char* go_to_app)
{
    return Common("/ws/PROJECTS/Alpha/bin/bank" + std::to_string(n) + ".bin", n == 1 ? "0x68000" : "0x52000", "2",
                  read_back, "0", "0x50100") +
           "<Ope_Write_Internal_Data>0</Ope_Write_Internal_Data><Ope_WID_Address>0x78200</Ope_WID_Address>"
           "<Ope_WID_Command>0x0B</Ope_WID_Command><Ope_WID_Data>0x00, 0x00, 0x00, 0x01</Ope_WID_Data>"
           "<Ope_GoToApp_After>" + go_to_app + "</Ope_GoToApp_After></Operation>";
}

// The directories set here must match the path prefixes of the file names that Firmware and Bank
// put in the expected text.
TUpdate_Job Job(int option, bool read_back)
{
    TUpdate_Job job;
    job.ip_address = "10.0.0.1";
    job.option = Update_Option_From_Index(option);
    job.read_back = read_back;
    job.master_dir = "/ws/MASTER";
    job.project_dir = "/ws/PROJECTS/Alpha";
    return job;
}

}  // namespace

TEST(UpdateJob, ExactTextForEveryOption)
{
    struct Case { int option; bool read_back; std::string operations; };
    // Only the last operation of each list carries GoToApp_After "1". For example, option 0 gives
    // firmware "0", bank 1 "0", bank 2 "1". The read-back flag is copied into every operation.
    const Case cases[] = {
        {0, true, Firmware("1", "0") + Bank(1, "1", "0") + Bank(2, "1", "1")},
        {0, false, Firmware("0", "0") + Bank(1, "0", "0") + Bank(2, "0", "1")},
        {1, true, Firmware("1", "1")},
        {1, false, Firmware("0", "1")},
        {2, true, Bank(1, "1", "0") + Bank(2, "1", "1")},
        {2, false, Bank(1, "0", "0") + Bank(2, "0", "1")},
        {7, true, Firmware("1", "0") + Bank(1, "1", "0") + Bank(2, "1", "1")},  // unknown index: the full update
    };
    for (const Case& c : cases) {
        // Labels each failure with its option and flag, since all cases share one assertion.
        SCOPED_TRACE(testing::Message() << "option " << c.option << " read back " << c.read_back);
        EXPECT_EQ(Update_Job_Text(Job(c.option, c.read_back)), head + c.operations + tail);
    }
}

TEST(UpdateJob, WrittenBesideTheProgramReplacingTheOldJob)
{
    const TempDir temp;
    const fs::path& dir = temp.path();
    TWorkspace workspace;
    workspace.Set_Work_Dir(dir);
    // The old job is longer than the new one, so a write that did not truncate would leave
    // trailing bytes and fail the exact comparison below.
    std::ofstream(dir / "Ethernet_Update.xml") << "<old job that is much longer than the new one ...............>";

    ASSERT_EQ(Compile_XML_Parameter(workspace, Job(1, true)), "");
    EXPECT_EQ(temp.Read("Ethernet_Update.xml"), head + Firmware("1", "1") + tail);
    // Exactly one entry in the folder: the job itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);  // no temporary left

    // A folder that cannot take the file: a message naming it, not a silent success.
    workspace.Set_Work_Dir(dir / "missing");
    // The subfolder does not exist, so the write must fail with text that names the job file.
    const std::string error = Compile_XML_Parameter(workspace, Job(1, true));
    EXPECT_NE(error.find("Ethernet_Update.xml"), std::string::npos) << error;
}

TEST(UpdateJob, FailedWriteLeavesNothingBehind)
{
    const TempDir temp;
    TWorkspace workspace;
    workspace.Set_Work_Dir(temp.path());
    // A directory with a child occupies the job file's name, so the write cannot succeed; the name
    // set afterwards proves no temporary was left beside it.
    fs::create_directories(temp.path() / "Ethernet_Update.xml" / "keep");
    EXPECT_NE(Compile_XML_Parameter(workspace, Job(1, true)), "");
    EXPECT_EQ(Names_In(temp.path()), std::set<std::string>{"Ethernet_Update.xml"});
}

// The updater must never run an old job in place of the one asked for.
TEST(UpdateJob, ReadOnlyJobFileIsRefused)
{
    // Permission bits alone do not stop a privileged user, so the refusal can only be observed
    // under an ordinary account.
    RUN_AS_ORDINARY_USER();
    const TempDir temp;
    TWorkspace workspace;
    workspace.Set_Work_Dir(temp.path());
    temp.Write("Ethernet_Update.xml", "<old job/>");
    fs::permissions(temp.path() / "Ethernet_Update.xml", fs::perms(0444));
    // The exact message is "Cannot write the file <full path>: Permission denied", and the old
    // content must survive unchanged.
    EXPECT_EQ(Compile_XML_Parameter(workspace, Job(1, true)),
              "Cannot write the file " + (temp.path() / "Ethernet_Update.xml").string() + ": Permission denied");
    EXPECT_EQ(temp.Read("Ethernet_Update.xml"), "<old job/>");
    EXPECT_EQ(Names_In(temp.path()), std::set<std::string>{"Ethernet_Update.xml"});
}

TEST(UpdaterProgram, FoundBesideTheExecutablesElseInTheInstalledLibFolder)
{
    const TempDir temp;
    const fs::path bin = temp.path() / "usr" / "bin";
    const fs::path lib = temp.path() / "usr" / "lib" / "cfg4k21";
    fs::create_directories(bin);
    fs::create_directories(lib);
    // The lookup order is checked in three steps. With neither file present, the path beside the
    // executables is returned anyway. With only the lib copy present, that copy is returned. With
    // both present, the one beside wins.
    EXPECT_EQ(Updater_Program(bin), bin / "Ethernet_Update.exe") << "neither: beside, where its start fails";
    std::ofstream(lib / "Ethernet_Update.exe") << "";
    EXPECT_EQ(Updater_Program(bin), lib / "Ethernet_Update.exe");
    std::ofstream(bin / "Ethernet_Update.exe") << "";
    EXPECT_EQ(Updater_Program(bin), bin / "Ethernet_Update.exe") << "both: the one beside wins";
}

TEST(UpdaterProgram, AnUpdaterOutsideTheWorkspaceIsGivenTheJobFile)
{
    // BIN_DIR comes from the build; without a built updater the launch cannot be checked.
    const fs::path built = fs::path(BIN_DIR) / "Ethernet_Update.exe";
    if (!fs::exists(built)) GTEST_SKIP() << "the updater is not built";
    const TempDir temp;
    const fs::path bin = temp.path() / "usr" / "bin";
    const fs::path lib = temp.path() / "usr" / "lib" / "cfg4k21";
    // The blank in the work path checks that the job path survives being passed as a parameter.
    const fs::path work = temp.path() / "home of ann" / "cfg4k21";  // a blank, as home folders may have
    fs::create_directories(bin);
    fs::create_directories(lib);
    fs::create_directories(work);
    fs::copy_file(built, lib / "Ethernet_Update.exe");
    TWorkspace workspace;
    // The bin folder stays empty, so Updater_Program on Program_Dir is expected to fall back to
    // the lib copy.
    workspace.Set_Work_Dir(work, bin);
    ASSERT_EQ(Compile_XML_Parameter(workspace, Job(1, true)), "");

    const fs::path updater = Updater_Program(workspace.Program_Dir);
    const TProgram_Run run = Run_Program(updater.string(), Updater_Parameters(workspace, updater), false, [] {});
    ASSERT_EQ(run.outcome, TProgram_Outcome::Ended) << run.error;
    // The log is read relative to the temp folder; it must name the full job path after "Job: ",
    // showing the updater received that path.
    EXPECT_NE(temp.Read(work.lexically_relative(temp.path()) / "Ethernet_Update.log").find("Job: " + (work / "Ethernet_Update.xml").string()),
              std::string::npos);

    // Portable: the updater beside the job file looks there by itself and is given nothing.
    workspace.Set_Work_Dir(lib);
    // When the work folder is the updater's own folder, no parameters are passed.
    EXPECT_EQ(Updater_Parameters(workspace, updater), "");
}

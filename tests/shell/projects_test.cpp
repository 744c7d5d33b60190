/*
 * Checks configurations on disk and workspace start-up. Create_Project checks a name, makes
 * PROJECTS/<name>/bin and activates it. List_Configurations and Search_Open_Conf feed the open
 * screen. Activate_Configuration derives a project's file paths. Setup_Workspace creates the top
 * folders, reads the settings file and restores the remembered configuration only while its folder
 * exists. Save_Setting writes the settings back, and the tests read that file to see what
 * persists.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/projects.h"
#include "shell/settings.h"
#include "shell/workspace_setup.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A workspace on `dir` with its standard folders created, so Projects_Dir exists before any
// project call.
TWorkspace Workspace_In(const fs::path& dir)
{
    TWorkspace ws;
    ws.Set_Work_Dir(dir);
    Create_Workspace_Folders(ws);
    return ws;
}

// Every entry below `dir`, relative to it, sorted.
std::vector<std::string> Tree(const fs::path& dir)
{
    std::vector<std::string> entries;
    // Paths relative to `dir` are sorted so comparisons do not depend on the file system's
    // enumeration order.
    for (const auto& e : fs::recursive_directory_iterator(dir)) entries.push_back(e.path().lexically_relative(dir).string());
    std::sort(entries.begin(), entries.end());
    return entries;
}

}  // namespace

TEST(Projects, NewConfigurationNameChecks)
{
    TempDir dir;
    TWorkspace ws = Workspace_In(dir.path());
    fs::create_directory(ws.Projects_Dir / "Existing");
    dir.Write("PROJECTS/plainfile", "x");
    const auto before = Tree(dir.path());

    struct Case { std::string name; int expected; };
    // The result is the index of the error text: 107 for an empty name, 106 for an existing folder
    // and 105 for any other refused name. The string built with an explicit length of 7 keeps the
    // embedded NUL.
    const Case refused[] = {
        {"", 107},
        {"Existing", 106},
        {".", 105},
        {"..", 105},
        {".hidden", 105},  // created, it would never be listed by Open
        {"...", 105},
        {"a/b", 105},
        {"../outside", 105},
        {"..\\outside", 105},
        {"/tmp/abs", 105},
        {"x\ty", 105},
        {std::string("ok\0../x", 7), 105},
        {"plainfile", 105},             // a file of that name: the folder cannot be made
        {std::string(300, 'n'), 105},   // longer than a folder name may be
    };
    for (const Case& c : refused) {
        EXPECT_EQ(Create_Project(ws, c.name), c.expected) << c.name;
        // A refused name must leave no project active.
        EXPECT_TRUE(ws.Project_Dir.empty()) << c.name;
    }
    // The tree snapshot taken before the attempts proves that no refused name created a file or
    // folder.
    EXPECT_EQ(Tree(dir.path()), before) << "a refused name created something";
}

TEST(Projects, NewConfigurationBecomesActiveWithAnEmptyBinFolder)
{
    TempDir dir;
    TWorkspace ws = Workspace_In(dir.path());
    fs::create_directory(ws.Projects_Dir / "Alpha");
    // On a case-sensitive file system another letter case is another folder.
    const bool case_sensitive = !fs::exists(ws.Projects_Dir / "ALPHA");
    // Blanks around a name, non-ASCII letters and dots inside a name are accepted, and the name is
    // kept exactly as typed.
    for (const std::string name : {"ALPHA", " Plant 1 ", "Zürich..v2"}) {
        SCOPED_TRACE(name);
        const int result = Create_Project(ws, name);
        if (name == "ALPHA" && !case_sensitive) {
            EXPECT_EQ(result, 106);
            continue;
        }
        ASSERT_EQ(result, 0);
        EXPECT_EQ(ws.Project_Name, name);
        // The UTF-8 name is turned into a path with Utf8_Path, so non-ASCII names map to the same
        // folder on every platform.
        EXPECT_EQ(ws.Project_Dir, ws.Projects_Dir / Utf8_Path(name));
        EXPECT_EQ(ws.File_ParGen, ws.Project_Dir / "ParGen.xml");
        EXPECT_TRUE(fs::is_empty(ws.Project_Dir / "bin"));
        // A new project contains only an empty bin folder; no configuration files are created yet.
        EXPECT_EQ(Tree(ws.Project_Dir), std::vector<std::string>{"bin"});
        EXPECT_EQ(Active_Configuration_Name(ws), name);
    }
}

TEST(Projects, ListingShowsOnlyVisibleFolders)
{
    TempDir dir;
    TWorkspace ws = Workspace_In(dir.path());
    // An empty PROJECTS folder and a folder that does not exist both give an empty list.
    EXPECT_TRUE(List_Configurations(ws.Projects_Dir).empty());
    EXPECT_TRUE(List_Configurations(dir.path() / "nowhere").empty());

    // A name with a control character could never become the active configuration: not listed.
    for (const char* name : {"B", "a", "C c", ".hidden", "bad\x01name"}) fs::create_directory(ws.Projects_Dir / name);
    dir.Write("PROJECTS/file.xml", "");
    fs::create_directory_symlink(dir.path(), ws.Projects_Dir / "link");

    // The file system's own order is kept: compare with a plain enumeration.
    std::vector<std::string> expected;
    // The listing keeps the file system's order, not a sorted one, so the expected list is built
    // from the same enumeration.
    for (const auto& e : fs::directory_iterator(ws.Projects_Dir)) {
        const std::string n = e.path().filename().string();
        if (n == "B" || n == "a" || n == "C c") expected.push_back(n);
    }
    EXPECT_EQ(List_Configurations(ws.Projects_Dir), expected);
}

TEST(Projects, SearchOpenConfIgnoresAsciiCaseOnly)
{
    const std::vector<std::string> list{"beta", "ALPHA", "Alpha", "ÄRGER"};
    struct Case { const char* name; int expected; };
    // Returns the first index whose name matches with only ASCII letters folded. "alpha" finds
    // ALPHA at index 1 before Alpha, "ärger" misses ÄRGER, and prefixes or an empty name give -1.
    const Case cases[] = {{"Alpha", 1}, {"alpha", 1}, {"BETA", 0}, {"ÄRGER", 3}, {"ärger", -1},
                          {"Alph", -1}, {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(Search_Open_Conf(list, c.name), c.expected) << c.name;
    EXPECT_EQ(Search_Open_Conf({}, "x"), -1);
}

TEST(Projects, OpeningSetsOrClearsTheActiveConfiguration)
{
    TWorkspace ws;
    ws.Set_Work_Dir("/w");
    // Activation only derives paths: the /w folder never exists, yet Project_Dir and the
    // per-project files are set under it.
    Activate_Configuration(ws, "ALPHA");
    EXPECT_EQ(ws.Project_Dir, fs::path("/w/PROJECTS/ALPHA"));
    EXPECT_EQ(ws.File_SNMP_Trap, fs::path("/w/PROJECTS/ALPHA/SNMP_Trap.xml"));
    for (const char* nothing : {"", "..", "a/b"}) {
        // A name that is empty or leaves PROJECTS clears the active folder, but the name itself is
        // still stored.
        Activate_Configuration(ws, nothing);
        EXPECT_TRUE(ws.Project_Dir.empty()) << nothing;
        EXPECT_EQ(ws.Project_Name, nothing);
    }
}

// The one rule for the periodic update check; the main window's timer follows it.
TEST(WorkspaceSetup, UpdateCheckNeedsInternetAndUpdateBothOn)
{
    // All four combinations: only both switches on enable the check.
    for (const bool internet : {false, true})
        for (const bool update : {false, true}) {
            TWorkspace ws;
            ws.Enable_Internet = internet;
            ws.Enable_Update = update;
            EXPECT_EQ(Update_Check_Enabled(ws), internet && update) << internet << update;
        }
}

TEST(WorkspaceSetup, FirstRunInAnEmptyFolder)
{
    TempDir dir;
    TWorkspace ws;
    // These values are deliberately stale, to show that setup resets them rather than keeping what
    // the workspace held.
    ws.Project_Name = "left over";
    ws.Update_Read_Back = false;
    TTextTable table;
    Setup_Workspace(ws, dir.path(), table);
    // A first run creates exactly these four folders and no settings file yet.
    EXPECT_EQ(Tree(dir.path()), (std::vector<std::string>{"LANGUAGE", "MASTER", "PROFINET_Catalog", "PROJECTS"}));
    EXPECT_EQ(ws.Projects_Dir, dir.path() / "PROJECTS");
    EXPECT_EQ(ws.Language, "English");
    EXPECT_EQ(ws.Last_IP_Address, "192.168.2.205");
    EXPECT_EQ(ws.Project_Name, "");
    EXPECT_FALSE(ws.Has_Active_Project());
    EXPECT_TRUE(ws.Update_Read_Back);
    EXPECT_FALSE(Update_Check_Enabled(ws));
    // With no project active, the per-project file paths are bare file names.
    EXPECT_EQ(ws.File_ParGen, fs::path("ParGen.xml"));

    // An empty string means success; otherwise the string is the error to report. The expected
    // file fixes both the element order and the default values.
    ASSERT_EQ(Save_Setting(ws), "");
    EXPECT_EQ(dir.Read("Plivorn.xml"),
              "<Conf_Settings><lastproj><projectname></projectname></lastproj><lastipadd><ipaddress>192.168.2.205"
              "</ipaddress></lastipadd><lastlang><language>English</language></lastlang><lastinternet>"
              "<enable_internet>0</enable_internet><enable_update>0</enable_update><enable_jump_field_tables>0"
              "</enable_jump_field_tables><Double_Click_Auto_Size>0</Double_Click_Auto_Size></lastinternet>"
              "</Conf_Settings>");
}

TEST(WorkspaceSetup, RemembersTheConfigurationOnlyWhileItsFolderExists)
{
    struct Case { const char* remembered; bool folder; bool active; };
    // In every case the remembered name must survive a save. It only becomes active when it names
    // an existing folder directly inside PROJECTS.
    const Case cases[] = {
        {"Plant", true, true},
        {"Plant", false, false},   // deleted: not active, the name is kept for the next save
        {"..", true, false},       // a name that leads outside PROJECTS is never made active
        {"../PROJECTS", true, false},
    };
    for (const Case& c : cases) {
        TempDir dir;
        TWorkspace ws = Workspace_In(dir.path());
        ws.Project_Name = c.remembered;
        // The settings are saved before the folder is made, so the folder's existence is the only
        // difference at the next start-up.
        ASSERT_EQ(Save_Setting(ws), "");
        if (c.folder) fs::create_directories(ws.Projects_Dir / c.remembered);

        TWorkspace started;
        TTextTable table;
        Setup_Workspace(started, dir.path(), table);
        EXPECT_EQ(started.Has_Active_Project(), c.active) << c.remembered;
        EXPECT_EQ(started.Project_Name, c.remembered);
        if (c.active) {
            EXPECT_EQ(started.Project_Dir, started.Projects_Dir / c.remembered);
            EXPECT_EQ(started.File_PROFINET_Network, started.Project_Dir / "PROFINET_Master_Network.xml");
        }
        ASSERT_EQ(Save_Setting(started), "");
        // A second save must write the remembered name back, even when it was not made active.
        EXPECT_NE(dir.Read("Plivorn.xml").find(std::string("<projectname>") + c.remembered + "<"), std::string::npos);
    }
}

TEST(WorkspaceSetup, MakerHomePage)
{
    // Compared as an exact string, query part included.
    EXPECT_EQ(Maker_Home_Page(), "http://www.velmorin.com/HOME/default.asp?frompg=CFG4K21");
}

/*
 * GoogleTest cases for writing the settings file Plivorn.xml into the workspace folder and reading
 * it back. Remembered gathers the stored workspace fields so one comparison covers them all.
 * Dirty_Workspace presets every field away from its default, so a read that skips a field shows up
 * as a mismatch. Save_Setting returns "" on success and an error message otherwise; the cases
 * check the exact text written, the round trip, per-field fallback on bad input, and failed
 * writes.
 */
#include <gtest/gtest.h>

#include "shell/settings.h"
#include "../ordinary_user.h"
#include "../temp_dir.h"

namespace {

// The defaulted == compares member by member, so EXPECT_EQ fails on a difference in any one field.
struct Remembered {
    std::string project, ip, language;
    bool internet, update, jump, autosize;
    bool operator==(const Remembered&) const = default;
};

Remembered Of(const TWorkspace& ws)
{
    return {ws.Project_Name, ws.Last_IP_Address, ws.Language, ws.Enable_Internet,
            ws.Enable_Update, ws.Enable_Jump_Field_Tables, ws.Enable_DblClick_AutoSize};
}

// The value of each field after Read_Settings when the file does not supply it, as the fallback
// cases below show.
const Remembered Defaults{"", "192.168.2.205", "English", false, false, false, false};

// A workspace in `dir` whose fields all differ from the defaults, as if left by an earlier read.
TWorkspace Dirty_Workspace(const std::filesystem::path& dir)
{
    TWorkspace ws;
    ws.Set_Work_Dir(dir);
    ws.Project_Name = "stale";
    ws.Last_IP_Address = "1.2.3.4";
    ws.Language = "Klingon";
    ws.Enable_Internet = ws.Enable_Update = ws.Enable_Jump_Field_Tables = ws.Enable_DblClick_AutoSize = true;
    return ws;
}

// Sets every element, with enable_update at 0, so a reader that mixed up the boolean elements
// would produce a mismatch.
const char* const Full_File =
    "<Conf_Settings><lastproj><projectname>Plant A</projectname></lastproj>"
    "<lastipadd><ipaddress>10.0.0.7</ipaddress></lastipadd><lastlang><language>Italiano</language></lastlang>"
    "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update>"
    "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
    "</lastinternet></Conf_Settings>";

}  // namespace

TEST(Settings, WritesTheExactTreeAndReadsItBack)
{
    TempDir dir;
    TWorkspace ws = Dirty_Workspace(dir.path());
    // Leading and trailing spaces must survive, and <, > and & must be written as entities, as the
    // expected text shows.
    ws.Project_Name = " Plant <A> & B ";
    ws.Enable_Update = false;
    ASSERT_EQ(Save_Setting(ws), "");

    const std::string file = dir.Read("Plivorn.xml");
    EXPECT_EQ(file,
              "<Conf_Settings><lastproj><projectname> Plant &lt;A&gt; &amp; B </projectname></lastproj>"
              "<lastipadd><ipaddress>1.2.3.4</ipaddress></lastipadd><lastlang><language>Klingon</language></lastlang>"
              "<lastinternet><enable_internet>1</enable_internet><enable_update>0</enable_update>"
              "<enable_jump_field_tables>1</enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
              "</lastinternet></Conf_Settings>");

    TWorkspace back;
    back.Set_Work_Dir(dir.path());
    Read_Settings(back);
    EXPECT_EQ(Of(back), Of(ws));
}

// The lastdcp element is appended after lastinternet only while Dcp_Interface is non-empty.
// Reading a file without it sets Dcp_Interface to "", even over a value already in the workspace.
TEST(Settings, ScanInterfaceIsAddedOnlyOnceChosen)
{
    TempDir dir;
    TWorkspace ws = Dirty_Workspace(dir.path());
    ws.Dcp_Interface = "enp3s0";
    ASSERT_EQ(Save_Setting(ws), "");
    const std::string file = dir.Read("Plivorn.xml");
    EXPECT_NE(file.find("</lastinternet><lastdcp><interface>enp3s0</interface></lastdcp></Conf_Settings>"),
              std::string::npos) << file;
    TWorkspace back = Dirty_Workspace(dir.path());
    Read_Settings(back);
    EXPECT_EQ(back.Dcp_Interface, "enp3s0");
    EXPECT_EQ(Of(back), Of(ws));

    ws.Dcp_Interface.clear();  // the file stays as the original program writes it
    ASSERT_EQ(Save_Setting(ws), "");
    EXPECT_EQ(dir.Read("Plivorn.xml").find("lastdcp"), std::string::npos);
    back.Dcp_Interface = "stale";
    Read_Settings(back);
    EXPECT_EQ(back.Dcp_Interface, "");
}

// Each field falls back to its default independently. A boolean is on only for the exact text "1",
// element names are case-sensitive, texts are kept verbatim, and the root element's name is not
// checked.
TEST(Settings, EachSettingFallsBackOnItsOwn)
{
    struct Case { const char* name; std::string file; Remembered expected; };
    const Case cases[] = {
        {"complete file", Full_File, {"Plant A", "10.0.0.7", "Italiano", true, false, true, true}},
        {"no file", "", Defaults},
        {"not well-formed", "<Conf_Settings><lastproj><projectname>X</projectname>", Defaults},
        {"binary garbage", std::string("\x00\xff\xfe<<", 5), Defaults},
        {"empty root", "<Conf_Settings/>", Defaults},
        {"root name is not examined", "<Other><lastlang><language>Deutsch</language></lastlang></Other>",
         {"", "192.168.2.205", "Deutsch", false, false, false, false}},
        {"missing lastinternet keeps the rest",
         "<Conf_Settings><lastproj><projectname>P</projectname></lastproj>"
         "<lastipadd><ipaddress>10.1.1.1</ipaddress></lastipadd></Conf_Settings>",
         {"P", "10.1.1.1", "English", false, false, false, false}},
        {"only exact 1 is on",
         "<Conf_Settings><lastinternet><enable_internet>true</enable_internet><enable_update> 1</enable_update>"
         "<enable_jump_field_tables>1 </enable_jump_field_tables><Double_Click_Auto_Size>1</Double_Click_Auto_Size>"
         "</lastinternet></Conf_Settings>",
         {"", "192.168.2.205", "English", false, false, false, true}},
        {"texts are verbatim, element names case-sensitive",
         "<Conf_Settings><lastproj><projectname>  padded </projectname></lastproj>"
         "<lastipadd><IPADDRESS>10.9.9.9</IPADDRESS></lastipadd><lastlang><language> </language></lastlang>"
         "</Conf_Settings>",
         {"  padded ", "192.168.2.205", " ", false, false, false, false}},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // An empty text stands for no file at all, which is how the "no file" case is built.
        if (!c.file.empty()) dir.Write("Plivorn.xml", c.file);
        TWorkspace ws = Dirty_Workspace(dir.path());
        Read_Settings(ws);
        EXPECT_EQ(Of(ws), c.expected) << c.name;
    }
}

// The error names the full path of the file it could not write. When a folder has that name, the
// write fails, the folder and its contents stay, and no other entry is left beside it.
TEST(Settings, FailedWriteNamesTheFileAndKeepsTheOldOne)
{
    TempDir dir;
    TWorkspace ws;
    ws.Set_Work_Dir(dir.path() / "missing");
    const std::string error = Save_Setting(ws);
    EXPECT_NE(error.find((dir.path() / "missing" / "Plivorn.xml").string()), std::string::npos) << error;

    // A folder in the way of the file: the write fails and the folder is untouched.
    ws.Set_Work_Dir(dir.path());
    std::filesystem::create_directories(dir.path() / "Plivorn.xml" / "keep");
    EXPECT_NE(Save_Setting(ws), "");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Plivorn.xml" / "keep"));
    EXPECT_EQ(Names_In(dir.path()), std::set<std::string>{"Plivorn.xml"});  // no temporary file left
}

TEST(Settings, ReadOnlySettingsFileIsNotReplaced)
{
    RUN_AS_ORDINARY_USER();
    TempDir dir;
    TWorkspace ws;
    ws.Set_Work_Dir(dir.path());
    dir.Write("Plivorn.xml", "<Setting/>");
    // With mode 0444 the save must fail with exactly this message and leave both the old content
    // and the folder listing unchanged.
    std::filesystem::permissions(dir.path() / "Plivorn.xml", std::filesystem::perms(0444));
    EXPECT_EQ(Save_Setting(ws), "Cannot write the file " + (dir.path() / "Plivorn.xml").string() + ": Permission denied");
    EXPECT_EQ(dir.Read("Plivorn.xml"), "<Setting/>");
    EXPECT_EQ(Names_In(dir.path()), std::set<std::string>{"Plivorn.xml"});
}

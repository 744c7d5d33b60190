/*
 * Tests how the workspace folder is chosen and prepared. Choose_Workspace picks a folder and a
 * kind from the program folder and an injected environment lookup. Installed_Data_Dir tells an
 * installed layout from a plain bin folder. Setup_Workspace creates the per-user folder tree and
 * copies the shipped language files into it. Environment variables come from a map, not the real
 * process environment, so every case is repeatable whatever the machine running the tests has set.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "shell/language_page.h"
#include "shell/workspace_place.h"
#include "shell/workspace_setup.h"
#include "../ordinary_user.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Wraps a fixed map as a TEnvironment lookup; a name absent from the map yields an empty string,
// which the cases below treat as unset (no XDG_DATA_HOME falls back to HOME/.local/share).
TEnvironment Environment(std::map<std::string, std::string> vars)
{
    // The map is captured by value so the returned callable stays valid after the argument is
    // destroyed.
    return [vars](const char* name) {
        const auto it = vars.find(name);
        return it == vars.end() ? std::string() : it->second;
    };
}

// An installed copy under `root`: usr/bin, usr/share/cfg4k21/LANGUAGE with two languages and a flag,
// all read-only as a package leaves them for an ordinary user.
fs::path Make_Installed_Copy(const fs::path& root)
{
    const fs::path bin = root / "usr" / "bin";
    const fs::path shipped = root / "usr" / "share" / "cfg4k21" / "LANGUAGE";
    fs::create_directories(bin);
    fs::create_directories(shipped);
    for (const char* name : {"English.lng", "Deutsch.lng", "Deutsch.bmp"}) {
        // Each file holds one CRLF line naming itself, so a copy can later be told apart from the
        // user's edit.
        std::ofstream(shipped / name, std::ios::binary) << "STR0 = " << name << "\r\n";
        fs::permissions(shipped / name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
    // The bin folder is handed to callers as the folder the executable would run from.
    return bin;
}

// Precedence shown by the table: CFG4K21_WORKSPACE wins everywhere; an installed copy uses an
// absolute XDG_DATA_HOME plus cfg4k21, else HOME/.local/share/cfg4k21; a build folder is its own
// workspace.
TEST(WorkspacePlace, FollowsTheLayoutAndTheEnvironment)
{
    const TempDir dir;
    // build/bin has no share/cfg4k21 tree beside it, so it counts as portable.
    const fs::path build_bin = dir.path() / "build" / "bin";
    fs::create_directories(build_bin);
    const fs::path installed_bin = Make_Installed_Copy(dir.path());
    struct Case {
        const char* what;
        fs::path program_dir;
        std::map<std::string, std::string> env;
        fs::path dir;
        TWorkspace_Kind kind;
    } cases[] = {
        {"build folder", build_bin, {{"HOME", "/home/ann"}}, build_bin, TWorkspace_Kind::Portable},
        {"installed", installed_bin, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/cfg4k21",
         TWorkspace_Kind::Per_User},
        {"installed, XDG_DATA_HOME", installed_bin, {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/data/ann"}},
         "/data/ann/cfg4k21", TWorkspace_Kind::Per_User},
        {"installed, relative XDG_DATA_HOME is ignored", installed_bin,
         {{"HOME", "/home/bob"}, {"XDG_DATA_HOME", "data"}}, "/home/bob/.local/share/cfg4k21",
         TWorkspace_Kind::Per_User},
        {"named, even when installed", installed_bin, {{"HOME", "/home/ann"}, {"CFG4K21_WORKSPACE", "/srv/cfg"}},
         "/srv/cfg", TWorkspace_Kind::Named},
        {"named, from the build folder", build_bin, {{"CFG4K21_WORKSPACE", "/srv/cfg"}}, "/srv/cfg",
         TWorkspace_Kind::Named},
    };
    for (const Case& c : cases) {
        const TWorkspace_Place place = Choose_Workspace(c.program_dir, Environment(c.env));
        // Each case's label is streamed into the failure message so a failing row can be
        // identified.
        EXPECT_EQ(place.Dir, c.dir) << c.what;
        EXPECT_EQ(place.Kind, c.kind) << c.what;
    }
    // A "bin" folder alone is no installed copy: the build folder's own bin/ stays portable.
    EXPECT_TRUE(Installed_Data_Dir(build_bin).empty());
}

TEST(WorkspacePlace, AProgramFolderTheUserMayNotWriteGivesAPerUserWorkspace)
{
    // Root may write into a read-only folder, so this check only means something for an ordinary
    // user.
    RUN_AS_ORDINARY_USER();
    const TempDir dir;
    const fs::path bin = dir.path() / "portable";
    fs::create_directories(bin);
    // Without write permission the program folder cannot hold the workspace, so the choice falls
    // back to the per-user place even though there is no installed layout.
    fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec);
    const TWorkspace_Place place = Choose_Workspace(bin, Environment({{"HOME", "/home/ann"}}));
    // Permissions are restored so the temporary folder can be removed afterwards.
    fs::permissions(bin, fs::perms::owner_all);
    EXPECT_EQ(place.Dir, "/home/ann/.local/share/cfg4k21");
    EXPECT_EQ(place.Kind, TWorkspace_Kind::Per_User);
}

TEST(WorkspacePlace, AnInstalledCopyMakesTheWorkspaceInTheHomeWithTheShippedLanguagesListed)
{
    const TempDir dir;
    const fs::path bin = Make_Installed_Copy(dir.path());
    const fs::path home = dir.path() / "home";
    // HOME points into the temporary folder so setup creates real folders that the test can
    // inspect.
    const TEnvironment env = Environment({{"HOME", home.string()}});
    TTextTable table;
    TWorkspace ws;
    Setup_Workspace(ws, bin, table, env);

    const fs::path work = home / ".local" / "share" / "cfg4k21";
    EXPECT_EQ(ws.Work_Dir, work);
    EXPECT_EQ(ws.Program_Dir, bin);
    for (const char* sub : {"MASTER", "PROJECTS", "LANGUAGE", "PROFINET_Catalog"}) EXPECT_TRUE(fs::is_directory(work / sub)) << sub;
    // Only .lng files are listed, sorted, so Deutsch comes before English and the .bmp flag is
    // left out.
    EXPECT_EQ(Create_Lang_List(ws.Language_Dir), (std::vector<std::string>{"Deutsch.lng", "English.lng"}));
    EXPECT_EQ(Flag_Picture(ws.Language_Dir, "Deutsch"), ws.Language_Dir / "Deutsch.bmp");
    EXPECT_TRUE(Names_In(bin).empty()) << "nothing is written beside the executables";

    // The user's own edit survives the next start; a newer shipped file replaces an older copy.
    const fs::path shipped = bin.parent_path() / "share" / "cfg4k21" / "LANGUAGE";
    std::ofstream(ws.Language_Dir / "English.lng", std::ios::binary) << "STR0 = mine\r\n";
    // Backdating the workspace copy by an hour makes the shipped Deutsch.lng the newer one, so the
    // next setup must replace it.
    fs::last_write_time(ws.Language_Dir / "Deutsch.lng", fs::last_write_time(shipped / "Deutsch.lng") - std::chrono::hours(1));
    TWorkspace again;
    // A second setup over the same folders stands for the next program start.
    Setup_Workspace(again, bin, table, env);
    EXPECT_EQ(Read_File(work / "LANGUAGE" / "English.lng"), "STR0 = mine\r\n");
    EXPECT_EQ(Read_File(work / "LANGUAGE" / "Deutsch.lng"), Read_File(shipped / "Deutsch.lng"));
    // Re-running setup neither duplicates nor loses languages.
    EXPECT_EQ(Create_Lang_List(again.Language_Dir).size(), 2u);
}

TEST(WorkspacePlace, TheBuildFolderStaysItsOwnWorkspace)
{
    const TempDir dir;
    fs::create_directories(dir.path() / "LANGUAGE");
    dir.Write("LANGUAGE/English.lng", "STR0 = Begin\r\n");
    TTextTable table;
    TWorkspace ws;
    // HOME points nowhere usable, so the result can only come from the program folder itself.
    Setup_Workspace(ws, dir.path(), table, Environment({{"HOME", "/nonexistent"}}));
    EXPECT_EQ(ws.Work_Dir, dir.path());
    EXPECT_EQ(ws.Workspace_Kind, TWorkspace_Kind::Portable);
    // Setup adds nothing to the folder's own LANGUAGE directory.
    EXPECT_EQ(Names_In(dir.path() / "LANGUAGE"), (std::set<std::string>{"English.lng"}));
}

}  // namespace

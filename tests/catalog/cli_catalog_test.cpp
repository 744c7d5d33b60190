// The catalog command of cfg4k21-cli, run as a process; the folder rules that depend on the user
// run as an ordinary user, since root may read and write any file.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../run_command.h"
#include "../temp_dir.h"
#include "catalog_test_support.h"

namespace fs = std::filesystem;
using catalog_test::Description;
using catalog_test::Xml;

namespace {

const std::string cli = std::string(BIN_DIR) + "/cfg4k21-cli";

std::string Named(const std::string& name)
{
    Description d;
    d.access_points = {{name, "", "", ""}};
    return Xml(d);
}

}  // namespace

TEST(CatalogCli, PrintsTheTreeTwoSpacesPerLevel)
{
    if (!fs::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    TempDir dir;
    Description d;
    // A tab written as a character reference, which attribute normalisation keeps.
    d.access_points = {{"Head", "Cat", "", ""}, {"Tab&#9;here", "", "", ""}};
    dir.Write("GSDML-1.xml", Xml(d));
    dir.Write("GSDML-2.xml", Named("Block"));

    const TCommand_Result all = Run_Command(cli + " catalog '" + dir.path().string() + "'");
    EXPECT_EQ(all.exit_code, 0);
    EXPECT_EQ(all.output,
              "I/O\n  Acme\n    Blocks\n      Cat\n        Head (GSDML-1.xml)\n"
              "      Tab\\x09here (GSDML-1.xml)\n"  // control characters from files are escaped
              "      Block (GSDML-2.xml)\n");

    const TCommand_Result found = Run_Command(cli + " catalog '" + dir.path().string() + "' --find BLOCK");
    EXPECT_EQ(found.exit_code, 0);
    EXPECT_EQ(found.output, "I/O\n  Acme\n    Blocks\n      Block (GSDML-2.xml)\n");

    EXPECT_EQ(Run_Command(cli + " catalog 2>/dev/null").exit_code, 2);
    EXPECT_EQ(Run_Command(cli + " catalog '" + dir.path().string() + "/missing' 2>/dev/null").exit_code, 1);
}

// Read-only is the file's mode (no write bit for anyone), whoever runs the program; readable is
// what the running user may read. The same folder listed by root and by an ordinary user.
TEST(CatalogCli, ReadOnlyIsTheFilesModeAndReadableIsTheUsers)
{
    if (!fs::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody || !fs::exists("/usr/sbin/runuser")) GTEST_SKIP() << "needs root and runuser";
    using P = fs::perms;
    struct File {
        const char* name;
        bool nobody_owns;
        P perms;
        bool root_takes, nobody_takes;
    };
    const File files[] = {
        {"GSDML-1.xml", false, P::owner_read | P::owner_write | P::group_read | P::others_read, true, true},  // installed by root
        {"GSDML-2.xml", true, P::owner_read | P::group_read | P::others_read, false, false},                  // read-only
        {"GSDML-3.xml", false, P::owner_read | P::group_read | P::others_read, false, false},                 // read-only, root's
        {"GSDML-4.xml", true, P::owner_write, true, false},                                                    // nobody may not read it
        {"GSDML-5.xml", false, P::owner_read | P::owner_write, true, false},                                   // root's own
        {"GSDML-6.xml", true, P::owner_read | P::owner_write, true, true},
    };
    TempDir dir;
    fs::permissions(dir.path(), P::all ^ P::group_write ^ P::others_write);
    std::string root_sees, nobody_sees;
    for (const File& f : files) {
        dir.Write(f.name, Named(f.name));
        if (f.nobody_owns) {
            ASSERT_EQ(::chown((dir.path() / f.name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        }
        fs::permissions(dir.path() / f.name, f.perms);
        const std::string line = std::string("      ") + f.name + " (" + f.name + ")\n";
        if (f.root_takes) root_sees += line;
        if (f.nobody_takes) nobody_sees += line;
    }
    const std::string tree = "I/O\n  Acme\n    Blocks\n";
    const TCommand_Result as_root = Run_Command(cli + " catalog '" + dir.path().string() + "' 2>&1");
    EXPECT_EQ(as_root.exit_code, 0) << as_root.output;
    EXPECT_EQ(as_root.output, tree + root_sees);
    const TCommand_Result as_nobody =
        Run_Command("runuser -u nobody -- " + cli + " catalog '" + dir.path().string() + "' 2>&1");
    EXPECT_EQ(as_nobody.exit_code, 0) << as_nobody.output;
    EXPECT_EQ(as_nobody.output, tree + nobody_sees);
}

TEST(CatalogCli, SameTreeForTheRealDescriptions)
{
    if (!fs::exists(cli) || !fs::is_directory(SHARED_GSDML_DIR)) GTEST_SKIP() << "needs the CLI and the real files";
    TempDir catalog;
    catalog_test::Copy_Real_Descriptions(catalog.path());
    const TCommand_Result run = Run_Command(cli + " catalog '" + catalog.path().string() + "'");
    EXPECT_EQ(run.exit_code, 0);
    // Every real file has one access point and shows as one leaf under its families.
    size_t files = 0, leaves = 0;
    for (const auto& e : fs::directory_iterator(SHARED_GSDML_DIR)) {
        files += 1;
        EXPECT_NE(run.output.find(" (" + e.path().filename().string() + ")\n"), std::string::npos) << e.path();
    }
    for (size_t at = run.output.find(".xml)\n"); at != std::string::npos; at = run.output.find(".xml)\n", at + 1)) ++leaves;
    EXPECT_EQ(leaves, files);
    EXPECT_NE(run.output.find("I/O\n  Beckhoff Automation\n    TwinCAT Profinet I/O\n      TwinCAT Device V2.3, 1 Port "
                              "(GSDML-V2.33-Conf#inspire-pnet-counter-20230105.xml)\n"),
              std::string::npos)
        << run.output;
}

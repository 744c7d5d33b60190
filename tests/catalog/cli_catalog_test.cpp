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

TEST(CatalogCli, ReadOnlyAndUnreadableFilesAreNotLoaded)
{
    if (!fs::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    const passwd* nobody = ::getpwnam("nobody");
    if (::geteuid() != 0 || !nobody || !fs::exists("/usr/sbin/runuser")) GTEST_SKIP() << "needs root and runuser";
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all ^ fs::perms::group_write ^ fs::perms::others_write);
    const std::pair<const char*, fs::perms> files[] = {
        {"GSDML-1.xml", fs::perms::owner_read | fs::perms::owner_write},
        {"GSDML-2.xml", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read},  // read-only
        {"GSDML-3.xml", fs::perms::owner_write},                                                    // unreadable
        {"GSDML-4.xml", fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const auto& [name, perms] : files) {
        dir.Write(name, Named(name));
        ASSERT_EQ(::chown((dir.path() / name).c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        fs::permissions(dir.path() / name, perms);
    }
    const TCommand_Result run =
        Run_Command("runuser -u nobody -- " + cli + " catalog '" + dir.path().string() + "' 2>&1");
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.output, "I/O\n  Acme\n    Blocks\n      GSDML-1.xml (GSDML-1.xml)\n      GSDML-4.xml (GSDML-4.xml)\n");
}

TEST(CatalogCli, SameTreeForTheRealDescriptions)
{
    if (!fs::exists(cli) || !fs::is_directory(SHARED_GSDML_DIR)) GTEST_SKIP() << "needs the CLI and the real files";
    const TCommand_Result run = Run_Command(cli + " catalog '" SHARED_GSDML_DIR "'");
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

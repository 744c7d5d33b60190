#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "common/file_write.h"
#include "../ordinary_user.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

TEST(FileWrite, ReplacesTheFileAndKeepsItsPermissionBits)
{
    TempDir dir;
    const fs::path file = dir.path() / "ParGen.xml";
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0644), fs::perms(0664), fs::perms(0640)}) {
        dir.Write("ParGen.xml", "old");
        fs::permissions(file, mode);
        EXPECT_EQ(Write_File_Atomically(file, "new"), "");
        EXPECT_EQ(dir.Read("ParGen.xml"), "new");
        EXPECT_EQ(fs::status(file).permissions(), mode) << std::oct << int(mode);
    }
    EXPECT_EQ(Names_In(dir.path()), std::set<std::string>{"ParGen.xml"});
}

// Run as nobody: a read-only file, a file in a read-only folder and a folder in place of the file are
// all refused with the system's reason, the file named, and nothing in the folder changes.
TEST(FileWrite, ATargetThatMayNotBeWrittenIsLeftAsItWas)
{
    RUN_AS_ORDINARY_USER();
    TempDir dir;
    fs::create_directory(dir.path() / "locked");
    dir.Write("locked/bank1.bin", "old bank");
    dir.Write("bank1.bin", "old bank");
    fs::create_directory(dir.path() / "Plivorn.xml");
    fs::permissions(dir.path() / "bank1.bin", fs::perms(0444));
    fs::permissions(dir.path() / "locked", fs::perms(0555));
    struct Case {
        fs::path file;
        const char* reason;
    };
    const Case cases[] = {
        {dir.path() / "bank1.bin", "Permission denied"},
        {dir.path() / "locked" / "bank1.bin", "Permission denied"},
        {dir.path() / "Plivorn.xml", "Is a directory"},
    };
    const std::set<std::string> before = Names_In(dir.path()), before_locked = Names_In(dir.path() / "locked");
    for (const Case& c : cases) {
        EXPECT_EQ(Write_File_Atomically(c.file, "new"), "Cannot write the file " + c.file.string() + ": " + c.reason);
        EXPECT_EQ(Names_In(dir.path()), before) << c.file;
        EXPECT_EQ(Names_In(dir.path() / "locked"), before_locked) << c.file;
    }
    EXPECT_EQ(dir.Read("bank1.bin"), "old bank");
    EXPECT_EQ(dir.Read("locked/bank1.bin"), "old bank");
    EXPECT_EQ(fs::status(dir.path() / "bank1.bin").permissions(), fs::perms(0444));
    fs::permissions(dir.path() / "locked", fs::perms(0755));  // so the folder can be removed
}

// Links planted at the names the writers once used for their temporary files, and a link in place
// of the target: the file outside the folder keeps its bytes, and the links stay links.
TEST(FileWrite, NeverWritesThroughALink)
{
    TempDir dir, outside;
    outside.Write("notes.txt", "mine");
    const fs::path victim = outside.path() / "notes.txt";
    fs::create_directory(dir.path() / "bin");
    for (const char* planted : {"ParGen.xml.tmp", "bin/bank1.bin.new", "bin/bank1.bin.new.tmp", "bin/bank2.bin.new.tmp"})
        fs::create_symlink(victim, dir.path() / planted);
    dir.Write("ParGen.xml", "old");

    EXPECT_EQ(Write_File_Atomically(dir.path() / "ParGen.xml", "new"), "");
    EXPECT_EQ(Write_Files_Together(dir.path() / "bin", {{"bank1.bin", "one"}, {"bank2.bin", "two"}}), "");
    EXPECT_EQ(dir.Read("ParGen.xml"), "new");
    EXPECT_EQ(dir.Read("bin/bank1.bin"), "one");
    EXPECT_FALSE(fs::is_symlink(dir.path() / "bin" / "bank2.bin"));

    fs::create_symlink(victim, dir.path() / "Plivorn.xml");
    EXPECT_EQ(Write_File_Atomically(dir.path() / "Plivorn.xml", "new"),
              "Cannot write the file " + (dir.path() / "Plivorn.xml").string() + ": it is a link");
    fs::create_symlink(victim, dir.path() / "bin" / "bank2.bin.x");
    fs::rename(dir.path() / "bin" / "bank2.bin.x", dir.path() / "bin" / "bank2.bin");
    EXPECT_NE(Write_Files_Together(dir.path() / "bin", {{"bank1.bin", "uno"}, {"bank2.bin", "due"}}), "");
    EXPECT_EQ(dir.Read("bin/bank1.bin"), "one");  // the pair stays the old pair

    EXPECT_EQ(Read_File(victim), "mine");
    EXPECT_EQ(Names_In(dir.path()), (std::set<std::string>{"ParGen.xml", "ParGen.xml.tmp", "Plivorn.xml", "bin"}));
    EXPECT_EQ(Names_In(dir.path() / "bin"), (std::set<std::string>{"bank1.bin", "bank1.bin.new", "bank1.bin.new.tmp",
                                                                  "bank2.bin", "bank2.bin.new.tmp"}));
}

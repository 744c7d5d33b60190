#include <gtest/gtest.h>

#include "common/project_xml.h"
#include "image/network_file.h"
#include "../ordinary_user.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

// What a configuration file must be to be read at all: exactly one root element.
TEST(ProjectXml, ExactlyOneRootElement)
{
    const std::pair<const char*, const char*> cases[] = {
        {"<Par_Gen/>", ""},
        {"<?xml version='1.0'?><!-- note --><Par_Gen/><!--SW_VERSION = 1.001-->", ""},
        {"<Other/><Par_Gen/>", "more than one root element (at byte 8)"},
        {"<Par_Gen/>\n<Par_Gen/>", "more than one root element (at byte 11)"},
        {"", "No document element found (at byte 0)"},
        {"<!-- only a comment -->", "No document element found"},
        {"<Par_Gen>", "Start-end tags mismatch"},
    };
    for (const auto& [text, why] : cases) {
        pugi::xml_document doc;
        const std::string error = Parse_Project_Xml(doc, text, "ParGen.xml");
        if (*why == '\0') {
            EXPECT_EQ(error, "") << text;
            continue;
        }
        EXPECT_EQ(error.rfind("The file ParGen.xml is not well-formed XML: ", 0), 0u) << error;
        EXPECT_NE(error.find(why), std::string::npos) << text << ": " << error;
        EXPECT_FALSE(doc.first_child()) << "a refused document keeps nothing: " << text;
    }
}

TEST(ProjectXml, MissingAndUnreadableFiles)
{
    TempDir dir;
    const TProject_File_Bytes missing = Read_Project_File(dir.path() / "ParGen.xml");
    EXPECT_FALSE(missing.Exists);
    EXPECT_EQ(missing.Error, "");
    fs::create_directory(dir.path() / "ParGen.xml");
    EXPECT_EQ(Read_Project_File(dir.path() / "ParGen.xml").Error,
              "The file " + (dir.path() / "ParGen.xml").string() + " cannot be read: it is not a regular file");
}

// Run as nobody: a file the user may not read says so, with the system's reason, wherever it is
// read (the compiler's own pass over the network file once said "File was not found").
TEST(ProjectXml, AFileThatMayNotBeReadSaysWhy)
{
    RUN_AS_ORDINARY_USER();
    TempDir dir;
    const fs::path file = dir.path() / "PROFINET_Master_Network.xml";
    dir.Write("PROFINET_Master_Network.xml", "<PROFINET_Master_Network/>");
    fs::permissions(file, fs::perms::none);
    const std::string why = "The file " + file.string() + " cannot be read: Permission denied";
    EXPECT_EQ(Read_Project_File(file).Error, why);
    EXPECT_EQ(Read_Network_File(file).Error, why);
}

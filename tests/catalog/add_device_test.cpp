// Installing a description with "Add Device": what is copied and filed, the overwrite question,
// and a copy that cannot be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../temp_dir.h"
#include "catalog/add_device.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "catalog_test_support.h"

namespace fs = std::filesystem;
using catalog_test::Description;
using catalog_test::Xml;

namespace {

std::string Named(const std::string& name)
{
    Description d;
    d.access_points = {{name, "", "", ""}};
    return Xml(d);
}

std::string Tree_Text(TPROFINET_Catalog& catalog)
{
    Show_Catalog(catalog);
    std::string text;
    for (const TCatalog_Tree_Line& line : Catalog_Tree_Lines(catalog.Tree)) text += line.text + "|";
    return text;
}

struct Add_Device_Test : ::testing::Test {
    void SetUp() override
    {
        fs::create_directory(catalog_dir);
        fs::create_directory(outside);
        Write(catalog_dir / "GSDML-old.xml", Named("Old"));
        Load_Catalog(catalog_dir, catalog);
    }
    static void Write(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

    TempDir dir;
    const fs::path catalog_dir = dir.path() / "PROFINET_Catalog";
    const fs::path outside = dir.path() / "download";
    TPROFINET_Catalog catalog;
    int questions = 0;
};

}  // namespace

TEST_F(Add_Device_Test, FileOfAnyNameIsCopiedAndFiled)
{
    // device.xml is no catalog name, so start-up never loads it; added, it is filed at once.
    Write(outside / "device.xml", Named("New"));
    fs::permissions(outside / "device.xml", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const TAdd_Device_Result result = Add_Device(outside / "device.xml", catalog_dir, catalog, [&] { ++questions; return true; });
    EXPECT_EQ(result.Outcome, TAdd_Device_Outcome::Added);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(Read_File(catalog_dir / "device.xml"), Named("New"));
    // The installed copy is the user's own: writable, so it can be replaced later.
    EXPECT_NE(fs::status(catalog_dir / "device.xml").permissions() & fs::perms::owner_write, fs::perms::none);
    EXPECT_EQ(Tree_Text(catalog), "I/O|Acme|Blocks|Old (GSDML-old.xml)|New (device.xml)|");
    EXPECT_EQ(catalog.SearchMainFamily("I/O")->Vendor_List[0]->ProductFamily_List[0]->GSDML_List[1]->GSDML->FGSDML_Path,
              catalog_dir.string() + "/");
}

TEST_F(Add_Device_Test, UnusableFileIsNeitherCopiedNorFiled)
{
    const std::pair<const char*, std::string> cases[] = {
        {"GSDML-broken.xml", catalog_test::Not_Well_Formed},
        {"GSDML-empty.xml", catalog_test::Not_A_Description},
    };
    for (const auto& [name, bytes] : cases) {
        Write(outside / name, bytes);
        EXPECT_EQ(Add_Device(outside / name, catalog_dir, catalog, [&] { ++questions; return true; }).Outcome,
                  TAdd_Device_Outcome::Not_Usable) << name;
        EXPECT_FALSE(fs::exists(catalog_dir / name)) << name;
    }
    EXPECT_EQ(Add_Device(outside / "missing.xml", catalog_dir, catalog, {}).Outcome, TAdd_Device_Outcome::Not_Usable);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(catalog.Document_Count(), 1u);
}

TEST_F(Add_Device_Test, OverwriteQuestion)
{
    Write(outside / "GSDML-old.xml", Named("Newer"));

    // No: folder and catalog stay as they were.
    EXPECT_EQ(Add_Device(outside / "GSDML-old.xml", catalog_dir, catalog, [&] { ++questions; return false; }).Outcome,
              TAdd_Device_Outcome::Declined);
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(Read_File(catalog_dir / "GSDML-old.xml"), Named("Old"));
    EXPECT_EQ(Tree_Text(catalog), "I/O|Acme|Blocks|Old (GSDML-old.xml)|");

    // Yes: the file is replaced; the same file under the same families is not filed twice, so the
    // catalog keeps the document read before until the next start.
    EXPECT_EQ(Add_Device(outside / "GSDML-old.xml", catalog_dir, catalog, [&] { ++questions; return true; }).Outcome,
              TAdd_Device_Outcome::Added);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(Read_File(catalog_dir / "GSDML-old.xml"), Named("Newer"));
    EXPECT_EQ(Tree_Text(catalog), "I/O|Acme|Blocks|Old (GSDML-old.xml)|");
}

TEST_F(Add_Device_Test, CopyThatCannotBeWrittenIsReportedAndNothingFiled)
{
    Write(outside / "GSDML-new.xml", Named("New"));
    const fs::path gone = dir.path() / "no-such-folder";
    const TAdd_Device_Result result = Add_Device(outside / "GSDML-new.xml", gone, catalog, {});
    EXPECT_EQ(result.Outcome, TAdd_Device_Outcome::Copy_Failed);
    EXPECT_NE(result.Error.find((gone / "GSDML-new.xml").string()), std::string::npos) << result.Error;
    EXPECT_EQ(catalog.Document_Count(), 1u);

    // A folder standing where the copy should go: asked, then refused by the system.
    fs::create_directory(catalog_dir / "GSDML-new.xml");
    const TAdd_Device_Result blocked = Add_Device(outside / "GSDML-new.xml", catalog_dir, catalog, [] { return true; });
    EXPECT_EQ(blocked.Outcome, TAdd_Device_Outcome::Copy_Failed);
    EXPECT_NE(blocked.Error.find("GSDML-new.xml"), std::string::npos) << blocked.Error;
    EXPECT_EQ(catalog.Document_Count(), 1u);
    for (const auto& e : fs::directory_iterator(catalog_dir))
        EXPECT_NE(e.path().extension(), ".tmp") << "left behind: " << e.path();
}

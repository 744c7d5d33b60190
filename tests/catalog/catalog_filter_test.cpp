// Finding a device: which leaves a filter text keeps, with their parents; and the facts shown of
// a device.
#include <gtest/gtest.h>

#include <string>

#include "../temp_dir.h"
#include "catalog/catalog_filter.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "catalog/device_info.h"
#include "catalog_test_support.h"

using catalog_test::Description;
using catalog_test::Xml;

namespace {

// Builds the tree text the filter tests compare against: one line per entry that
// Catalog_Tree_Lines returns, indented two spaces per depth level and ended with a newline. When
// the filter keeps nothing, the text is empty, so a case can expect "".
std::string Shown(const TPROFINET_Catalog& catalog)
{
    std::string text;
    for (const TCatalog_Tree_Line& line : Catalog_Tree_Lines(catalog.Tree))
        text += std::string(2 * line.depth, ' ') + line.text + "\n";
    return text;
}

// Two description files in one temporary folder, loaded and shown once per test. The first has two
// access points with order numbers, only one of them in the "Inputs" category. The second has
// non-ASCII letters in its vendor and device names.
struct Filtered_Catalog : ::testing::Test {
    void SetUp() override
    {
        Description acme;
        acme.device_id = "0x0A01";
        acme.access_points = {{"Block 8DI", "Inputs", "", "6ES7-ACME-8DI"}, {"Block 8DO", "", "", "6ES7-ACME-8DO"}};
        Description mueller;
        mueller.vendor = "Müller Sensorik";
        mueller.product_family = "Sensors";
        mueller.device_id = "0x00FF";
        mueller.access_points = {{"Flow ÜBERWACHUNG", "", "", "MS-100"}};
        dir.Write("GSDML-V2.4-Acme-Blocks.xml", Xml(acme));
        dir.Write("GSDML-V2.35-Mueller-Flow.xml", Xml(mueller));
        // Load_Catalog files the documents and Show_Catalog then builds catalog.Tree from them,
        // which Shown reads. The order matters: showing before loading would give an empty tree.
        Load_Catalog(dir.path(), catalog);
        Show_Catalog(catalog);
        // The unfiltered text is taken right after the tree is built. Cases that should keep
        // everything, such as "" or "V2.", are compared with it.
        whole = Shown(catalog);
    }
    TempDir dir;
    TPROFINET_Catalog catalog;
    std::string whole;
};

}  // namespace

TEST_F(Filtered_Catalog, KeepsMatchingLeavesWithTheirParents)
{
    const std::string block_8di = "I/O\n  Acme\n    Blocks\n      Inputs\n        Block 8DI (GSDML-V2.4-Acme-Blocks.xml)\n";
    const std::string flow = "I/O\n  Müller Sensorik\n    Sensors\n      Flow ÜBERWACHUNG (GSDML-V2.35-Mueller-Flow.xml)\n";
    const std::string both_blocks = "I/O\n  Acme\n    Blocks\n      Inputs\n        Block 8DI (GSDML-V2.4-Acme-Blocks.xml)\n"
                                    "      Block 8DO (GSDML-V2.4-Acme-Blocks.xml)\n";
    // "0x0a01" is the first description's device ident, so both of its access points stay even
    // though only one has a category. "Inputs" keeps nothing because a category name is not one of
    // the fields searched.
    const std::pair<const char*, std::string> cases[] = {
        {"8di", block_8di},            // device name, any case
        {"acme-8DI", block_8di},       // order number
        {"mueller", flow},             // file name
        {"MÜLLER", flow},              // vendor, Latin-1 letters folded too
        {"überwachung", flow},
        {"0x0a01", both_blocks},       // device ident number, hex
        {"00FF", flow},
        {"block", both_blocks},
        {"V2.", whole},                // both file names
        {"", whole},
        {"   ", whole},                // blank is empty
        {"Inputs", ""},                // a category is not a device field
        {"nothing like it", ""},
    };
    // Every filter runs on the same tree without showing it again. Each call must therefore work
    // out what is visible from scratch rather than narrow the last result. For example, after
    // "00FF" keeps only the second description, "block" must bring back both blocks.
    for (const auto& [text, expected] : cases) {
        Filter_Catalog_Tree(catalog.Tree, text);
        EXPECT_EQ(Shown(catalog), expected) << "filter \"" << text << "\"";
    }
}

TEST_F(Filtered_Catalog, DeviceFacts)
{
    // "GSDML-V2.35-…" sorts before "GSDML-V2.4-…" ('3' before '4'), so the second description is
    // filed first. That makes Vendor_List[0] its vendor. Its only access point has no category, so
    // it is Children[0] of the product family node.
    const TCatalog_Tree_Node& leaf = *catalog.MainFamily_list[0]->Vendor_List[0]->ProductFamily_List[0]->Node->Children[0];
    const TCatalog_Device_Info info = Device_Info(leaf);
    EXPECT_EQ(info.Device_Name, "Flow ÜBERWACHUNG");
    EXPECT_EQ(info.File_Name, "GSDML-V2.35-Mueller-Flow.xml");
    EXPECT_EQ(info.Vendor, "Müller Sensorik");
    EXPECT_EQ(info.Order_Number, "MS-100");
    EXPECT_EQ(info.Info_Text, "About Flow ÜBERWACHUNG");
    // Every description written by Xml carries VendorID 0x002A, so this value is the same for both
    // files.
    EXPECT_EQ(info.Vendor_Ident, "0x002A");
    EXPECT_EQ(info.Device_Ident, "0x00FF");
    // Taken from the file name: "GSDML-V2.35-Mueller-Flow.xml" gives the part between the first
    // and second dash, "V2.35".
    EXPECT_EQ(info.Schema_Version, "V2.35");
    // A grouping node has no facts.
    EXPECT_EQ(Device_Info(*catalog.MainFamily_list[0]->Node).File_Name, "");
}

// The file name is used when it has a version part between two dashes, and that part keeps its
// case: "gsdml-v2.3-x.xml" gives "v2.3". Otherwise the access point's FRequiredSchemaVersion,
// "V2.1", is used. That happens for "Acme", which is not a version, and for "GSDML-V2.4.xml",
// which lacks a second dash.
TEST(DeviceInfo, SchemaVersionFromTheFileNameElseTheAccessPoint)
{
    TDeviceAccessPointItem dap;
    dap.FRequiredSchemaVersion = "V2.1";
    const std::pair<const char*, const char*> cases[] = {
        {"GSDML-V2.43-RT-Labs-P-Net-Sample-App-20230117.xml", "V2.43"},
        {"gsdml-v2.3-x.xml", "v2.3"},
        {"GSDML-Acme-Blocks.xml", "V2.1"},
        {"GSDML.xml", "V2.1"},
        {"GSDML-V2.4.xml", "V2.1"},  // no second dash: not the naming rule
        {"device.xml", "V2.1"},
    };
    for (const auto& [name, version] : cases) EXPECT_EQ(Schema_Version(name, dap), version) << name;
}

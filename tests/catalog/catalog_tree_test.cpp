// The catalog tree: grouping, categories per document, leaf texts and what a click chooses.
#include <gtest/gtest.h>

#include <string>

#include "../temp_dir.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "catalog_test_support.h"

using catalog_test::Description;
using catalog_test::Xml;

namespace {

// Same rendering as the other tests, two spaces per depth level; the caller must have run
// Show_Catalog first.
std::string Tree_Text(const TPROFINET_Catalog& catalog)
{
    std::string text;
    for (const TCatalog_Tree_Line& line : Catalog_Tree_Lines(catalog.Tree))
        text += std::string(2 * line.depth, ' ') + line.text + "\n";
    return text;
}

// Searches depth first, checking a node before its children, and returns the first exact text
// match. The two "A" category nodes therefore resolve to the first document's.
const TCatalog_Tree_Node* Find_Node(const TCatalog_Tree_Node& node, const std::string& text)
{
    if (node.Text == text) return &node;
    for (const auto& child : node.Children)
        if (const TCatalog_Tree_Node* found = Find_Node(*child, text)) return found;
    return nullptr;
}

// Two descriptions of one product family, the first with access points of categories A and B (two
// of B in one sub-category), one without category and a second one of category A; another vendor.
struct Two_Descriptions : ::testing::Test {
    // Files named 1 to 3 load in that order. The first document's entries come before the second's
    // within the shared product family, and the other vendor is filed after Acme.
    void SetUp() override
    {
        Description first;
        first.access_points = {{"Head A", "A", "", "A-1"}, {"Head B", "B", "B1", "B-1"}, {"Head", "", "", "H-1"},
                               {"Head A2", "A", "", "A-2"}, {"Head B2", "B", "B1", "B-2"}};
        Description second;
        second.access_points = {{"Block A", "A", "", "BA-1"}};
        Description other;
        other.vendor = "Other";
        other.access_points = {{"Valve", "", "", "V-1"}};
        dir.Write("GSDML-1.xml", Xml(first));
        dir.Write("GSDML-2.xml", Xml(second));
        dir.Write("GSDML-3.xml", Xml(other));
        Load_Catalog(dir.path(), catalog);
        Show_Catalog(catalog);
    }
    TempDir dir;
    TPROFINET_Catalog catalog;
};

}  // namespace

// Categories are grouped per document, not per product family: the second file's "A" is a separate
// node after everything of the first file. Within a document, categories appear in first-use order
// (A, then B), and Head A and Head A2 share one node although "Head B" and "Head" lie between them
// in the file. Leaves without a category follow the document's categories.
TEST_F(Two_Descriptions, GroupsByFamilyAndCategoryPerDocument)
{
    EXPECT_EQ(Tree_Text(catalog),
              "I/O\n"
              "  Acme\n"
              "    Blocks\n"
              "      A\n"
              "        Head A (GSDML-1.xml)\n"
              "        Head A2 (GSDML-1.xml)\n"
              "      B\n"
              "        B1\n"
              "          Head B (GSDML-1.xml)\n"
              "          Head B2 (GSDML-1.xml)\n"
              "      Head (GSDML-1.xml)\n"
              "      A\n"
              "        Block A (GSDML-2.xml)\n"
              "  Other\n"
              "    Blocks\n"
              "      Valve (GSDML-3.xml)\n");

    // GSDML_List[0] of the shared product family is GSDML-1.xml, the file with the categories.
    const TCat_GSDML& first = *catalog.MainFamily_list[0]->Vendor_List[0]->ProductFamily_List[0]->GSDML_List[0];
    ASSERT_EQ(first.CategoryRefList.size(), 2u);
    // CategoryRefList[0] is "A", holding Head A and Head A2; CategoryRefList[1] is "B".
    EXPECT_EQ(first.CategoryRefList[0]->List_Node_Device.size(), 2u);
    // One sub-category node for both access points of B1.
    ASSERT_EQ(first.CategoryRefList[1]->SubCategory1RefList.size(), 1u);
    EXPECT_EQ(first.CategoryRefList[1]->SubCategory1RefList[0]->List_Node_Device.size(), 2u);
    // The document's own List_Node_Device holds only the leaf without a category, "Head".
    EXPECT_EQ(first.List_Node_Device.size(), 1u);
    for (const auto& leaf : first.CategoryRefList[0]->List_Node_Device)
        EXPECT_EQ(leaf->Node->Image, TCatalog_Tree_Node::Image_Device);
    EXPECT_EQ(first.CategoryRefList[0]->Node->Image, TCatalog_Tree_Node::Image_Group);
}

// Show_Catalog run a second time must clear the per-document lists it filled before. Otherwise
// CategoryRefList would hold four entries and the tree text would repeat.
TEST_F(Two_Descriptions, RebuildingGivesTheSameTreeAndFreshEntries)
{
    const std::string before = Tree_Text(catalog);
    Show_Catalog(catalog);
    EXPECT_EQ(Tree_Text(catalog), before);
    const TCat_GSDML& first = *catalog.MainFamily_list[0]->Vendor_List[0]->ProductFamily_List[0]->GSDML_List[0];
    EXPECT_EQ(first.CategoryRefList.size(), 2u);  // not doubled
    EXPECT_EQ(first.List_Node_Device.size(), 1u);
}

// Only a leaf yields a choice: its device name, its category (empty when it has none) and its
// document. A vendor, a category, a main family or a null node give an empty name, an empty
// category and a null document.
TEST_F(Two_Descriptions, ClickChoosesTheLeafsDevice)
{
    struct Case {
        const char* node;
        const char* device;  // empty: nothing chosen
        const char* category;
        const char* file;
    };
    const Case cases[] = {
        {"Head A2 (GSDML-1.xml)", "Head A2", "A", "GSDML-1.xml"},
        {"Head B (GSDML-1.xml)", "Head B", "B", "GSDML-1.xml"},  // under a sub-category
        {"Head (GSDML-1.xml)", "Head", "", "GSDML-1.xml"},
        {"Block A (GSDML-2.xml)", "Block A", "A", "GSDML-2.xml"},
        {"Acme", "", "", ""},  // a vendor
        {"A", "", "", ""},     // a category
        {"I/O", "", "", ""},
    };
    for (const Case& c : cases) {
        const TCatalog_Tree_Node* node = Find_Node(catalog.Tree, c.node);
        ASSERT_NE(node, nullptr) << c.node;
        const TCatalog_Choice choice = Choose_Device(catalog, node);
        EXPECT_EQ(choice.Selected_Device, c.device) << c.node;
        EXPECT_EQ(choice.Selected_CategoryRef, c.category) << c.node;
        if (*c.file)
            EXPECT_TRUE(choice.Selected_GSDML && choice.Selected_GSDML->FGSDML_FileName == c.file) << c.node;
        else
            EXPECT_EQ(choice.Selected_GSDML, nullptr) << c.node;
    }
    EXPECT_EQ(Choose_Device(catalog, nullptr).Selected_GSDML, nullptr);
}

// Both test texts go just before the closing PrimaryLanguage tag. They join the same text list
// that resolves the access point names.
TEST(CatalogTree, CategoryTextsComeThroughTheTextList)
{
    // A category reference that is a text identifier shows its text; the device's category is
    // that text too, as the network editor looks the access point up by it.
    TempDir dir;
    std::string xml = Xml(Description{.access_points = {{"Head", "CAT_X", "SUB_Y", ""}}});
    const std::string texts = "<Text TextId=\"CAT_X\" Value=\"Heads\"/><Text TextId=\"SUB_Y\" Value=\"Small\"/>";
    xml.insert(xml.find("</PrimaryLanguage>"), texts);
    dir.Write("GSDML-x.xml", xml);
    TPROFINET_Catalog catalog;
    Load_Catalog(dir.path(), catalog);
    Show_Catalog(catalog);
    EXPECT_EQ(Tree_Text(catalog), "I/O\n  Acme\n    Blocks\n      Heads\n        Small\n          Head (GSDML-x.xml)\n");
    // The choice carries the resolved text "Heads", not the identifier "CAT_X".
    EXPECT_EQ(Choose_Device(catalog, Find_Node(catalog.Tree, "Head (GSDML-x.xml)")).Selected_CategoryRef, "Heads");
}

// Filing decoded documents under main family, vendor and product family.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalog/catalog.h"

namespace {

// Builds a document holding only the file name and the three family keys used for filing. Every
// other member stays default-constructed.
std::unique_ptr<TGSDML> Document(const std::string& file, const std::string& main, const std::string& vendor,
                                 const std::string& product)
{
    auto doc = std::make_unique<TGSDML>();
    doc->FGSDML_FileName = file;
    doc->ProfileBody.DeviceFunction.Family.FMainFamily = main;
    doc->ProfileBody.DeviceIdentity.FVendorName = vendor;
    doc->ProfileBody.DeviceFunction.Family.FProductFamily = product;
    return doc;
}

}  // namespace

// All cases run in order on one catalog, so each expected result depends on the rows above it. A
// file is refused only when the same name is already filed under the same main family, vendor and
// product family. All of these are compared with case, so "ACME" counts as a different vendor.
TEST(CatalogIndex, FilesUnderFamiliesAndRefusesTheSameFileTwice)
{
    struct Case {
        const char *file, *main, *vendor, *product;
        bool filed;
    };
    // One catalog, filled in this order.
    const Case cases[] = {
        {"GSDML-a.xml", "I/O", "Acme", "Blocks", true},
        {"GSDML-b.xml", "I/O", "Acme", "Blocks", true},     // second document of the same families
        {"GSDML-a.xml", "I/O", "Acme", "Blocks", false},    // same file, same families: not filed
        {"GSDML-a.xml", "I/O", "Acme", "Valves", true},     // same file under another product family
        {"GSDML-a.xml", "I/O", "ACME", "Blocks", true},     // keys compared with case
        {"GSDML-a.xml", "Drives", "Acme", "Blocks", true},  // another main family
        {"GSDML-c.xml", "", "", "", true},                  // empty keys make entries of their own
        {"GSDML-c.xml", "", "", "", false},
    };
    // Starts empty; every case below adds to this one catalog.
    TPROFINET_Catalog catalog;
    for (const Case& c : cases)
        EXPECT_EQ(catalog.Insert_in_Catalog(Document(c.file, c.main, c.vendor, c.product)), c.filed)
            << c.file << " " << c.main << "/" << c.vendor << "/" << c.product;

    // The expected values follow from the cases: three main families ("I/O", "Drives" and the
    // empty key), kept in the order first seen. Eight insertions minus two refusals gives a
    // Document_Count of 6.
    ASSERT_EQ(catalog.MainFamily_list.size(), 3u);
    EXPECT_EQ(catalog.MainFamily_list[0]->FMainFamily, "I/O");  // insertion order
    EXPECT_EQ(catalog.MainFamily_list[1]->FMainFamily, "Drives");
    EXPECT_EQ(catalog.MainFamily_list[2]->FMainFamily, "");
    EXPECT_EQ(catalog.Document_Count(), 6u);

    const TCat_MainFamily* io = catalog.SearchMainFamily("I/O");
    ASSERT_NE(io, nullptr);
    // Lookups compare exactly, so "i/o" finds nothing although "I/O" exists.
    EXPECT_EQ(catalog.SearchMainFamily("i/o"), nullptr);
    // Two vendors under "I/O": "Acme" and "ACME", kept apart because case counts.
    ASSERT_EQ(io->Vendor_List.size(), 2u);
    const TCat_Vendor* acme = io->SearchVendor("Acme");
    ASSERT_NE(acme, nullptr);
    EXPECT_NE(io->SearchVendor("ACME"), acme);
    const TCat_ProductFamily* blocks = acme->SearchProductFamily("Blocks");
    ASSERT_NE(blocks, nullptr);
    ASSERT_EQ(blocks->GSDML_List.size(), 2u);
    // The search returns the stored entry itself: the second one in GSDML_List, compared by
    // address.
    EXPECT_EQ(blocks->SearchGSDML("GSDML-b.xml"), blocks->GSDML_List[1].get());
    EXPECT_EQ(blocks->SearchGSDML("gsdml-b.xml"), nullptr);
    EXPECT_EQ(acme->SearchProductFamily("Pumps"), nullptr);
    ASSERT_NE(catalog.SearchMainFamily(""), nullptr);
    EXPECT_NE(catalog.SearchMainFamily("")->SearchVendor(""), nullptr);
}

// A refused duplicate must not replace the filed document. The pointer reached through the four
// lookups must still be the first document's.
TEST(CatalogIndex, RefusedDocumentLeavesTheFiledOneInPlace)
{
    TPROFINET_Catalog catalog;
    auto first = Document("GSDML-a.xml", "I/O", "Acme", "Blocks");
    const TGSDML* kept = first.get();
    ASSERT_TRUE(catalog.Insert_in_Catalog(std::move(first)));
    ASSERT_FALSE(catalog.Insert_in_Catalog(Document("GSDML-a.xml", "I/O", "Acme", "Blocks")));
    // Each lookup would return null on a miss; the ASSERT_TRUE above makes sure this path exists.
    EXPECT_EQ(catalog.SearchMainFamily("I/O")->SearchVendor("Acme")->SearchProductFamily("Blocks")->SearchGSDML("GSDML-a.xml")->GSDML.get(),
              kept);
}

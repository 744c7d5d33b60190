// What a scan means for the configuration and the catalog, without a wire: configured devices of
// the test descriptions against devices as a scan reports them.
#include <gtest/gtest.h>

#include <filesystem>

#include "../network/device_test_support.h"
#include "../temp_dir.h"
#include "catalog/catalog_loader.h"
#include "online/dcp_match.h"

namespace {

// The modular test description says vendor 0x0123, device 0x0042.
TPROFINET_Device Configured(const std::string& name, const std::string& address)
{
    // Starts from the shared modular head device and overrides only the name and the address, so
    // the vendor and device IDs come from that description.
    TPROFINET_Device device = device_test::Modular_Head();
    device.FNameOfStation = name;
    device.FIPAddress = address;
    return device;
}

// The default IDs equal the configured ones, so only the name and IP differ unless a case passes
// other IDs.
Dcp_Device Found(const std::string& name, uint32_t ip, uint16_t vendor = 0x0123, uint16_t device_id = 0x0042)
{
    Dcp_Device device;
    device.Name_Of_Station = name;
    device.Ip = ip;
    device.Vendor_Id = vendor;
    device.Device_Id = device_id;
    return device;
}

TEST(DcpMatch, EachConfiguredDeviceByNameThenTheUnclaimedFound)
{
    TDevice_List configured;
    configured.push_back(Configured("pump-1", "192.168.0.30"));
    configured.push_back(Configured("pump-2", " 192.168.000.31 "));  // typed with blanks and zeros
    configured.push_back(Configured("pump-3", "192.168.0.32"));
    configured.push_back(Configured("pump-4", "192.168.0.33"));
    const std::vector<Dcp_Device> found = {
        Found("stranger", 0xc0a80063),
        Found("pump-2", 0xc0a8001f),
        Found("pump-1", 0xc0a80063),
        Found("pump-4", 0xc0a80021, 0x0493, 0x0002),
    };
    // One line comes for each configured device in configured order, then one for each found
    // device that no name claimed. Configured and Found are indexes into the two lists, with -1
    // where a side has none.
    const auto lines = Match_Configuration(configured, found);
    struct Expected {
        TMatch_State state;
        int configured, found;
        const char* text;
    };
    // pump-1 pairs with found index 2 by name, not with index 0, which has the same address.
    // pump-3 has no answer, and pump-4 answers with other IDs. The stranger at index 0 is claimed
    // by no name, so it comes last.
    const Expected expected[] = {
        {TMatch_State::Address_Differs, 0, 2, "found, address differs: 192.168.0.99 answers, configured 192.168.0.30"},
        {TMatch_State::As_Configured, 1, 1, "found, as configured"},
        {TMatch_State::Not_Found, 2, -1, "not found"},
        {TMatch_State::Identity_Differs, 3, 3,
         "found, identity differs: vendor 0x0493 device 0x0002 answers, the description has vendor 0x0123 device 0x0042"},
        {TMatch_State::Not_Configured, -1, 0, "found, name not configured"},
    };
    ASSERT_EQ(lines.size(), std::size(expected));
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].State, expected[i].state) << i;
        EXPECT_EQ(lines[i].Configured, expected[i].configured) << i;
        EXPECT_EQ(lines[i].Found, expected[i].found) << i;
        EXPECT_EQ(Match_Text(lines[i]), expected[i].text) << i;
    }
    // With this mix of states Configuration_Found is false; the next test shows that an unclaimed
    // extra device alone does not make it so.
    EXPECT_FALSE(Configuration_Found(lines));
}

TEST(DcpMatch, FoundAsConfiguredWhateverElseAnswers)
{
    TDevice_List configured;
    configured.push_back(Configured("pump-1", "192.168.0.30"));
    EXPECT_TRUE(Configuration_Found(Match_Configuration(configured, {Found("other", 1), Found("pump-1", 0xc0a8001e)})));
    // An empty scan finds nothing that is configured.
    EXPECT_FALSE(Configuration_Found(Match_Configuration(configured, {})));
    // Two devices answering to one name: the first is compared, the second is not claimed.
    const auto twice = Match_Configuration(configured, {Found("pump-1", 0xc0a8001e), Found("pump-1", 5)});
    ASSERT_EQ(twice.size(), 2u);
    // The second answer to pump-1 is listed as a leftover, not compared against the configuration.
    EXPECT_EQ(twice[1].State, TMatch_State::Not_Configured);
    // A configured address that is not one never matches.
    configured[0].FIPAddress = "192.168.0";
    // Three octets do not make an address, so even the right device at the right address is
    // reported as Address_Differs.
    EXPECT_EQ(Match_Configuration(configured, {Found("pump-1", 0xc0a8001e)})[0].State, TMatch_State::Address_Differs);
}

TEST(DcpMatch, CatalogEntriesByVendorAndDeviceId)
{
    // The fixtures are copied under GSDML-prefixed names because the loader takes nothing else.
    TempDir folder;  // the catalog takes only GSDML*.xml files
    std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "network" / "modular_device.xml",
                               folder.path() / "GSDML-modular.xml");
    std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "network" / "tiny_device.xml",
                               folder.path() / "GSDML-tiny.xml");
    TPROFINET_Catalog catalog;
    Load_Catalog(folder.path(), catalog);
    // Matching needs the vendor and device ID pair; the one match names its description file and
    // lists its access point IDs in the order expected here.
    const auto matches = Catalog_Matches(catalog, 0x0123, 0x0042);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].Document->FGSDML_FileName, "GSDML-modular.xml");
    EXPECT_EQ(matches[0].Access_Points, (std::vector<std::string>{"DAP_OTHER", "DAP"}));
    // Changing either ID by one gives no match, so both must agree.
    EXPECT_TRUE(Catalog_Matches(catalog, 0x0123, 0x0043).empty());
    EXPECT_TRUE(Catalog_Matches(catalog, 0x0124, 0x0042).empty());
}

}  // namespace

// A real description whose interface submodule may not be parameterised, from the network editor's
// save to the image bytes: the editor stores the flag as "true", the compiler reads it and leaves
// the interface out of the expected submodules and the IO relations.
#include <gtest/gtest.h>

#include "image/image_compiler.h"
#include "image/byte_writer.h"
#include "image/image_layout.h"
#include "network/network_edits.h"
#include "network_fixture.h"

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

namespace {

const char* Description = "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20230424.xml";

// Bank 2 bytes at an absolute address stored in the image.
uint64_t le_at(const Bytes& bank, uint64_t address, size_t width = 4)
{
    return Get_Le(bank, address - image_layout::Bank2_Address, width);
}

Bytes bytes_at(const Bytes& bank, uint64_t address, size_t count)
{
    const size_t at = address - image_layout::Bank2_Address;
    return at + count <= bank.size() ? Bytes(bank.begin() + at, bank.begin() + at + count) : Bytes{};
}

}  // namespace

TEST(DisallowedSubslot, FromTheEditorsSaveToTheImage)
{
    const fs::path source = fs::path(SHARED_GSDML_DIR) / Description;
    if (!fs::exists(source)) GTEST_SKIP() << source << " is not present";
    std::string xml = Read_File(source);
    const std::string interface = "<InterfaceSubmoduleItem ID=\"IDS_I\"";
    ASSERT_NE(xml.find(interface), std::string::npos);
    xml.replace(xml.find(interface), interface.size(), interface + " ParameterizationDisallowed=\"true\"");
    TempDir catalog;
    catalog.Write(Description, xml);

    net::Project project;
    TDevice_List devices;
    ASSERT_EQ(Add_Device(devices, project.dir / "GSDML", {catalog.path(), Description, "P-Net multi-module sample app", ""}),
              "");
    devices[0].FNameOfStation = "pnet";
    devices[0].FIPAddress = "10.0.0.5";
    ASSERT_EQ(Save_PROFINET_Netword_Project(project.files.File_PROFINET_Network, devices), "");
    const std::string saved = Read_File(project.files.File_PROFINET_Network);
    EXPECT_NE(saved.find("Submodule_ID=\"IDS_I\" Submodule_IdentNumber=\"32768\" Submodule_LenIN=\"0\" "
                         "Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"true\""),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("Submodule_ID=\"IDS_P1\" Submodule_IdentNumber=\"32769\" Submodule_LenIN=\"0\" "
                         "Submodule_LenOUT=\"0\" API=\"0\" ParameterizationDisallowed=\"false\""),
              std::string::npos)
        << saved;

    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const Bytes& b = result.Banks.Bank2;
    const uint64_t area = image_layout::PROFINET_Area_Address;

    // Expected submodules of device 0, first entry: the access point slot with subslot 1 and the
    // port, counted 2; the interface is neither listed nor counted.
    const uint64_t table = le_at(b, area + 8);
    const uint64_t access_point = le_at(b, le_at(b, table));
    EXPECT_EQ(le_at(b, access_point, 2), 14u + 2 * 14u);  // Len
    EXPECT_EQ(le_at(b, access_point + 2, 2), 1u);         // NumerofApi
    EXPECT_EQ(bytes_at(b, access_point + 4, 42),
              (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2,              // API 0, slot 0, ident 1, 2 submodules
                     0x00, 0x01, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 1,        // subslot 1
                     0x80, 0x01, 0, 0, 0x80, 0x01, 0, 0, 0, 1, 0, 0, 1, 1}));  // port 0x8001

    // Input IO relation: data objects of subslots 1 and 0x8001 only.
    const uint64_t relations = le_at(b, area + 12);
    const uint64_t input = le_at(b, le_at(b, relations));
    EXPECT_EQ(bytes_at(b, input + 18, 18), (Bytes{0, 0, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0x80, 0x01, 0, 1}));

    // The position lists keep the interface, so the compile says the device's frame differs.
    ASSERT_EQ(result.Warnings.size(), 1u);
    EXPECT_NE(result.Warnings[0].find("Device 0 \"pnet\": the converter's position lists take its subslots in the "
                                      "order 0.1, 0.32768, 0.32769,"),
              std::string::npos)
        << result.Warnings[0];
}

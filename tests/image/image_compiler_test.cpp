/*
 * Drives Compile_Image and Write_Image_Files over throwaway configuration folders. Compile_Image
 * reads whatever of ParGen.xml, the PROFINET network and SNMP trap files is present and returns
 * either banks with warnings or an error with empty banks; bank 1 is the 2048-byte general block
 * and bank 2 is compared against a byte-by-byte rebuild of the layout without devices.
 * Write_Image_Files then puts both banks into the bin folder, and the tests check that each
 * failure names the file or condition and leaves the old pair, their modes and the folder listing
 * as they were.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "../ordinary_user.h"
#include "../temp_dir.h"
#include "image/general_block.h"
#include "image/image_compiler.h"

namespace fs = std::filesystem;
namespace gb = general_block;
using Bytes = std::vector<uint8_t>;
using Octets = std::array<uint8_t, 4>;

namespace {

// A configuration folder with its bin folder, removed afterwards.
struct TTemp_Project {
    // temp must be declared before dir, because members are built in declaration order and dir
    // copies temp's path; the folder goes when temp does.
    TempDir temp;
    const fs::path dir = temp.path();
    // bin is made up front because Write_Image_Files writes there; tests that need it missing
    // remove it.
    TTemp_Project() { fs::create_directories(dir / "bin"); }
    // Binary mode keeps the text's bytes unchanged; name may include a subfolder, as in
    // "bin/bank1.bin".
    void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name, std::ios::binary) << text; }
};

// A missing file gives an empty vector, since the stream fails to open and the iterator starts at
// its end.
Bytes read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

Octets octets(const Bytes& block, const TField& field)
{
    return {block[field.offset], block[field.offset + 1], block[field.offset + 2], block[field.offset + 3]};
}

void le32(Bytes& out, uint32_t v)
{
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
}

// Bank 2 of a configuration without devices, built here byte by byte.
Bytes empty_bank2()
{
    // Bank 2 starts at 0x52000, the SNMP read address: 0x58000 - 0x52000 = 24576 bytes of empty
    // read and write records come before the PROFINET area at the base that bank 1 stores.
    Bytes out(24576, 0);
    const uint32_t base = 0x58000;
    // The area opens with four addresses: base+0x10, right after these 16 bytes, where the rules
    // start, then three tables at 0x380, 0x3D0 and 0x420.
    for (const uint32_t word : {base + 0x10, base + 0x380, base + 0x3D0, base + 0x420}) le32(out, word);
    out.resize(out.size() + 10 * 56, 0);  // rules: lists addresses patched below
    // Ten 56-byte rules span 0x10 to 0x240; rule r's words at +4 and +8 point to its two 16-byte
    // lists at 576 + 32r and 16 bytes further on, so the lists fill 0x240 to 0x380.
    for (uint32_t rule = 0; rule < 10; ++rule) {
        const size_t at = 24576 + 16 + rule * 56;
        const uint32_t in = base + 576 + rule * 32;
        for (int k = 0; k < 4; ++k) {
            out[at + 4 + k] = static_cast<uint8_t>(in >> (8 * k));
            out[at + 8 + k] = static_cast<uint8_t>((in + 16) >> (8 * k));
        }
    }
    // The twenty lists are filled with 0xFF, not zero.
    out.resize(out.size() + 20 * 16, 0xFF);
    // Each table holds ten words, word d pointing to table + 40 + 4d in the 40 zero bytes after
    // them, 80 bytes in all; 0x380 + 3 × 0x50 ends at 0x470, and 24576 + 0x470 = 25712, the size
    // checked below.
    for (const uint32_t table : {base + 0x380, base + 0x3D0, base + 0x420}) {
        for (uint32_t device = 0; device < 10; ++device) le32(out, table + 40 + 4 * device);
        out.resize(out.size() + 40, 0);
    }
    return out;
}

}  // namespace

TEST(ImageCompiler, ConfigurationWithoutFiles)
{
    TTemp_Project project;
    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const Bytes& b1 = result.Banks.Bank1;
    ASSERT_EQ(b1.size(), 2048u);
    // Every byte these fields hold is added to sum as the field is checked.
    const std::pair<TField, uint32_t> numbers[] = {
        {gb::Fixed_000, 250000}, {gb::Fixed_00C, 9600}, {gb::Fixed_034, 5000}, {gb::Fixed_036, 10001},
        {gb::Fixed_038, 10001},  {gb::Fixed_03C, 9600}, {gb::SNMP_Read_Address, 0x52000},
        {gb::SNMP_Write_Address, 0x55000}, {gb::PROFINET_Device_Count, 0}, {gb::PROFINET_Area_Address, 0x58000},
    };
    uint32_t sum = 0;
    for (const auto& [field, value] : numbers) {
        EXPECT_EQ(Get(b1, field), value) << field.name;
        for (uint32_t k = 0; k < field.width; ++k) sum += b1[field.offset + k];
    }
    EXPECT_EQ(octets(b1, gb::PROFINET_Master_IP), (Octets{192, 168, 2, 205}));
    EXPECT_EQ(octets(b1, gb::PROFINET_Master_SM), (Octets{255, 255, 255, 0}));
    EXPECT_EQ(octets(b1, gb::PROFINET_Master_GAT), (Octets{255, 255, 255, 255}));
    sum += 192 + 168 + 2 + 205 + 3 * 255 + 4 * 255;
    // All else is zero, so the bytes named above make the whole sum.
    uint32_t all = 0;
    for (size_t i = 0; i < 2044; ++i) all += b1[i];
    // all equalling sum proves every byte outside the named fields is zero, and the stored
    // checksum must equal that same sum.
    EXPECT_EQ(all, sum);
    EXPECT_EQ(Get(b1, gb::Checksum), sum);

    EXPECT_EQ(result.Banks.Bank2.size(), 25712u);
    EXPECT_EQ(result.Banks.Bank2, empty_bank2());
}

TEST(ImageCompiler, FilesWithoutRowsOrDevicesGiveTheEmptyBank2)
{
    // Each file alone must leave bank 2 as with no files: an empty network, and a trap file whose
    // only row has Enable="N".
    const std::pair<const char*, std::string> files[] = {
        {"PROFINET_Master_Network.xml", "<PROFINET_Master_Network><Network/></PROFINET_Master_Network>"},
        {"SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"public\"/></SNMP_Trap_Read>"
                          "<SNMP_Trap_Write/></SNMP_Trap>"},
    };
    for (const auto& [name, text] : files) {
        TTemp_Project project;
        project.Write(name, text);
        const TImage_Result result = Compile_Image(project.dir);
        ASSERT_TRUE(result.Ok()) << result.Error;
        EXPECT_EQ(result.Banks.Bank2, empty_bank2()) << name;
        EXPECT_EQ(Get(result.Banks.Bank1, gb::PROFINET_Device_Count), 0u) << name;
    }
}

TEST(ImageCompiler, GeneralParametersFromTheFile)
{
    struct Case { const char* keys; TField field; Octets expected; };
    const Case cases[] = {
        {"", gb::PROFINET_Master_IP, {192, 168, 0, 10}},
        {"", gb::PROFINET_Master_GAT, {255, 255, 255, 255}},
        {"", gb::SNMP_Agent_IP, {192, 168, 0, 5}},
        {"", gb::SNMP_Agent_SM, {255, 255, 255, 0}},
        {"", gb::SNMP_Agent_GAT, {255, 255, 255, 255}},
        {"<PROFINET_Master_IP1>300</PROFINET_Master_IP1><PROFINET_Master_IP2>abc</PROFINET_Master_IP2>"
         "<PROFINET_Master_IP3>010</PROFINET_Master_IP3>",
         gb::PROFINET_Master_IP, {44, 168, 10, 10}},
        {"<PROFINET_Master_EN_GAT>1</PROFINET_Master_EN_GAT><PROFINET_Master_GAT1>10</PROFINET_Master_GAT1>"
         "<PROFINET_Master_GAT2>0</PROFINET_Master_GAT2><PROFINET_Master_GAT3>0</PROFINET_Master_GAT3>"
         "<PROFINET_Master_GAT4>254</PROFINET_Master_GAT4>",
         gb::PROFINET_Master_GAT, {10, 0, 0, 254}},
        {"<PROFINET_Master_EN_GAT>true</PROFINET_Master_EN_GAT><PROFINET_Master_GAT1>10</PROFINET_Master_GAT1>",
         gb::PROFINET_Master_GAT, {255, 255, 255, 255}},
        {"<SNMP_Agent_EN_GAT>1</SNMP_Agent_EN_GAT>", gb::SNMP_Agent_GAT, {192, 168, 0, 1}},
        {"<SNMP_Agent_EN_GAT>0</SNMP_Agent_EN_GAT><SNMP_Agent_GAT1>10</SNMP_Agent_GAT1>", gb::SNMP_Agent_GAT,
         {255, 255, 255, 255}},
    };
    // Only "1" enables a gateway: "true" leaves it all 255 despite GAT1, and an enabled agent
    // gateway with no octets given is 192.168.0.1.
    for (const auto& c : cases) {
        TTemp_Project project;
        // The SW_VERSION comment after the root is in each file, so the compile must accept text
        // after the root element.
        project.Write("ParGen.xml", std::string("<Par_Gen>") + c.keys + "</Par_Gen><!--SW_VERSION = 1.001-->");
        const TImage_Result result = Compile_Image(project.dir);
        ASSERT_TRUE(result.Ok()) << result.Error;
        EXPECT_EQ(octets(result.Banks.Bank1, c.field), c.expected) << c.field.name << " from " << c.keys;
        // The stored checksum must agree with General_Block_Checksum recomputed over the compiled
        // bank.
        EXPECT_EQ(Get(result.Banks.Bank1, gb::Checksum), General_Block_Checksum(result.Banks.Bank1));
    }

    // An empty root: both names of station take their default, no version bit is set.
    TTemp_Project project;
    project.Write("ParGen.xml", "<Par_Gen/>");
    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const Bytes& b1 = result.Banks.Bank1;
    for (const TField& field : {gb::PROFINET_Master_NAME_STA, gb::SNMP_Agent_Name_of_Station})
        EXPECT_EQ(std::string(b1.begin() + field.offset, b1.begin() + field.End()),
                  std::string("devicename1\0\0\0\0\0", 16)) << field.name;
    EXPECT_EQ(Get(b1, gb::SNMP_Agent_Flags), 0u);
}

TEST(ImageCompiler, Version3SettingsFromTheFile)
{
    TTemp_Project project;
    // Key values are matched loosely: the level's surrounding spaces and the lowercase sha are
    // both accepted.
    project.Write("ParGen.xml",
                  "<Par_Gen><SNMP_Agent_VERSION2>1</SNMP_Agent_VERSION2><SNMP_Agent_VERSION3>1</SNMP_Agent_VERSION3>"
                  "<SNMP_Agent_VER3_USER>op</SNMP_Agent_VER3_USER>"
                  "<SNMP_Agent_VER3_SECURITY_LEVEL> authority privacy </SNMP_Agent_VER3_SECURITY_LEVEL>"
                  "<SNMP_Agent_VER3_AUTHORITY_MODE>sha</SNMP_Agent_VER3_AUTHORITY_MODE>"
                  "<SNMP_Agent_VER3_PRIVACY_MODE>AES</SNMP_Agent_VER3_PRIVACY_MODE>"
                  "<SNMP_Agent_VER3_PRIVACY>secret</SNMP_Agent_VER3_PRIVACY></Par_Gen>");
    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok()) << result.Error;
    const Bytes& b1 = result.Banks.Bank1;
    // 0x2B6 is the version 3, authority, privacy, SHA and AES value 0x2B4 plus version 2's 0x002.
    EXPECT_EQ(Get(b1, gb::SNMP_Agent_Flags), 0x2B6u);
    EXPECT_EQ(std::string(b1.begin() + gb::SNMP_Agent_VER3_PRIVACY.offset, b1.begin() + gb::SNMP_Agent_VER3_PRIVACY.End()),
              std::string("secret\0\0\0\0\0\0\0\0\0\0", 16));
    // The user text is stored because version 3 is on.
    EXPECT_EQ(b1[gb::SNMP_Agent_VER3_USER.offset], 'o');
}

TEST(ImageCompiler, RefusesParGenItCannotUse)
{
    struct Case { const char* text; const char* also_named; };
    // An unclosed element: the error must name the full path and the file name, and both banks
    // stay empty.
    const Case cases[] = {
        {"<Par_Gen><PROFINET_Master_IP1>1</Par_Gen>", "ParGen.xml"},
    };
    for (const auto& c : cases) {
        TTemp_Project project;
        project.Write("ParGen.xml", c.text);
        const TImage_Result result = Compile_Image(project.dir);
        EXPECT_FALSE(result.Ok()) << c.text;
        EXPECT_NE(result.Error.find((project.dir / "ParGen.xml").string()), std::string::npos) << result.Error;
        EXPECT_NE(result.Error.find(c.also_named), std::string::npos) << result.Error;
        EXPECT_TRUE(result.Banks.Bank1.empty() && result.Banks.Bank2.empty());
    }
}

TEST(ImageCompiler, WritesBothFilesExactly)
{
    TTemp_Project project;
    project.Write("bin/bank1.bin", "old");
    const TImage_Result result = Compile_Image(project.dir);
    ASSERT_TRUE(result.Ok());
    // The stale bank1.bin is replaced, and exactly two entries remain in bin, so no staged or
    // temporary file is left behind.
    ASSERT_EQ(Write_Image_Files(project.dir, result.Banks), "");
    EXPECT_EQ(read_file(project.dir / "bin" / "bank1.bin"), result.Banks.Bank1);
    EXPECT_EQ(read_file(project.dir / "bin" / "bank2.bin"), result.Banks.Bank2);
    EXPECT_EQ(std::distance(fs::directory_iterator(project.dir / "bin"), fs::directory_iterator()), 2);
}

TEST(ImageCompiler, UnwritableImagesAreReportedAndLeaveTheOldPair)
{
    struct Case { const char* what; std::function<void(const fs::path& bin)> spoil; const char* named; };
    const Case cases[] = {
        {"no bin folder", [](const fs::path& bin) { fs::remove_all(bin); }, "bank1.bin"},
        {"bin is a file", [](const fs::path& bin) {
             fs::remove_all(bin);
             std::ofstream(bin) << "x";
         }, "bank1.bin"},
        // Only the second rename fails, after bank 1 is already new: bank 1 goes back.
        {"bank2.bin is a folder", [](const fs::path& bin) {
             fs::remove(bin / "bank2.bin");
             fs::create_directories(bin / "bank2.bin" / "inside");
         }, "bank2.bin"},
        {"bin is a link", [](const fs::path& bin) {
             fs::rename(bin, bin.parent_path() / "elsewhere");
             fs::create_directory_symlink("elsewhere", bin);
         }, "bin is a link"},
    };
    // Banks of a failed compile are never written.
    {
        TTemp_Project project;
        // Empty banks, as a failed compile returns them, are refused with an error and no file is
        // created.
        EXPECT_NE(Write_Image_Files(project.dir, TImage_Banks{}), "");
        EXPECT_FALSE(fs::exists(project.dir / "bin" / "bank1.bin"));
    }
    // The banks are compiled once in a folder that is gone before the loop starts, and the same
    // banks are reused for every case.
    const TImage_Result result = [] {
        TTemp_Project project;
        return Compile_Image(project.dir);
    }();
    ASSERT_TRUE(result.Ok());
    for (const auto& c : cases) {
        TTemp_Project project;
        const fs::path bin = project.dir / "bin";
        project.Write("bin/bank1.bin", "old 1");
        project.Write("bin/bank2.bin", "old 2");
        c.spoil(bin);
        // The listings are taken after the spoiling, so only what the write itself adds or removes
        // is compared.
        const std::set<std::string> before = Names_In(bin), before_project = Names_In(project.dir);
        const std::string error = Write_Image_Files(project.dir, result.Banks);
        EXPECT_NE(error.find(c.named), std::string::npos) << c.what << ": " << error;
        // When bin is not a directory, the bank files cannot be read back; only the project
        // listing is compared.
        if (fs::is_directory(bin)) {
            const Bytes old1{'o', 'l', 'd', ' ', '1'};
            EXPECT_EQ(read_file(bin / "bank1.bin"), old1) << c.what;
            EXPECT_EQ(Names_In(bin), before) << c.what << ": a staged or temporary file was left";
        }
        EXPECT_EQ(Names_In(project.dir), before_project) << c.what;
    }
}

// Run as nobody: a read-only bank is refused, the old pair stays with its modes, nothing is left.
TEST(ImageCompiler, ReadOnlyBankIsRefused)
{
    RUN_AS_ORDINARY_USER();
    const TImage_Result result = [] {
        TTemp_Project project;
        return Compile_Image(project.dir);
    }();
    ASSERT_TRUE(result.Ok());
    for (const char* locked : {"bank1.bin", "bank2.bin"}) {
        TTemp_Project project;
        const fs::path bin = project.dir / "bin";
        project.Write("bin/bank1.bin", "old 1");
        project.Write("bin/bank2.bin", "old 2");
        // 0444 makes the bank read-only for the non-root user; locking bank2.bin alone must still
        // leave bank 1 as it was.
        fs::permissions(bin / locked, fs::perms(0444));
        EXPECT_EQ(Write_Image_Files(project.dir, result.Banks),
                  "Cannot write the file " + (bin / locked).string() + ": Permission denied");
        EXPECT_EQ(read_file(bin / "bank1.bin"), (Bytes{'o', 'l', 'd', ' ', '1'})) << locked;
        EXPECT_EQ(read_file(bin / "bank2.bin"), (Bytes{'o', 'l', 'd', ' ', '2'})) << locked;
        EXPECT_EQ(Names_In(bin), (std::set<std::string>{"bank1.bin", "bank2.bin"})) << locked;
    }
    // A bank that may be written is replaced and keeps its mode.
    TTemp_Project project;
    project.Write("bin/bank1.bin", "old 1");
    // The mode is set before the write and compared after it; bank2.bin does not exist here and is
    // created.
    fs::permissions(project.dir / "bin" / "bank1.bin", fs::perms(0640));
    ASSERT_EQ(Write_Image_Files(project.dir, result.Banks), "");
    EXPECT_EQ(fs::status(project.dir / "bin" / "bank1.bin").permissions(), fs::perms(0640));
}

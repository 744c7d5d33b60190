// The general block of a filled ParGen.xml, byte for byte, written out here with literal offsets so
// that a wrong entry in the compiler's field table (two equal-width fields swapped, a shifted
// offset) cannot pass.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "../temp_dir.h"
#include "image/image_compiler.h"

namespace fs = std::filesystem;

TEST(GeneralBlockGolden, FilledParGenGivesTheseBytes)
{
    // windows-1252, hand-edited: the contact begins with the euro sign (byte 0x80), whose UTF-16
    // code unit 0x20AC stores its low byte 0xAC.
    TempDir project;
    fs::create_directory(project.path() / "bin");
    fs::copy_file(fs::path(FIXTURES_DIR) / "pargen" / "filled_windows1252.xml", project.path() / "ParGen.xml");
    const TImage_Result result = Compile_Image(project.path());
    ASSERT_TRUE(result.Ok()) << result.Error;

    struct Run {
        uint32_t offset;
        std::vector<uint8_t> bytes;
    };
    const Run runs[] = {
        {0x000, {0x90, 0xD0, 0x03, 0x00}},  // 250000
        {0x00C, {0x80, 0x25, 0x00, 0x00}},  // 9600
        {0x028, {10, 1, 2, 3}},             // controller address
        {0x02C, {255, 255, 254, 0}},        // controller mask
        {0x030, {10, 1, 2, 254}},           // controller gateway
        {0x034, {0x88, 0x13}},              // 5000
        {0x036, {0x11, 0x27}},              // 10001
        {0x038, {0x11, 0x27}},              // 10001
        {0x03C, {0x80, 0x25, 0x00, 0x00}},  // 9600
        {0x050, {'p', 'l', 'c', '-', 'n', 'o', 'r', 't', 'h'}},
        {0x130, {10, 9, 8, 7}},             // agent address
        {0x134, {255, 255, 255, 128}},      // agent mask
        {0x138, {10, 9, 8, 1}},             // agent gateway
        {0x1A8, {0x00, 0x20, 0x05, 0x00}},  // SNMP read records at 0x52000
        {0x1AC, {0x00, 0x50, 0x05, 0x00}},  // SNMP write records at 0x55000
        {0x1B0, {0xB5, 0x02, 0x00, 0x00}},  // versions 1 and 3, authentication SHA, privacy AES
        {0x1B8, {'a', 'g', 'e', 'n', 't', '-', 'e', 'a', 's', 't'}},
        {0x1C8, {0xAC, ' ', 'O', 'p', 's'}},
        {0x1D8, {'H', 'a', 'l', 'l', ' ', '7'}},
        {0x1E8, {'o', 'p', 'e', 'r', 'a', 't', 'o', 'r'}},
        {0x1FC, {'a', 'u', 't', 'h', 'p', 'a', 's', 's', '1'}},
        {0x20C, {'p', 'r', 'i', 'v', 'p', 'a', 's', 's', '2'}},
        {0x284, {0x00, 0x80, 0x05, 0x00}},  // PROFINET area at 0x58000
        {0x7FC, {0x46, 0x23, 0x00, 0x00}},  // checksum 0x2346
    };
    std::vector<uint8_t> expected(2048, 0);
    for (const Run& run : runs) std::copy(run.bytes.begin(), run.bytes.end(), expected.begin() + run.offset);

    const std::vector<uint8_t>& bank1 = result.Banks.Bank1;
    ASSERT_EQ(bank1.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(int(bank1[i]), int(expected[i])) << "at offset 0x" << std::hex << i;
}

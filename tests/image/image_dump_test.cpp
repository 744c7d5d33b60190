/*
 * Checks Dump_Image, which turns an image's bytes into one "Name = value" line per general-block
 * field and reports in Error why a bank cannot be read. The first test writes two fields into a
 * fresh block and reads them back. The second damages one thing per case in the banks compiled for
 * an empty folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "image/general_block.h"
#include "image/image_compiler.h"
#include "image/image_dump.h"

using Bytes = std::vector<uint8_t>;

namespace {

TImage_Banks default_banks()
{
    // The folder is never created, yet the compile is expected to succeed; its banks are what
    // every damage case starts from.
    const auto dir = std::filesystem::temp_directory_path() / "cfg_image_dump_test_no_such_project";
    const TImage_Result result = Compile_Image(dir);
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result.Banks;
}

// The trailing newline keeps a value that is only the start of a longer one from matching.
bool has_line(const std::string& text, const std::string& line) { return text.find(line + "\n") != std::string::npos; }

}  // namespace

TEST(ImageDump, ShowsEveryFieldOfTheGeneralBlock)
{
    TGeneral_Block block;
    TByte_View view = block.View();
    view.Put_Text(general_block::SNMP_Agent_Contact, "ops \"desk\" \xC3\xA9");
    view.Put(general_block::SNMP_Agent_Flags, 0x2B4);
    block.Close();
    const TImage_Dump dump = Dump_Image(block.Bytes());
    EXPECT_EQ(dump.Error, "");
    // Quotes inside the contact come out as \x22 while the UTF-8 é stays as it is, and the flags
    // print as eight hex digits.
    for (const char* line : {"Fixed_000 = 250000", "PROFINET_Master_IP = 192.168.2.205", "Reserved_288 = 0",
                             "SNMP_Agent_Contact = \"ops \\x22desk\\x22 \xC3\xA9\"", "SNMP_Agent_Flags = 0x000002B4"})
        EXPECT_TRUE(has_line(dump.Text, line)) << line << "\n" << dump.Text;
    size_t lines = 0;
    for (char c : dump.Text) lines += c == '\n';
    EXPECT_EQ(lines, general_block::Fields.size());
}

TEST(ImageDump, ReportsDamagedImages)
{
    const TImage_Banks banks = default_banks();
    struct Case { const char* what; Bytes bytes; const char* error; };
    const auto changed = [](Bytes bytes, std::function<void(Bytes&)> change) {
        change(bytes);
        return bytes;
    };
    const Case cases[] = {
        {"checksum", changed(banks.Bank1, [](Bytes& b) { b[100] ^= 1; }), "checksum"},
        {"fixed value", changed(banks.Bank1, [](Bytes& b) {
             // Clearing byte 12, the low byte of Fixed_00C, turns 0x2580 (9600) into 0x2500
             // (9472); the change at 2044 keeps the checksum from being the error reported.
             b[12] = 0;
             b[2044] = static_cast<uint8_t>(b[2044] - 0x80);  // 9600 lost its 0x80; sum stays above 0xFF
         }), "Fixed_00C holds 9472 instead of 9600"},
        {"short file", Bytes(100, 0), "neither"},
        {"truncated bank 2", Bytes(banks.Bank2.begin(), banks.Bank2.end() - 4), "neither"},
        {"longer bank 2", changed(banks.Bank2, [](Bytes& b) { b.push_back(0); }), "ends at byte 25712"},
        {"header points away", changed(banks.Bank2, [](Bytes& b) { b[24576 + 7] = 0x7F; }), "outside the file"},
        {"address below the bank", changed(banks.Bank2, [](Bytes& b) { b[24576 + 2] = 0; }), "outside the file"},
        {"list never ends", changed(banks.Bank2, [](Bytes& b) {
             // The bare area's rule lists start 576 bytes in, after the 16-byte header and ten
             // 56-byte rules; zeroing from there removes every list's 0xFF end mark.
             std::fill(b.begin() + 24576 + 576, b.end(), 0);
         }), "outside the file"},
        {"one entry listed over and over", changed(banks.Bank2, [](Bytes& b) {
             // Device 0 of the parameter-record table lists the same 1000-byte record 200 times.
             const auto le32_at = [&](size_t at, uint32_t v) {
                 for (size_t k = 0; k < 4; ++k) b[at + k] = static_cast<uint8_t>(v >> (8 * k));
             };
             // Addresses here are bank indexes plus 0x52000, so entry is the first appended byte:
             // a 14-byte record header whose Len word is 1000, then 1000 data bytes.
             const uint32_t entry = static_cast<uint32_t>(0x52000 + b.size());
             b.resize(b.size() + 14 + 1000, 0);
             le32_at(entry - 0x52000, 1000);
             const uint32_t list = static_cast<uint32_t>(0x52000 + b.size());
             b.resize(b.size() + 4 * 201, 0);
             for (size_t e = 0; e < 200; ++e) le32_at(list - 0x52000 + 4 * e, entry);
             // 24576 + 0x380 is the first word of the bare area's parameter-record table, device
             // 0's list; the list's 201st word stays 0 and closes it.
             le32_at(24576 + 0x380, list);
         }), "overlaps"},
    };
    for (const auto& c : cases) {
        const TImage_Dump dump = Dump_Image(c.bytes);
        EXPECT_NE(dump.Error.find(c.error), std::string::npos) << c.what << ": " << dump.Error;
    }
    // The unchanged bank dumps cleanly, so each error above comes from its own change.
    EXPECT_EQ(Dump_Image(banks.Bank2).Error, "");
}

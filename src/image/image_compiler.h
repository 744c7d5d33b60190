#pragma once
// The configuration image compiler: reads a configuration's files afresh and builds the two
// images the converter loads, bank1.bin (the general block) and bank2.bin (the SNMP records
// followed by the PROFINET area).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TImage_Banks {
    std::vector<uint8_t> Bank1;  // 2048 bytes
    std::vector<uint8_t> Bank2;  // SNMP records and PROFINET area
};

struct TImage_Result {
    TImage_Banks Banks;
    std::string Error;  // empty on success; else why no image may be written, naming the file
    std::vector<std::string> Warnings;  // what the images leave out, for the user to know
    bool Ok() const { return Error.empty(); }
};

// Missing files and keys leave their defaults; a text longer than its field is cut at the
// field's width. A file that exists but cannot be used (not well-formed, unreadable), an area
// too big for its bank, or device data past the converter's 1438-byte input or output area
// gives an error naming the file or the device and subslot, and no banks. The warnings list
// devices left out of the image (more than ten, or no usable description), parameter values that
// are not written as typed, and devices whose position lists and frame disagree.
TImage_Result Compile_Image(const std::filesystem::path& project_dir);

// Writes bin/bank1.bin and bin/bank2.bin in the project folder as one pair: a failure on the way
// leaves the old pair, and two compiles at once end with one compile's pair. The bin folder is not
// created, and not followed when it is a link. Empty on success, else a message naming the file.
std::string Write_Image_Files(const std::filesystem::path& project_dir, const TImage_Banks& banks);

// The two file names below the project folder.
std::filesystem::path Bank1_File(const std::filesystem::path& project_dir);
std::filesystem::path Bank2_File(const std::filesystem::path& project_dir);

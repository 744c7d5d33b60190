#pragma once
// Reads an image back and shows it field by field, one "name = value" a line, through the
// same field tables the compiler writes with.
#include <cstdint>
#include <span>
#include <string>

struct TImage_Dump {
    std::string Text;   // what could be shown
    std::string Error;  // empty when the image is sound; else the first problem found
};

// A 2048-byte general block (bank 1): every field, then the checksum check.
TImage_Dump Dump_General_Block(std::span<const uint8_t> bytes);

// Bank 2: the SNMP records in use, then the PROFINET area, followed through its own addresses.
TImage_Dump Dump_Bank2(std::span<const uint8_t> bytes);

// Chooses by size: 2048 bytes is bank 1, anything that can hold the SNMP records and a
// PROFINET area is bank 2.
TImage_Dump Dump_Image(std::span<const uint8_t> bytes);

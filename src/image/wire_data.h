#pragma once
// Data for the PROFINET wire (expected submodules, IO relations): big-endian numbers appended
// one after another, written through the shared byte writer.
#include <cstdint>
#include <vector>

#include "image/byte_writer.h"

class TWire_Data {
public:
    explicit TWire_Data(std::vector<uint8_t>& out) : out_(out) {}

    void U8(uint8_t value) { Append(1, value); }
    void U16(uint16_t value) { Append(2, value); }
    void U32(uint32_t value) { Append(4, value); }

private:
    void Append(size_t width, uint64_t value)
    {
        const size_t at = out_.size();
        out_.resize(at + width);
        TByte_View(out_).Put_Be(at, width, value);
    }
    std::vector<uint8_t>& out_;
};

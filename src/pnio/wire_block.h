#pragma once
// Wire blocks declared as data. Each block of a PROFINET frame is one table of fields (name, width,
// how it is shown), read, written and described by the same three functions, so a field is
// declared once for the builder, the parser and every printout. Numbers are big-endian.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class Wire_Kind : uint8_t {
    Number,  // unsigned decimal
    Hex,     // unsigned, shown as 0x..
    Mac,     // six bytes, aa:bb:cc:dd:ee:ff
    Ipv4,    // four bytes, dotted
    Text,    // the rest of the block, characters
    Octets,  // the rest of the block, bytes shown in hex
};

struct Wire_Field {
    std::string_view Name;
    uint8_t Width;  // bytes; 0 for Text and Octets, which take the rest of the block
    Wire_Kind Kind = Wire_Kind::Number;
};

struct Wire_Block {
    std::string_view Name;
    std::span<const Wire_Field> Fields;
};

// A block that is too short, holds bytes no field takes, or has a length that contradicts the
// frame. The message names the block and the field.
class Wire_Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One block's values, one per field of its table.
class Wire_Values {
public:
    explicit Wire_Values(const Wire_Block& block);

    const Wire_Block& Block() const { return *block_; }
    uint64_t Number(std::string_view field) const;
    const std::string& Rest(std::string_view field) const;
    Wire_Values& Set(std::string_view field, uint64_t value);
    Wire_Values& Set(std::string_view field, std::string rest);

private:
    friend Wire_Values Read_Block(const Wire_Block&, std::span<const uint8_t>);
    size_t Index(std::string_view field) const;  // a name not in the table is a programming error

    const Wire_Block* block_;
    std::vector<uint64_t> numbers_;
    std::vector<std::string> rests_;
};

// Reads exactly `body` as `block`; never reads past it. A fixed field that does not fit, or bytes
// left after the last field when no field takes the rest, throw Wire_Error.
Wire_Values Read_Block(const Wire_Block& block, std::span<const uint8_t> body);
// Appends the block's fields to `out`. A number wider than its field keeps its low bytes.
void Write_Block(const Wire_Values& values, std::vector<uint8_t>& out);
// The bytes Write_Block would append.
size_t Block_Size(const Wire_Values& values);
// "Name=value Name=value", each shown as its kind says; text through Printable.
std::string Describe_Block(const Wire_Values& values);

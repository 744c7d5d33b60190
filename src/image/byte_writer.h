#pragma once
// Little-endian and big-endian byte writing with named offsets. Every layout of the images
// (general block, records, rules, wire data) is written through these, never by hand-counted
// indexes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// How a field is shown by the dump and, for Fixed, the value it always holds.
enum class TField_Kind : uint8_t {
    Number,   // unsigned little-endian number
    Hex,      // unsigned little-endian number, shown in hexadecimal (addresses, flags)
    Fixed,    // a number that always holds `fixed`
    Octets,   // four bytes of an IPv4 address, first octet first
    Text,     // one byte per character, zero-filled
    Reserved, // always zero
};

// One named field of a fixed layout.
struct TField {
    std::string_view name;
    uint32_t offset;
    uint32_t width;
    TField_Kind kind = TField_Kind::Number;
    uint32_t fixed = 0;

    constexpr uint32_t End() const { return offset + width; }
};

// The bytes that stand for a text in the images: the text's UTF-16 code units, low 8 bits
// each (invalid UTF-8 bytes are taken as they are).
std::string Low_Bytes(std::string_view utf8);

// Writes into a fixed region. Nothing is ever written past its end: a number or text that
// does not fit writes the bytes that do.
class TByte_View {
public:
    TByte_View() = default;
    explicit TByte_View(std::span<uint8_t> bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    std::span<uint8_t> Bytes() const { return bytes_; }

    void Put_Le(size_t offset, size_t width, uint64_t value);
    void Put_Be(size_t offset, size_t width, uint64_t value);
    void Put_Bytes(size_t offset, std::span<const uint8_t> bytes);
    void Fill(size_t offset, size_t count, uint8_t value);

    void Put(const TField& field, uint64_t value) { Put_Le(field.offset, field.width, value); }
    void Put_Octets(const TField& field, const std::array<uint8_t, 4>& octets);
    // The field is cleared, then filled with the text's bytes (Low_Bytes). Returns false when
    // the text is longer than the field and was cut.
    bool Put_Text(const TField& field, std::string_view utf8);

private:
    std::span<uint8_t> bytes_;
};

// Appends to a buffer of fixed capacity, keeping a write position. A write that would pass
// the end is refused whole and marks the writer as overflowed.
class TByte_Writer {
public:
    explicit TByte_Writer(std::span<uint8_t> buffer, size_t position = 0)
        : buffer_(buffer), position_(position <= buffer.size() ? position : buffer.size()),
          overflow_(position > buffer.size()) {}

    size_t Position() const { return position_; }
    bool Overflow() const { return overflow_; }

    void Le16(uint16_t value) { Record(2).Put_Le(0, 2, value); }
    void Le32(uint32_t value) { Record(4).Put_Le(0, 4, value); }
    void Be16(uint16_t value) { Record(2).Put_Be(0, 2, value); }
    void Be32(uint32_t value) { Record(4).Put_Be(0, 4, value); }
    void Bytes(std::span<const uint8_t> bytes) { Record(bytes.size()).Put_Bytes(0, bytes); }
    void Fill(size_t count, uint8_t value) { Record(count).Fill(0, count, value); }

    // Claims the next `size` bytes, zeroed, and returns them for writing by field.
    // Overflowed: an empty view.
    TByte_View Record(size_t size);

private:
    std::span<uint8_t> buffer_;
    size_t position_ = 0;
    bool overflow_ = false;
};

// Reading back, for checks and the dump. Bytes past the end read as zero.
uint64_t Get_Le(std::span<const uint8_t> bytes, size_t offset, size_t width);
uint64_t Get_Be(std::span<const uint8_t> bytes, size_t offset, size_t width);
inline uint64_t Get(std::span<const uint8_t> bytes, const TField& field)
{
    return Get_Le(bytes, field.offset, field.width);
}

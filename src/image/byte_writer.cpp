/*
 * Writes fixed-width fields into byte buffers and reads them back. TByte_Writer hands out
 * consecutive zero-filled views of one buffer and latches overflow. TByte_View puts integers, byte
 * runs, octets and text, clipping every write at the view's end. Get_Le and Get_Be read integers,
 * taking out-of-range bytes as zero.
 */
#include "image/byte_writer.h"

#include <algorithm>

#include "common/unicode_text.h"

// Keeps the low byte of each UTF-16 code unit. For example, U+00E9 gives 0xE9, and U+1F600 gives v
// = 0xF600 and units 0xD83D and 0xDE00, so it writes 0x3D then 0x00.
std::string Low_Bytes(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        // An invalid or cut sequence counts as its first byte.
        const std::optional<char32_t> decoded = Next_Utf8(utf8, i);
        const char32_t cp = decoded ? *decoded : static_cast<uint8_t>(utf8[i++]);
        if (cp < 0x10000) {
            out.push_back(static_cast<char>(cp & 0xFF));
        } else {  // a surrogate pair: two code units
            const uint32_t v = cp - 0x10000;
            out.push_back(static_cast<char>((0xD800 + (v >> 10)) & 0xFF));
            out.push_back(static_cast<char>((0xDC00 + (v & 0x3FF)) & 0xFF));
        }
    }
    return out;
}

void TByte_View::Put_Le(size_t offset, size_t width, uint64_t value)
{
    // Bytes past the view, or where offset + k wraps around, are skipped; at most eight bytes are
    // written.
    for (size_t k = 0; k < width && k < 8 && offset + k < bytes_.size() && offset + k >= offset; ++k)
        bytes_[offset + k] = static_cast<uint8_t>(value >> (8 * k));
}

void TByte_View::Put_Be(size_t offset, size_t width, uint64_t value)
{
    // Width is capped before the loop so the shift counts down from the top written byte: width 2
    // and value 0x1234 give 12 34.
    width = std::min<size_t>(width, 8);
    for (size_t k = 0; k < width && offset + k < bytes_.size() && offset + k >= offset; ++k)
        bytes_[offset + k] = static_cast<uint8_t>(value >> (8 * (width - 1 - k)));
}

void TByte_View::Put_Bytes(size_t offset, std::span<const uint8_t> bytes)
{
    if (offset >= bytes_.size()) return;
    const size_t count = std::min(bytes.size(), bytes_.size() - offset);
    std::copy_n(bytes.begin(), count, bytes_.begin() + static_cast<std::ptrdiff_t>(offset));
}

void TByte_View::Fill(size_t offset, size_t count, uint8_t value)
{
    if (offset >= bytes_.size()) return;
    count = std::min(count, bytes_.size() - offset);
    std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(offset), count, value);
}

void TByte_View::Put_Octets(const TField& field, const std::array<uint8_t, 4>& octets)
{
    Put_Bytes(field.offset, std::span<const uint8_t>(octets.data(), std::min<size_t>(4, field.width)));
}

bool TByte_View::Put_Text(const TField& field, std::string_view utf8)
{
    const std::string bytes = Low_Bytes(utf8);
    const size_t count = std::min<size_t>(bytes.size(), field.width);
    // The whole field is zeroed first, so shorter text is zero-padded. The result is false when
    // the text was cut to the field width.
    Fill(field.offset, field.width, 0);
    Put_Bytes(field.offset, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), count));
    return count == bytes.size();
}

TByte_View TByte_Writer::Record(size_t size)
{
    // Once overflow is set, every later call returns a default view, even for a size that would
    // fit.
    if (overflow_ || size > buffer_.size() - position_) {
        overflow_ = true;
        return {};
    }
    TByte_View view(buffer_.subspan(position_, size));
    view.Fill(0, size, 0);
    position_ += size;
    return view;
}

uint64_t Get_Le(std::span<const uint8_t> bytes, size_t offset, size_t width)
{
    uint64_t value = 0;
    for (size_t k = 0; k < width && k < 8; ++k)
        if (offset + k < bytes.size() && offset + k >= offset) value |= uint64_t{bytes[offset + k]} << (8 * k);
    return value;
}

uint64_t Get_Be(std::span<const uint8_t> bytes, size_t offset, size_t width)
{
    uint64_t value = 0;
    for (size_t k = 0; k < width && k < 8; ++k)
        value = (value << 8) | (offset + k < bytes.size() && offset + k >= offset ? bytes[offset + k] : 0);
    return value;
}

/*
 * Implements the record tables: TWire_Record holds one TWire_Value per field, Write_Record appends
 * them, and TWire_Reader::Read fills them from a span. For each field, the kind decides between a
 * number and a byte string. Numbers and 16-byte UUIDs are reversed only when the table follows the
 * data representation and that is little-endian. The reader keeps its first error and afterwards
 * turns every Take into an empty span, so several records can be read with Ok checked once.
 */
#include "pnio/wire_table.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

// Linear search; the first field with a matching name wins.
size_t TWire_Table::Index_Of(std::string_view field) const
{
    for (size_t i = 0; i < Fields.size(); ++i)
        if (Fields[i].Name == field) return i;
    throw std::logic_error(std::string(Name) + " has no field " + std::string(field));
}

// Copies the stored bytes unchanged, with no encoding check.
std::string TWire_Record::Text(std::string_view field) const
{
    const std::vector<uint8_t>& bytes = Bytes(field);
    return std::string(bytes.begin(), bytes.end());
}

TWire_Record& TWire_Record::Set(std::string_view field, uint64_t number)
{
    values_[table_->Index_Of(field)].Number = number;
    return *this;
}

TWire_Record& TWire_Record::Set(std::string_view field, std::span<const uint8_t> bytes)
{
    values_[table_->Index_Of(field)].Bytes.assign(bytes.begin(), bytes.end());
    return *this;
}

TWire_Record& TWire_Record::Set(std::string_view field, std::string_view text)
{
    values_[table_->Index_Of(field)].Bytes.assign(text.begin(), text.end());
    return *this;
}

namespace {

// A table that does not follow the data representation stays big-endian even in a little-endian
// frame.
bool little(const TWire_Table& table, TByte_Order drep) { return table.Follows_Drep && drep == TByte_Order::Little; }

// Writes width bytes, least significant first when little_endian: width 2 and 0x1234 give 12 34
// big-endian and 34 12 little-endian.
void put_number(std::vector<uint8_t>& out, uint32_t width, uint64_t value, bool little_endian)
{
    for (uint32_t i = 0; i < width; ++i) {
        const uint32_t shift = 8 * (little_endian ? i : width - 1 - i);
        // Bytes past the 64 bits of value are written as 0 instead of shifting by 64 or more,
        // which C++ leaves undefined.
        out.push_back(shift < 64 ? static_cast<uint8_t>(value >> shift) : 0);
    }
}

uint64_t get_number(std::span<const uint8_t> bytes, bool little_endian)
{
    uint64_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const size_t at = little_endian ? bytes.size() - 1 - i : i;
        // Reverses put_number: 12 34 big-endian and 34 12 little-endian both give 0x1234.
        value = (value << 8) | bytes[at];
    }
    return value;
}

// A UUID is kept in its textual order; in a little-endian frame its first three fields
// (32, 16 and 16 bits) are byte-swapped.
void swap_uuid(uint8_t* u)
{
    std::reverse(u, u + 4);
    std::reverse(u + 4, u + 6);
    std::reverse(u + 6, u + 8);
}

}  // namespace

void Write_Record(const TWire_Record& record, std::vector<uint8_t>& out, TByte_Order drep)
{
    const TWire_Table& table = record.Table();
    const bool le = little(table, drep);
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        const TWire_Field& field = table.Fields[i];
        const TWire_Value& value = record.Value(i);
        switch (field.Kind) {
        case TWire_Kind::Number:
        case TWire_Kind::Hex:
            // Only Number and Hex are written as numbers; every other kind goes out as its byte
            // string.
            put_number(out, field.Width, value.Number, le);
            break;
        default: {
            const size_t at = out.size();
            // Width 0 writes all the stored bytes; a fixed width is zero-filled by resize and then
            // takes at most width stored bytes.
            const size_t width = field.Width ? field.Width : value.Bytes.size();
            out.resize(at + width, 0);
            std::copy_n(value.Bytes.begin(), std::min(width, value.Bytes.size()), out.begin() + at);
            // Swaps the copy in out, so the record keeps the textual order.
            if (field.Kind == TWire_Kind::Uuid && le && width == 16) swap_uuid(out.data() + at);
        }
        }
    }
}

void TWire_Reader::Fail(std::string message)
{
    if (error_.empty()) error_ = std::move(message);
}

std::span<const uint8_t> TWire_Reader::Take(size_t count, std::string_view what)
{
    // After a failure, every Take returns empty without moving the position.
    if (!Ok()) return {};
    if (count > Left()) {
        Fail(std::string(what) + ": needs " + std::to_string(count) + " bytes at offset " + std::to_string(position_) +
             ", " + std::to_string(Left()) + " left");
        return {};
    }
    const std::span<const uint8_t> part = bytes_.subspan(position_, count);
    position_ += count;
    return part;
}

bool TWire_Reader::Read(TWire_Record& record, TByte_Order drep)
{
    const TWire_Table& table = record.Table();
    const bool le = little(table, drep);
    for (size_t i = 0; i < table.Fields.size() && Ok(); ++i) {
        const TWire_Field& field = table.Fields[i];
        TWire_Value& value = record.Value(i);
        size_t width = field.Width;
        // A width-0 Text field is as long as the number in the field just before it; a width-0
        // Bytes field, or a Text field first in the table, takes all that is left.
        if (width == 0) width = field.Kind == TWire_Kind::Text && i > 0 ? record.Value(i - 1).Number : Left();
        const std::string what = std::string(table.Name) + ", field " + std::string(field.Name);
        const std::span<const uint8_t> bytes = Take(width, what);
        // A short span stops the read and leaves this field and all later ones unchanged.
        if (!Ok()) break;
        if (field.Kind == TWire_Kind::Number || field.Kind == TWire_Kind::Hex) {
            value.Number = get_number(bytes, le);
        } else {
            value.Bytes.assign(bytes.begin(), bytes.end());
            if (field.Kind == TWire_Kind::Uuid && le && width == 16) swap_uuid(value.Bytes.data());
        }
    }
    return Ok();
}

std::string Format_Hex(uint64_t value, int digits)
{
    char text[24];
    // Uppercase, padded to digits: 255 with 4 digits gives 0x00FF.
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string Format_Mac(std::span<const uint8_t> mac)
{
    std::string text;
    char part[4];
    for (size_t i = 0; i < mac.size(); ++i) {
        // Every byte but the first is preceded by a colon.
        std::snprintf(part, sizeof part, i ? ":%02x" : "%02x", mac[i]);
        text += part;
    }
    return text;
}

std::string Format_Uuid(std::span<const uint8_t> uuid)
{
    std::string text;
    char part[3];
    for (size_t i = 0; i < uuid.size(); ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 layout for 16 bytes.
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        std::snprintf(part, sizeof part, "%02x", uuid[i]);
        text += part;
    }
    return text;
}

std::vector<std::string> Describe_Record(const TWire_Record& record)
{
    std::vector<std::string> lines;
    const TWire_Table& table = record.Table();
    for (size_t i = 0; i < table.Fields.size(); ++i) {
        const TWire_Field& field = table.Fields[i];
        const TWire_Value& value = record.Value(i);
        std::string shown;
        switch (field.Kind) {
        case TWire_Kind::Number: shown = std::to_string(value.Number); break;
        case TWire_Kind::Hex: shown = Format_Hex(value.Number, 2 * static_cast<int>(field.Width)); break;
        case TWire_Kind::Mac: shown = Format_Mac(value.Bytes); break;
        case TWire_Kind::Uuid: shown = Format_Uuid(value.Bytes); break;
        case TWire_Kind::Text:
            // Bytes outside printable ASCII print as '?', so the line carries no control
            // characters.
            for (uint8_t c : value.Bytes) shown += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
            shown = "\"" + shown + "\"";
            break;
        // Raw bytes show only their count.
        case TWire_Kind::Bytes: shown = std::to_string(value.Bytes.size()) + " bytes"; break;
        }
        lines.push_back(std::string(field.Name) + ": " + shown);
    }
    return lines;
}

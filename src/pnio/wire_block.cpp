/*
 * Implements the block codec by walking a block's field table. Read_Block fills a Wire_Values with
 * one number or one rest string per field from a byte span, and Write_Block, Block_Size and
 * Describe_Block walk the same table to append, count and print those values. Wire_Values holds a
 * pointer to its Wire_Block, so the table must outlive it.
 */
#include "pnio/wire_block.h"

#include <cstdio>
#include <stdexcept>

#include "common/printable_text.h"
#include "image/byte_writer.h"

namespace {

// Width 0 marks a Text or Octets field, which takes every byte left in the block.
bool Takes_Rest(const Wire_Field& field) { return field.Width == 0; }

std::string Show(const Wire_Field& field, uint64_t number, const std::string& rest)
{
    char text[32];
    switch (field.Kind) {
    case Wire_Kind::Number: return std::to_string(number);
    case Wire_Kind::Hex:
        // Two hex digits per byte of width: width 2 and 0x1F give 0x001f.
        std::snprintf(text, sizeof text, "0x%0*llx", field.Width * 2, static_cast<unsigned long long>(number));
        return text;
    case Wire_Kind::Mac: {
        std::string out;
        // The low six bytes, most significant first: 0x0A0B0C0D0E0F gives 0a:0b:0c:0d:0e:0f.
        for (int i = 5; i >= 0; --i) {
            std::snprintf(text, sizeof text, "%02x%s", static_cast<unsigned>(number >> (i * 8) & 0xFF), i ? ":" : "");
            out += text;
        }
        return out;
    }
    case Wire_Kind::Ipv4:
        // The low four bytes, highest first: 0xC0A80001 gives 192.168.0.1.
        std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(number >> 24 & 0xFF),
                      static_cast<unsigned>(number >> 16 & 0xFF), static_cast<unsigned>(number >> 8 & 0xFF),
                      static_cast<unsigned>(number & 0xFF));
        return text;
    case Wire_Kind::Text: return "\"" + Printable(rest) + "\"";
    case Wire_Kind::Octets: {
        std::string out;
        for (const char c : rest) {
            std::snprintf(text, sizeof text, "%02x", static_cast<unsigned char>(c));
            out += text;
        }
        // An empty rest prints as a dash so the pair still shows a value.
        return out.empty() ? "-" : out;
    }
    }
    return {};
}

}  // namespace

Wire_Values::Wire_Values(const Wire_Block& block)
    : block_(&block), numbers_(block.Fields.size()), rests_(block.Fields.size())
{
}

size_t Wire_Values::Index(std::string_view field) const
{
    for (size_t i = 0; i < block_->Fields.size(); ++i)
        if (block_->Fields[i].Name == field) return i;
    // A name not in the table is a fault of the caller, so this is a logic_error rather than a
    // Wire_Error.
    throw std::logic_error("block " + std::string(block_->Name) + " has no field " + std::string(field));
}

uint64_t Wire_Values::Number(std::string_view field) const { return numbers_[Index(field)]; }
const std::string& Wire_Values::Rest(std::string_view field) const { return rests_[Index(field)]; }

Wire_Values& Wire_Values::Set(std::string_view field, uint64_t value)
{
    numbers_[Index(field)] = value;
    return *this;
}

Wire_Values& Wire_Values::Set(std::string_view field, std::string rest)
{
    rests_[Index(field)] = std::move(rest);
    return *this;
}

Wire_Values Read_Block(const Wire_Block& block, std::span<const uint8_t> body)
{
    Wire_Values values(block);
    size_t at = 0;
    for (size_t i = 0; i < block.Fields.size(); ++i) {
        const Wire_Field& field = block.Fields[i];
        if (Takes_Rest(field)) {
            // A rest field copies everything from the cursor to the end and moves the cursor
            // there, so nothing is left over after it.
            values.rests_[i].assign(body.begin() + static_cast<std::ptrdiff_t>(at), body.end());
            at = body.size();
            continue;
        }
        // Compares the bytes left rather than at plus width, so it cannot wrap; 3 bytes left for a
        // width-4 field throws, naming both counts.
        if (body.size() - at < field.Width)
            throw Wire_Error(std::string(block.Name) + " block: field " + std::string(field.Name) + " needs " +
                             std::to_string(field.Width) + " bytes, " + std::to_string(body.size() - at) + " left");
        values.numbers_[i] = Get_Be(body, at, field.Width);
        at += field.Width;
    }
    // With no rest field, spare trailing bytes are an error: a 6-byte body for two width-2 fields
    // reports 2 bytes after the last field.
    if (at != body.size())
        throw Wire_Error(std::string(block.Name) + " block: " + std::to_string(body.size() - at) +
                         " bytes after its last field " +
                         (block.Fields.empty() ? std::string("(none)") : std::string(block.Fields.back().Name)));
    return values;
}

size_t Block_Size(const Wire_Values& values)
{
    size_t size = 0;
    const auto& fields = values.Block().Fields;
    for (const Wire_Field& field : fields)
        size += Takes_Rest(field) ? values.Rest(field.Name).size() : field.Width;
    return size;
}

void Write_Block(const Wire_Values& values, std::vector<uint8_t>& out)
{
    for (const Wire_Field& field : values.Block().Fields) {
        const size_t at = out.size();
        if (Takes_Rest(field)) {
            const std::string& rest = values.Rest(field.Name);
            out.insert(out.end(), rest.begin(), rest.end());
            continue;
        }
        // Grows out by the width first, so Put_Be writes into bytes that exist.
        out.resize(at + field.Width);
        TByte_View(out).Put_Be(at, field.Width, values.Number(field.Name));
    }
}

std::string Describe_Block(const Wire_Values& values)
{
    std::string out;
    for (const Wire_Field& field : values.Block().Fields) {
        if (!out.empty()) out += ' ';
        const bool rest = Takes_Rest(field);
        out += std::string(field.Name) + "=" +
               Show(field, rest ? 0 : values.Number(field.Name), rest ? values.Rest(field.Name) : std::string());
    }
    return out;
}

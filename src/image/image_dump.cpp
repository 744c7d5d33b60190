/*
 * Turns a compiled image back into text, one "name = value" line per field, and reports the first
 * problem found. Dump_Image picks the reader by size. A general block is listed field by field and
 * then checked against its checksum and its fixed values. Bank 2 shows the SNMP records in use,
 * then walks the PROFINET area from its header through the absolute addresses stored in it.
 * TBank2_Walker owns that walk: every read goes through At, which bounds-checks the address, fails
 * every later read once one has failed and tracks the furthest byte reached, so the caller can
 * check that the area fills the file exactly.
 */
#include "image/image_dump.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "image/byte_writer.h"
#include "image/general_block.h"
#include "image/image_layout.h"
#include "image/profinet_area.h"
#include "image/wire_data_dump.h"
#include "image/snmp_records.h"
#include "common/unicode_text.h"

namespace gb = general_block;
namespace pl = profinet_layout;
using Bytes = std::span<const uint8_t>;

namespace {

// Width counts bytes, two digits each: hex(0x58000, 4) yields "0x00058000". A value too wide for
// the width still prints all its digits.
std::string hex(uint64_t value, size_t width)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", static_cast<int>(2 * width), static_cast<unsigned long long>(value));
    return text;
}

// Latin-1 bytes up to the first zero, as quoted UTF-8; control characters escaped.
std::string quoted_text(Bytes bytes)
{
    std::string out = "\"";
    for (const uint8_t b : bytes) {
        if (b == 0) break;
        // Quote and backslash are escaped as well, so a 0x22 byte inside the text becomes \x22 and
        // cannot end the quoting.
        if (b < 0x20 || b == 0x7F || b == '"' || b == '\\') {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\x%02X", b);
            out += esc;
        } else {
            Append_Utf8(out, b);
        }
    }
    return out + "\"";
}

std::string hex_bytes(Bytes bytes)
{
    std::string out;
    for (const uint8_t b : bytes) {
        char two[4];
        // Only the first byte goes without a leading space, giving "01 A0 FF".
        std::snprintf(two, sizeof two, out.empty() ? "%02X" : " %02X", b);
        out += two;
    }
    return out;
}

std::string field_value(Bytes record, const TField& field)
{
    // Both readings are taken up front. Octets, Text and Reserved use the raw bytes, and the other
    // kinds use the number.
    const Bytes bytes = record.subspan(field.offset, field.width);
    const uint64_t number = Get(record, field);
    switch (field.kind) {
    case TField_Kind::Number: return std::to_string(number);
    case TField_Kind::Hex: return hex(number, field.width);
    case TField_Kind::Fixed:
        // A mismatch is shown, not refused: 5 against a fixed 4 prints "5 (expected 4)".
        // Dump_General_Block raises the error separately.
        return std::to_string(number) + (number == field.fixed ? "" : " (expected " + std::to_string(field.fixed) + ")");
    case TField_Kind::Octets:
        // A dotted address built from the first four bytes in stored order.
        return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." + std::to_string(bytes[2]) + "." +
               std::to_string(bytes[3]);
    case TField_Kind::Text: return quoted_text(bytes);
    case TField_Kind::Reserved:
        // Reserved bytes that are all zero print as "0". Otherwise their raw bytes are listed so
        // the stray value can be seen.
        return std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }) ? "0"
                                                                                          : "not zero: " + hex_bytes(bytes);
    }
    // Reached only for a kind not handled above, which then shows an empty value.
    return {};
}

template <size_t N>
void dump_fields(std::string& out, const std::string& prefix, Bytes record, const std::array<TField, N>& fields)
{
    // The prefix carries the record's path, such as "Rule[2].", so each line names its field in
    // full.
    for (const TField& field : fields) out += prefix + std::string(field.name) + " = " + field_value(record, field) + "\n";
}

// Follows the addresses stored in bank 2; any address outside the file stops the dump.
class TBank2_Walker {
public:
    explicit TBank2_Walker(Bytes bank) : bank_(bank) {}

    // Lines gathered so far; they are kept when an error stops the walk.
    std::string Text;
    // The first error. Once it is set, every later At fails.
    std::string Error;

    // The `size` bytes at device address `address`, or nothing (and an error) when they are
    // not all inside the file.
    std::optional<Bytes> At(uint64_t address, uint64_t size, const std::string& what)
    {
        // After the first error every read fails, so callers just return and the dump ends at the
        // first problem.
        if (!Error.empty()) return std::nullopt;
        const uint64_t offset = address - image_layout::Bank2_Address;
        // The size test subtracts instead of adding, so offset + size cannot overflow. With offset
        // 100 in a 120-byte bank, at most 20 bytes are allowed.
        if (address < image_layout::Bank2_Address || offset > bank_.size() || size > bank_.size() - offset) {
            Error = what + " at " + hex(address, 4) + " lies outside the file";
            return std::nullopt;
        }
        // The compiler never lets two parts of the area share bytes, so a sound file is read at
        // most once over; reading more means addresses that lead back into what was shown, and
        // following them could print without end.
        read_ += size;
        if (read_ > bank_.size()) {
            Error = what + " at " + hex(address, 4) + " overlaps parts already shown";
            return std::nullopt;
        }
        // The furthest bank offset reached by any read, which Dump_Bank2 compares with the file
        // size.
        end_ = std::max(end_, offset + size);
        return bank_.subspan(offset, size);
    }
    uint64_t End() const { return end_; }

    void Line(const std::string& name, const std::string& value) { Text += name + " = " + value + "\n"; }

    void Position_List(uint64_t address, const std::string& name)
    {
        // Records follow one another with no count. The list ends at a record made entirely of
        // List_End_Byte, or at the first failed read.
        for (size_t i = 0;; ++i) {
            const auto record = At(address + i * pl::Position_Size, pl::Position_Size, name);
            if (!record) return;
            if (std::all_of(record->begin(), record->end(), [](uint8_t b) { return b == pl::List_End_Byte; })) return;
            dump_fields(Text, name + "[" + std::to_string(i) + "].", *record, pl::Position_Fields);
        }
    }

    // `describe`, when given, spells out an entry's Data from its API count.
    using TDescribe = std::string (*)(Bytes data, uint32_t apis, const std::string& name);

    template <size_t N>
    void Table(uint64_t address, const std::string& name, const std::array<TField, N>& header_fields, uint32_t header_size,
               const TField& len_field, const TField* api_field = nullptr, TDescribe describe = nullptr)
    {
        // The table starts with one 4-byte address per device position, and each leads to that
        // device's zero-terminated list of entry addresses.
        const auto devices = At(address, 4 * pl::Device_Positions, name);
        if (!devices) return;
        for (uint32_t d = 0; d < pl::Device_Positions; ++d) {
            const std::string device = name + "[" + std::to_string(d) + "]";
            // A little-endian absolute address, which At turns back into a bank offset.
            const uint64_t list = Get_Le(*devices, 4 * d, 4);
            Line(device, hex(list, 4));
            for (size_t e = 0;; ++e) {
                const auto slot = At(list + 4 * e, 4, device);
                if (!slot) return;
                const uint64_t entry_address = Get_Le(*slot, 0, 4);
                // A zero address closes one device's list. A failed read instead returns from the
                // whole table, because the error is already set.
                if (entry_address == 0) break;
                const std::string entry = device + "[" + std::to_string(e) + "]";
                const auto header = At(entry_address, header_size, entry);
                if (!header) return;
                Line(entry, hex(entry_address, 4));
                dump_fields(Text, entry + ".", *header, header_fields);
                // The Data follows the header directly, and its length is read from len_field in
                // that header.
                const auto data = At(entry_address + header_size, Get(*header, len_field), entry + ".Data");
                if (!data) return;
                Line(entry + ".Data", hex_bytes(*data));
                // api_field is dereferenced here, so any call that passes describe must pass
                // api_field too; the two such calls in Dump_Bank2 do.
                if (describe) Text += describe(*data, static_cast<uint32_t>(Get(*header, *api_field)), entry);
            }
        }
    }

private:
    Bytes bank_;
    uint64_t end_ = 0;
    // Adds up every byte handed out by At over the whole walk, and is checked against the bank
    // size.
    uint64_t read_ = 0;
};

}  // namespace

TImage_Dump Dump_General_Block(Bytes bytes)
{
    TImage_Dump dump;
    // Bank 1 must be exactly one general block; any other size is refused before a field is read.
    if (bytes.size() != image_layout::General_Block_Size) {
        dump.Error = "a general block has " + std::to_string(image_layout::General_Block_Size) + " bytes, not " +
                     std::to_string(bytes.size());
        return dump;
    }
    // All fields are listed before any check, so the text is complete even when an error is
    // reported.
    dump_fields(dump.Text, "", bytes, gb::Fields);
    const uint32_t sum = General_Block_Checksum(bytes);
    // A checksum mismatch returns at once, and the fixed-value checks are then skipped.
    if (Get(bytes, gb::Checksum) != sum) {
        dump.Error = "the checksum " + hex(Get(bytes, gb::Checksum), 4) + " does not match the sum " + hex(sum, 4) +
                     " of bytes 0..2043";
        return dump;
    }
    // Only the first fixed field out of place is reported.
    for (const TField& field : gb::Fields)
        if (field.kind == TField_Kind::Fixed && Get(bytes, field) != field.fixed) {
            dump.Error = std::string(field.name) + " holds " + std::to_string(Get(bytes, field)) + " instead of " +
                         std::to_string(field.fixed);
            break;
        }
    return dump;
}

TImage_Dump Dump_Bank2(Bytes bytes)
{
    TImage_Dump dump;
    // The bank must hold both SNMP tables and the PROFINET header, so the header read below always
    // gets its bytes.
    if (bytes.size() < image_layout::SNMP_Records_Size + pl::Header_Size) {
        dump.Error = "bank 2 has at least " + std::to_string(image_layout::SNMP_Records_Size + pl::Header_Size) +
                     " bytes, not " + std::to_string(bytes.size());
        return dump;
    }
    TBank2_Walker walk(bytes);

    // The records in use are packed from the first one; an unused record is all zero.
    const auto snmp_table = [&](uint32_t first, const std::string& name) {
        uint32_t shown = 0;
        for (uint32_t r = 0; r < image_layout::SNMP_Records_Per_Table; ++r) {
            // Records are read straight from the file, not through the walker, so they count
            // neither towards the overlap limit nor towards End.
            const Bytes record = bytes.subspan(first + r * image_layout::SNMP_Record_Size, image_layout::SNMP_Record_Size);
            // A zero record is skipped but keeps its index, so a gap shows as a jump from [3] to
            // [5].
            if (std::all_of(record.begin(), record.end(), [](uint8_t b) { return b == 0; })) continue;
            dump_fields(walk.Text, name + "[" + std::to_string(r) + "].", record, snmp_record::Fields);
            ++shown;
        }
        walk.Line(name + "_Records_Not_Zero", std::to_string(shown));
    };
    snmp_table(0, "SNMP_Read");
    snmp_table(image_layout::SNMP_Table_Size, "SNMP_Write");

    const uint64_t base = image_layout::PROFINET_Area_Address;
    // The area begins at bank offset 0x58000 - 0x52000 = 24576, right after the SNMP tables. With
    // the size check above and nothing read yet, header always holds a value here.
    const auto header = walk.At(base, pl::Header_Size, "the section header");
    dump_fields(walk.Text, "", *header, pl::Header_Fields);

    const uint64_t rules_address = Get(*header, pl::Header_Rules);
    // The size is computed in 64 bits. Each rule's record is listed and then followed by its input
    // and output position lists.
    if (const auto rules = walk.At(rules_address, uint64_t{pl::Rule_Size} * pl::Device_Positions, "the master rules")) {
        for (uint32_t r = 0; r < pl::Device_Positions; ++r) {
            const std::string rule = "Rule[" + std::to_string(r) + "]";
            const Bytes record = rules->subspan(r * pl::Rule_Size, pl::Rule_Size);
            dump_fields(walk.Text, rule + ".", record, pl::Rule_Fields);
            walk.Position_List(Get(record, pl::Rule_Pos_Add_In), rule + ".Pos_In");
            walk.Position_List(Get(record, pl::Rule_Pos_Add_Out), rule + ".Pos_Out");
        }
    }
    // All three tables share one reader; only Expected_Submodules and IO_Relations decode their
    // Data further.
    walk.Table(Get(*header, pl::Header_Parameter_Records), "Parameter_Records", pl::Prm_Fields,
               TData_Prm_Description::Header_Size, pl::Prm_Len);
    walk.Table(Get(*header, pl::Header_Expected_Submodules), "Expected_Submodules", pl::ESMB_Fields,
               TESMB_API_Description::Header_Size, pl::ESMB_Len, &pl::ESMB_NumerofApi, Describe_Expected_Submodules);
    walk.Table(Get(*header, pl::Header_IO_Relations), "IO_Relations", pl::IOCR_Fields,
               TIOCR_API_Description::Header_Size, pl::IOCR_Len, &pl::IOCR_Num_Api, Describe_IO_Relation);

    // The size and end checks run only after a complete walk, because End is short of the real end
    // when the walk stopped early.
    if (walk.Error.empty()) {
        // The size is measured from the area's start: an End of 26000 gives 26000 - 24576 = 1424.
        walk.Line("PROFINET_Area_Size", std::to_string(walk.End() - image_layout::SNMP_Records_Size));
        // The walk must reach the last byte of the file; bytes left beyond the furthest part read
        // are an error.
        if (walk.End() != bytes.size())
            walk.Error = "the PROFINET area ends at byte " + std::to_string(walk.End()) + " but the file has " +
                         std::to_string(bytes.size());
    }
    dump.Text = std::move(walk.Text);
    dump.Error = std::move(walk.Error);
    return dump;
}

TImage_Dump Dump_Image(Bytes bytes)
{
    // The exact size selects bank 1 first.
    if (bytes.size() == image_layout::General_Block_Size) return Dump_General_Block(bytes);
    // Dump_Bank2 then applies its own minimum size.
    if (bytes.size() >= image_layout::SNMP_Records_Size + pl::Empty_Area_Size) return Dump_Bank2(bytes);
    // The result's Text is empty, and only the error says why.
    return {{}, "neither a bank 1 image (" + std::to_string(image_layout::General_Block_Size) +
                    " bytes) nor a bank 2 image (at least " +
                    std::to_string(image_layout::SNMP_Records_Size + pl::Empty_Area_Size) + " bytes): " +
                    std::to_string(bytes.size()) + " bytes"};
}

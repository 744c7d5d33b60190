/*
 * Turns the byte data of expected-submodule and IO relation entries into readable lines, one field
 * at a time. Both describers read through TReader, which takes big-endian numbers of 1, 2 or 4
 * bytes from the front. Past the end, TReader records a short read and returns 0 instead of
 * failing. Each describer builds a whole line before checking that flag. On a short read it
 * returns the lines finished so far plus one "does not decode" line for the entry. The
 * expected-submodule describer splits the data into equal per-API blocks; the IO relation
 * describer reads every API from one stream.
 */
#include "image/wire_data_dump.h"

#include <cstdio>

#include "image/byte_writer.h"

namespace {

using Bytes = std::span<const uint8_t>;

// Callers pass values of at most 4 bytes, so "0x", eight digits and the terminator fit in 16
// characters.
std::string hex32(uint64_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08llX", static_cast<unsigned long long>(value));
    return text;
}

// Reads big-endian numbers in order; reading past the end marks the data as not decodable.
struct TReader {
    Bytes data;
    size_t at = 0;
    bool short_read = false;
    uint64_t Next(size_t width)
    {
        // Comparing against the bytes left cannot overflow, because at never passes the size.
        // Example: 5 bytes, at 4, width 2 gives 2 > 1, so this is a short read.
        if (width > data.size() - at) {
            short_read = true;
            // Jumping to the end makes Done() true and makes every later Next fail too, so a
            // single check after a line covers all of its fields.
            at = data.size();
            return 0;
        }
        const uint64_t value = Get_Be(data, at, width);
        at += width;
        return value;
    }
    bool Done() const { return at == data.size(); }
};

const std::string Not_Decoded = " = does not decode as wire data\n";

}  // namespace

// Zero APIs with no data gives an empty result. Zero APIs with data, or a size that does not
// divide by apis, gives only the not-decoded line. Example: 40 bytes over 2 APIs gives 20-byte
// blocks, while 41 bytes fails. Each block is a 14-byte header (API 4, slot 2, module 4,
// properties 2, count 2) followed by submodule entries.
std::string Describe_Expected_Submodules(Bytes data, uint32_t apis, const std::string& name)
{
    // The same submodule list follows each API, so the blocks are of equal size.
    if (apis == 0 || data.size() % apis != 0) return data.empty() && apis == 0 ? "" : name + Not_Decoded;
    const size_t block = data.size() / apis;
    std::string out;
    for (uint32_t a = 0; a < apis; ++a) {
        TReader r{data.subspan(a * block, block)};
        const std::string api = name + ".API[" + std::to_string(a) + "]";
        const uint64_t number = r.Next(4), slot = r.Next(2), ident = r.Next(4), properties = r.Next(2), count = r.Next(2);
        if (r.short_read) return out + name + Not_Decoded;
        out += api + " = " + hex32(number) + ", slot " + std::to_string(slot) + ", module " + hex32(ident) +
               ", properties " + std::to_string(properties) + ", submodules " + std::to_string(count) + "\n";
        // Submodules are read until the block is used up; the count field is printed but does not
        // bound the loop.
        for (size_t s = 0; !r.Done(); ++s) {
            const uint64_t subslot = r.Next(2), sub_ident = r.Next(4), sub_properties = r.Next(2);
            std::string line = api + ".Submodule[" + std::to_string(s) + "] = subslot " + std::to_string(subslot) +
                               ", ident " + hex32(sub_ident) + ", properties " + std::to_string(sub_properties);
            // A description per direction with data; a submodule without any has an input one.
            const bool input = (sub_properties & 1) || (sub_properties & 3) == 0;
            // Each direction adds 6 bytes (type 2, length 2, IOCS 1, IOPS 1). Properties 3 reads
            // both; properties 2 reads only output.
            for (const auto& [present, what] : {std::pair{input, "input"}, std::pair{(sub_properties & 2) != 0, "output"}}) {
                if (!present) continue;
                const uint64_t type = r.Next(2), length = r.Next(2), iocs = r.Next(1), iops = r.Next(1);
                line += std::string(", ") + what + " type " + std::to_string(type) + " length " + std::to_string(length) +
                        " IOCS " + std::to_string(iocs) + " IOPS " + std::to_string(iops);
            }
            if (r.short_read) return out + name + Not_Decoded;  // a partial line would mislead
            out += line + "\n";
        }
    }
    return out;
}

std::string Describe_IO_Relation(Bytes data, uint32_t apis, const std::string& name)
{
    // Per API: a 4-byte number, then the Data_Objects and IOCS lists. Each list is a 2-byte count
    // followed by 6-byte entries (slot, subslot, offset).
    TReader r{data};
    std::string out;
    for (uint32_t a = 0; a < apis; ++a) {
        const std::string api = name + ".API[" + std::to_string(a) + "]";
        const uint64_t number = r.Next(4);
        // A short read on the API number has no partial line to drop; it falls through to the
        // check after the loop.
        if (r.short_read) break;
        out += api + " = " + hex32(number) + "\n";
        for (const char* list : {"Data_Objects", "IOCS"}) {
            const uint64_t count = r.Next(2);
            std::string line = api + "." + list + " =";
            for (uint64_t i = 0; i < count; ++i) {
                const uint64_t slot = r.Next(2), subslot = r.Next(2), offset = r.Next(2);
                line += " {slot " + std::to_string(slot) + ", subslot " + std::to_string(subslot) + ", offset " +
                        std::to_string(offset) + "}";
            }
            if (r.short_read) return out + name + Not_Decoded;  // a partial line would mislead
            out += line + (count == 0 ? " none\n" : "\n");
        }
    }
    // Bytes left over after all APIs also mark the entry as not decodable, after the lines that
    // did decode.
    if (r.short_read || !r.Done()) out += name + Not_Decoded;
    return out;
}

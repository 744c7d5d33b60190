/*
 * Finds and applies the character encoding of a description file's bytes. Declared_Encoding reads
 * the name from a leading XML declaration. Is_Western_8bit and Is_Western_8bit_Buffer pick out the
 * names handled by the built-in windows-1252 table, which Windows1252_To_Utf8 applies byte by
 * byte, while Convert_To_Utf8 hands any other plain name to iconv. Find_Invalid_Utf8 checks text
 * that should already be UTF-8, skipping ASCII 64 bytes at a time. The functions share no state
 * and each takes the whole buffer at once.
 */
#include "common/text_encoding.h"

#include <iconv.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "common/unicode_text.h"

namespace {
// Lower-cases ASCII only and does not consult the C locale, so a returned name compares the same
// on every system.
char lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// True when none of the 64 bytes at `p` has its high bit set.
bool Is_Ascii_Block(const char* p)
{
#if defined(__SSE2__)
    // The caller must have 64 readable bytes at p. Four unaligned 16-byte loads are ORed together,
    // and movemask collects the high bit of every byte, so any byte at 0x80 or above makes the
    // mask nonzero.
    const auto load = [p](int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p) + k); };
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(load(0), load(1)), _mm_or_si128(load(2), load(3)))) == 0;
#else
    // memcpy reads the block with no alignment requirement, and the mask keeps the high bit of
    // each of the eight bytes in every word.
    uint64_t block[8];
    std::memcpy(block, p, sizeof block);
    uint64_t any = 0;
    for (const uint64_t b : block) any |= b;
    return (any & 0x8080808080808080u) == 0;
#endif
}
}  // namespace

std::string Declared_Encoding(std::string_view bytes)
{
    // A UTF-8 byte order mark is skipped, so the declaration of a marked file is still found.
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        bytes.remove_prefix(3);
    // The declaration must start the buffer, and UTF-16 or UTF-32 text fails this test because of
    // its zero bytes. Only the text before the first "?>" is searched. Example: <?xml
    // version="1.0" encoding = 'ISO-8859-1'?> gives "iso-8859-1".
    if (bytes.substr(0, 5) != "<?xml") return {};
    size_t end = bytes.find("?>");
    if (end == std::string_view::npos) return {};
    std::string_view decl = bytes.substr(0, end);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    at += 8;
    while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '\r' || decl[at] == '\n'))
        ++at;
    if (at >= decl.size() || decl[at] != '=') return {};
    ++at;
    while (at < decl.size() && (decl[at] == ' ' || decl[at] == '\t' || decl[at] == '\r' || decl[at] == '\n'))
        ++at;
    if (at >= decl.size() || (decl[at] != '"' && decl[at] != '\'')) return {};
    char quote = decl[at++];
    size_t close = decl.find(quote, at);
    if (close == std::string_view::npos) return {};
    std::string name(decl.substr(at, close - at));
    for (char& c : name) c = lower(c);
    return name;
}

bool Is_Western_8bit(std::string_view n)
{
    return n == "windows-1252" || n == "cp1252" || n == "x-cp1252" || n == "iso-8859-1" ||
           n == "iso8859-1" || n == "iso_8859-1" || n == "latin1" || n == "latin-1" || n == "l1" ||
           n == "us-ascii" || n == "ascii";
}

std::string Windows1252_To_Utf8(std::string_view bytes)
{
    std::string out;
    // Each byte from 0x80 up becomes two or three UTF-8 bytes, so the reserve is only a first
    // guess, and push_back grows the string beyond it when needed.
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        uint8_t b = static_cast<uint8_t>(ch);
        if (b < 0x80) {
            out.push_back(ch);
            continue;
        }
        Append_Utf8(out, Windows1252_Char(b));
    }
    return out;
}

bool Is_Western_8bit_Buffer(std::string_view bytes)
{
    // A byte order mark outranks the declaration.
    if (bytes.size() >= 3 && (unsigned char)bytes[0] == 0xEF && (unsigned char)bytes[1] == 0xBB &&
        (unsigned char)bytes[2] == 0xBF)
        return false;
    // Declared_Encoding skips a byte order mark itself, which is why the mark is tested above
    // first.
    const std::string declared = Declared_Encoding(bytes);
    return !declared.empty() && Is_Western_8bit(declared);
}

size_t Find_Invalid_Utf8(std::string_view text)
{
    size_t i = 0;
    const size_t size = text.size();
    while (i < size) {
        // Plain ASCII, which is nearly all of most files, a block at a time.
        if (i + 64 <= size && Is_Ascii_Block(text.data() + i)) {
            i += 64;
            continue;
        }
        if (static_cast<uint8_t>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        // On success Next_Utf8 moves i past the sequence. On failure it leaves i on the offending
        // byte, which becomes the result.
        if (!Next_Utf8(text, i)) return i;
    }
    return std::string_view::npos;
}

Utf8_Conversion Convert_To_Utf8(std::string_view bytes, const std::string& encoding_name)
{
    Utf8_Conversion result;
    // Only plain names reach the converter: a "//" suffix would ask it to skip or
    // transliterate what it cannot read instead of refusing it.
    const bool plain = !encoding_name.empty() && encoding_name.size() <= 64 &&
                       std::all_of(encoding_name.begin(), encoding_name.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                  c == '-' || c == '_' || c == '.' || c == ':';
                       });
    // (iconv_t)-1 is iconv_open's failure value, so a refused name and a name iconv does not know
    // both take the Unknown_Encoding path.
    const iconv_t cd = plain ? iconv_open("UTF-8", encoding_name.c_str()) : reinterpret_cast<iconv_t>(-1);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        result.status = Utf8_Conversion::Status::Unknown_Encoding;
        return result;
    }
    std::string& out = result.text;
    // Starts with room for half again the input plus 16 bytes; each E2BIG below doubles it.
    out.resize(bytes.size() + bytes.size() / 2 + 16);
    char* in = const_cast<char*>(bytes.data());  // iconv's signature; the input is not written
    size_t in_left = bytes.size();
    size_t used = 0;
    for (;;) {
        // The output pointer is rebuilt from out.data() on every pass because resize may move the
        // buffer; used carries over across the move.
        char* to = out.data() + used;
        size_t to_left = out.size() - used;
        const size_t done = iconv(cd, &in, &in_left, &to, &to_left);
        used = out.size() - to_left;
        if (done != static_cast<size_t>(-1)) break;  // all of the input converted
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ: a byte the encoding does not define; EINVAL: the text ends inside a character.
        result.status = Utf8_Conversion::Status::Invalid_Bytes;
        // in has advanced past every byte that was converted, so the consumed count is the offset
        // of the first byte iconv rejected.
        result.invalid_at = bytes.size() - in_left;
        break;
    }
    iconv_close(cd);
    // On failure the partial output is dropped and text is left empty.
    out.resize(result.status == Utf8_Conversion::Status::Converted ? used : 0);
    return result;
}

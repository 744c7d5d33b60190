// Decoding whole descriptions: frame, texts, value lists, bad input and encodings.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "../temp_dir.h"
#include "common/text_encoding.h"
#include "gsdml_test_support.h"

using gsdml_test::Access_Point;
using gsdml_test::Decode;
using gsdml_test::Default_Access_Point;
using gsdml_test::Description;

namespace {
// Folder of the checked-in fixtures, ending in a separator: Decode_GSDML takes folder and file
// name apart, and FGSDML_Path is compared with this exact string.
const std::string fixtures = std::string(FIXTURES_DIR) + "/gsdml/";

// Joins self-closing Text elements in the given order; ids and values go in without escaping, so
// callers pass only text free of quotes, ampersands and angle brackets.
std::string Texts(std::initializer_list<std::pair<const char*, const char*>> items)
{
    std::string s;
    for (const auto& [id, value] : items) s += std::string("<Text TextId=\"") + id + "\" Value=\"" + value + "\"/>";
    return s;
}
}  // namespace

TEST(GsdmlDocument, FrameOfTheFixture)
{
    TGSDML doc;
    // ASSERT ends the test on failure, because every later check reads the decoded tree; the
    // message shows why decoding stopped.
    ASSERT_TRUE(doc.Decode_GSDML(fixtures, "mini.xml")) << doc.Last_Error;
    EXPECT_EQ(doc.FGSDML_FileName, "mini.xml");
    EXPECT_EQ(doc.FGSDML_Path, fixtures);
    EXPECT_EQ(doc.ProfileHeader.FProfileName, "Device Profile for PROFINET Devices");
    EXPECT_EQ(doc.ProfileHeader.ISO15745Reference.FISO15745Technology, "GSDML");
    const TProfileBody& body = doc.ProfileBody;
    EXPECT_EQ(body.DeviceIdentity.FVendorID, 0x0123);
    EXPECT_EQ(body.DeviceIdentity.FDeviceID, 0x0042);
    EXPECT_EQ(body.DeviceIdentity.FVendorName, "Übel & Söhne");
    // The field keeps the TextId as written in the file; looking it up is left to
    // GetString_ExternalTextList.
    EXPECT_EQ(body.DeviceIdentity.FInfoText, "T_Info") << "identifiers stay unresolved";
    EXPECT_EQ(body.DeviceFunction.Family.FProductFamily, "Mini I/O");
    const TApplicationProcess& ap = body.ApplicationProcess;
    // These lists are optional in the tree, so they are checked before the next lines dereference
    // them.
    ASSERT_TRUE(ap.ValueList && ap.CategoryList && ap.GraphicsList);
    const TValueItem& v = ap.ValueList->ValueItemList.at(0);
    EXPECT_EQ(v.FHelp, "T_Help");
    ASSERT_EQ(v.AssignmentsList.size(), 2u);
    EXPECT_EQ(v.AssignmentsList[1].FContent, "1");
    EXPECT_EQ(ap.CategoryList->CategoryList.size(), 3u);
    EXPECT_EQ(ap.GraphicsList->GraphicsList.at(0).FGraphicFile, "GSDML-0123-0042-Mini");
    ASSERT_EQ(ap.ExternalTextList->LanguageList.size(), 1u);
    EXPECT_EQ(ap.ExternalTextList->LanguageList[0].FLang, "de");
    EXPECT_EQ(doc.GetString_ExternalTextList("T_DAP"), "Mini I/O Kopf") << "the primary language only";
}

// Runs twice, with three texts alone and with forty more after them, so both ways of finding a
// text face the same duplicate, empty, foreign-language, case and empty-id lookups.
TEST(GsdmlDocument, TextResolution)
{
    // Enough texts to exercise the index as well as the plain walk.
    std::string many;
    for (int i = 0; i < 40; ++i) many += "<Text TextId=\"F" + std::to_string(i) + "\" Value=\"f\"/>";
    for (const std::string& extra : {std::string(), many}) {
        TGSDML doc;
        std::string xml = Description(Default_Access_Point, "",
                                      Texts({{"A", "first"}, {"A", "second"}, {"B", ""}}) + extra);
        // A replace of length zero is an insert: a "de" Language goes in just before the closing
        // tag, so "C" exists only outside the primary language.
        xml.replace(xml.find("</ExternalTextList>"), 0,
                    "<Language xml:lang=\"de\"><Text TextId=\"C\" Value=\"nur deutsch\"/></Language>");
        ASSERT_TRUE(Decode(doc, xml));
        // Two texts share id "A", and the one met first in the file wins.
        EXPECT_EQ(doc.GetString_ExternalTextList("A"), "first");
        // An empty Value still counts as found and comes back empty rather than as its id.
        EXPECT_EQ(doc.GetString_ExternalTextList("B"), "");
        // An id with no primary-language text comes back as the id itself; the lookup is
        // case-sensitive, so "a" does not find "A", and an empty id gives an empty string.
        EXPECT_EQ(doc.GetString_ExternalTextList("C"), "C");
        EXPECT_EQ(doc.GetString_ExternalTextList("a"), "a");
        EXPECT_EQ(doc.GetString_ExternalTextList(""), "");
    }
}

TEST(GsdmlDocument, ValueListSplitting)
{
    struct Case {
        const char* text;
        std::vector<int32_t> values;
    };
    // Hex is accepted and any run of spaces or tabs separates; a range such as "1..16", a negative
    // number or a non-number is dropped while the call still returns true.
    const Case cases[] = {
        {"1 2 4 8", {1, 2, 4, 8}}, {"0x20 64", {32, 64}}, {"", {}},        {"   8    16   ", {8, 16}},
        {"1..16 8", {8}},          {"-1 3 x", {3}},       {"\t5\t", {5}}, {"0", {0}},
    };
    // One document serves every case, so each call must replace ArrValueList rather than append to
    // it.
    TGSDML doc;
    for (const Case& c : cases) {
        EXPECT_TRUE(doc.GetValuesFromValueList(c.text));
        EXPECT_EQ(doc.ArrValueList, c.values) << '"' << c.text << '"';
    }
}

TEST(GsdmlDocument, MissingPartsFail)
{
    // Each required element renamed away in turn.
    const char* required[] = {"ProfileHeader", "ProfileBody",  "DeviceIdentity", "DeviceFunction",
                              "Family",        "ApplicationProcess", "DeviceAccessPointList",
                              "ExternalTextList"};
    // Each required element is renamed to "X" plus its name, in its opening tag and in its closing
    // tag if it has one, so the text stays well-formed XML while the element is gone.
    for (const char* name : required) {
        std::string xml = Description(Default_Access_Point);
        const std::string open = std::string("<") + name;
        // A match counts only when the name is followed by a space, a slash or '>', so a tag whose
        // name merely starts with the searched one is passed over.
        size_t at = xml.find(open);
        while (at != std::string::npos && std::strchr(" />", xml[at + open.size()]) == nullptr) at = xml.find(open, at + 1);
        ASSERT_NE(at, std::string::npos) << name;
        // The offset skips the '<'; for the closing tag two characters are skipped for "</".
        xml.replace(at + 1, std::strlen(name), std::string("X") + name);
        const std::string close = std::string("</") + name + ">";
        // Self-closing elements such as ProfileHeader have no closing tag, so this second rename
        // is skipped for them.
        if (size_t c = xml.find(close); c != std::string::npos) xml.replace(c + 2, std::strlen(name), std::string("X") + name);
        TGSDML doc;
        EXPECT_FALSE(Decode(doc, xml)) << name;
        EXPECT_FALSE(doc.Last_Error.empty());
    }
}

TEST(GsdmlDocument, BadInputGivesFalseWithAReason)
{
    // Two hundred thousand opening tags with no closing ones; used below as the whole body and
    // again under ProfileBody.
    std::string nested;
    for (int i = 0; i < 200000; ++i) nested += "<a>";
    // The first 200 bytes of a good description, cut off with elements still open.
    const std::string not_closed = Description(Default_Access_Point).substr(0, 200);
    // Besides empty, non-XML, truncated and deeply nested input: a wrong root, a required element
    // as root, and a UTF-16 little-endian byte order mark followed by nothing but '<'.
    const std::string cases[] = {
        "",
        "not xml at all",
        not_closed,
        "<?xml version=\"1.0\"?><Other/>",
        "<ProfileHeader/>",
        "<ISO15745Profile>" + nested,
        "<ISO15745Profile><ProfileHeader/><ProfileBody>" + nested,
        std::string("\xFF\xFE<\0", 4),
    };
    for (const std::string& xml : cases) {
        TGSDML doc;
        // Only the first 60 bytes are printed, since the nested inputs are hundreds of kilobytes
        // long.
        EXPECT_FALSE(Decode(doc, xml)) << xml.substr(0, 60);
        EXPECT_FALSE(doc.Last_Error.empty());
    }

    TGSDML missing;
    EXPECT_FALSE(missing.Decode_GSDML(fixtures, "no-such-file.xml"));
    // FGSDML_FileName stays empty, so the names are stored only once the file has been read.
    EXPECT_TRUE(missing.FGSDML_FileName.empty()) << "a missing file leaves the document untouched";
    TGSDML folder;
    // A folder given as the file name must fail as well.
    EXPECT_FALSE(folder.Decode_GSDML(std::string(FIXTURES_DIR) + "/", "gsdml"));

    // A file past the size limit is refused before it is read (a sparse file costs no disk).
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path& dir = temp.path();
    // The file starts with a root tag, so only its size can make it fail; resize_file then
    // stretches it one byte past the limit.
    std::ofstream(dir / "huge.xml") << "<ISO15745Profile>";
    fs::resize_file(dir / "huge.xml", TGSDML::Max_File_Size + 1);
    TGSDML huge;
    EXPECT_FALSE(huge.Decode_GSDML(dir.string() + "/", "huge.xml"));
    EXPECT_EQ(huge.Last_Error, "file too large");
}

TEST(GsdmlDocument, DeeplyNestedValidDescriptionStillDecodes)
{
    std::string junk;
    for (int i = 0; i < 50000; ++i) junk += "<Foo>";
    for (int i = 0; i < 50000; ++i) junk += "</Foo>";
    TGSDML doc;
    // Fifty thousand balanced unknown elements among the application process lists: nesting this
    // deep must not make an otherwise usable description fail.
    EXPECT_TRUE(Decode(doc, Description(Default_Access_Point, junk)));
}

TEST(GsdmlEncodings, AccentsSurviveEveryEncoding)
{
    // The reference text holds the euro sign and curly quotes, which Latin-1 lacks, so the
    // windows-1252 case below needs that encoding's extra bytes.
    const std::string utf8 = Description(Default_Access_Point, "",
                                         Texts({{"T_DAP", "Gerät Größe € “x”"}}));
    // Swaps the encoding name in the prolog; the first "utf-8" in a Description is always the
    // declaration.
    auto with_encoding = [&](const std::string& name) {
        std::string s = utf8;
        s.replace(s.find("utf-8"), 5, name);
        return s;
    };
    // Turns UTF-8 into UTF-16 little-endian behind the mark FF FE, one unit per character, which
    // holds for the plane-0 characters used here; "€" (E2 82 AC) has 3 bytes, starts at 0x2, then
    // 0x82, then 0x20AC.
    auto to_utf16le = [](const std::string& ascii_or_utf8) {
        std::u16string wide;
        for (size_t i = 0; i < ascii_or_utf8.size();) {
            unsigned char c = ascii_or_utf8[i];
            uint32_t cp;
            int len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
            for (int k = 1; k < len; ++k) cp = (cp << 6) | (ascii_or_utf8[i + k] & 0x3F);
            wide.push_back(char16_t(cp));
            i += len;
        }
        std::string bytes("\xFF\xFE");
        for (char16_t u : wide) {
            bytes.push_back(char(u & 0xFF));
            bytes.push_back(char(u >> 8));
        }
        return bytes;
    };
    // Swapping each byte pair also turns the mark into FE FF.
    auto to_utf16be = [&](const std::string& s) {
        std::string bytes = to_utf16le(s);
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
        return bytes;
    };
    // ASCII passes; the euro sign and both curly quotes get their windows-1252 bytes; anything
    // else is taken as a two-byte UTF-8 letter and folded into one byte, so "ä" (C3 A4) becomes
    // (0x03 << 6) | 0x24 = 0xE4.
    auto to_cp1252 = [](const std::string& s) {
        std::string out;
        for (size_t i = 0; i < s.size(); ++i) {
            unsigned char c = s[i];
            if (c < 0x80) out += char(c);
            else if (s.compare(i, 3, "€") == 0) out += '\x80', i += 2;
            else if (s.compare(i, 3, "“") == 0) out += '\x93', i += 2;
            else if (s.compare(i, 3, "”") == 0) out += '\x94', i += 2;
            else out += char(((c & 0x1F) << 6) | (s[i + 1] & 0x3F)), i += 1;
        }
        return out;
    };
    // The Latin-1 case keeps only letters ISO-8859-1 has, without the euro sign or quotes.
    const std::string latin1 = Description(Default_Access_Point, "", Texts({{"T_DAP", "Gerät Größe"}}));
    struct Case {
        std::string name;
        std::string bytes;
        std::string expected;
    };
    // A UTF-8 byte order mark outranks a windows-1252 declaration, and UTF-16 without any mark
    // must still decode, its width found from the bytes alone.
    const Case cases[] = {
        {"utf-8", utf8, "Gerät Größe € “x”"},
        {"utf-8 with BOM", "\xEF\xBB\xBF" + utf8, "Gerät Größe € “x”"},
        {"BOM over a windows-1252 declaration", "\xEF\xBB\xBF" + with_encoding("windows-1252"), "Gerät Größe € “x”"},
        {"utf-16", to_utf16le(with_encoding("UTF-16")), "Gerät Größe € “x”"},
        {"utf-16 big-endian", to_utf16be(with_encoding("UTF-16")), "Gerät Größe € “x”"},
        {"utf-16 without byte order mark", to_utf16le(with_encoding("UTF-16")).substr(2), "Gerät Größe € “x”"},
        {"windows-1252", to_cp1252(with_encoding("windows-1252")), "Gerät Größe € “x”"},
        {"ISO-8859-1", to_cp1252([&] { std::string s = latin1; s.replace(s.find("utf-8"), 5, "ISO-8859-1"); return s; }()),
         "Gerät Größe"},
    };
    for (const Case& c : cases) {
        TGSDML doc;
        // ASSERT inside the loop ends the whole test at the first case that fails to decode.
        ASSERT_TRUE(Decode(doc, c.bytes)) << c.name << ": " << doc.Last_Error;
        EXPECT_EQ(doc.GetString_ExternalTextList("T_DAP"), c.expected) << c.name;
    }
}

TEST(GsdmlEncodings, DeclarationIsFoundAndConverted)
{
    // Single quotes and spaces around '=' are allowed, and the name comes back lower-cased.
    EXPECT_EQ(Declared_Encoding("<?xml version='1.0' encoding = 'Windows-1252'?><a/>"), "windows-1252");
    // An encoding attribute outside the XML declaration does not count.
    EXPECT_EQ(Declared_Encoding("<?xml version=\"1.0\"?><a encoding=\"x\"/>"), "");
    EXPECT_EQ(Declared_Encoding("<a/>"), "");
    // A byte that windows-1252 leaves unassigned comes through as the same code point instead of
    // failing.
    EXPECT_EQ(Windows1252_To_Utf8("\x80\x81\xE9\x9F"), "€\xC2\x81" "éŸ");
    EXPECT_TRUE(Is_Western_8bit_Buffer("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"));
    // A UTF-8 byte order mark outranks the windows-1252 declaration here as it does in decoding.
    EXPECT_FALSE(Is_Western_8bit_Buffer("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>"));
    EXPECT_FALSE(Is_Western_8bit_Buffer("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>"));
    EXPECT_FALSE(Is_Western_8bit_Buffer(""));
}

TEST(GsdmlDocument, FileFromDisk)
{
    // Read through the path: folder (with its separator) plus file name.
    namespace fs = std::filesystem;
    const TempDir temp;
    const fs::path& dir = temp.path();
    const std::string xml = Description(Default_Access_Point, "", Texts({{"T_DAP", "Kopf"}}));
    // Binary mode writes the bytes unchanged.
    std::ofstream(dir / "a.xml", std::ios::binary) << xml;
    TGSDML doc;
    EXPECT_TRUE(doc.Decode_GSDML(dir.string() + "/", "a.xml")) << doc.Last_Error;
    EXPECT_EQ(doc.GetString_ExternalTextList("T_DAP"), "Kopf");
}

TEST(GsdmlEncodings, OtherEightBitEncodingsAreConvertedOrRefusedByName)
{
    // "Łódź" in windows-1250 and "€ Œ" in ISO-8859-15: bytes that Latin-1 reads as other letters.
    auto declaring = [](const std::string& encoding, const std::string& value) {
        // The "@" placeholder is swapped for raw bytes after the encoding name has been changed.
        std::string xml = Description(Default_Access_Point, "", Texts({{"T_DAP", "@"}}));
        xml.replace(xml.find("utf-8"), 5, encoding);
        xml.replace(xml.find('@'), 1, value);
        return xml;
    };
    // A raw 0xE4 byte under a UTF-8 declaration.
    const std::string latin1 = declaring("utf-8", "Ger\xE4t");
    struct Case {
        std::string name;
        std::string bytes;
        const char* text;   // nullptr: refused
        const char* error;  // part of the reason
    };
    // Names that are unknown or carry a "//IGNORE" suffix are refused by name, shown lower-cased;
    // with the prolog cut away, as in the case without a declaration, UTF-8 is assumed.
    const Case cases[] = {
        {"windows-1250", declaring("windows-1250", "\xA3\xF3\x64\x9F"), "Łódź", ""},
        {"ISO-8859-15", declaring("ISO-8859-15", "\xA4 \xBC"), "€ Œ", ""},
        {"byte windows-1250 leaves undefined", declaring("windows-1250", "\x81"), nullptr,
         "not valid windows-1250 text at byte "},
        {"unknown encoding", declaring("x-no-such-code", "abc"), nullptr, "unsupported encoding \"x-no-such-code\""},
        {"converter suffix", declaring("windows-1250//IGNORE", "\x81"), nullptr,
         "unsupported encoding \"windows-1250//ignore\""},
        {"Latin-1 bytes declared UTF-8", latin1, nullptr, "not valid UTF-8 at byte "},
        {"Latin-1 bytes without a declaration", latin1.substr(latin1.find("?>") + 2), nullptr,
         "not valid UTF-8 at byte "},
        {"cut UTF-8 sequence", declaring("utf-8", "\xE2\x82"), nullptr, "not valid UTF-8 at byte "},
    };
    for (const Case& c : cases) {
        TGSDML doc;
        const bool decoded = Decode(doc, c.bytes);
        // A null text means refusal is expected; the reason is matched as a substring because the
        // byte offset after it varies.
        if (c.text) {
            ASSERT_TRUE(decoded) << c.name << ": " << doc.Last_Error;
            EXPECT_EQ(doc.GetString_ExternalTextList("T_DAP"), c.text) << c.name;
        } else {
            EXPECT_FALSE(decoded) << c.name;
            EXPECT_NE(doc.Last_Error.find(c.error), std::string::npos) << c.name << ": " << doc.Last_Error;
        }
    }
    // The offset names the first bad byte.
    TGSDML doc;
    EXPECT_FALSE(Decode(doc, latin1));
    // rfind at 0 is a starts-with test: the offset counts from the start of the buffer, prolog
    // included, and is followed by a space.
    EXPECT_EQ(doc.Last_Error.rfind("not valid UTF-8 at byte " + std::to_string(latin1.find('\xE4')) + " ", 0), 0u)
        << doc.Last_Error;
}

TEST(GsdmlEncodings, WideTextsMustBeWholeAndValid)
{
    // "<?xml" and the rest of a small description in UTF-16 little-endian, UTF-32 big-endian.
    const std::string ascii = Description(Default_Access_Point, "", Texts({{"T_DAP", "Kopf"}}));
    // Each ASCII byte fills one unit of `unit` bytes, at the low end for little-endian and at the
    // high end for big-endian, with zeros elsewhere.
    auto widen = [&](size_t unit, bool big_endian) {
        std::string out;
        for (const char c : ascii) {
            std::string code(unit, '\0');
            code[big_endian ? unit - 1 : 0] = c;
            out += code;
        }
        return out;
    };
    const std::string utf16 = "\xFF\xFE" + widen(2, false);
    // No byte order mark here, so UTF-32 big-endian must be recognised from the zero pattern
    // around "<".
    const std::string utf32 = widen(4, true);
    std::string lone_surrogate = utf16;
    // Inserts the unit 0xD800 in little-endian order before the "K" of "Kopf", a high surrogate
    // with no low surrogate after it.
    lone_surrogate.insert(lone_surrogate.find(std::string("K\0", 2)), std::string("\x00\xD8", 2));
    struct Case {
        std::string name;
        std::string bytes;
        const char* error;  // nullptr: decodes
    };
    // An odd byte count, or a length that is not a multiple of four for UTF-32, is reported as not
    // well-formed before any character is converted.
    const Case cases[] = {
        {"UTF-16", utf16, nullptr},
        {"UTF-32 without a byte order mark", utf32, nullptr},
        {"UTF-16 with an odd number of bytes", utf16 + "\n",
         "not well-formed: UTF-16 text with an odd number of bytes"},
        {"UTF-16 cut to an odd length", utf16.substr(0, utf16.size() - 1),
         "not well-formed: UTF-16 text with an odd number of bytes"},
        {"UTF-32 with a stray byte", utf32 + "\n",
         "not well-formed: UTF-32 text whose length is not a multiple of four bytes"},
        {"UTF-16 with a lone surrogate", lone_surrogate, "not valid UTF-16LE text at byte "},
    };
    for (const Case& c : cases) {
        TGSDML doc;
        const bool decoded = Decode(doc, c.bytes);
        if (!c.error) {
            ASSERT_TRUE(decoded) << c.name << ": " << doc.Last_Error;
            EXPECT_EQ(doc.GetString_ExternalTextList("T_DAP"), "Kopf") << c.name;
        } else {
            EXPECT_FALSE(decoded) << c.name;
            // Prefix match, since the surrogate message goes on with an offset.
            EXPECT_EQ(doc.Last_Error.rfind(c.error, 0), 0u) << c.name << ": " << doc.Last_Error;
        }
    }
}

TEST(GsdmlEncodings, FindInvalidUtf8)
{
    struct Case {
        std::string text;
        size_t invalid_at;
    };
    const std::string long_ascii(100, 'a');
    // npos means no invalid byte was found.
    const size_t valid = std::string_view::npos;
    // Long ASCII runs put bad bytes past the first hundred; a sequence cut off at the end is
    // reported at its lead byte, offset 200.
    const Case cases[] = {
        {"", valid},
        {"plain", valid},
        {"Gerät € 𝄞", valid},
        {long_ascii + "é" + long_ascii, valid},
        {long_ascii + "\xE9" + long_ascii, 100},    // Latin-1 é inside a long ASCII run
        {long_ascii + long_ascii + "\xC3", 200},    // cut at the very end
        {"\xC0\xAF", 0},                            // overlong '/'
        {"a\xED\xA0\x80", 1},                       // surrogate
        {"\xF4\x90\x80\x80", 0},                    // beyond U+10FFFF
        {"ok\x80", 2},                              // continuation byte alone
    };
    // The result is the offset of the first byte of the first bad sequence, such as 1 for the
    // surrogate after "a".
    for (const Case& c : cases) EXPECT_EQ(Find_Invalid_Utf8(c.text), c.invalid_at) << c.text;
}

/*
 * Checks how a language file is read into a text table. Each test writes raw bytes into the
 * LANGUAGE folder of a temporary work directory, applies them to a new TTextTable and compares
 * entries with an untouched table, which serves as the English reference. Table-driven cases cover
 * the line syntax, indices out of range, text encodings and unreadable input. Later tests drive
 * Load_Texts through the workspace's Language field and its fallback to English, then check the
 * language files shipped in the LANGUAGE folder.
 */
#include "shell/language_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Put before a case's bytes, it marks them as UTF-8. Cases without it must be recognised by a
// UTF-16 mark or read as Windows-1252, as the Encodings cases expect.
const std::string utf8_bom = "\xEF\xBB\xBF";
// The delimiter sign of the entry syntax. Text between two of them keeps its blanks, and a single
// one cuts the text at that point, as LineRules checks.
const std::string pilcrow = "\xC2\xB6";  // U+00B6 in UTF-8

// Each test gets a new temporary directory with a LANGUAGE subfolder, and ws points there so
// Load_Texts searches only that directory.
class LanguageFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must exist before write(), which puts files straight into LANGUAGE without creating the
        // folder.
        fs::create_directories(dir / "LANGUAGE");
        // Load_Texts locates language files through the workspace, so its work directory must be
        // the temporary one.
        ws.Set_Work_Dir(dir);
    }

    // Binary mode, so CR bytes and the zero bytes of UTF-16 reach the file exactly as given.
    fs::path write(const std::string& name, const std::string& bytes)
    {
        const fs::path path = dir / "LANGUAGE" / name;
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before anything reads it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // Always writes Test.lng, replacing the previous case's file, and applies it to a newly built
    // table, so each case sees only its own bytes.
    TTextTable apply(const std::string& bytes)
    {
        TTextTable table;
        Apply_Language_File(table, write("Test.lng", bytes));
        return table;
    }

    // temp is declared before dir because members are initialised in declaration order, and dir is
    // taken from temp.
    TempDir temp;
    const fs::path dir = temp.path();
    TWorkspace ws;
};

// UTF-16 bytes of an ASCII/BMP text given as UTF-16 code units.
std::string utf16(std::u16string_view text, bool big_endian)
{
    // The mark matches the byte order chosen for the code units that follow.
    std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        // Each code unit is split into two bytes. A character outside the BMP is already two units
        // in a u16string, so it comes out as its surrogate pair.
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

// One line-syntax case: the file text, the index to read back and the text expected there.
struct LineCase {
    const char* what;
    std::string file;  // after a UTF-8 byte-order mark
    int index;
    std::string expected;
};

TEST_F(LanguageFileTest, LineRules)
{
    // A default-built table holds the English texts. An expectation of english[i] means the line
    // was ignored.
    const TTextTable english;
    const std::vector<LineCase> cases = {
        {"delimited text keeps its trailing blank", "STR9 = " + pilcrow + "Nessuna " + pilcrow, 9, "Nessuna "},
        {"delimited text keeps blanks at both ends", "STR9 = " + pilcrow + "  x  " + pilcrow, 9, "  x  "},
        {"a sign alone gives an empty entry", "STR9 = " + pilcrow, 9, ""},
        {"anything after the closing sign is dropped", "STR9 = " + pilcrow + "a " + pilcrow + " note", 9, "a "},
        {"a sign inside the text cuts it", "STR9 = a " + pilcrow + " b", 9, "a "},
        {"no blank before = : the last digit is lost", "STR12=Info", 1, "Info"},
        {"... and the intended entry stays", "STR12=Info", 12, english[12]},
        {"comment after the text", "STR12 = Info /#/ hint of the info button", 12, "Info"},
        {"a comment alone is no text", "STR5 = /#/ spare", 5, english[5]},
        {"an empty text is skipped", "STR5 =   ", 5, english[5]},
        {"line trimmed of blanks and controls", " \t STR15 = Nuova \t ", 15, "Nuova"},
        {"blanks around the index", "STR 15 = Nuova", 15, "Nuova"},
        {"= inside the text", "STR15 = a = b", 15, "a = b"},
        {"later line wins", "STR7 = first\nSTR7 = second", 7, "second"},
        {"index 1699 is the last", "STR1699 = last", 1699, "last"},
        {"index 0", "STR0 = Inizio", 0, "Inizio"},
        {"lower-case prefix skipped", "str3 = x", 3, english[3]},
        {"non-numeric index skipped", "STRx3 = x\nSTR3a = x", 3, english[3]},
        {"hexadecimal index skipped", "STR0x3 = x", 3, english[3]},
        {"no = at all", "STR3 x", 3, english[3]},
        {"header and notes around entries", "Italiano\n; note\n\nSTR3 = x\nSTRING", 3, "x"},
        {"CR LF and lone CR end lines too", "STR3 = a\r\nSTR4 = b\rSTR3 = c", 3, "c"},
    };
    // Each case builds its own file and table, so a skipped line cannot be masked by an earlier
    // case. For example, "STR12=Info" with no blank before = must land in entry 1 while entry 12
    // stays English.
    for (const auto& c : cases) {
        const TTextTable table = apply(utf8_bom + c.file);
        EXPECT_EQ(table[c.index], c.expected) << c.what;
    }
}

TEST_F(LanguageFileTest, BadIndicesNeverTouchTheTable)
{
    const TTextTable english;
    // No byte-order mark here. Indices of 1700 and above, negative ones, ones too large for an
    // int, empty ones and a line starting with = must all be skipped.
    const TTextTable table = apply("STR1700 = x\nSTR-1 = x\nSTR99999999999999999999 = x\nSTR = x\nSTR=x\n=x\n");
    // Every valid entry must still equal the English text.
    for (int i = 0; i < TTextTable::Text_Count; ++i) ASSERT_EQ(table[i], english[i]) << i;
    // Reading outside the range is expected to give an empty string rather than fail.
    EXPECT_EQ(table[1700], "");
    EXPECT_EQ(table[-1], "");
}

TEST_F(LanguageFileTest, OneTranslatedEntryLeavesTheOthersEnglish)
{
    const TTextTable english;
    // A comment-only header line before the entry must not disturb any other index.
    const TTextTable table = apply(utf8_bom + "/#/ header\nSTR9 = " + pilcrow + "Nessuna " + pilcrow + "\n");
    for (int i = 0; i < TTextTable::Text_Count; ++i) {
        if (i == 9) continue;
        ASSERT_EQ(table[i], english[i]) << i;
    }
    EXPECT_EQ(table[9], "Nessuna ");
}

TEST_F(LanguageFileTest, Encodings)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string expected;  // entry 0, UTF-8
    };
    // The text sits between two signs and is followed by a note. It includes a non-BMP character,
    // so the UTF-16 cases exercise surrogate pairs.
    const std::u16string line = u"STR0 = \u00B6Z\u00FCrich \u20AC \U0001F600 \u00B6 note";
    // The UTF-8 form of the text between the signs, trailing blank kept and note dropped.
    const std::string expected = "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80 ";
    // A trailing single byte after UTF-16 data makes the length odd. That stray byte must be
    // ignored, not break the decoding.
    const std::vector<Case> cases = {
        {"UTF-8 with mark", utf8_bom + "STR0 = " + pilcrow + "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80 " + pilcrow,
         expected},
        {"UTF-16 LE", utf16(line, false), expected},
        {"UTF-16 BE", utf16(line, true), expected},
        {"UTF-16 LE, odd last byte", utf16(line, false) + "\n", expected},
        {"Windows-1252", "STR0 = perch\xE8 \x80 \x9C\xFF", "perch\xC3\xA8 \xE2\x82\xAC \xC5\x93\xC3\xBF"},
        {"Windows-1252 pilcrow", "STR0 = \xB6 x \xB6", " x "},
        {"bad UTF-8 bytes become replacement characters", utf8_bom + "STR0 = a\xC3(\xFF", "a\xEF\xBF\xBD(\xEF\xBF\xBD"},
        {"UTF-16 lone surrogate", utf16(u"STR0 = a\xD800z", false), "a\xEF\xBF\xBDz"},
    };
    // Only entry 0 is inspected, so each case only needs to set that entry.
    for (const auto& c : cases) EXPECT_EQ(apply(c.bytes)[0], c.expected) << c.what;
}

TEST_F(LanguageFileTest, UnreadableInputChangesNothing)
{
    const TTextTable english;
    // An empty file, a UTF-8 mark alone, a UTF-16 LE mark alone, and a BE mark with one stray byte
    // must all leave entry 0 in English.
    for (const std::string& bytes : {std::string(), utf8_bom, std::string("\xFF\xFE"), std::string("\xFE\xFF\x00")}) {
        const TTextTable table = apply(bytes);
        EXPECT_EQ(table[0], english[0]);
    }
    TTextTable table;
    // A path that does not exist and a path that is a folder must both be tolerated without
    // throwing, and leave the table as it was.
    Apply_Language_File(table, dir / "LANGUAGE" / "Missing.lng");
    Apply_Language_File(table, dir / "LANGUAGE");  // a folder
    EXPECT_EQ(table[0], english[0]);
}

// Entry 1 is made stale first, to show that Load_Texts resets the table to English before applying
// the chosen file.
TEST_F(LanguageFileTest, LoadTextsUsesTheChosenLanguage)
{
    // English.lng is also present, but only the chosen language's file may supply entry 0.
    write("Italiano.lng", utf8_bom + "STR0 = Inizio\n");
    write("English.lng", "STR0 = Start\n");
    TTextTable table;
    table.Set(1, "left over from an earlier language");
    ws.Language = "Italiano";
    Load_Texts(ws, table);
    EXPECT_EQ(ws.Language, "Italiano");
    EXPECT_EQ(table[0], "Inizio");
    EXPECT_EQ(table[1], TTextTable()[1]);  // rebuilt from English first
}

TEST_F(LanguageFileTest, LoadTextsFallsBackToEnglish)
{
    write("English.lng", "STR0 = Start\n");
    // A sibling of the language folder: a name from the settings file must not reach it.
    std::ofstream(dir / "Escape.lng") << "STR0 = escaped\n";
    // Unknown names, an empty name, and names that climb out of LANGUAGE with either slash must
    // all fall back to English and rewrite ws.Language.
    for (const std::string language : {"Klingon", "", "../Escape", "..\\Escape"}) {
        TTextTable table;
        ws.Language = language;
        Load_Texts(ws, table);
        EXPECT_EQ(ws.Language, "English") << language;
        EXPECT_EQ(table[0], "Start") << language;
        // English.lng sets only entry 0, so entry 18 must come from the built-in English table.
        EXPECT_EQ(table[18], "Error! Project not Valid") << language;
    }
}

TEST_F(LanguageFileTest, LoadTextsWithoutLanguageFolder)
{
    // With no LANGUAGE folder at all, only the built-in English texts remain, and the stale entry
    // is replaced.
    fs::remove_all(dir / "LANGUAGE");
    TTextTable table;
    table.Set(0, "stale");
    ws.Language = "Deutsch";
    Load_Texts(ws, table);
    EXPECT_EQ(ws.Language, "English");
    EXPECT_EQ(table[0], "Begin");
}

TEST_F(LanguageFileTest, ShippedLanguageFilesTranslateTheMainScreens)
{
    // The shipped LANGUAGE folder is located two directory levels above FIXTURES_DIR.
    const fs::path shipped = fs::path(FIXTURES_DIR).parent_path().parent_path() / "LANGUAGE";
    const TTextTable english;
    for (const std::string language : {"Italiano", "Deutsch"}) {
        const fs::path file = shipped / (language + ".lng");
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        TTextTable table;
        Apply_Language_File(table, file);
        // A sample of entries from the main screens must each be translated and not empty.
        for (const int i : {0, 15, 18, 100, 105, 200, 300, 304, 316, 321}) {
            EXPECT_NE(table[i], english[i]) << language << " " << i;
            EXPECT_FALSE(table[i].empty()) << language << " " << i;
        }
        // Texts the program completes keep their framing blanks.
        EXPECT_EQ(table[304].back(), ' ') << language;
        // Entry 317 is joined between two names in the language question, so it needs a blank on
        // both sides.
        EXPECT_EQ(table[317].front(), ' ') << language;
        EXPECT_EQ(table[317].back(), ' ') << language;
        EXPECT_EQ(table[9].back(), ' ') << language;
        // Entries outside the translated screens stay in English.
        EXPECT_EQ(table[1000], english[1000]) << language;  // beyond the translated screens
        // Our own texts: translated, with the same places for the values the program puts in.
        for (int i = 1500; i <= 1518; ++i) {
            // Each of entries 1500 to 1518 must differ from English. A placeholder %1 to %8 must
            // appear in the translation exactly when it appears in the English text.
            EXPECT_NE(table[i], english[i]) << language << " " << i;
            for (const char* place : {"%1", "%2", "%3", "%4", "%5", "%6", "%7", "%8"})
                EXPECT_EQ(table[i].find(place) == std::string::npos, english[i].find(place) == std::string::npos)
                    << language << " " << i << " " << place;
        }
    }
}

}  // namespace

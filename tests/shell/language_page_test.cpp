/*
 * Covers the language chooser's logic without a window. TLangPage splits a list of language files
 * into pages of six slots and decides when Previous and Next show. Create_Lang_List, Flag_Picture,
 * Load_Picked_Language and Change_Language_Question are checked against real temporary folders and
 * the shared text table. Set_Languages must come before any paging call.
 */
#include "shell/language_page.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Names L10.lng, L11.lng and so on have two-digit numbers, so any sort keeps them in order and
// slot indices equal list positions.
std::vector<std::string> Languages(int count)
{
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back("L" + std::to_string(10 + i) + ".lng");
    return names;
}

}  // namespace

TEST(LangPage, PagingTable)
{
    // languages, page reached by pressing Next (page - 1) times, then what the page shows
    const struct {
        // Pages are counted from 1 and show at most six slots. For example, 13 languages give
        // ceil(13/6) = 3 pages, and page 3 shows 13 - 12 = 1 slot holding index 12.
        int languages, page, pages, slots;
        bool previous, next;
        int first_index;  // language in slot 1, -1 when hidden
    } cases[] = {
        {0, 1, 0, 0, false, true, -1},  // no language: Next stays visible and does nothing
        {1, 1, 1, 1, false, false, 0},
        {6, 1, 1, 6, false, false, 0},
        {7, 1, 2, 6, false, true, 0},
        {7, 2, 2, 1, true, false, 6},
        {13, 3, 3, 1, true, false, 12},
        {12, 2, 2, 6, true, false, 6},
    };
    for (const auto& c : cases) {
        TLangPage page;
        page.Set_Languages(Languages(c.languages));
        // Page p is reached by pressing Next p - 1 times from the first page.
        for (int i = 1; i < c.page; ++i) page.Next();
        SCOPED_TRACE(testing::Message() << c.languages << " languages, page " << c.page);
        EXPECT_EQ(page.Show_Page(), c.page);
        EXPECT_EQ(page.Page_Count(), c.pages);
        EXPECT_EQ(page.Slots_Shown(), c.slots);
        EXPECT_EQ(page.Previous_Visible(), c.previous);
        EXPECT_EQ(page.Next_Visible(), c.next);
        // Slots are numbered from 1, and the result is an index into the list given to
        // Set_Languages.
        const auto first = page.Slot_Language(1);
        EXPECT_EQ(first ? static_cast<int>(*first) : -1, c.first_index);
        // The slot just past the last one shown must be empty, including slot 1 when nothing is
        // shown.
        EXPECT_FALSE(page.Slot_Language(c.slots + 1).has_value());
    }
}

TEST(LangPage, NextAndPreviousStopAtTheEnds)
{
    TLangPage page;
    page.Set_Languages(Languages(7));
    // Previous on the first page and Next on the last page leave the page unchanged.
    page.Previous();
    EXPECT_EQ(page.Show_Page(), 1);
    page.Next();
    page.Next();
    EXPECT_EQ(page.Show_Page(), 2);
    EXPECT_EQ(*page.Slot_Language(1), 6u);
    page.Previous();
    EXPECT_EQ(page.Show_Page(), 1);

    TLangPage empty;
    // With no languages, Next is visible but the page stays 1 with no slots.
    empty.Next();
    EXPECT_EQ(empty.Show_Page(), 1);
    EXPECT_EQ(empty.Slots_Shown(), 0);
}

TEST(LangList, OrdinaryLanguageFilesSortedWithoutCase)
{
    TempDir dir;
    // Only regular, writable files ending in lower-case ".lng" with some name before the extension
    // are listed. Hidden names count, but folders, symbolic links, read-only files, other
    // extensions and a bare ".lng" do not.
    for (const char* name : {"italiano.lng", "Deutsch.lng", "English.lng", ".hidden.lng", "readme.txt", ".lng",
                             "Upper.LNG", "ReadOnly.lng"})
        dir.Write(name, "STR0 = x\n");
    fs::create_directory(dir.path() / "Folder.lng");
    fs::create_symlink(dir.path() / "English.lng", dir.path() / "Link.lng");
    fs::permissions(dir.path() / "ReadOnly.lng", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    // Sorted without regard to case: italiano comes after English, and .hidden sorts first.
    EXPECT_EQ(Create_Lang_List(dir.path()),
              (std::vector<std::string>{".hidden.lng", "Deutsch.lng", "English.lng", "italiano.lng"}));
    EXPECT_TRUE(Create_Lang_List(dir.path() / "missing").empty());
    EXPECT_EQ(Language_Name("italiano.lng"), "italiano");

    // By letters, not bytes: the accented capital sorts with its plain letter.
    TempDir other;
    for (const char* name : {"Zulu.lng", "Čeština.lng", "Dansk.lng", "català.lng", "Ελληνικά.lng"})
        other.Write(name, "STR0 = x\n");
    EXPECT_EQ(Create_Lang_List(other.path()),
              (std::vector<std::string>{"català.lng", "Čeština.lng", "Dansk.lng", "Zulu.lng", "Ελληνικά.lng"}));
}

TEST(LangList, FlagPictureFallsBackToDefaultThenNone)
{
    TempDir dir;
    // A flag picture is the language's own .bmp, else DefaultFlag.bmp, else an empty path. Only
    // the existence of a regular file matters, not its contents.
    EXPECT_EQ(Flag_Picture(dir.path(), "Italiano"), fs::path());
    dir.Write("DefaultFlag.bmp", "STR0 = x\n");
    EXPECT_EQ(Flag_Picture(dir.path(), "Italiano"), dir.path() / "DefaultFlag.bmp");
    dir.Write("Italiano.bmp", "STR0 = x\n");
    EXPECT_EQ(Flag_Picture(dir.path(), "Italiano"), dir.path() / "Italiano.bmp");
    // A folder with the flag's name is passed over, so the default picture is returned.
    fs::create_directory(dir.path() / "Deutsch.bmp");  // a folder is no picture
    EXPECT_EQ(Flag_Picture(dir.path(), "Deutsch"), dir.path() / "DefaultFlag.bmp");
}

TEST(LangList, PickedLanguageLeavesWorkspaceLanguageAlone)
{
    TempDir dir;
    TWorkspace ws;
    ws.Set_Work_Dir(dir.path());
    ws.Language = "Deutsch";
    TTextTable table;
    table.Set(304, "changed");
    // Load_Picked_Language fills the table for a preview without storing the picked name in the
    // workspace. Even a failed load rebuilds the table in English.
    Load_Picked_Language(ws, "Missing", table);  // no file: the load falls back to English
    EXPECT_EQ(ws.Language, "Deutsch");
    EXPECT_NE(table[304], "changed");  // the table was rebuilt
}

TEST(LangList, QuestionJoinsTheThreeTexts)
{
    // Texts() is the shared table, so these settings stay in place for later tests in the same
    // process.
    Texts().Set(316, "Do you want to change the Language from ");
    Texts().Set(317, " to ");
    Texts().Set(318, "?");
    EXPECT_EQ(Change_Language_Question("English", "Italiano"),
              "Do you want to change the Language from English to Italiano?");
}

/*
 * Tests the English text table. English_Texts supplies (index, text) pairs. A TTextTable built
 * from them holds Text_Count entries, and every index not listed is the blank " ". Texts() is a
 * shared table that tests may overwrite with Set and then must rebuild with Build_English_Texts,
 * so later tests see the English wording again. Text_Filled puts values into the numbered places
 * of a stored text.
 */
#include "common/english_texts.h"
#include "common/text_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every listed index must fall inside the table and appear only once, and no listed text may be
// the single space, because that is what marks an unused slot.
TEST(EnglishTexts, EachIndexOnceAndInsideTheTable)
{
    std::set<int> seen;
    for (const auto& [index, text] : English_Texts()) {
        EXPECT_TRUE(index >= 0 && index < TTextTable::Text_Count) << index;
        EXPECT_TRUE(seen.insert(index).second) << "listed twice: " << index;
        EXPECT_NE(std::string(text), " ") << index;
    }
}

// The blocks below are inclusive at both ends, so {0, 33} covers 34 entries. Adding a text outside
// them, or leaving one inside them blank, fails this test.
TEST(EnglishTexts, UsedBlocksFilledAndTheRestBlank)
{
    const std::vector<std::pair<int, int>> used = {{0, 33},      {100, 110},   {200, 207},   {300, 321},
                                                   {400, 784},   {900, 905},   {1000, 1037}, {1100, 1137},
                                                   {1200, 1225}, {1300, 1307}, {1400, 1486}, {1500, 1518},
                                                   {1550, 1553}, {1570, 1599}, {1600, 1603}, {1615, 1656},
                                                   {1660, 1686}};
    const TTextTable table;
    for (int i = 0; i < TTextTable::Text_Count; ++i) {
        bool in_use = i == 850;  // a row-deletion prefix kept from an older block
        for (const auto& [first, last] : used) in_use = in_use || (i >= first && i <= last);
        // Index 664 sits inside the 400..784 block yet must be the empty string, so it is checked
        // before the in-use test.
        if (i == 664)
            EXPECT_EQ(table[i], "");
        else if (in_use)
            EXPECT_FALSE(table[i].empty() || table[i] == " ") << i;
        else
            EXPECT_EQ(table[i], " ") << i;
    }
}

// Trailing spaces and misspellings are part of the expected text, so rewording any of these
// entries breaks this test.
TEST(EnglishTexts, KnownWordingExactly)
{
    const std::vector<std::pair<int, std::string>> known = {
        {0, "Begin"},
        {9, "None Configuration Opened "},
        {11, "Opened Configuration of the Converter : "},
        {18, "Error! Project not Valid"},
        {23, "Open an exists configuration"},
        {105, "Error! Name project is not valid"},
        {107, "Error! Name Project is not valid"},
        {202, "List of Avaliable Configurations"},
        {304, "Selected Language : "},
        {305, "Page "},
        {306, " / "},
        {316, "Do you want to change the Language from "},
        {317, " to "},
        {318, "?"},
        {413, "Insert Second byte of SubNet Mask"},
        {469, "Do you want to exit without saving changes?"},
        {598, "Insert Second byte of Default Gateway"},
        {850, "Are you sure to delete the Row number "},
        {905, "File already exists. Do you want to overwrite?"},
        {1037, "Error!!! Check the Ip Address"},
        {1129, "Error!! Maximun number devices are already present"},
        {1133, "Update Time must be major or equal to "},
        {1200, "PROFINET Modules/Submodules Definition"},
        {1460, "Error row "},
        {1475, "Are you sure to delete the Row number "},
        {1479, "!! [SNMP Write] Descrtiption is not correct (allowed characters are \"a\"..\"z\", \"A\"..\"Z\" and "
               "\"0\"..\"9\"). First character must be a letter and must be lowercase"},
        {1480, "Error!! The Descriptions must be all differents"},
    };
    const TTextTable table;
    for (const auto& [index, text] : known) EXPECT_EQ(table[index], text) << index;
}

// Each pair must hold identical text; changing one side without the other fails.
TEST(EnglishTexts, SharedWordingAgrees)
{
    const std::vector<std::pair<int, int>> same = {
        {19, 314}, {1134, 1135}, {1136, 1137}, {407, 586}, {410, 589}, {412, 591}, {419, 597}, {422, 600},
        {1439, 1452}, {1449, 1458}, {404, 1125}, {405, 1127}, {1300, 1301}, {100, 101}};
    const TTextTable table;
    for (const auto& [a, b] : same) EXPECT_EQ(table[a], table[b]) << a << " / " << b;
}

// %1 takes the first value and %2 the second. %0, and a place with no value such as %3, stay as
// written, and so does a % with no digit after it, including one at the end.
TEST(EnglishTexts, FilledTextsPutEachValueAtItsPlace)
{
    const std::pair<std::string, std::string> cases[] = {
        {"%2 before %1", "b before a"},
        {"%1%1 100%", "aa 100%"},      // a lone "%" stays
        {"%3 and %0 stay", "%3 and %0 stay"},  // places without a value
        {"no place", "no place"},
        {"ends in %", "ends in %"},
    };
    for (const auto& [text, filled] : cases) {
        // Index 1699 is outside every used block, so overwriting it clobbers no real text. The
        // rebuild after the loop restores the shared table for other tests.
        Texts().Set(1699, text);
        EXPECT_EQ(Text_Filled(1699, {"a", "b"}), filled) << text;
    }
    Texts().Build_English_Texts();
}

// A rebuild overwrites both a changed used entry and a changed blank one, so no change survives:
// 1699 goes back to " ".
TEST(EnglishTexts, RebuildingRestoresEnglish)
{
    TTextTable table;
    table.Set(18, "changed");
    table.Set(1699, "changed");
    table.Build_English_Texts();
    EXPECT_EQ(table[18], "Error! Project not Valid");
    EXPECT_EQ(table[1699], " ");
}

}  // namespace

#include "common/text_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// Each list is in the order the user should read it; sorting any permutation must give it back.
TEST(TextOrder, NamesSortByLettersWithoutCaseOrAccents)
{
    const std::vector<std::vector<std::string>> lists = {
        // Accented capitals among their plain letters, not after "Z" as their bytes would put them.
        {"Català", "Čeština", "Dansk", "Deutsch", "English", "Español", "Íslenska", "Italiano", "Magyar",
         "Ñandú", "Norsk", "Österreichisch", "Polski", "Suomi", "Zulu", "Ελληνικά", "Русский"},
        // Names of equal letters: plain before accented, then by bytes (capitals first).
        {"DEUTSCH", "Deutsch", "deutsch", "English", "english", "Enğlish"},
        {"ČEŠTINA", "Čeština", "čeština", "Cf"},
        {"Ålborg", "Åmål", "Azur"},
        {"ΑΛΦΑ", "βήτα", "Γάμμα"},
        {"Жук", "жуки", "Ящик"},
        {"a", "a\xff", "b"},  // a byte outside UTF-8 stays in its place and never breaks the order
        {"", "A", "ÀB", "AC"},
    };
    for (const auto& expected : lists) {
        std::vector<std::string> shuffled = expected;
        std::sort(shuffled.begin(), shuffled.end());  // byte order, one permutation
        std::sort(shuffled.begin(), shuffled.end(), Letters_Less);
        EXPECT_EQ(shuffled, expected);
        std::reverse(shuffled.begin(), shuffled.end());
        std::stable_sort(shuffled.begin(), shuffled.end(), Letters_Less);
        EXPECT_EQ(shuffled, expected);
    }
    // A strict order: nothing is less than itself, and distinct names are never equal.
    EXPECT_FALSE(Letters_Less("Čeština", "Čeština"));
    EXPECT_TRUE(Letters_Less("Deutsch", "deutsch") != Letters_Less("deutsch", "Deutsch"));
}

/*
 * Runs the texts command and reads each output line as an index, a tab and a text. Indexes must
 * rise strictly, so every entry is printed once and in order. Each text must equal the built-in
 * table's. Entries that are a single space count as unused and must not be printed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "../run_command.h"
#include "common/text_table.h"

namespace {

TEST(CliTexts, PrintsEveryUsedEntryOnceInIndexOrder)
{
    const std::filesystem::path cli = std::filesystem::path(BIN_DIR) / "cfg4k21-cli";
    if (!std::filesystem::exists(cli)) GTEST_SKIP() << "cfg4k21-cli not built";
    const TCommand_Result run = Run_Command(cli.string() + " texts");
    ASSERT_EQ(run.exit_code, 0);
    const std::string& out = run.output;

    std::map<int, std::string> printed;
    int last = -1;
    for (size_t start = 0; start < out.size();) {
        const size_t end = out.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "unterminated last line";
        const std::string line = out.substr(start, end - start);
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        EXPECT_EQ(line.find('\t', tab + 1), std::string::npos) << "raw tab in " << line;
        const int index = std::stoi(line.substr(0, tab));
        EXPECT_GT(index, last);
        last = index;
        printed[index] = line.substr(tab + 1);
        start = end + 1;
    }
    const TTextTable english;
    for (int i = 0; i < TTextTable::Text_Count; ++i) {
        if (english[i] == " ")
            EXPECT_FALSE(printed.contains(i)) << i;
        else
            EXPECT_EQ(printed[i], english[i]) << i;  // no built-in text holds a tab, newline or backslash
    }
    // at() throws if 664 is missing, so this also requires that entry to be printed, with an empty
    // text.
    EXPECT_EQ(printed.at(664), "");
}

}  // namespace

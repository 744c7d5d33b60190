// cfg4k21-cli texts: the built-in English text table, one used entry a line.
#include <cstdio>
#include <string>

#include "app/cli_command.h"
#include "common/text_table.h"

namespace {

std::string escaped(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

int run_texts(const std::vector<std::string>& args)
{
    if (!args.empty()) {
        std::fprintf(stderr, "cfg4k21-cli texts: takes no arguments\n");
        return 2;
    }
    const TTextTable table;  // built-in English only: no language file is read
    std::string out;
    for (int i = 0; i < TTextTable::Text_Count; ++i) {
        if (table[i] == " ") continue;  // the single blank marks an unused index
        out += std::to_string(i) + '\t' + escaped(table[i]) + '\n';
    }
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "cfg4k21-cli texts: cannot write the output\n");
        return 1;
    }
    return 0;
}

const CliRegistration registration({"texts", "", "print the built-in English texts (index<TAB>text)", run_texts});

}  // namespace

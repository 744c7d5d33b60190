// cfg4k21-cli catalog FOLDER [--find TEXT]: loads a catalog folder as the configurator does at
// start-up and prints its tree as the catalog screen shows it, one node a line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli_command.h"
#include "catalog/catalog_filter.h"
#include "catalog/catalog_loader.h"
#include "catalog/catalog_tree.h"
#include "common/printable_text.h"

namespace {

int run_catalog(const std::vector<std::string>& args)
{
    std::string folder, find;
    bool has_folder = false;
    // A "--find" with no value after it, a second folder, or a folder spelled "--find" gives
    // usage, and a repeated --find keeps the last text. For {"dir", "--find"}, the second item has
    // no value and a folder is already set, so the status is 2.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--find" && i + 1 < args.size()) {
            find = args[++i];
        } else if (!has_folder && args[i] != "--find") {
            folder = args[i];
            has_folder = true;
        } else {
            std::fprintf(stderr, "usage: cfg4k21-cli catalog FOLDER [--find TEXT]\n");
            return 2;
        }
    }
    if (!has_folder) {
        std::fprintf(stderr, "usage: cfg4k21-cli catalog FOLDER [--find TEXT]\n");
        return 2;
    }
    std::error_code ec;
    // The error_code form keeps is_directory from throwing, and a path that cannot be examined
    // counts as not a folder.
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "cfg4k21-cli catalog: %s is not a folder\n", Printable(folder).c_str());
        return 1;
    }

    TPROFINET_Catalog catalog;
    Load_Catalog(folder, catalog);
    Show_Catalog(catalog);
    Filter_Catalog_Tree(catalog.Tree, find);
    std::string out;
    // Each depth level indents two spaces, so a node at depth 2 starts after four.
    for (const TCatalog_Tree_Line& line : Catalog_Tree_Lines(catalog.Tree))
        out += std::string(2 * line.depth, ' ') + Printable(line.text) + '\n';
    // The whole text goes out in one write and is flushed, so a failed write, such as to a closed
    // pipe, gives status 1 instead of passing unnoticed.
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "cfg4k21-cli catalog: cannot write the output\n");
        return 1;
    }
    return 0;
}

const CliRegistration registration({"catalog", "FOLDER [--find TEXT]", "print the device catalog of a folder as a tree",
                                    run_catalog});

}  // namespace

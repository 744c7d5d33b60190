#include "catalog/catalog_folder.h"

#include <algorithm>
#include <system_error>

#include "common/converters.h"
#include "platform/file_access.h"

namespace fs = std::filesystem;

bool Is_Catalog_File_Name(std::string_view name)
{
    constexpr std::string_view prefix = "GSDML", suffix = ".XML";
    if (name.size() < prefix.size() + suffix.size()) return false;
    const std::string upper = Upper_Ascii(name);
    return upper.starts_with(prefix) && upper.ends_with(suffix);
}

std::vector<std::string> Catalog_File_Names(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!Is_Catalog_File_Name(name)) continue;
        // A pipe or device would block or never end the loading; a link may lead outside the folder.
        std::error_code status_ec;
        if (!it->is_regular_file(status_ec) || it->is_symlink(status_ec)) continue;
        // Read-only is the file's own mark (no write bit for anyone), not whether this user may
        // write it: a catalog installed by another user is still the catalog.
        constexpr fs::perms any_write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
        if ((it->status(status_ec).permissions() & any_write) == fs::perms::none) continue;
        if (!Can_Read_File(it->path())) continue;
        names.push_back(name);
    }
    // Directory order is arbitrary here; name order (as the maker's system lists) makes every
    // start show the same tree.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = Upper_Ascii(a), ub = Upper_Ascii(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

std::string Folder_With_Separator(const fs::path& folder)
{
    std::string text = folder.string();
    if (!text.empty() && text.back() != fs::path::preferred_separator) text += fs::path::preferred_separator;
    return text;
}

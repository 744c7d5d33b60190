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

std::string Description_Entry_Problem(const fs::path& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (!fs::exists(status)) return ec && ec != std::errc::no_such_file_or_directory ? ec.message() : "it is missing";
    if (fs::is_symlink(status)) return "it is a symbolic link, which is not followed";
    if (!fs::is_regular_file(status)) return "it is not a regular file";
    return {};
}

std::vector<std::string> Catalog_File_Names(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!Is_Catalog_File_Name(name)) continue;
        // A link may lead outside the folder; a pipe or device would block or never end the loading.
        if (!Description_Entry_Problem(it->path()).empty()) continue;
        // Read-only is the file's own mark (no write bit for anyone), not whether this user may
        // write it: a catalog installed by another user is still the catalog.
        std::error_code status_ec;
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

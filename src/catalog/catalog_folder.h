#pragma once
// Which files of the catalog folder are installed descriptions.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// True when `name` matches "GSDML*.xml", letters compared without regard to case.
bool Is_Catalog_File_Name(std::string_view name);

// Why the entry at `path` is not a description to read, empty when it is one: a symbolic link may
// lead outside its folder, and a pipe or device would block or never end the loading. Links are
// not followed.
std::string Description_Entry_Problem(const std::filesystem::path& path);

// The names of the description files to load from `folder` (no sub-folders), in name order
// without regard to case. Taken are only regular files that match the pattern, have a write bit
// for someone and that the running user may read: directories, symbolic links, devices, pipes,
// read-only (no write bit at all) and unreadable files are skipped. A missing or unreadable folder
// gives no names.
std::vector<std::string> Catalog_File_Names(const std::filesystem::path& folder);

// `folder` as a description's path: followed by the separator (empty stays empty: the current folder).
std::string Folder_With_Separator(const std::filesystem::path& folder);

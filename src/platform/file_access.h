#pragma once
// What the running user may do with a file, as the system's permission checks decide.
#include <filesystem>

// True when the running user may open `path` for reading.
bool Can_Read_File(const std::filesystem::path& path);

// True when the running user may write `path` (for a folder: create files in it).
bool Can_Write_File(const std::filesystem::path& path);

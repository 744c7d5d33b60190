#pragma once
// Whole-file writes that never leave a half-written file: write a temporary file beside the
// target, then rename it over the target.
#include <filesystem>
#include <string>
#include <string_view>

namespace pugi { class xml_document; }

// Empty on success, else a message naming the file and the system's reason. A target that may not be
// written (read-only) is refused and left as it was; a replaced file keeps its permission bits.
std::string Write_File_Atomically(const std::filesystem::path& path, std::string_view bytes);

// The two halves, for writers that stage several files before swapping them in.
// Empty when `path` is missing or may be written; else a message naming it with the system's reason.
// A rename would replace a file the user made read-only, so the file itself is opened for writing.
std::string Check_Writable_Target(const std::filesystem::path& path);
// Renames `staged` over `target`, giving it the permission bits of the file it replaces. Empty on
// success, else a message naming `target`; `staged` is then still there.
std::string Replace_File(const std::filesystem::path& staged, const std::filesystem::path& target);

// Saves without declaration and without indentation, UTF-8.
std::string Save_Xml_Atomically(const pugi::xml_document& doc, const std::filesystem::path& path);

#pragma once
// Whole-file writes that never leave a half-written file: write a temporary file beside the
// target, then rename it over the target.
#include <filesystem>
#include <string>
#include <string_view>

namespace pugi { class xml_document; }

// Empty on success, else a message naming the file.
std::string Write_File_Atomically(const std::filesystem::path& path, std::string_view bytes);

// Saves without declaration and without indentation, UTF-8.
std::string Save_Xml_Atomically(const pugi::xml_document& doc, const std::filesystem::path& path);

#pragma once
// Whole-file writes that never leave a half-written file: each new file is written under a fresh
// name beside its target, created exclusively and never through a link, flushed to the disk, then
// renamed over the target.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pugi { class xml_document; }

// Empty on success, else a message naming the file and the system's reason. A target that may not be
// written (read-only) or that is a link is refused and left as it was; a replaced file keeps its
// permission bits.
std::string Write_File_Atomically(const std::filesystem::path& path, std::string_view bytes);

struct TFile_Bytes {
    std::string Name;  // in the folder
    std::string_view Bytes;
};

// Several files of one folder that only make sense together (the two banks): either all are
// replaced or, whatever fails on the way, all keep their old contents. The folder itself must not be
// a link. Writers of the same folder take turns (a lock on the folder), so two saves at once end
// with one save's files, never a mix. Empty on success, else a message naming the file that failed.
std::string Write_Files_Together(const std::filesystem::path& folder, const std::vector<TFile_Bytes>& files);

// Saves without declaration and without indentation, UTF-8.
std::string Save_Xml_Atomically(const pugi::xml_document& doc, const std::filesystem::path& path);

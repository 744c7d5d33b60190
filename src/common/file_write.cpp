#include "common/file_write.h"

#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "platform/folder_files.h"

namespace fs = std::filesystem;

namespace {

std::string Failure(const fs::path& path, const std::string& reason)
{
    return "Cannot write the file " + path.string() + ": " + reason;
}

struct TStep {
    fs::path Path;               // for messages
    std::string Name;            // the target in the folder
    std::string Staged;          // the new contents, under a fresh name
    std::string Kept;            // the old contents, under a fresh name (pairs only)
    bool Kept_By_Move = false;   // the old file itself was moved to `Kept`
    bool Replaced = false;
};

// Refuses links and files that may not be written, and gives the permission bits a new file takes
// over from the one it replaces.
std::string Check_Target(const TFolder& folder, const TStep& step, std::optional<unsigned>& mode)
{
    const TFolder::TEntry entry = folder.Entry(step.Name);
    if (!entry.Error.empty()) return Failure(step.Path, entry.Error);
    if (entry.Kind == TFolder::TKind::Link) return Failure(step.Path, "it is a link");
    if (entry.Kind != TFolder::TKind::File) return {};  // missing, or a folder the rename will refuse
    if (std::string reason = folder.Check_Writable(step.Name); !reason.empty()) return Failure(step.Path, reason);
    mode = entry.Mode;
    return {};
}

// Undoes everything done so far: new files out, old ones back.
void Roll_Back(const TFolder& folder, std::vector<TStep>& steps)
{
    for (TStep& step : steps) {
        if (!step.Staged.empty() && !step.Replaced) folder.Remove(step.Staged);
        if (step.Replaced) {
            if (step.Kept.empty()) folder.Remove(step.Name);
            else if (folder.Rename(step.Kept, step.Name).empty()) step.Kept.clear();
        } else if (step.Kept_By_Move && folder.Rename(step.Kept, step.Name).empty()) {
            step.Kept.clear();
        }
        if (!step.Kept.empty() && !step.Kept_By_Move) folder.Remove(step.Kept);
    }
}

std::string Write_In_Folder(const fs::path& folder_path, const std::vector<TFile_Bytes>& files, bool together)
{
    const fs::path first = folder_path / (files.empty() ? std::string() : files.front().Name);
    // A pair's folder is not followed through a link; one file's folder is the user's choice.
    TFolder folder(folder_path.empty() ? fs::path(".") : folder_path, together);
    if (!folder.Error().empty())
        return Failure(first, (folder_path.empty() ? fs::path(".") : folder_path).string() + " " +
                                  (folder.Error() == "it is a link" ? "is a link" : "cannot be opened: " + folder.Error()));
    if (together)
        if (std::string reason = folder.Lock(); !reason.empty()) return Failure(first, reason);

    std::vector<TStep> steps;
    for (const TFile_Bytes& file : files) steps.push_back({folder_path / file.Name, file.Name, {}, {}, false, false});

    for (size_t i = 0; i < steps.size(); ++i) {
        TStep& step = steps[i];
        std::optional<unsigned> mode;
        std::string error = Check_Target(folder, step, mode);
        if (error.empty())
            if (std::string reason = folder.Write_New_File(step.Name + ".", files[i].Bytes, mode, step.Staged);
                !reason.empty())
                error = Failure(step.Path, reason);
        if (!error.empty()) {
            Roll_Back(folder, steps);
            return error;
        }
    }
    // With more than one file, each old file keeps a second name until all new ones are in.
    if (steps.size() > 1)
        for (TStep& step : steps) {
            if (folder.Entry(step.Name).Kind != TFolder::TKind::File) continue;
            if (std::string reason = folder.Keep_Aside(step.Name, step.Name + ".", step.Kept, step.Kept_By_Move);
                !reason.empty()) {
                step.Kept.clear();
                Roll_Back(folder, steps);
                return Failure(step.Path, reason);
            }
        }
    for (TStep& step : steps) {
        if (std::string reason = folder.Rename(step.Staged, step.Name); !reason.empty()) {
            Roll_Back(folder, steps);
            return Failure(step.Path, reason);
        }
        step.Replaced = true;
    }
    for (const TStep& step : steps)
        if (!step.Kept.empty()) folder.Remove(step.Kept);
    folder.Sync();
    return {};
}

}  // namespace

std::string Write_File_Atomically(const fs::path& path, std::string_view bytes)
{
    return Write_In_Folder(path.parent_path(), {{path.filename().string(), bytes}}, false);
}

std::string Write_Files_Together(const fs::path& folder, const std::vector<TFile_Bytes>& files)
{
    return Write_In_Folder(folder, files, true);
}

std::string Save_Xml_Atomically(const pugi::xml_document& doc, const fs::path& path)
{
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return Write_File_Atomically(path, text.str());
}

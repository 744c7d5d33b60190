/*
 * Decides where a run keeps its workspace and keeps the workspace's language files current.
 * Choose_Workspace reads the environment only through the given TEnvironment (System_Environment
 * in a real run). It takes a named folder first, then a per-user folder when the program has an
 * installed layout or cannot write its own folder, and otherwise the program folder itself.
 * Shipped_Language_Dir and Copy_Shipped_Languages then bring newer shipped language files into the
 * chosen language folder, skipping any file that fails.
 */
#include "shell/workspace_place.h"

#include <cstdlib>
#include <system_error>

#include "common/text_table.h"
#include "platform/file_access.h"
#include "platform/system_paths.h"

namespace fs = std::filesystem;

std::string System_Environment(const char* name)
{
    // getenv gives null for an unset variable, which becomes an empty string, so callers cannot
    // tell unset from set to empty.
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

fs::path Installed_Data_Dir(const fs::path& program_dir)
{
    // For /usr/bin this is /usr/share/cfg4k21; it counts only when the folder is named bin and
    // this folder exists, and the error_code overload turns a failing check into "not a directory"
    // instead of an exception.
    const fs::path data = program_dir.parent_path() / "share" / "cfg4k21";
    std::error_code ec;
    return program_dir.filename() == "bin" && fs::is_directory(data, ec) ? data : fs::path();
}

fs::path Per_User_Workspace(const TEnvironment& env)
{
    const fs::path data_home = env("XDG_DATA_HOME");
    // An empty or relative XDG_DATA_HOME is not used and the HOME fallback is tried instead.
    if (data_home.is_absolute()) return data_home / "cfg4k21";
    fs::path home = env("HOME");
    if (home.empty()) home = Home_Folder_Of_User();
    return home.empty() ? fs::path() : home / ".local" / "share" / "cfg4k21";
}

TWorkspace_Place Choose_Workspace(const fs::path& program_dir, const TEnvironment& env)
{
    // A variable set to an empty string counts as unset.
    if (const std::string named = env(Workspace_Variable); !named.empty()) {
        std::error_code ec;
        const fs::path dir = fs::absolute(named, ec);
        // When the folder cannot be made absolute, the name is kept as given, so a non-empty
        // variable always yields a Named place.
        return {ec ? fs::path(named) : dir, TWorkspace_Kind::Named};
    }
    // A writable build folder without share/cfg4k21 stays portable, and so does a per-user choice
    // that finds no home.
    if (!Installed_Data_Dir(program_dir).empty() || !Can_Write_File(program_dir))
        if (fs::path dir = Per_User_Workspace(env); !dir.empty()) return {dir, TWorkspace_Kind::Per_User};
    return {program_dir, TWorkspace_Kind::Portable};
}

fs::path Shipped_Language_Dir(const fs::path& program_dir)
{
    const fs::path installed = Installed_Data_Dir(program_dir);
    return installed.empty() ? program_dir / "LANGUAGE" : installed / "LANGUAGE";
}

void Copy_Shipped_Languages(const fs::path& shipped, const fs::path& language_dir)
{
    std::error_code ec;
    // Nothing is copied when both paths name one folder; a missing folder sets ec and returns
    // false, so the loop still runs.
    if (fs::equivalent(shipped, language_dir, ec)) return;
    // An iteration error ends the loop, while file_ec only skips the current file.
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code file_ec;
        if (!it->is_regular_file(file_ec)) continue;
        const fs::path copy = language_dir / it->path().filename();
        const fs::file_time_type shipped_time = it->last_write_time(file_ec);
        if (file_ec) continue;
        const fs::file_time_type copy_time = fs::last_write_time(copy, file_ec);
        // A missing copy sets file_ec and is copied; a copy as new as the shipped file or newer,
        // such as one the user edited, is kept.
        if (!file_ec && copy_time >= shipped_time) continue;
        // A copy of a read-only shipped file is read-only too: make it writable before replacing it.
        fs::permissions(copy, fs::perms::owner_write, fs::perm_options::add, file_ec);
        if (!fs::copy_file(it->path(), copy, fs::copy_options::overwrite_existing, file_ec)) continue;
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, file_ec);
        // Giving the copy the shipped time makes the next run find them equal and skip it.
        fs::last_write_time(copy, shipped_time, file_ec);
    }
}

// The text number is 1601 plus the kind's enum value.
std::string Workspace_Kind_Text(TWorkspace_Kind kind) { return Text(1601 + int(kind)); }

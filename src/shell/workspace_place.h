#pragma once
// Where a run keeps its workspace. A copy run from a folder it may write (the build folder) keeps it
// beside its executables. An installed copy (one with a share/cfg4k21 folder beside its bin folder)
// and a copy in a folder it may not write keep one per user, $XDG_DATA_HOME/cfg4k21. The variable
// CFG4K21_WORKSPACE names the folder outright.
#include <filesystem>
#include <functional>
#include <string>

#include "shell/workspace.h"

inline constexpr const char* Workspace_Variable = "CFG4K21_WORKSPACE";

// Looks an environment variable up; empty when it is unset.
using TEnvironment = std::function<std::string(const char* name)>;
std::string System_Environment(const char* name);

// <prefix>/share/cfg4k21 for executables in <prefix>/bin when that folder exists; else empty.
std::filesystem::path Installed_Data_Dir(const std::filesystem::path& program_dir);

// $XDG_DATA_HOME/cfg4k21; $HOME/.local/share/cfg4k21 when XDG_DATA_HOME is unset or not absolute,
// with the user database's home when HOME is unset. Empty when no home is known.
std::filesystem::path Per_User_Workspace(const TEnvironment& env);

struct TWorkspace_Place {
    std::filesystem::path Dir;
    TWorkspace_Kind Kind = TWorkspace_Kind::Portable;
};

// The workspace of a run whose executables are in `program_dir`. A per-user place without any home
// known falls back to the executables' folder.
TWorkspace_Place Choose_Workspace(const std::filesystem::path& program_dir, const TEnvironment& env);

// The language files and flags that came with the program: the installed data folder's LANGUAGE,
// else the LANGUAGE folder beside the executables.
std::filesystem::path Shipped_Language_Dir(const std::filesystem::path& program_dir);

// Copies every file of `shipped` that is missing from `language_dir`, or older there. A copy takes the
// shipped file's time, so a copy the user edits afterwards is kept until a newer file is shipped, and
// is writable by its owner, so the Options page lists it. Failures are ignored, as for the folders.
void Copy_Shipped_Languages(const std::filesystem::path& shipped, const std::filesystem::path& language_dir);

// What kind of workspace it is, in the user's language (texts 1601..1603).
std::string Workspace_Kind_Text(TWorkspace_Kind kind);

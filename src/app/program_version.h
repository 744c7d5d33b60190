#pragma once
// What both programs print for --version and share in their --help.
#include <filesystem>
#include <string>

// "<program> <version>[ (git <revision>)]" and a second line naming the workspace that executables
// in `program_dir` use.
std::string Version_Text(const std::string& program, const std::filesystem::path& program_dir);

// The paragraph of --help on where the workspace is.
std::string Workspace_Help();

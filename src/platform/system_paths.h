#pragma once
// Places the system knows about the running program and its user.
#include <filesystem>

// The running program's file, resolved through /proc; `argv0` made absolute when /proc is missing.
std::filesystem::path Executable_Path(const char* argv0);

// The running user's home folder from the user database; empty when it has none.
std::filesystem::path Home_Folder_Of_User();

#pragma once
// The settings file "Plivorn.xml" in the workspace folder: the remembered configuration, the last
// device address, the language and the four options.
#include <filesystem>
#include <string>

#include "shell/workspace.h"

inline constexpr const char* Settings_File_Name = "Plivorn.xml";

std::filesystem::path Settings_Path(const TWorkspace& ws);

// Sets the six remembered fields of `ws` from the settings file in Work_Dir. Each setting falls back
// to its default on its own; a missing or unreadable file gives all defaults. Reports nothing.
void Read_Settings(TWorkspace& ws);

// Writes the settings file from `ws`, replacing the whole document. Empty on success, else a message
// naming the file (the old file is then left as it was).
std::string Save_Setting(const TWorkspace& ws);

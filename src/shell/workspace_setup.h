#pragma once
// Preparing the workspace when the program starts.
#include <filesystem>
#include <string>

#include "common/text_table.h"
#include "shell/workspace.h"
#include "shell/workspace_place.h"

// Creates MASTER, PROJECTS, LANGUAGE and PROFINET_Catalog in Work_Dir where missing; a failure is
// ignored (later reads of that folder find nothing).
void Create_Workspace_Folders(const TWorkspace& ws);

// Makes the remembered configuration active when its folder exists under PROJECTS; otherwise no
// configuration is active and Project_Name keeps its value, so it is written back on exit.
void Restore_Active_Project(TWorkspace& ws);

// The start-up of the workspace for a program in `exe_dir`: its place, folders, the shipped language
// files, settings, text table for the remembered language, the remembered configuration, the project
// file paths.
void Setup_Workspace(TWorkspace& ws, const std::filesystem::path& exe_dir, TTextTable& table = Texts(),
                     const TEnvironment& env = System_Environment);

// True when the periodic update check may run (both internet options on).
inline bool Update_Check_Enabled(const TWorkspace& ws) { return ws.Enable_Internet && ws.Enable_Update; }

// The maker's home page, with this program's code as the referring page.
std::string Maker_Home_Page();

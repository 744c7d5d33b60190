#pragma once
// Configurations: folders under PROJECTS, created by "New Configuration" and chosen by
// "Open Configuration".
#include <filesystem>
#include <string>
#include <vector>

#include "shell/workspace.h"

// UTF-8 text <-> path, the same on every platform.
std::filesystem::path Utf8_Path(const std::string& text);
std::string Path_Utf8(const std::filesystem::path& path);

// True when `name` can only name a folder directly inside PROJECTS that Open lists: not empty, no
// leading "." (hidden; "." and ".." too), no path separator ("/" or "\"), no drive prefix and no
// control character.
bool Is_Plain_Configuration_Name(const std::string& name);

// Checks `name` and creates PROJECTS/<name> with its empty "bin" folder; on success the new folder
// becomes the active configuration (Project_Name, Project_Dir, Set_Files).
// Returns 0 on success, else the index of the message text: 107 empty name, 106 the folder already
// exists, 105 a name that is not a plain folder name or that the file system refuses.
int Create_Project(TWorkspace& ws, const std::string& name);

// Names of the configurations: the sub-folders of `projects_dir` in the order the file system lists
// them, without hidden folders, plain files, links and names that are not plain configuration names.
// A missing folder gives an empty list.
std::vector<std::string> List_Configurations(const std::filesystem::path& projects_dir);

// Index of the first entry equal to `name` with ASCII letters compared without regard to case,
// or -1 when there is none.
int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name);

// The active configuration's name as it appears in PROJECTS (Project_Dir after Projects_Dir);
// empty when no configuration is active.
std::string Active_Configuration_Name(const TWorkspace& ws);

// Makes `name` the configuration (Project_Name := name) and, when it is a plain name, the active one;
// an empty or unsafe name leaves no configuration active. Then Set_Files. No file is read.
void Activate_Configuration(TWorkspace& ws, const std::string& name);

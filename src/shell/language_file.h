#pragma once
// Language files: "<Language>.lng" in the workspace's LANGUAGE folder, replacing texts by index.
#include <filesystem>

#include "common/text_table.h"
#include "shell/workspace.h"

// Reads one language file into `table` (bad lines are skipped one by one).
void Apply_Language_File(TTextTable& table, const std::filesystem::path& path);

// English table, then the file of ws.Language, else English.lng (and ws.Language := "English").
void Load_Texts(TWorkspace& ws, TTextTable& table = Texts());

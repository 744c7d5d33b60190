#include "shell/language_file.h"

void Apply_Language_File(TTextTable&, const std::filesystem::path&) {}

void Load_Texts(TWorkspace& ws, TTextTable& table)
{
    table.Build_English_Texts();
    (void)ws;
}

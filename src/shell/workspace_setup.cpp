/*
 * Runs the workspace start-up in a fixed order: place, folders, shipped language files, settings,
 * texts, active configuration and file paths. Project_Name is cleared before Read_Settings, so
 * only a name the settings supply can be restored afterwards.
 */
#include "shell/workspace_setup.h"

#include <system_error>

#include "shell/language_file.h"
#include "shell/projects.h"
#include "shell/settings.h"

namespace fs = std::filesystem;

void Create_Workspace_Folders(const TWorkspace& ws)
{
    // Each folder is created on its own, so one failure does not stop the others.
    for (const fs::path* dir : {&ws.Master_Dir, &ws.Projects_Dir, &ws.Language_Dir, &ws.Catalog_Dir}) {
        std::error_code ignore;
        fs::create_directories(*dir, ignore);
    }
}

void Restore_Active_Project(TWorkspace& ws)
{
    // Cleared first, so a rejected or missing folder leaves no configuration active.
    ws.Project_Dir.clear();
    // The name comes from a file: only a plain folder name may become the active configuration.
    if (!Is_Plain_Configuration_Name(ws.Project_Name)) return;
    const fs::path dir = ws.Projects_Dir / Utf8_Path(ws.Project_Name);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) ws.Project_Dir = dir;
}

void Setup_Workspace(TWorkspace& ws, const fs::path& exe_dir, TTextTable& table, const TEnvironment& env)
{
    const TWorkspace_Place place = Choose_Workspace(exe_dir, env);
    ws.Workspace_Kind = place.Kind;
    ws.Set_Work_Dir(place.Dir, exe_dir);
    Create_Workspace_Folders(ws);
    Copy_Shipped_Languages(Shipped_Language_Dir(exe_dir), ws.Language_Dir);
    ws.Project_Name.clear();
    ws.Update_Read_Back = true;
    Read_Settings(ws);
    Load_Texts(ws, table);
    Restore_Active_Project(ws);
    ws.Set_Files();
}

std::string Maker_Home_Page()
{
    // The page address is built from Maker_Host and the program's Software_Code.
    return std::string("http://") + Maker_Host + "/HOME/default.asp?frompg=" + TWorkspace::Software_Code;
}

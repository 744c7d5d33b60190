#pragma once
// The shared state of one run of the configurator.
#include <filesystem>
#include <string>

#include "common/product.h"
#include "common/table_options.h"

// Where the workspace is: beside the executables (the build folder), one per user (an installed
// copy), or the folder CFG4K21_WORKSPACE names.
enum class TWorkspace_Kind { Portable, Per_User, Named };

struct TWorkspace : TProduct, TTableOptions {
    std::filesystem::path Program_Dir;  // the executables' folder
    TWorkspace_Kind Workspace_Kind = TWorkspace_Kind::Portable;
    std::filesystem::path Work_Dir;
    std::filesystem::path Master_Dir;
    std::filesystem::path Projects_Dir;
    std::filesystem::path Language_Dir;
    std::filesystem::path Catalog_Dir;

    std::string Project_Name;
    std::filesystem::path Project_Dir;  // empty: no configuration is active

    std::filesystem::path File_ParGen;
    std::filesystem::path File_PROFINET_Master;
    std::filesystem::path File_PROFINET_Network;
    std::filesystem::path File_SNMP_Trap;
    std::filesystem::path File_MQTT_Set_Topic;

    std::string Last_IP_Address = "192.168.2.205";
    int Update_Option_Index = 0;   // for the run only
    bool Update_Read_Back = true;  // for the run only
    std::string Language = "English";
    bool Enable_Internet = false;
    bool Enable_Update = false;
    std::string Dcp_Interface;  // the network interface the last device scan used

    // Points the workspace at `work_dir` and composes the four sub-folder paths; the executables are
    // in `program_dir`, by default in the workspace itself (portable).
    void Set_Work_Dir(const std::filesystem::path& work_dir, const std::filesystem::path& program_dir);
    void Set_Work_Dir(const std::filesystem::path& work_dir) { Set_Work_Dir(work_dir, work_dir); }
    // Recomposes the five project file paths from Project_Dir.
    void Set_Files();
    bool Has_Active_Project() const { return !Project_Dir.empty(); }
};


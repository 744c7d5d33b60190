#pragma once
// The shared state of one run of the configurator.
#include <filesystem>
#include <string>

struct TWorkspace {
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
    bool Enable_Jump_Field_Tables = false;
    bool Enable_DblClick_AutoSize = false;

    static constexpr const char* Window_Title = "Velmorin - Configurator CFG4K21 - PROFINET Master / SNMP Agent ";
    static constexpr const char* Software_Code = "CFG4K21";
    static constexpr const char* Software_Desc = "PROFINET Master / SNMP Agent - Converter";
    static constexpr const char* Software_Version = "1.001";

    // Points the workspace at `work_dir` and composes the four sub-folder paths.
    void Set_Work_Dir(const std::filesystem::path& work_dir);
    // Recomposes the five project file paths from Project_Dir.
    void Set_Files();
    bool Has_Active_Project() const { return !Project_Dir.empty(); }
};

// The maker's web host; home page, download page and version service all live there.
inline constexpr const char* Maker_Host = "www.velmorin.com";

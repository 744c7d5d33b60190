/*
 * Composes the workspace's paths. Set_Work_Dir derives four sub-folders from the work folder, and
 * Set_Files derives five project files from Project_Dir, so it must be run again whenever
 * Project_Dir changes.
 */
#include "shell/workspace.h"

void TWorkspace::Set_Work_Dir(const std::filesystem::path& work_dir, const std::filesystem::path& program_dir)
{
    Program_Dir = program_dir;
    Work_Dir = work_dir;
    Master_Dir = Work_Dir / "MASTER";
    Projects_Dir = Work_Dir / "PROJECTS";
    Language_Dir = Work_Dir / "LANGUAGE";
    Catalog_Dir = Work_Dir / "PROFINET_Catalog";
}

void TWorkspace::Set_Files()
{
    // An empty Project_Dir yields bare relative names such as "ParGen.xml".
    File_ParGen = Project_Dir / "ParGen.xml";
    File_PROFINET_Master = Project_Dir / "PROFINET_Master.xml";
    File_PROFINET_Network = Project_Dir / "PROFINET_Master_Network.xml";
    File_SNMP_Trap = Project_Dir / "SNMP_Trap.xml";
    File_MQTT_Set_Topic = Project_Dir / "MQTT_Set_Topic.xml";
}

#pragma once
// The update job "Ethernet_Update.xml": what the updater program is to write into the converter.
#include <filesystem>
#include <string>

namespace pugi { class xml_document; }
struct TWorkspace;

inline constexpr const char* Update_Job_File_Name = "Ethernet_Update.xml";
inline constexpr const char* Updater_File_Name = "Ethernet_Update.exe";
inline constexpr const char* Firmware_File_Name = "Duz4A21.sim";

// The choices of the update screen's drop-down, by index.
enum class TUpdate_Option { Firmware_And_Configuration = 0, Firmware = 1, Configuration = 2 };
// Any index outside the list gives firmware and configuration.
TUpdate_Option Update_Option_From_Index(int index);

struct TUpdate_Job {
    std::string ip_address;  // written as given
    TUpdate_Option option = TUpdate_Option::Firmware_And_Configuration;
    bool read_back = true;
    std::filesystem::path master_dir;   // holds the firmware image
    std::filesystem::path project_dir;  // holds bin/bank1.bin and bin/bank2.bin
};

// A job for the workspace's firmware folder and active configuration.
TUpdate_Job Update_Job_For(const TWorkspace& workspace, std::string ip_address, int option_index, bool read_back);

// Replaces the document's content with the job.
void Build_Update_Job(const TUpdate_Job& job, pugi::xml_document& doc);

// The job as the file holds it (no declaration, no indentation).
std::string Update_Job_Text(const TUpdate_Job& job);

// The updater program of executables in `program_dir`: beside them (the build folder), else in the
// lib/cfg4k21 folder of an installed copy; beside them when neither exists (its start then fails).
std::filesystem::path Updater_Program(const std::filesystem::path& program_dir);

// The updater's parameters: none when it sits in the workspace beside the job file, where it looks
// by itself; else the job file's path, in quotes.
std::string Updater_Parameters(const TWorkspace& workspace, const std::filesystem::path& updater);

// Writes Work_Dir/Ethernet_Update.xml whole. Empty on success, else a message naming the file.
std::string Compile_XML_Parameter(const TWorkspace& workspace, const TUpdate_Job& job);

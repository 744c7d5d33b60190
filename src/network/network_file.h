#pragma once
// The network file PROFINET_Master_Network.xml: the configured devices in order, each with its
// description copy's file name, name of station, address, timing and the modules, submodules and
// parameter values chosen. The image compiler reads the same file, so besides what is restored
// here it carries every value the image needs (ident numbers, data lengths, API, parameter
// descriptions).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "network/profinet_device.h"

using TDevice_List = std::vector<TPROFINET_Device>;

inline constexpr const char* Network_Root_Name = "PROFINET_Master_Network";
inline constexpr const char* GSDML_Folder_Name = "GSDML";

// The configuration's folder of description copies.
std::filesystem::path GSDML_Folder(const std::filesystem::path& project_dir);

// True for a bare file name that stays inside its folder: not empty, no separator of either
// system, no drive colon, no control character, not "." or "..".
bool Is_Plain_File_Name(std::string_view name);

// A Device element that gave no device, and why.
struct TDropped_Device {
    int Position = 0;  // among the Network element's children, from 0
    std::string GSDML_FileName;
    std::string Reason;
};

enum class TNetwork_Load_Status {
    Ok,         // the file was read
    Missing,    // no file: no device
    Malformed,  // the file exists but cannot be read or is not well-formed XML: no device
};

struct TNetwork_Load_Result {
    TDevice_List Devices;
    TNetwork_Load_Status Status = TNetwork_Load_Status::Missing;
    std::string Message;                  // Malformed: what went wrong, naming the file
    std::vector<TDropped_Device> Dropped;  // devices left out, in file order
    std::vector<std::string> Not_Restored;  // choices of loaded devices that the file could not give back
};

// Reads the file tolerantly; descriptions come from `gsdml_dir` only.
TNetwork_Load_Result Load_PROFINET_Network_Project(const std::filesystem::path& network_file,
                                                   const std::filesystem::path& gsdml_dir);
// The same from the file's bytes; `file_label` names the file in messages.
TNetwork_Load_Result Load_PROFINET_Network_Text(std::string_view bytes, const std::filesystem::path& gsdml_dir,
                                                const std::string& file_label);

// The file's bytes for `devices`, exactly as saved.
std::string PROFINET_Network_Text(const TDevice_List& devices);
// Replaces the file; empty on success, else a message naming the file (the old file is untouched).
std::string Save_PROFINET_Netword_Project(const std::filesystem::path& network_file, const TDevice_List& devices);

// One line per dropped device for the user: position, description file and reason.
std::string Dropped_Devices_Text(const std::filesystem::path& network_file, const std::vector<TDropped_Device>& dropped);
// The question asked before OK saves a file that loses devices left out or choices not restored;
// empty when nothing would be lost.
std::string Losing_Save_Question(const std::filesystem::path& network_file, const TNetwork_Load_Result& loaded);
// The question asked before OK replaces a network file that did not read.
std::string Overwrite_Malformed_Question(const std::filesystem::path& network_file);

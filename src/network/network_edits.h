#pragma once
// What the network editor does to its device list: adding a device from the catalog (with its
// description copied into the configuration), deleting one, and the checked property edits.
#include <filesystem>
#include <optional>
#include <string>

#include "network/network_file.h"

inline constexpr int Max_Network_Devices = 10;
inline constexpr int Max_Name_Of_Station_Length = 31;

// A refused edit: the message's text index and what follows it.
struct TNetwork_Failure {
    int Text_Index = 0;
    std::string Suffix;
};

// The device the user picked in the catalog: its description file and access point.
struct TCatalog_Choice {
    std::filesystem::path GSDML_Path;  // the catalog's folder
    std::string GSDML_FileName;
    std::string Device;       // the access point's name
    std::string CategoryRef;  // may be empty
};

// Text 1129 when the list already holds the most devices the converter drives.
std::optional<TNetwork_Failure> Check_Room_For_Device(const TDevice_List& devices);

// Copies the chosen description into `gsdml_dir` (made when missing; a copy of the same name is
// replaced), decodes the copy and appends a device built from it. Empty on success; otherwise a
// message naming the file, and the list is unchanged.
std::string Add_Device(TDevice_List& devices, const std::filesystem::path& gsdml_dir, const TCatalog_Choice& choice);

// Text 1131 for a name of 32 characters or more (counted as the screen counts them, in UTF-16 units).
std::optional<TNetwork_Failure> Check_Name_Of_Station_Length(const std::string& name);
// Text 1132 for a text that is not a dotted IPv4 address.
std::optional<TNetwork_Failure> Check_IP_Address(const std::string& address);

// The outcome of choosing an update or answer time in the lists.
struct TTiming_Choice {
    std::optional<TNetwork_Failure> Failure;
    bool Focus_Update_List = false;  // the update time was refused
    bool Focus_Answer_List = false;  // the answer time is too long
    double Answer_Time_Ms = 0;       // for the label, at the device's indexes after the choice
};

// Update time `index` chosen: stored when the device's minimum interval allows it (text 1133
// with the minimum otherwise); then the current answer index is checked (text 1134).
TTiming_Choice Choose_Update_Time(TPROFINET_Device& device, int index);
// Answer index `index` chosen: stored unless the answer time passes 1920 ms (text 1135).
TTiming_Choice Choose_Answer_Time(TPROFINET_Device& device, int index);
// The answer time at the device's current indexes, as the label shows it.
std::string Answer_Time_Text(const TPROFINET_Device& device);

// The answer factor list "3" .. "255"; item index = answer index.
inline constexpr int First_Answer_Factor = 3;
inline constexpr int Last_Answer_Factor = 255;

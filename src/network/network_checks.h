#pragma once
// Checks engineers expect of a network before it goes on the wire. They only mark devices: they
// never block OK and never change the file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/network_file.h"
#include "pargen/pargen_data.h"

// Why `name` is not a valid PROFINET name of station; empty when it is. Labels separated by
// ".", each of 1 to 63 lower-case letters, digits and "-", not starting or ending with "-"; the
// first label not "port-xyz" or "port-xyz-abcde" (digits); the whole not an IPv4 address.
std::string Name_Of_Station_Problem(std::string_view name);

// A device's address as one number, however it was typed (blanks, leading zeros); nothing for a
// text that is not a dotted address.
std::optional<uint32_t> Address_Value(const std::string& text);

// The reasons for each device's mark, one list per device in list order (empty: no mark). Also
// marks devices with the same name of station or address (each naming one other device of its group), and an address outside the
// controller's subnet (its address and mask from the general parameters).
std::vector<std::vector<std::string>> Check_Network(const TDevice_List& devices, const TParGen_Data& controller);

// The converter drives the devices at positions 0..9 of the network file.
inline constexpr size_t Converter_Device_Positions = 10;
// Says that the devices past those positions are not compiled; empty when there are none.
std::string Devices_Left_Out_Text(size_t device_count);

// Everything the network editor would tell about a configuration's network file, one line each.
struct TNetwork_File_Problems {
    std::vector<std::string> Problems;  // a file it cannot read, devices it leaves out, choices it cannot restore
    std::vector<std::string> Marks;     // the network checks' marks ("Device N: reason"), which never block OK
};
TNetwork_File_Problems Network_File_Problems(const std::filesystem::path& project_dir);

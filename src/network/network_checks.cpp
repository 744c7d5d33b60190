#include "network/network_checks.h"

#include <cstdint>
#include <optional>

#include "common/converters.h"
#include "common/number_rule.h"

namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool All_Digits(std::string_view s)
{
    for (char c : s)
        if (!Is_Digit(c)) return false;
    return !s.empty();
}

std::vector<std::string_view> Labels(std::string_view name)
{
    std::vector<std::string_view> labels;
    size_t start = 0;
    for (;;) {
        const size_t dot = name.find('.', start);
        labels.push_back(name.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) return labels;
        start = dot + 1;
    }
}

// "port-xyz" or "port-xyz-abcde", the names the standard keeps for the ports of a station.
bool Is_Port_Name(std::string_view label)
{
    if (label.substr(0, 5) != "port-") return false;
    const std::string_view rest = label.substr(5);
    if (rest.size() == 3) return All_Digits(rest);
    return rest.size() == 9 && All_Digits(rest.substr(0, 3)) && rest[3] == '-' && All_Digits(rest.substr(4));
}

std::string Dotted(const TOctets& octets) { return octets[0] + "." + octets[1] + "." + octets[2] + "." + octets[3]; }

}  // namespace

std::optional<uint32_t> Address_Value(const std::string& text)
{
    const TIP_Parts split = Split_IP_Address(text);
    if (!split.valid) return std::nullopt;
    uint32_t value = 0;
    for (const std::string& part : split.parts) value = value << 8 | static_cast<uint32_t>(Decimal_Number(part, 0) & 0xFF);
    return value;
}

std::string Name_Of_Station_Problem(std::string_view name)
{
    if (name.empty()) return "The name of station is empty";
    const std::vector<std::string_view> labels = Labels(name);
    bool all_numeric = labels.size() == 4;
    for (std::string_view label : labels) {
        if (label.empty()) return "The name of station has an empty label (two dots, or a dot at an end)";
        if (label.size() > 63) return "A label of the name of station is longer than 63 characters";
        for (char c : label)
            if (!(c >= 'a' && c <= 'z') && !Is_Digit(c) && c != '-')
                return "The name of station may hold only lower-case letters, digits, \"-\" and \".\"";
        if (label.front() == '-' || label.back() == '-') return "A label of the name of station starts or ends with \"-\"";
        all_numeric = all_numeric && All_Digits(label);
    }
    if (Is_Port_Name(labels.front())) return "The name of station has the form of a port name (port-xyz, port-xyz-abcde)";
    if (all_numeric) return "The name of station has the form of an IP address";
    return {};
}

std::vector<std::vector<std::string>> Check_Network(const TDevice_List& devices, const TParGen_Data& controller)
{
    std::vector<std::vector<std::string>> marks(devices.size());
    const std::string controller_text = Dotted(controller.FPROFINET_Master_IP);
    const auto controller_ip = Address_Value(controller_text);
    const auto mask = Address_Value(Dotted(controller.FPROFINET_Master_SM));

    for (size_t i = 0; i < devices.size(); ++i) {
        const TPROFINET_Device& device = devices[i];
        if (std::string problem = Name_Of_Station_Problem(device.FNameOfStation); !problem.empty())
            marks[i].push_back(std::move(problem));
        for (size_t j = 0; j < devices.size(); ++j) {
            if (j == i) continue;
            if (devices[j].FNameOfStation == device.FNameOfStation)
                marks[i].push_back("Device " + std::to_string(j) + " has the same name of station");
        }

        const auto address = Address_Value(device.FIPAddress);
        if (!address) {
            marks[i].push_back("The device has no valid IP address");
            continue;
        }
        for (size_t j = 0; j < devices.size(); ++j) {
            if (j != i && Address_Value(devices[j].FIPAddress) == address)
                marks[i].push_back("Device " + std::to_string(j) + " has the same IP address");
        }
        if (controller_ip && *address == *controller_ip)
            marks[i].push_back("The controller itself has the address " + controller_text);
        else if (controller_ip && mask && (*address & *mask) != (*controller_ip & *mask))
            marks[i].push_back("The address is outside the controller's subnet (" + controller_text + ", mask " +
                               Dotted(controller.FPROFINET_Master_SM) + ")");
    }
    return marks;
}

std::vector<std::string> Network_File_Problems(const std::filesystem::path& project_dir)
{
    const std::filesystem::path file = project_dir / "PROFINET_Master_Network.xml";
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(file, GSDML_Folder(project_dir));
    if (loaded.Status == TNetwork_Load_Status::Malformed) return {loaded.Message};
    std::vector<std::string> problems;
    if (!loaded.Dropped.empty()) problems.push_back(Dropped_Devices_Text(file, loaded.Dropped));
    problems.insert(problems.end(), loaded.Not_Restored.begin(), loaded.Not_Restored.end());
    const auto marks = Check_Network(loaded.Devices, Load_ParGen(project_dir / "ParGen.xml").Data);
    for (size_t i = 0; i < marks.size(); ++i)
        for (const std::string& reason : marks[i]) problems.push_back("Device " + std::to_string(i) + ": " + reason);
    return problems;
}

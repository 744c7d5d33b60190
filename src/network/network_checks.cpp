/*
 * Runs the checks that mark devices of a loaded network: name-of-station syntax, names and
 * addresses shared by several devices, an update time index that disagrees with the stored clock
 * pair, slots with a module but no submodule, and addresses that are invalid, equal to the
 * controller's or outside its subnet. Check_Network gathers one list of reasons per device,
 * reading each address once and finding shared values in one pass through Duplicates.
 * Network_File_Problems loads a configuration's network file and general parameters, runs the same
 * checks and flattens everything into text lines.
 */
#include "network/network_checks.h"

#include <cstdint>
#include <unordered_map>
#include <optional>

#include "common/converters.h"
#include "common/number_format.h"
#include "common/number_rule.h"
#include "common/text_table.h"

namespace {

bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool All_Digits(std::string_view s)
{
    for (char c : s)
        if (!Is_Digit(c)) return false;
    return !s.empty();
}

// Empty labels are kept: "a..b" gives "a", "", "b", and a trailing dot gives an empty last label,
// which Name_Of_Station_Problem then reports.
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
    // substr clips short labels, so "port" simply fails the comparison. "port-001-00012" has a
    // nine-character rest of three digits, a dash and five digits, so it counts as a port name.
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
    // Each part is shifted in from the right: parts 10, 0, 0 and 1 give 10·2^24 + 1 = 167772161.
    // The mask keeps a part above 255 from spilling into the next octet.
    for (const std::string& part : split.parts) value = value << 8 | static_cast<uint32_t>(Decimal_Number(part, 0) & 0xFF);
    return value;
}

namespace {

std::string Cycle_Ms(TClock_Pair pair)
{
    return Format_General(pair.Send_Clock * TPROFINET_Device::Clock_Unit_Ms * pair.Reduction_Ratio, 12);
}

// The converter polls at the stored pair; the editor shows the time of the stored index. A file
// edited by hand, or written for another description, may hold a pair the index does not name.
std::optional<std::string> Update_Time_Problem(const TPROFINET_Device& device)
{
    const TClock_Pair stored{device.FSendClock, device.FReductionRadio};
    const std::string index = std::to_string(device.FUpdateTime);
    // Nothing when the device offers no pair for its stored index; text 1517 then reports the
    // stored pair alone, text 1516 both pairs.
    const std::optional<TClock_Pair> shown = device.Update_Time_Pair(device.FUpdateTime);
    if (!shown) {
        if (device.UpdateTimeVal.empty()) return std::nullopt;  // nothing offered, nothing to disagree with
        return Text_Filled(1517, {index, std::to_string(stored.Send_Clock), std::to_string(stored.Reduction_Ratio),
                                  Cycle_Ms(stored)});
    }
    if (*shown == stored) return std::nullopt;
    return Text_Filled(1516, {index, Cycle_Ms(*shown), std::to_string(shown->Send_Clock),
                              std::to_string(shown->Reduction_Ratio), std::to_string(stored.Send_Clock),
                              std::to_string(stored.Reduction_Ratio), Cycle_Ms(stored)});
}

// A slot with a module but no submodule left would be an expected-submodule entry without
// submodules, which devices refuse.
void Mark_Empty_Slots(const TPROFINET_Device& device, std::vector<std::string>& marks)
{
    for (const auto& slot : device.SlotList) {
        if (!slot->Selected_Module) continue;
        bool any = false;
        // One selected submodule is enough; a module whose slot has no subslots at all is marked
        // as well.
        for (const auto& subslot : slot->SubSlotList) any = any || subslot->Selected_SubModule;
        if (!any) marks.push_back(Text_Filled(1518, {std::to_string(slot->FSlotNum)}));
    }
}

}  // namespace

std::string Name_Of_Station_Problem(std::string_view name)
{
    if (name.empty()) return Text(1504);
    const std::vector<std::string_view> labels = Labels(name);
    // Only a name of exactly four labels can look like an address; "1.2.3" passes.
    bool all_numeric = labels.size() == 4;
    for (std::string_view label : labels) {
        if (label.empty()) return Text(1505);
        if (label.size() > 63) return Text(1506);
        for (char c : label)
            if (!(c >= 'a' && c <= 'z') && !Is_Digit(c) && c != '-')
                return Text(1507);
        if (label.front() == '-' || label.back() == '-') return Text(1508);
        all_numeric = all_numeric && All_Digits(label);
    }
    if (Is_Port_Name(labels.front())) return Text(1509);
    if (all_numeric) return Text(1510);
    return {};
}

namespace {

// Devices sharing one value, found through a map so that a long list costs no more than a pass:
// each group keeps only its first two devices.
template <class Key>
class Duplicates {
public:
    // One entry per device position; Add and Other take only positions below `devices`.
    explicit Duplicates(size_t devices) : group_of_(devices, nullptr) {}

    void Add(const Key& key, size_t device)
    {
        // The first device of a value creates the group with itself twice, the second fills the
        // second place, later ones only point at the group. If devices 1, 4 and 7 share a name,
        // Other gives 4 for 1, and 1 for both 4 and 7.
        auto [it, fresh] = groups_.try_emplace(key, Group{device, device});
        if (!fresh && it->second.second == it->second.first) it->second.second = device;
        group_of_[device] = &it->second;
    }
    // Another device with the same value as `device`: its group's first, or for the first the
    // second. Nothing when the value is its own or was never added.
    std::optional<size_t> Other(size_t device) const
    {
        const Group* group = group_of_[device];
        if (!group || group->first == group->second) return std::nullopt;
        return device == group->first ? group->second : group->first;
    }

private:
    struct Group {
        size_t first;
        size_t second;
    };
    std::unordered_map<Key, Group> groups_;  // nodes stay put as it grows
    std::vector<const Group*> group_of_;
};

}  // namespace

std::vector<std::vector<std::string>> Check_Network(const TDevice_List& devices, const TParGen_Data& controller)
{
    std::vector<std::vector<std::string>> marks(devices.size());
    const std::string controller_text = Dotted(controller.FPROFINET_Master_IP);
    // When the controller's address or mask does not parse, the comparisons with the controller
    // are skipped.
    const auto controller_ip = Address_Value(controller_text);
    const auto mask = Address_Value(Dotted(controller.FPROFINET_Master_SM));

    // Each address is read once; each device names one other of its group, not every other.
    std::vector<std::optional<uint32_t>> addresses(devices.size());
    // Keys are views into the devices' names, which outlive the map here. Devices with an empty
    // name form a group too and get the duplicate mark besides text 1504.
    Duplicates<std::string_view> names(devices.size());
    Duplicates<uint32_t> same_address(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
        names.Add(devices[i].FNameOfStation, i);
        addresses[i] = Address_Value(devices[i].FIPAddress);
        // A device without a valid address joins no address group.
        if (addresses[i]) same_address.Add(*addresses[i], i);
    }

    for (size_t i = 0; i < devices.size(); ++i) {
        const TPROFINET_Device& device = devices[i];
        if (std::string problem = Name_Of_Station_Problem(device.FNameOfStation); !problem.empty())
            marks[i].push_back(std::move(problem));
        if (const auto other = names.Other(i)) marks[i].push_back(Text_Filled(1511, {std::to_string(*other)}));

        if (auto problem = Update_Time_Problem(device)) marks[i].push_back(std::move(*problem));
        Mark_Empty_Slots(device, marks[i]);

        const auto& address = addresses[i];
        if (!address) {
            marks[i].push_back(Text(1512));
            // Without an address the remaining address checks have nothing to compare and are
            // skipped.
            continue;
        }
        if (const auto other = same_address.Other(i)) marks[i].push_back(Text_Filled(1513, {std::to_string(*other)}));
        if (controller_ip && *address == *controller_ip)
            marks[i].push_back(Text_Filled(1514, {controller_text}));
        else if (controller_ip && mask && (*address & *mask) != (*controller_ip & *mask))
            marks[i].push_back(Text_Filled(1515, {controller_text, Dotted(controller.FPROFINET_Master_SM)}));
    }
    return marks;
}

std::string Devices_Left_Out_Text(size_t device_count)
{
    // With 12 devices the text names devices 10 to 11.
    if (device_count <= Converter_Device_Positions) return {};
    return "The network file holds " + std::to_string(device_count) + " devices but the converter takes " +
           std::to_string(Converter_Device_Positions) + ": devices " + std::to_string(Converter_Device_Positions) +
           " to " + std::to_string(device_count - 1) + " are left out of the image.";
}

TNetwork_File_Problems Network_File_Problems(const std::filesystem::path& project_dir)
{
    const std::filesystem::path file = project_dir / "PROFINET_Master_Network.xml";
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(file, GSDML_Folder(project_dir));
    // A file that cannot be read yields only its message, with no marks.
    if (loaded.Status == TNetwork_Load_Status::Malformed) return {{loaded.Message}, {}};
    TNetwork_File_Problems found;
    std::vector<std::string>& problems = found.Problems;
    if (!loaded.Dropped.empty()) problems.push_back(Dropped_Devices_Text(file, loaded.Dropped));
    problems.insert(problems.end(), loaded.Not_Restored.begin(), loaded.Not_Restored.end());
    // Dropped devices still count towards the positions the converter takes.
    if (std::string left_out = Devices_Left_Out_Text(loaded.Devices.size() + loaded.Dropped.size()); !left_out.empty())
        problems.push_back(std::move(left_out));
    const auto marks = Check_Network(loaded.Devices, Load_ParGen(project_dir / "ParGen.xml").Data);
    for (size_t i = 0; i < marks.size(); ++i)
        for (const std::string& reason : marks[i]) found.Marks.push_back("Device " + std::to_string(i) + ": " + reason);
    return found;
}

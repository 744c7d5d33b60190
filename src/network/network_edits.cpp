/*
 * Guards the network editor's edits of its device list and of single devices. Adding a device goes
 * through fixed steps: check the file name, read the catalog's description, create the folder,
 * write the copy atomically, decode that copy, and only then append the device, so any failure
 * leaves the list as it was. The timing choices run the device's own checks and return what the
 * caller needs: the message, which list to focus and the answer time for the label.
 */
#include "network/network_edits.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "common/converters.h"
#include "common/file_write.h"
#include "common/number_format.h"
#include "common/unicode_text.h"

namespace fs = std::filesystem;

std::optional<TNetwork_Failure> Check_Room_For_Device(const TDevice_List& devices)
{
    if (devices.size() >= Max_Network_Devices) return TNetwork_Failure{1129, {}};
    return std::nullopt;
}

std::string Add_Device(TDevice_List& devices, const fs::path& gsdml_dir, const TCatalog_Choice& choice)
{
    if (!Is_Plain_File_Name(choice.GSDML_FileName))
        return "The description file name \"" + choice.GSDML_FileName + "\" is not a plain file name; no device was added.";
    const fs::path source = choice.GSDML_Path / choice.GSDML_FileName;
    const fs::path target = gsdml_dir / choice.GSDML_FileName;
    const std::string not_added = "; no device was added.";

    std::ifstream in(source, std::ios::binary);
    if (!in.is_open()) return "Cannot read the description " + source.string() + not_added;
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Reading to the end is normal, so only bad() marks a read error.
    if (in.bad()) return "Cannot read the description " + source.string() + not_added;

    std::error_code ec;
    fs::create_directories(gsdml_dir, ec);
    if (ec) return "Cannot create the folder " + gsdml_dir.string() + ": " + ec.message() + not_added;
    // Through a temporary file and a rename: a full disk never leaves a cut copy that later
    // loads would trip over.
    if (const std::string error = Write_File_Atomically(target, bytes); !error.empty()) return error + not_added;

    auto description = std::make_shared<TGSDML>();
    // The copy in gsdml_dir is decoded, not the catalog's file; when decoding fails the copy stays
    // in the folder while the list is unchanged.
    if (!description->Decode_GSDML((gsdml_dir / "").string(), choice.GSDML_FileName))
        return "The description " + target.string() + " does not decode (" + description->Last_Error + ")" + not_added;

    TPROFINET_Device device;
    device.FDeviceName = choice.Device;
    device.FDeviceCategoryRef = choice.CategoryRef;
    device.SetGSDML(std::move(description));
    device.ReadInfoFromGSDML();
    devices.push_back(std::move(device));
    return {};
}

std::optional<TNetwork_Failure> Check_Name_Of_Station_Length(const std::string& name)
{
    size_t units = 0;
    for (size_t i = 0; i < name.size();) {
        const auto cp = Next_Utf8(name, i);
        // On a readable character Next_Utf8 advances i itself. Characters from U+10000 up take two
        // UTF-16 units, so 30 letters plus one such character make 32 and are refused.
        if (!cp) ++i;  // a stray byte counts as one character
        units += cp && *cp >= 0x10000 ? 2 : 1;
    }
    if (units > Max_Name_Of_Station_Length) return TNetwork_Failure{1131, {}};
    return std::nullopt;
}

std::optional<TNetwork_Failure> Check_IP_Address(const std::string& address)
{
    if (!Split_IP_Address(address).valid) return TNetwork_Failure{1132, {}};
    return std::nullopt;
}

namespace {
// Gives whatever time CheckAnswerTime writes, whatever its result.
double Answer_Time(const TPROFINET_Device& device, int index)
{
    double time = 0;
    device.CheckAnswerTime(index, time);
    return time;
}
}  // namespace

TTiming_Choice Choose_Update_Time(TPROFINET_Device& device, int index)
{
    TTiming_Choice choice;
    // Saved before the check, so they can be put back when the check refuses the index.
    const int32_t send_clock = device.FSendClock, reduction_ratio = device.FReductionRadio;
    if (!device.CheckUpdateTime(index)) {
        // The refused pair must not stay beside the kept index: the file would then carry a
        // send clock and ratio that no update time of the device names.
        device.FSendClock = send_clock;
        device.FReductionRadio = reduction_ratio;
        // The suffix is the device's minimum interval in milliseconds.
        choice.Failure = TNetwork_Failure{1133, Format_General(device.FMinDevInterval * TPROFINET_Device::Clock_Unit_Ms)};
        choice.Focus_Update_List = true;
    } else {
        device.FUpdateTime = index;
        // A new update time can make the answer index already stored too long, so it is checked
        // again here.
        if (!device.CheckAnswerTime(device.FAnswerTime, choice.Answer_Time_Ms)) {
            choice.Failure = TNetwork_Failure{1134, {}};
            choice.Focus_Answer_List = true;
        }
    }
    // Recomputed after both branches, so the label shows the time at the indexes actually stored.
    choice.Answer_Time_Ms = Answer_Time(device, device.FAnswerTime);
    return choice;
}

TTiming_Choice Choose_Answer_Time(TPROFINET_Device& device, int index)
{
    TTiming_Choice choice;
    if (!device.CheckAnswerTime(index, choice.Answer_Time_Ms)) {
        choice.Failure = TNetwork_Failure{1135, {}};
        choice.Focus_Answer_List = true;
    } else {
        // A refused index is not stored.
        device.FAnswerTime = index;
    }
    return choice;
}

std::string Answer_Time_Text(const TPROFINET_Device& device)
{
    return Format_General(Answer_Time(device, device.FAnswerTime));
}

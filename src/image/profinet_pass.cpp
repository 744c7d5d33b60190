/*
 * Reads the network file, then decides for each device position up to the image's limit whether
 * that device can be compiled. A device must name an access point and a plain description file
 * name, and that file must pass the GSDML folder's entry check and then decode. Each decoded
 * description is kept once in the pass and shared by every device naming the same file; a failed
 * file is remembered as well, so later devices naming it are left out without another attempt.
 * Compiled devices point into the pass's own Network and Descriptions, so those pointers live only
 * as long as the pass.
 */
#include "image/profinet_pass.h"

#include <algorithm>

#include "catalog/catalog_folder.h"
#include "gsdml/document.h"
#include "image/profinet_area.h"
#include "image/profinet_builders.h"
#include "network/network_checks.h"
#include "network/network_file.h"
#include "shell/workspace.h"

namespace fs = std::filesystem;

// Position counts from 0: position 3 with station "io-a" gives device 3 "io-a", and an empty
// station name adds nothing.
std::string Device_Label(uint32_t position, const TNetwork_Device& device)
{
    std::string label = "device " + std::to_string(position);
    if (!device.NameOfStation.empty()) label += " \"" + device.NameOfStation + "\"";
    return label;
}

std::string Past_The_Areas(const TCompiled_Device& compiled, const TSubslot_Placement& placement)
{
    const TNetwork_Slot& slot = compiled.Device->Slots[placement.Slot_Index];
    const TNetwork_Subslot& subslot = slot.Subslots[placement.Subslot_Index];
    // The sum is taken in 64 bits so that Offset + Quantity cannot wrap; when the input range
    // fits, the output range is reported without being checked, so callers pass only a placement
    // that does not fit.
    const bool input = uint64_t{placement.In.Offset} + placement.In.Quantity > profinet_layout::Data_Area_Size;
    const TPosition_Rule& range = input ? placement.In : placement.Out;
    return Device_Label(compiled.Position, *compiled.Device) + ", slot " + std::to_string(slot.SlotNumber) +
           " subslot " + std::to_string(subslot.SubslotNumber) + " does not fit: its " + (input ? "input" : "output") +
           " needs bytes " + std::to_string(range.Offset) + ".." +
           std::to_string(uint64_t{range.Offset} + range.Quantity - 1) + " of the converter's " +
           (input ? "input" : "output") + " area, which has bytes 0.." + std::to_string(profinet_layout::Data_Area_Size - 1);
}

std::unique_ptr<TPROFINET_Pass> Run_PROFINET_Pass(const TWorkspace& files)
{
    auto pass = std::make_unique<TPROFINET_Pass>();
    // On a read error the pass comes back with the error set and no devices.
    pass->Network = Read_Network_File(files.File_PROFINET_Network);
    if (!pass->Network.Error.empty()) {
        pass->Error = pass->Network.Error;
        return pass;
    }
    const auto& devices = pass->Network.Devices;
    const fs::path folder = files.Project_Dir / "GSDML";
    // A linear cache keyed by file name; a null pointer records that the file failed its check or
    // its decoding.
    std::vector<std::pair<std::string, const TGSDML*>> decoded;  // by file name, null when it failed

    // Positions past Device_Positions are never looked at here.
    const size_t positions = std::min<size_t>(devices.size(), profinet_layout::Device_Positions);
    for (uint32_t p = 0; p < positions; ++p) {
        const TNetwork_Device& device = devices[p];
        const auto left_out = [&](const std::string& why) {
            std::string label = Device_Label(p, device);
            // Capitalised because the label opens the warning sentence: "Device 3 ...".
            label[0] = 'D';
            pass->Warnings.push_back(label + " is left out of the image: " + why + ".");
        };
        if (device.DeviceName.empty()) {
            left_out("it names no device access point");
            continue;
        }
        if (device.GSDML_FileName.empty()) {
            left_out("it names no description file");
            continue;
        }
        if (!Is_Plain_File_Name(device.GSDML_FileName)) {
            left_out("its description file \"" + device.GSDML_FileName + "\" is not a file name in the GSDML folder");
            continue;
        }
        auto known = std::find_if(decoded.begin(), decoded.end(),
                                  [&](const auto& d) { return d.first == device.GSDML_FileName; });
        if (known == decoded.end()) {
            auto gsdml = std::make_unique<TGSDML>();
            // Decoding is tried only when the entry check found no problem, thanks to the
            // short-circuit.
            const std::string problem = Description_Entry_Problem(folder / device.GSDML_FileName);
            // Joining an empty name gives the folder path with a trailing separator.
            const bool ok = problem.empty() && gsdml->Decode_GSDML((folder / "").string(), device.GSDML_FileName);
            if (!problem.empty())
                left_out("its description file \"" + device.GSDML_FileName + "\" in the GSDML folder is left out: " + problem);
            else if (!ok)
                left_out("its description file \"" + device.GSDML_FileName + "\" cannot be decoded (" +
                         gsdml->Last_Error + ")");
            // The result is cached even on failure, so a second device naming the file takes the
            // shorter "cannot be used" branch and the file is not decoded twice.
            decoded.emplace_back(device.GSDML_FileName, ok ? gsdml.get() : nullptr);
            // Ownership moves into the pass, and the raw pointer in the cache stays valid because
            // moving a unique_ptr does not move the object it holds.
            if (ok) pass->Descriptions.push_back(std::move(gsdml));
            if (!ok) continue;
            // Points at the entry just added, so the push below can read its description.
            known = decoded.end() - 1;
        } else if (!known->second) {
            left_out("its description file \"" + device.GSDML_FileName + "\" cannot be used");
            continue;
        }
        pass->Devices.push_back({p, &device, known->second});
    }
    static_assert(profinet_layout::Device_Positions == Converter_Device_Positions);
    // Gets the file's full device count, which may be larger than the number of positions looped
    // over.
    if (std::string left_out = Devices_Left_Out_Text(devices.size()); !left_out.empty())
        pass->Warnings.push_back(std::move(left_out));
    return pass;
}

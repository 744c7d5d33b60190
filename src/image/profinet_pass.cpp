#include "image/profinet_pass.h"

#include <algorithm>
#include <system_error>

#include "gsdml/document.h"
#include "image/profinet_area.h"
#include "shell/workspace.h"

namespace fs = std::filesystem;

namespace {

// A name from the network file must stay inside the GSDML folder.
bool plain_file_name(const std::string& name)
{
    return name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find(':') == std::string::npos;
}

}  // namespace

std::string Device_Label(uint32_t position, const TNetwork_Device& device)
{
    std::string label = "device " + std::to_string(position);
    if (!device.NameOfStation.empty()) label += " \"" + device.NameOfStation + "\"";
    return label;
}

std::unique_ptr<TPROFINET_Pass> Run_PROFINET_Pass(const TWorkspace& files)
{
    auto pass = std::make_unique<TPROFINET_Pass>();
    pass->Network = Read_Network_File(files.File_PROFINET_Network);
    if (!pass->Network.Error.empty()) {
        pass->Error = pass->Network.Error;
        return pass;
    }
    const auto& devices = pass->Network.Devices;
    const fs::path folder = files.Project_Dir / "GSDML";
    std::vector<std::pair<std::string, const TGSDML*>> decoded;  // by file name, null when it failed

    const size_t positions = std::min<size_t>(devices.size(), profinet_layout::Device_Positions);
    for (uint32_t p = 0; p < positions; ++p) {
        const TNetwork_Device& device = devices[p];
        const auto left_out = [&](const std::string& why) {
            std::string label = Device_Label(p, device);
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
        if (!plain_file_name(device.GSDML_FileName)) {
            left_out("its description file \"" + device.GSDML_FileName + "\" is not a file name in the GSDML folder");
            continue;
        }
        auto known = std::find_if(decoded.begin(), decoded.end(),
                                  [&](const auto& d) { return d.first == device.GSDML_FileName; });
        if (known == decoded.end()) {
            auto gsdml = std::make_unique<TGSDML>();
            std::error_code ec;
            const bool found = fs::is_regular_file(folder / device.GSDML_FileName, ec);
            const bool ok = found && gsdml->Decode_GSDML((folder / "").string(), device.GSDML_FileName);
            if (!found)
                left_out("its description file \"" + device.GSDML_FileName + "\" is not in the GSDML folder");
            else if (!ok)
                left_out("its description file \"" + device.GSDML_FileName + "\" cannot be decoded (" +
                         gsdml->Last_Error + ")");
            decoded.emplace_back(device.GSDML_FileName, ok ? gsdml.get() : nullptr);
            if (ok) pass->Descriptions.push_back(std::move(gsdml));
            if (!ok) continue;
            known = decoded.end() - 1;
        } else if (!known->second) {
            left_out("its description file \"" + device.GSDML_FileName + "\" cannot be used");
            continue;
        }
        pass->Devices.push_back({p, &device, known->second});
    }
    if (devices.size() > profinet_layout::Device_Positions)
        pass->Warnings.push_back("The network file holds " + std::to_string(devices.size()) +
                                 " devices but the converter takes 10: devices 10 to " +
                                 std::to_string(devices.size() - 1) + " are left out of the image.");
    return pass;
}

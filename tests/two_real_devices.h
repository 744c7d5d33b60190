#pragma once
// A configuration with two devices from real descriptions of other makers, built and saved as
// the network editor does: P-Net's sample app with its echo module (8 bytes each way) in slot 1,
// and a counter whose modules are fixed (2 bytes out in slot 1, 1 byte in in slot 2).
//   input area:  sample-app 0..2 access point, interface, port | 3..10 echo data, 11 12 status |
//                counter 13..15 access point, interface, port | 16 status | 17 data, 18 status
//   output area: sample-app 0..2 | 3 status, 4..11 echo data, 12 status |
//                counter 13..15 | 16..17 data, 18 status | 19 status
#include <filesystem>
#include <string>

#include "network/network_file.h"
#include "network/network_edits.h"

namespace real_devices {

inline const char* const Sample_App = "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20230424.xml";
inline const char* const Counter = "GSDML-V2.33-Conf#inspire-pnet-counter-20230105.xml";

inline bool Available()
{
    const std::filesystem::path shared = SHARED_GSDML_DIR;
    return std::filesystem::exists(shared / Sample_App) && std::filesystem::exists(shared / Counter);
}

// Empty on success, else what went wrong.
inline std::string Write_Two_Devices(const std::filesystem::path& project_dir)
{
    struct Device {
        const char* file;
        const char* access_point;
        const char* name;
        const char* ip;
    };
    TDevice_List devices;
    for (const Device& d : {Device{Sample_App, "P-Net multi-module sample app", "sample-app", "192.168.0.50"},
                            Device{Counter, "TwinCAT Device V2.3, 1 Port", "counter", "192.168.0.51"}}) {
        const std::string error =
            Add_Device(devices, GSDML_Folder(project_dir), {SHARED_GSDML_DIR, d.file, d.access_point, ""});
        if (!error.empty()) return error;
        devices.back().FNameOfStation = d.name;
        devices.back().FIPAddress = d.ip;
    }
    TPROFINET_Slot& echo_slot = *devices[0].SlotList.at(1);
    for (TPROFINET_Module* module : echo_slot.ModulesList)
        if (module->FID == "IDM_40") echo_slot.Select_Module(module);
    if (!echo_slot.Selected_Module) return "no echo module in slot 1";
    return Save_PROFINET_Netword_Project(project_dir / "PROFINET_Master_Network.xml", devices);
}

}  // namespace real_devices

#pragma once
// The pass over the network file that the PROFINET area and the I/O map share: which device
// positions are compiled, with their decoded descriptions, and what was left out.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gsdml/document.h"
#include "image/network_file.h"

struct TWorkspace;

struct TCompiled_Device {
    uint32_t Position = 0;  // 0..9, the index into the network file's devices
    const TNetwork_Device* Device = nullptr;
    const TGSDML* GSDML = nullptr;
};

struct TPROFINET_Pass {
    TNetwork_File Network;
    std::vector<std::unique_ptr<TGSDML>> Descriptions;  // each description file decoded once
    std::vector<TCompiled_Device> Devices;              // in position order
    std::vector<std::string> Warnings;                  // devices left out, and why
    std::string Error;                                  // the network file cannot be used
};

// A device is compiled when it names its access point and a description file that lies in the
// configuration's GSDML folder and decodes. Only positions 0..9 exist in the image.
std::unique_ptr<TPROFINET_Pass> Run_PROFINET_Pass(const TWorkspace& files);

struct TSubslot_Placement;

// Names a subslot whose data would pass the end of the converter's input or output area.
std::string Past_The_Areas(const TCompiled_Device& compiled, const TSubslot_Placement& placement);

// "device 3 "name"", for messages.
std::string Device_Label(uint32_t position, const TNetwork_Device& device);

#pragma once
// What the compiled configuration holds for one device position, and the Connect request the
// converter builds from it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image/profinet_area.h"
#include "pnio/cm_calls.h"

struct TDevice_Image {
    uint32_t Position = 0;
    std::string Name_Of_Station;
    std::array<uint8_t, 4> IP_Address{};
    std::string Controller_Name;  // the converter's own name of station
    bool Advanced_Startup = false;  // the device's description offers it
    uint16_t Vendor_ID = 0;
    uint16_t Device_ID = 0;
    std::vector<TESMB_API_Description> Expected;
    std::vector<TIOCR_API_Description> IO_Relations;
    std::vector<TData_Prm_Description> Records;
};

// Compiles the configuration as the image compiler does and takes device position `position`
// (0-based, as in the network file). Empty on success, else why the device cannot be tested.
std::string Load_Device_Image(const std::filesystem::path& project_dir, uint32_t position, TDevice_Image& image);

// The Connect request for the device. `ar` carries the identity of this attempt (AR UUID,
// session key, our MAC and object); its station name and start-up mode are taken from the image.
// Empty on success, else why the image's data cannot make a request.
std::string Build_Connect_Request(const TDevice_Image& image, TAR_Request ar, TConnect_Request& request);

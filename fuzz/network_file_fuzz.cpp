// A network file can be edited by hand or cut short: any bytes must load without a crash, every
// device that loaded must save, and what was saved must load and save again to the same bytes.
// The descriptions are the small modular device of the fixtures, so the slot, subslot and
// parameter restoring is reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "network/network_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path gsdml_dir = std::filesystem::path(FIXTURES_DIR) / "network";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Text(bytes, gsdml_dir, "fuzz.xml");
    if (loaded.Status == TNetwork_Load_Status::Malformed) {
        if (loaded.Message.empty() || !loaded.Devices.empty()) std::abort();
        return 0;
    }
    const std::string saved = PROFINET_Network_Text(loaded.Devices);
    const TNetwork_Load_Result again = Load_PROFINET_Network_Text(saved, gsdml_dir, "saved.xml");
    if (again.Status != TNetwork_Load_Status::Ok || again.Devices.size() != loaded.Devices.size()) std::abort();
    if (PROFINET_Network_Text(again.Devices) != saved) std::abort();
    return 0;
}

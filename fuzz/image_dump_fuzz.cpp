// The dump reads image files from anywhere: any bytes must give a text or an error, never a
// crash. The input is laid over the PROFINET area of a sound bank 2 (and over a sound general
// block), so that the walk through the area's addresses is reached at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "image/image_compiler.h"
#include "image/image_dump.h"
#include "image/image_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TImage_Banks sound =
        Compile_Image(std::filesystem::temp_directory_path() / "cfg_image_dump_fuzz_no_project").Banks;

    std::vector<uint8_t> bank2 = sound.Bank2;
    const size_t area = image_layout::SNMP_Records_Size;
    if (size > bank2.size() - area) bank2.resize(area + size);
    std::copy(data, data + size, bank2.begin() + static_cast<std::ptrdiff_t>(area));
    Dump_Image(bank2);

    std::vector<uint8_t> bank1 = sound.Bank1;
    std::copy(data, data + std::min(size, bank1.size()), bank1.begin());
    Dump_Image(bank1);

    Dump_Image(std::vector<uint8_t>(data, data + size));
    return 0;
}

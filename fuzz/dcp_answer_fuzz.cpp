// Feeds any bytes to the reader of DCP answers as the scan and the Set requests meet them on the
// wire: frame, blocks, Identify answer, Control/Response, and the field-by-field printout.
#include <cstddef>
#include <cstdint>
#include <span>

#include "pnio/dcp_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    if (!Is_Dcp_Frame(bytes)) return 0;
    try {
        const Dcp_Frame frame = Parse_Dcp_Frame(bytes);
        (void)Describe_Dcp_Frame(frame);
        (void)Read_Set_Answer(frame);
        (void)Read_Identify_Answer(frame);
    } catch (const Wire_Error&) {
    }
    return 0;
}

// The two IO communication relations of one device, input then output, with the frame offset of
// every data object and status byte under each API.
#include <algorithm>

#include "image/profinet_builders.h"
#include "image/wire_data.h"

namespace {

// One entry of a frame list: a subslot's slot and subslot numbers and its byte offset within the
// frame.
struct TSubModDef {
    int32_t Slot;
    int32_t Subslot;
    uint32_t offset;
};

// Writes a 16-bit count, then three 16-bit values per entry; slot, subslot and offset are cut to
// 16 bits.
void put_list(TWire_Data& out, const std::vector<TSubModDef>& list)
{
    out.U16(static_cast<uint16_t>(list.size()));
    for (const TSubModDef& d : list) {
        out.U16(static_cast<uint16_t>(d.Slot));
        out.U16(static_cast<uint16_t>(d.Subslot));
        out.U16(static_cast<uint16_t>(d.offset));
    }
}

}  // namespace

// Subslots are gathered in file order and then regrouped so each API's subslots sit together, with
// APIs in order of first appearance: APIs 0, 5, 0 give 0, 0, 5.
std::vector<TFramed_Subslot> Frame_Order(const TNetwork_Device& device)
{
    std::vector<TFramed_Subslot> related;
    std::vector<uint32_t> apis;
    for (const TNetwork_Slot& slot : device.Slots) {
        if (!slot.Counts()) continue;
        for (const TNetwork_Subslot& subslot : slot.Subslots) {
            if (!subslot.Counts_For_Relations()) continue;
            related.push_back({&slot, &subslot});
            if (std::find(apis.begin(), apis.end(), subslot.API) == apis.end()) apis.push_back(subslot.API);
        }
    }
    std::vector<TFramed_Subslot> order;
    order.reserve(related.size());
    for (const uint32_t api : apis)
        for (const TFramed_Subslot& f : related)
            if (f.Subslot->API == api) order.push_back(f);
    return order;
}

std::vector<TIOCR_API_Description> Build_IO_Relations(const TNetwork_Device& device)
{
    const std::vector<TFramed_Subslot> order = Frame_Order(device);
    if (order.empty()) return {};
    // Counts runs of equal API. Frame_Order groups them, so this equals the number of distinct
    // APIs.
    uint16_t api_count = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (i == 0 || order[i].Subslot->API != order[i - 1].Subslot->API) ++api_count;

    std::vector<TIOCR_API_Description> relations(2);
    for (uint16_t i = 0; i < 2; ++i) {
        TIOCR_API_Description& r = relations[i];
        r.IOCR = i + 1;  // 1 input, 2 output
        r.FrameID = 0x8000;
        r.SendClockFactor = static_cast<uint16_t>(device.SendClock);
        r.ReductionRate = static_cast<uint16_t>(device.ReductionRadio);
        r.WatchDogRatio = 3;
        r.DataHoldFactor = 3;
        r.IOCRTagHeader = 0xC000;
        r.Num_Api = api_count;
    }

    // Frame offsets run on across the APIs, one per relation.
    uint32_t in_offset = 0;
    uint32_t out_offset = 0;
    // Each writer is bound to one relation's Data: relation 1 carries the input frame and relation
    // 2 the output frame.
    TWire_Data in_data(relations[0].Data);
    TWire_Data out_data(relations[1].Data);
    // Each pass takes one API's run, first up to next, and writes the API number followed by its
    // two lists in each frame.
    for (size_t first = 0; first < order.size();) {
        const uint32_t api = order[first].Subslot->API;
        std::vector<TSubModDef> in_objects, in_iocs, out_objects, out_iocs;
        size_t next = first;
        for (; next < order.size() && order[next].Subslot->API == api; ++next) {
            const TNetwork_Subslot& s = *order[next].Subslot;
            const int32_t n = order[next].Slot->SlotNumber;
            const int32_t m = s.SubslotNumber;
            // A subslot with no IO still gets a one-byte input data object and an output status
            // byte, so it has a place in both frames.
            const bool has_input_side = s.LenIn > 0 || s.No_IO();
            if (has_input_side) {
                in_objects.push_back({n, m, in_offset});
                // Data plus its status byte. With LenIn 4 and LenOut 2 starting at 0, the object
                // sits at 0, the output's consumer status at 5, and in_offset ends at 6.
                in_offset += static_cast<uint32_t>(s.LenIn) + 1;
            }
            if (s.LenOut > 0) {
                in_iocs.push_back({n, m, in_offset});
                in_offset += 1;
            }
            if (has_input_side) {
                // In the output frame the input's consumer status comes first. For the same
                // subslot it sits at 0, the 2 output bytes and their status follow at 1, and
                // out_offset ends at 4.
                out_iocs.push_back({n, m, out_offset});
                out_offset += 1;
            }
            if (s.LenOut > 0) {
                out_objects.push_back({n, m, out_offset});
                out_offset += static_cast<uint32_t>(s.LenOut) + 1;
            }
        }
        in_data.U32(api);
        put_list(in_data, in_objects);
        put_list(in_data, in_iocs);
        out_data.U32(api);
        put_list(out_data, out_objects);
        put_list(out_data, out_iocs);
        first = next;
    }
    return relations;
}

// Decodes a device description from memory and walks what a caller would use of it.
#include <cstddef>
#include <cstdint>

#include "gsdml/document.h"

// Bytes that do not decode end the input at once; only a decoded document is walked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TGSDML doc;
    if (!doc.Decode_GSDML_Buffer(data, size)) return 0;
    const TApplicationProcess& ap = doc.ProfileBody.ApplicationProcess;
    size_t sink = 0;
    // Each access point's display name is resolved through the external text list and then looked
    // up again by name and category, so the lookup is checked against every entry it should find.
    for (const TDeviceAccessPointItem& dap : ap.DeviceAccessPointList->DevAccPointItemList) {
        const std::string name = doc.GetString_ExternalTextList(dap.ModuleInfo.FName);
        sink += ap.DeviceAccessPointList->Get_DeviceAccessPointItem(name, dap.ModuleInfo.FCategoryRef, doc) != nullptr;
        sink += dap.Get_SubslotName(32768).size();
        if (dap.SystemDefinedSubmoduleList) {
            const auto& ar = dap.SystemDefinedSubmoduleList->InterfaceSubmoduleItem.ApplicationRelationsIntSubItem;
            // Both the application relation and its timing properties are optional, so the value
            // lists are read only when both are present.
            if (ar && ar->TimingProperties) {
                doc.GetValuesFromValueList(ar->TimingProperties->FSendClock);
                doc.GetValuesFromValueList(ar->TimingProperties->FReductionRatio);
                sink += doc.ArrValueList.size();
            }
        }
        if (dap.VirtualSubmoduleList)
            for (const auto& s : dap.VirtualSubmoduleList->VirtualSubmoduleItelList)
                sink += s.IOData.Get_Input() + s.IOData.Get_Output();
    }
    // The module and submodule lists are optional and are checked before use; each entry is looked
    // up again by its own ID.
    if (ap.ModuleList)
        for (const TModuleItem& m : ap.ModuleList->ModuleItemList) {
            sink += ap.ModuleList->Get_ModuleItem(m.FID) != nullptr;
            if (m.VirtualSubmoduleList)
                for (const auto& s : m.VirtualSubmoduleList->VirtualSubmoduleItelList)
                    sink += s.IOData.Get_Input() + s.IOData.Get_Output();
        }
    if (ap.SubmoduleList)
        for (const auto& e : ap.SubmoduleList->SubmoduleList) {
            sink += ap.SubmoduleList->Get_SubmoduleItem(e->FID) != nullptr;
            // Only entries that As_Submodule turns into a submodule add their input length; the
            // others are counted only by the lookup.
            if (const TSubmoduleItemBase* s = e->As_Submodule()) sink += s->IOData.Get_Input();
        }
    return sink == SIZE_MAX;  // keeps the walk from being optimised away
}

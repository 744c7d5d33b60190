// Builds a configured device for every access point of a description from memory, copies it and
// runs the timing checks over every offered update time.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "network/profinet_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto doc = std::make_shared<TGSDML>();
    if (!doc->Decode_GSDML_Buffer(data, size)) return 0;
    size_t sink = 0;
    for (const TDeviceAccessPointItem& ap : doc->ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList) {
        TPROFINET_Device device;
        device.FDeviceName = doc->GetString_ExternalTextList(ap.ModuleInfo.FName);
        device.FDeviceCategoryRef = doc->GetString_ExternalTextList(ap.ModuleInfo.FCategoryRef);
        device.SetGSDML(doc);
        device.ReadInfoFromGSDML();
        for (size_t i = 0; i < device.UpdateTimeVal.size(); ++i) {
            sink += device.CheckUpdateTime(static_cast<int>(i));
            double time = 0;
            device.FUpdateTime = static_cast<int32_t>(i);
            sink += device.CheckAnswerTime(252, time);
        }
        const TPROFINET_Device copy(device);
        for (const auto& slot : copy.SlotList)
            for (const auto& subslot : slot->SubSlotList)
                if (subslot->Selected_SubModule) sink += subslot->Selected_SubModule->FID.size();
    }
    return sink == SIZE_MAX;  // keeps the walk from being optimised away
}

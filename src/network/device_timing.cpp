// The device's update time and answer time checks.
#include <cstdint>

#include "network/profinet_device.h"

std::optional<TClock_Pair> TPROFINET_Device::Update_Time_Pair(int index) const
{
    const size_t ratios = Values_ReductionRadio.size();
    if (index < 0 || ratios == 0) return std::nullopt;
    const size_t clock_position = static_cast<size_t>(index) / ratios;
    if (clock_position >= Values_SendClock.size()) return std::nullopt;
    return TClock_Pair{Values_SendClock[clock_position], Values_ReductionRadio[static_cast<size_t>(index) % ratios]};
}

bool TPROFINET_Device::CheckUpdateTime(int index)
{
    const std::optional<TClock_Pair> pair = Update_Time_Pair(index);
    if (!pair) return false;
    FSendClock = pair->Send_Clock;
    FReductionRadio = pair->Reduction_Ratio;
    return int64_t{FSendClock} * FReductionRadio >= FMinDevInterval;
}

void TPROFINET_Device::Set_Default_Update_Time()
{
    const int count = static_cast<int>(Values_SendClock.size() * Values_ReductionRadio.size());
    int chosen = -1;
    // 32 x 2 (2 ms) is the usual cycle; a device that cannot keep it gets its fastest allowed one.
    for (int i = 0; i < count && chosen < 0; ++i)
        if (Update_Time_Pair(i) == TClock_Pair{32, 2} && CheckUpdateTime(i)) chosen = i;
    for (int i = 0; i < count && chosen < 0; ++i)
        if (CheckUpdateTime(i)) chosen = i;
    // None allowed: the first, so that the list and the stored pair still agree.
    FUpdateTime = chosen < 0 ? 0 : chosen;
    if (const std::optional<TClock_Pair> pair = Update_Time_Pair(FUpdateTime)) {
        FSendClock = pair->Send_Clock;
        FReductionRadio = pair->Reduction_Ratio;
    }
}

bool TPROFINET_Device::CheckAnswerTime(int index, double& answer_time_ms) const
{
    // A device whose update index names no offered pair (none offered, or a network file written
    // for another description) still runs at the clock it stores.
    const TClock_Pair pair = Update_Time_Pair(FUpdateTime).value_or(TClock_Pair{FSendClock, FReductionRadio});
    answer_time_ms = static_cast<double>(pair.Send_Clock) * pair.Reduction_Ratio * Clock_Unit_Ms * (index + 3.0);
    return answer_time_ms <= Max_Answer_Time_Ms;
}

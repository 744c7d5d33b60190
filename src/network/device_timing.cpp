// The device's update time and answer time checks.
#include <cstdint>

#include "network/profinet_device.h"

namespace {

struct Clock_Pair {
    int32_t send_clock;
    int32_t reduction_ratio;
};

// The send clock and reduction ratio of update time `index`; false when it names none.
bool Update_Time_Pair(const TPROFINET_Device& device, int index, Clock_Pair& pair)
{
    const size_t ratios = device.Values_ReductionRadio.size();
    if (index < 0 || ratios == 0) return false;
    const size_t clock_position = static_cast<size_t>(index) / ratios;
    if (clock_position >= device.Values_SendClock.size()) return false;
    pair = {device.Values_SendClock[clock_position], device.Values_ReductionRadio[static_cast<size_t>(index) % ratios]};
    return true;
}

}  // namespace

bool TPROFINET_Device::CheckUpdateTime(int index)
{
    Clock_Pair pair{};
    if (!Update_Time_Pair(*this, index, pair)) return false;
    FSendClock = pair.send_clock;
    FReductionRadio = pair.reduction_ratio;
    return int64_t{FSendClock} * FReductionRadio >= FMinDevInterval;
}

bool TPROFINET_Device::CheckAnswerTime(int index, double& answer_time_ms) const
{
    // A device whose update index names no offered pair (none offered, or a network file written
    // for another description) still runs at the clock it stores.
    Clock_Pair pair{FSendClock, FReductionRadio};
    Update_Time_Pair(*this, FUpdateTime, pair);
    answer_time_ms = static_cast<double>(pair.send_clock) * pair.reduction_ratio * Clock_Unit_Ms * (index + 3.0);
    return answer_time_ms <= Max_Answer_Time_Ms;
}

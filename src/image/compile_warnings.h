#pragma once
// What a compile tells the user besides its images: devices left out, parameter values that write
// nothing or not what they say, and position lists that order a device's data unlike its frame.
// The compile and `cfg4k21-cli check` both take their warnings from here.
#include <string>
#include <vector>

#include "image/profinet_pass.h"

// One compiled device's warnings, one line each.
std::vector<std::string> Device_Warnings(const TCompiled_Device& compiled);

// The pass's own warnings (devices left out), then each compiled device's.
std::vector<std::string> Compile_Warnings(const TPROFINET_Pass& pass);

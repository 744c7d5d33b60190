#pragma once
// The four bytes of a PNIO status (ErrorCode, ErrorDecode, ErrorCode1, ErrorCode2) and the states
// of a ModuleDiffBlock, in words a user can act on.
#include <array>
#include <cstdint>
#include <string>

using TPNIO_Status = std::array<uint8_t, 4>;

inline bool Status_Ok(const TPNIO_Status& status) { return status == TPNIO_Status{}; }

// "0xDB 0x81 0x03 0x0A: Connect refused: ExpectedSubmoduleBlockReq, field SubslotNumber is faulty".
std::string PNIO_Status_Text(const TPNIO_Status& status);

std::string Module_State_Text(uint16_t state);     // "no module", "wrong module", ...
std::string Submodule_State_Text(uint16_t state);  // "wrong submodule", "application ready pending", ...

// The device has something other than what was configured: a missing or wrong module, or a
// missing, wrong or substituted submodule.
bool Module_Differs(uint16_t state);
bool Submodule_Differs(uint16_t state);

/*
 * Turns PROFINET status values into text: the four-byte PNIO status of a response, and module and
 * submodule states. PNIO_Status_Text reads byte 0 as the refused service, byte 1 as the decoding
 * that says what bytes 2 and 3 mean, and passes those to record_words or pnio_cm_words.
 * pnio_cm_words names the faulty request block and its field through the cm_block tables when
 * ErrorCode1 denotes a block, else names a protocol machine and, for CMDEV and CMRPC, a reason
 * from a fixed list. The state helpers decode the bit fields of a submodule state and say whether
 * a module or submodule differs from what was expected.
 */
#include "pnio/pnio_status.h"

#include <iterator>

#include "pnio/cm_blocks.h"
#include "pnio/wire_table.h"

namespace {

// Any code not listed is shown in hex instead of being left out.
std::string service_of(uint8_t error_code)
{
    switch (error_code) {
    case 0xDB: return "Connect refused";
    case 0xDC: return "Release refused";
    case 0xDD: return "Control refused";
    case 0xDE: return "Read refused";
    case 0xDF: return "Write refused";
    case 0xCF: return "the device's alarm layer reports an error";
    default: return "error " + Format_Hex(error_code, 2);
    }
}

// ErrorCode1 of the PNIO decoding: which block of the request the device found fault with, or
// which of its own protocol machines failed.
const cm_block::TDefinition* faulty_block(uint8_t code1)
{
    switch (code1) {
    case 0x01: return &cm_block::AR_Block_Req;
    case 0x02: return &cm_block::IOCR_Block_Req;
    case 0x03: return &cm_block::Expected_Submodule_Block_Req;
    case 0x04: return &cm_block::Alarm_CR_Block_Req;
    case 0x08: return &cm_block::IOD_Write_Req_Header;
    case 0x28: return &cm_block::IOD_Release_Req;
    default: return nullptr;
    }
}

// An empty string means an unknown code, which pnio_cm_words replaces with the code in hex.
std::string machine_of(uint8_t code1)
{
    switch (code1) {
    case 0x05: return "PrmServerBlockReq";
    case 0x06: return "MCRBlockReq";
    case 0x07: return "ARRPCBlockReq";
    case 0x14: return "IODControlReq";
    case 0x3C: return "alarm acknowledge";
    case 0x3D: return "the device's connection manager (CMDEV)";
    case 0x3E: return "the device's controller-side connection manager (CMCTL)";
    case 0x40: return "the device's RPC handling (CMRPC)";
    case 0x41: return "the device's alarm sender for low priority (ALPMI)";
    case 0x42: return "the device's alarm receiver (ALPMR)";
    case 0x45: return "the device's RPC layer";
    case 0x48: return "the device's consumer of cyclic data (CPM)";
    case 0x49: return "the device's provider of cyclic data (PPM)";
    case 0x64: return "the device's state machine of submodules (CMSM)";
    case 0x66: return "the device's record reader (CMRDR)";
    case 0x68: return "the device's record writer (CMWRR)";
    case 0x69: return "the device's IO state machine (CMIO)";
    case 0x6A: return "the device's start-up machine (CMSU)";
    case 0x6B: return "the device's name and address handling (CMINA)";
    case 0x6C: return "the device's parameter start-up (CMPBE)";
    case 0x6E: return "the device's module diff handling (CMDMC)";
    case 0xFD: return "the alarm protocol";
    default: return {};
    }
}

// ErrorCode2 means a field number when ErrorCode1 names a request block, and a reason when it
// names a machine. For a block the field name comes from cm_block::Field_Name, or "number n" when
// that returns nothing.
std::string pnio_cm_words(uint8_t code1, uint8_t code2)
{
    if (const cm_block::TDefinition* block = faulty_block(code1)) {
        std::string field = cm_block::Field_Name(*block, code2);
        if (field.empty()) field = "number " + std::to_string(code2);
        return std::string(block->Name) + ", field " + field + " is faulty";
    }
    std::string machine = machine_of(code1);
    if (machine.empty()) machine = "error code 1 " + Format_Hex(code1, 2);
    // Both lists are indexed by ErrorCode2; a code past the end falls through to "reason n". For
    // example 0x40 with 5 gives "the device's RPC handling (CMRPC): the AR is unknown".
    static const char* const cmdev[] = {"state conflict", "out of resources"};
    static const char* const cmrpc[] = {"arguments of a wrong length",
                                        "unknown blocks",
                                        "an IO relation is missing",
                                        "a wrong number of alarm relation blocks",
                                        "out of AR resources",
                                        "the AR is unknown",
                                        "state conflict",
                                        "out of provider, consumer or alarm resources",
                                        "out of memory",
                                        "the interface is already owned",
                                        "state conflict of the AR set",
                                        "parameter conflict of the AR set",
                                        "ports without their interface"};
    if (code1 == 0x3D && code2 < std::size(cmdev)) return machine + ": " + cmdev[code2];
    if (code1 == 0x40 && code2 < std::size(cmrpc)) return machine + ": " + cmrpc[code2];
    return machine + ", reason " + std::to_string(code2);
}

// ErrorCode1 of a record error: class in the high nibble, code in the low one.
std::string record_words(uint8_t code1)
{
    // The whole byte is matched, so class and code are never split apart; unlisted combinations
    // show in hex.
    switch (code1) {
    case 0xA0: return "read error";
    case 0xA1: return "write error";
    case 0xA2: return "module failure";
    case 0xA7: return "busy";
    case 0xA8: return "version conflict";
    case 0xA9: return "feature not supported";
    case 0xB0: return "invalid index";
    case 0xB1: return "write length error";
    case 0xB2: return "invalid slot or subslot";
    case 0xB3: return "type conflict";
    case 0xB4: return "invalid area or API";
    case 0xB5: return "state conflict";
    case 0xB6: return "access denied";
    case 0xB7: return "invalid range";
    case 0xB8: return "invalid parameter";
    case 0xB9: return "invalid type";
    case 0xBA: return "backup";
    case 0xC0: return "read constraint conflict";
    case 0xC1: return "write constraint conflict";
    case 0xC2: return "resource busy";
    case 0xC3: return "resource unavailable";
    default: return "record error " + Format_Hex(code1, 2);
    }
}

}  // namespace

// The four bytes are always shown in hex in front of the words. For DB 81 40 05 the words are
// "Connect refused: the device's RPC handling (CMRPC): the AR is unknown".
std::string PNIO_Status_Text(const TPNIO_Status& status)
{
    const std::string codes = Format_Hex(status[0], 2) + " " + Format_Hex(status[1], 2) + " " +
                              Format_Hex(status[2], 2) + " " + Format_Hex(status[3], 2);
    if (Status_Ok(status)) return codes + ": no error";
    std::string words;
    // Byte 1 decides how bytes 2 and 3 are read: 0x80 record error, 0x81 connection management
    // error with ErrorCode1 and ErrorCode2, 0x82 bytes the manufacturer defines, shown raw.
    switch (status[1]) {
    case 0x80: words = record_words(status[2]); break;
    case 0x81: words = pnio_cm_words(status[2], status[3]); break;
    case 0x82: words = "the maker's own error " + Format_Hex(status[2], 2) + " " + Format_Hex(status[3], 2); break;
    default: words = "error decoding " + Format_Hex(status[1], 2); break;
    }
    return codes + ": " + service_of(status[0]) + ": " + words;
}

// Values beyond 3 are shown in hex rather than guessed.
std::string Module_State_Text(uint16_t state)
{
    switch (state) {
    case 0: return "no module";
    case 1: return "wrong module";
    case 2: return "proper module";
    case 3: return "substitute module";
    default: return "module state " + Format_Hex(state, 4);
    }
}

namespace {
// IdentInfo sits in bits 11 to 14 and ARInfo in bits 7 to 10, four bits each.
uint16_t ident_info(uint16_t state) { return (state >> 11) & 0x0F; }
uint16_t ar_info(uint16_t state) { return (state >> 7) & 0x0F; }
// Bit 15; without it the other bits are not decoded and the state is shown as a plain number.
constexpr uint16_t Format_Indicator = 0x8000;
}  // namespace

std::string Submodule_State_Text(uint16_t state)
{
    if (!(state & Format_Indicator)) return "submodule state " + Format_Hex(state, 4);
    std::string text;
    switch (ident_info(state)) {
    case 0: text = "proper submodule"; break;
    case 1: text = "substitute submodule"; break;
    case 2: text = "wrong submodule"; break;
    case 3: text = "no submodule"; break;
    default: text = "ident state " + std::to_string(ident_info(state)); break;
    }
    switch (ar_info(state)) {
    case 0: break;
    case 1: text += ", application ready pending"; break;
    case 2: text += ", locked by a superordinate"; break;
    case 3: text += ", owned by another controller"; break;
    case 4: text += ", owned by a supervisor"; break;
    default: text += ", owner state " + std::to_string(ar_info(state)); break;
    }
    if (state & 0x0040) text += ", diagnosis present";
    // Either of bits 4 and 5 yields the same "maintenance" text.
    if (state & 0x0030) text += ", maintenance";
    return text;
}

// Anything but 2, the proper module, counts as a difference, unknown states included.
bool Module_Differs(uint16_t state) { return state != 2; }

// A state without the format bit counts as differing; otherwise only IdentInfo matters, so
// ownership, diagnosis and maintenance bits never count.
bool Submodule_Differs(uint16_t state) { return !(state & Format_Indicator) || ident_info(state) != 0; }

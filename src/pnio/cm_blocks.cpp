/*
 * Declares the bodies of the context-management blocks as constant field tables, and provides
 * routines that wrap a body in the six-byte block header, cut a reply's argument bytes into
 * blocks, and read a found block through its table. Append writes the body first so its size can
 * go into BlockLength. Split reads headers in a loop and returns each block's type, version and
 * body span. A caller then looks up the block's definition with Find and reads the body with
 * Read_Body. Field_Name maps a device's flat field index back onto the header, the body table and
 * the definition's Repeated names.
 */
#include "pnio/cm_blocks.h"

namespace cm_block {

namespace {

using K = TWire_Kind;

// The widths 2+2+1+1 give the six bytes of Header_Size.
constexpr TWire_Field header_fields[] = {
    {"BlockType", 2, K::Hex}, {"BlockLength", 2}, {"BlockVersionHigh", 1}, {"BlockVersionLow", 1}};

// The zero-width station name closes the table as Text, not Bytes, so Field_Name counts it as an
// ordinary body field rather than the start of a repeated part.
constexpr TWire_Field ar_req_fields[] = {
    {"ARType", 2, K::Hex},
    {"ARUUID", 16, K::Uuid},
    {"SessionKey", 2},
    {"CMInitiatorMacAdd", 6, K::Mac},
    {"CMInitiatorObjectUUID", 16, K::Uuid},
    {"ARProperties", 4, K::Hex},
    {"CMInitiatorActivityTimeoutFactor", 2},
    {"CMInitiatorUDPRTPort", 2, K::Hex},
    {"StationNameLength", 2},
    {"CMInitiatorStationName", 0, K::Text},
};

// Sixteen fixed fields come before APIs, whose zero width and Bytes kind make Field_Name switch to
// iocr_api_fields there. Device index 20 (four header fields plus sixteen) therefore names "API",
// and index 4 names "IOCRType".
constexpr TWire_Field iocr_req_fields[] = {
    {"IOCRType", 2},
    {"IOCRReference", 2},
    {"LT", 2, K::Hex},
    {"IOCRProperties", 4, K::Hex},
    {"DataLength", 2},
    {"FrameID", 2, K::Hex},
    {"SendClockFactor", 2},
    {"ReductionRatio", 2},
    {"Phase", 2},
    {"Sequence", 2},
    {"FrameSendOffset", 4, K::Hex},
    {"WatchdogFactor", 2},
    {"DataHoldFactor", 2},
    {"IOCRTagHeader", 2, K::Hex},
    {"IOCRMulticastMACAdd", 6, K::Mac},
    {"NumberOfAPIs", 2},
    {"APIs", 0, K::Bytes},
};
// Field_Name indexes this list only by position. An index past its nine entries gets an empty
// name, and a repeated object or IOCS entry always maps to the same listed name.
constexpr std::string_view iocr_api_fields[] = {
    "API",           "NumberOfIODataObjects", "SlotNumber",    "SubslotNumber", "IODataObjectFrameOffset",
    "NumberOfIOCS", "SlotNumber",            "SubslotNumber", "IOCSFrameOffset"};

constexpr TWire_Field alarm_cr_req_fields[] = {
    {"AlarmCRType", 2},
    {"LT", 2, K::Hex},
    {"AlarmCRProperties", 4, K::Hex},
    {"RTATimeoutFactor", 2},
    {"RTARetries", 2},
    {"LocalAlarmReference", 2},
    {"MaxAlarmDataLength", 2},
    {"AlarmCRTagHeaderHigh", 2, K::Hex},
    {"AlarmCRTagHeaderLow", 2, K::Hex},
};

// The body holds only the API count and the raw API data, so Field_Name's index 4 gives
// "NumberOfAPIs" and index 5 already gives "API" from expected_submodule_api_fields.
constexpr TWire_Field expected_submodule_fields[] = {{"NumberOfAPIs", 2}, {"APIs", 0, K::Bytes}};
constexpr std::string_view expected_submodule_api_fields[] = {
    "API",           "SlotNumber",           "ModuleIdentNumber",   "ModuleProperties",
    "NumberOfSubmodules", "SubslotNumber",   "SubmoduleIdentNumber", "SubmoduleProperties",
    "DataDescription", "SubmoduleDataLength", "LengthIOCS",          "LengthIOPS"};

// The widths sum to 58 bytes, as do those of write_res_fields, so either header takes 64 bytes
// once the block header is added. Write_Blocks sets neither padding field.
constexpr TWire_Field write_req_fields[] = {
    {"SeqNumber", 2},
    {"ARUUID", 16, K::Uuid},
    {"API", 4, K::Hex},
    {"SlotNumber", 2},
    {"SubslotNumber", 2, K::Hex},
    {"Padding", 2, K::Bytes},
    {"Index", 2, K::Hex},
    {"RecordDataLength", 4},
    {"RWPadding", 24, K::Bytes},
};

// Parse_Write_Reply copies the four single-byte error fields into TWrite_Reply::Status in this
// order.
constexpr TWire_Field write_res_fields[] = {
    {"SeqNumber", 2},
    {"ARUUID", 16, K::Uuid},
    {"API", 4, K::Hex},
    {"SlotNumber", 2},
    {"SubslotNumber", 2, K::Hex},
    {"Padding", 2, K::Bytes},
    {"Index", 2, K::Hex},
    {"RecordDataLength", 4},
    {"AdditionalValue1", 2},
    {"AdditionalValue2", 2},
    {"ErrorCode", 1, K::Hex},
    {"ErrorDecode", 1, K::Hex},
    {"ErrorCode1", 1, K::Hex},
    {"ErrorCode2", 1, K::Hex},
    {"RWPadding", 16, K::Bytes},
};

// Both release_req and release_res use this table. Its 26 bytes give a BlockLength of 28.
// Check_Release_Reply reads ARUUID from the response.
constexpr TWire_Field release_fields[] = {
    {"Reserved1", 2, K::Bytes},     {"ARUUID", 16, K::Uuid},
    {"SessionKey", 2},              {"Reserved2", 2, K::Bytes},
    {"ControlCommand", 2, K::Hex},  {"ControlBlockProperties", 2, K::Hex},
};

constexpr TWire_Field ar_res_fields[] = {
    {"ARType", 2, K::Hex},
    {"ARUUID", 16, K::Uuid},
    {"SessionKey", 2},
    {"CMResponderMacAdd", 6, K::Mac},
    {"CMResponderUDPRTPort", 2, K::Hex},
};

constexpr TWire_Field iocr_res_fields[] = {{"IOCRType", 2}, {"IOCRReference", 2}, {"FrameID", 2, K::Hex}};

constexpr TWire_Field alarm_cr_res_fields[] = {
    {"AlarmCRType", 2}, {"LocalAlarmReference", 2}, {"MaxAlarmDataLength", 2}};

// The block's own table holds only the API count. The nested entries after it are read one at a
// time through Module_Diff_API, Module_Diff_Module and Module_Diff_Submodule by the reply parser.
constexpr TWire_Field module_diff_fields[] = {{"NumberOfAPIs", 2}};
constexpr TWire_Field module_diff_api_fields[] = {{"API", 4, K::Hex}, {"NumberOfModules", 2}};
constexpr TWire_Field module_diff_module_fields[] = {
    {"SlotNumber", 2}, {"ModuleIdentNumber", 4, K::Hex}, {"ModuleState", 2, K::Hex}, {"NumberOfSubmodules", 2}};
constexpr TWire_Field module_diff_submodule_fields[] = {
    {"SubslotNumber", 2, K::Hex}, {"SubmoduleIdentNumber", 4, K::Hex}, {"SubmoduleState", 2, K::Hex}};

const TWire_Table ar_req{"ARBlockReq", ar_req_fields};
const TWire_Table iocr_req{"IOCRBlockReq", iocr_req_fields};
const TWire_Table alarm_cr_req{"AlarmCRBlockReq", alarm_cr_req_fields};
const TWire_Table expected_submodule_req{"ExpectedSubmoduleBlockReq", expected_submodule_fields};
const TWire_Table write_req{"IODWriteReqHeader", write_req_fields};
const TWire_Table release_req{"IODReleaseBlockReq", release_fields};
const TWire_Table ar_res{"ARBlockRes", ar_res_fields};
const TWire_Table iocr_res{"IOCRBlockRes", iocr_res_fields};
const TWire_Table alarm_cr_res{"AlarmCRBlockRes", alarm_cr_res_fields};
const TWire_Table module_diff{"ModuleDiffBlock", module_diff_fields};
const TWire_Table write_res{"IODWriteResHeader", write_res_fields};
const TWire_Table release_res{"IODReleaseBlockRes", release_fields};

// Append stamps this 1.0 version into every block. Split records a reply block's version without
// checking it.
constexpr uint8_t Version_High = 1;
constexpr uint8_t Version_Low = 0;

}  // namespace

const TWire_Table Header{"BlockHeader", header_fields};

// Only the IOCR and expected-submodule requests carry Repeated names, because only their bodies
// end in zero-width Bytes data.
const TDefinition AR_Block_Req{AR_Req, "ARBlockReq", &ar_req};
const TDefinition IOCR_Block_Req{IOCR_Req, "IOCRBlockReq", &iocr_req, iocr_api_fields};
const TDefinition Alarm_CR_Block_Req{Alarm_CR_Req, "AlarmCRBlockReq", &alarm_cr_req};
const TDefinition Expected_Submodule_Block_Req{Expected_Submodule_Req, "ExpectedSubmoduleBlockReq",
                                               &expected_submodule_req, expected_submodule_api_fields};
const TDefinition IOD_Write_Req_Header{Write_Req_Header, "IODWriteReqHeader", &write_req};
const TDefinition IOD_Release_Req{Release_Req, "IODReleaseBlockReq", &release_req};
const TDefinition AR_Block_Res{AR_Res, "ARBlockRes", &ar_res};
const TDefinition IOCR_Block_Res{IOCR_Res, "IOCRBlockRes", &iocr_res};
const TDefinition Alarm_CR_Block_Res{Alarm_CR_Res, "AlarmCRBlockRes", &alarm_cr_res};
const TDefinition Module_Diff_Block{Module_Diff, "ModuleDiffBlock", &module_diff};
const TDefinition IOD_Write_Res_Header{Write_Res_Header, "IODWriteResHeader", &write_res};
const TDefinition IOD_Release_Res{Release_Res, "IODReleaseBlockRes", &release_res};

const TWire_Table Module_Diff_API{"ModuleDiffBlock API", module_diff_api_fields};
const TWire_Table Module_Diff_Module{"ModuleDiffBlock module", module_diff_module_fields};
const TWire_Table Module_Diff_Submodule{"ModuleDiffBlock submodule", module_diff_submodule_fields};

// A linear search over the twelve definitions. Any other type yields null, and Split then names
// such a block by its type in hex.
const TDefinition* Find(uint16_t type)
{
    static const TDefinition* const all[] = {
        &AR_Block_Req,         &IOCR_Block_Req,    &Alarm_CR_Block_Req, &Expected_Submodule_Block_Req,
        &IOD_Write_Req_Header, &IOD_Release_Req,   &AR_Block_Res,       &IOCR_Block_Res,
        &Alarm_CR_Block_Res,   &Module_Diff_Block, &IOD_Write_Res_Header, &IOD_Release_Res};
    for (const TDefinition* d : all)
        if (d->Type == type) return d;
    return nullptr;
}

// For example, index 2 returns "BlockVersionHigh" for any block. For a table without a zero-width
// Bytes field and without Repeated names, every index past the body gives an empty string.
std::string Field_Name(const TDefinition& block, uint32_t index)
{
    if (index < Header.Fields.size()) return std::string(Header.Fields[index].Name);
    index -= static_cast<uint32_t>(Header.Fields.size());
    for (const TWire_Field& field : block.Body->Fields) {
        // Only a zero-width Bytes field stops the walk, and index then counts into Repeated from
        // 0.
        if (field.Kind == TWire_Kind::Bytes && field.Width == 0) break;  // where the repeated part starts
        if (index == 0) return std::string(field.Name);
        --index;
    }
    if (index < block.Repeated.size()) return std::string(block.Repeated[index]);
    return {};
}

void Append(std::vector<uint8_t>& out, const TWire_Record& body, uint16_t type)
{
    // The body is written into a separate buffer first, because BlockLength depends on its size.
    // For example, a 26-byte release body gets BlockLength 28, and 32 bytes are appended to out.
    std::vector<uint8_t> bytes;
    Write_Record(body, bytes);
    TWire_Record header(Header);
    // The length counts from the version bytes on.
    header.Set("BlockType", type)
        .Set("BlockLength", bytes.size() + 2)
        .Set("BlockVersionHigh", Version_High)
        .Set("BlockVersionLow", Version_Low);
    Write_Record(header, out);
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Blocks read before an error are still returned with it. Callers take an empty error as success.
std::vector<TFound> Split(std::span<const uint8_t> bytes, std::string& error)
{
    std::vector<TFound> blocks;
    TWire_Reader reader(bytes);
    while (reader.Left() > 0) {
        TWire_Record header(Header);
        // A header that cannot be read in full ends the loop, and whatever the reader recorded
        // becomes error.
        if (!reader.Read(header)) break;
        const uint16_t type = static_cast<uint16_t>(header["BlockType"]);
        const TDefinition* known = Find(type);
        const std::string name = known ? std::string(known->Name) : "block " + Format_Hex(type, 4);
        // BlockLength includes the two version bytes already read. A smaller value cannot describe
        // a block, and without this check the subtraction below would go below zero.
        if (header["BlockLength"] < 2) {
            reader.Fail(name + ", field BlockLength: " + std::to_string(header["BlockLength"]) + ", at least 2");
            break;
        }
        // Take checks the bytes left, so a BlockLength past the end fails under this block's name
        // instead of reading beyond bytes. For example, BlockLength 28 takes a 26-byte body.
        const std::span<const uint8_t> body = reader.Take(header["BlockLength"] - 2, name + ", field BlockLength");
        if (!reader.Ok()) break;
        blocks.push_back({type, static_cast<uint8_t>(header["BlockVersionHigh"]),
                          static_cast<uint8_t>(header["BlockVersionLow"]), body});
    }
    error = reader.Error();
    return blocks;
}

// Reads only as many bytes as the table's fields take. Both the return value and error come from
// the reader.
bool Read_Body(const TFound& found, TWire_Record& body, std::string& error)
{
    TWire_Reader reader(found.Body);
    reader.Read(body);
    error = reader.Error();
    return reader.Ok();
}

}  // namespace cm_block

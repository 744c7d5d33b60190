/*
 * Decodes the API lists of PROFINET ExpectedSubmoduleBlockReq and IOCRBlockReq bodies through
 * field tables read by TWire_Reader, and from the results works out how long a cyclic data frame
 * is. Read_Expected gives the modules with each submodule's input and output data length.
 * Read_IOCR gives the flat list of IO data objects and IOCS entries with their frame offsets.
 * Frame_Length matches the two by API, slot and subslot. Both readers stop at the first failed
 * read, return what they decoded so far and report the reader's error text.
 */
#include "pnio/cm_api_data.h"

#include <algorithm>

namespace cm_api {

namespace {

using K = TWire_Kind;

// Field tables in wire order, each field with its byte size; a read fills a TWire_Record keyed by
// these names.
constexpr TWire_Field expected_api_fields[] = {
    {"API", 4, K::Hex},          {"SlotNumber", 2},         {"ModuleIdentNumber", 4, K::Hex},
    {"ModuleProperties", 2, K::Hex}, {"NumberOfSubmodules", 2}};
constexpr TWire_Field expected_submodule_fields[] = {
    {"SubslotNumber", 2, K::Hex}, {"SubmoduleIdentNumber", 4, K::Hex}, {"SubmoduleProperties", 2, K::Hex}};
constexpr TWire_Field data_description_fields[] = {
    {"DataDescription", 2, K::Hex}, {"SubmoduleDataLength", 2}, {"LengthIOCS", 1}, {"LengthIOPS", 1}};
constexpr TWire_Field iocr_api_fields[] = {{"API", 4, K::Hex}, {"NumberOfIODataObjects", 2}};
constexpr TWire_Field io_object_fields[] = {{"SlotNumber", 2}, {"SubslotNumber", 2, K::Hex}, {"FrameOffset", 2}};
constexpr TWire_Field iocs_count_fields[] = {{"NumberOfIOCS", 2}};

// SubmoduleProperties: bits 0 and 1 give the data descriptions that follow (none and both: one,
// an input description of no data).
constexpr uint16_t Type_Mask = 0x0003;
constexpr uint16_t Type_Output = 0x0002;
constexpr uint16_t Type_Input_Output = 0x0003;

}  // namespace

const TWire_Table Expected_API{"ExpectedSubmoduleBlockReq API", expected_api_fields};
const TWire_Table Expected_Submodule{"ExpectedSubmoduleBlockReq submodule", expected_submodule_fields};
const TWire_Table Data_Description{"ExpectedSubmoduleBlockReq data description", data_description_fields};
const TWire_Table IOCR_API{"IOCRBlockReq API", iocr_api_fields};
const TWire_Table IO_Object{"IOCRBlockReq IO object", io_object_fields};
const TWire_Table IOCS_Count{"IOCRBlockReq IOCS count", iocs_count_fields};

// Walks number_of_apis API records, each followed by its submodules, and each submodule by one or
// two data descriptions. Input and output lengths start at -1, meaning that direction has no
// description. Bytes left over after the last API make the read fail.
std::vector<TModule> Read_Expected(uint16_t number_of_apis, std::span<const uint8_t> apis, std::string& error)
{
    std::vector<TModule> modules;
    TWire_Reader reader(apis);
    for (uint16_t a = 0; a < number_of_apis && reader.Ok(); ++a) {
        TWire_Record api(Expected_API);
        if (!reader.Read(api)) break;
        TModule module{static_cast<uint32_t>(api["API"]), static_cast<uint16_t>(api["SlotNumber"]),
                       static_cast<uint32_t>(api["ModuleIdentNumber"]), {}};
        for (uint64_t s = 0; s < api["NumberOfSubmodules"] && reader.Ok(); ++s) {
            TWire_Record submodule(Expected_Submodule);
            if (!reader.Read(submodule)) break;
            TSubmodule entry{static_cast<uint16_t>(submodule["SubslotNumber"]),
                             static_cast<uint32_t>(submodule["SubmoduleIdentNumber"]), -1, -1};
            const uint16_t type = submodule["SubmoduleProperties"] & Type_Mask;
            // Only input-output submodules carry two descriptions; e.g. properties 0x0003 read
            // two, 0x0002 read one.
            const int descriptions = type == Type_Input_Output ? 2 : 1;
            for (int d = 0; d < descriptions && reader.Ok(); ++d) {
                TWire_Record description(Data_Description);
                if (!reader.Read(description)) break;
                const int length = static_cast<int>(description["SubmoduleDataLength"]);
                // A description marked as output, or the single description of an output-only
                // submodule, sets the output length; any other sets the input length.
                if (description["DataDescription"] == Output_Description || (type == Type_Output && d == 0))
                    entry.Output_Length = length;
                else
                    entry.Input_Length = length;
            }
            module.Submodules.push_back(entry);
        }
        modules.push_back(std::move(module));
    }
    if (reader.Ok() && reader.Left() > 0)
        reader.Fail("ExpectedSubmoduleBlockReq: " + std::to_string(reader.Left()) + " bytes after the last API");
    // error receives the reader's text after the last step; modules read before a failure are
    // still returned.
    error = reader.Error();
    return modules;
}

// For each API: NumberOfIODataObjects data objects, then an IOCS count and that many IOCS objects.
// All are flattened into one list, each with its API number and an IOCS flag.
std::vector<TObject> Read_IOCR(uint16_t number_of_apis, std::span<const uint8_t> apis, std::string& error)
{
    std::vector<TObject> objects;
    TWire_Reader reader(apis);
    const auto read_objects = [&](uint32_t api_number, uint64_t count, bool iocs) {
        for (uint64_t i = 0; i < count && reader.Ok(); ++i) {
            TWire_Record object(IO_Object);
            if (!reader.Read(object)) break;
            objects.push_back({api_number, static_cast<uint16_t>(object["SlotNumber"]),
                               static_cast<uint16_t>(object["SubslotNumber"]),
                               static_cast<uint16_t>(object["FrameOffset"]), iocs});
        }
    };
    for (uint16_t a = 0; a < number_of_apis && reader.Ok(); ++a) {
        TWire_Record api(IOCR_API);
        if (!reader.Read(api)) break;
        const uint32_t api_number = static_cast<uint32_t>(api["API"]);
        read_objects(api_number, api["NumberOfIODataObjects"], false);
        TWire_Record iocs(IOCS_Count);
        if (!reader.Read(iocs)) break;
        read_objects(api_number, iocs["NumberOfIOCS"], true);
    }
    if (reader.Ok() && reader.Left() > 0)
        reader.Fail("IOCRBlockReq: " + std::to_string(reader.Left()) + " bytes after the last API");
    error = reader.Error();
    return objects;
}

// The frame ends where the furthest object ends. A data object takes its submodule's data length
// plus a provider status byte; an IOCS takes one byte. E.g. 4 data bytes at offset 10 end at 15,
// and an IOCS at offset 20 ends at 21, so the length is 21. A data object with no expected
// submodule returns 0 and writes error, which is otherwise left untouched.
size_t Frame_Length(bool input, const std::vector<TObject>& objects, const std::vector<TModule>& expected,
                    std::string& error)
{
    size_t end = 0;
    for (const TObject& object : objects) {
        size_t length = 1;  // a consumer status byte
        if (!object.IOCS) {
            const TSubmodule* found = nullptr;
            // If several submodules match, the last one found is used.
            for (const TModule& module : expected)
                if (module.API == object.API && module.Slot == object.Slot)
                    for (const TSubmodule& submodule : module.Submodules)
                        if (submodule.Subslot == object.Subslot) found = &submodule;
            if (!found) {
                error = "slot " + std::to_string(object.Slot) + " subslot " + std::to_string(object.Subslot) +
                        " of API " + std::to_string(object.API) + " carries data but no slot expects it";
                return 0;
            }
            // A missing description (-1) counts as no data, so such an object takes one byte.
            const int data = input ? found->Input_Length : found->Output_Length;
            length = static_cast<size_t>(std::max(data, 0)) + 1;  // data and its provider status
        }
        end = std::max(end, size_t{object.Offset} + length);
    }
    return end;
}

}  // namespace cm_api

/*
 * Reads the network project file into a tree of devices, slots, subslots, parameter groups and
 * parameters. Read_Network_File loads and parses the XML. Each element under the root's Network
 * then becomes a device through read_device, which calls read_subslot and read_group for the
 * nested elements. A missing attribute reads as empty text, so flags read as false and text fields
 * as empty.
 */
#include "image/network_file.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <pugixml.hpp>

#include "common/converters.h"
#include "common/number_rule.h"
#include "common/project_xml.h"

namespace {

// pugixml returns an empty string for a missing attribute, so absent text fields come out empty.
std::string text(pugi::xml_node node, const char* name) { return node.attribute(name).as_string(); }
// Blanks at both ends are dropped. Name, DataType, DeviceName, DeviceCategoryRef and Mnemonic are
// read with text and keep theirs.
std::string trimmed(pugi::xml_node node, const char* name) { return Trim(node.attribute(name).as_string()); }
int32_t number(pugi::xml_node node, const char* name) { return Number_Rule(node.attribute(name).as_string(), 0); }
// A length below zero is no length at all.
int32_t length(pugi::xml_node node, const char* name) { return std::max(0, number(node, name)); }
uint32_t unsigned_number(pugi::xml_node node, const char* name)
{
    return Unsigned_Attribute(node.attribute(name).as_string());
}

// Element children of `parent` called `name`, in order; comments and text are passed over.
template <class F>
void for_each_child(pugi::xml_node parent, const char* name, F&& f)
{
    // A missing parent is a null node in pugixml, and its child is null too, so an absent
    // Parameters or Subslots element simply yields no entries.
    for (pugi::xml_node child = parent.child(name); child; child = child.next_sibling(name)) f(child);
}

TNetwork_ParamGroup read_group(pugi::xml_node node)
{
    TNetwork_ParamGroup group;
    group.Index = number(node, "Index");
    group.Length = length(node, "Length");
    group.DataConst = trimmed(node, "DataConst");
    group.DataByteOffset = number(node, "DataByteOffset");
    for_each_child(node, "Param", [&](pugi::xml_node p) {
        TNetwork_Param param;
        param.Value = trimmed(p, "Value");
        param.DefaultValue = trimmed(p, "DefaultValue");
        param.DataType = text(p, "DataType");
        param.ByteOffset = number(p, "ByteOffset");
        param.BitOffset = number(p, "BitOffset");
        param.BitLength = number(p, "BitLength");
        param.Name = text(p, "Name");
        group.Params.push_back(std::move(param));
    });
    return group;
}

TNetwork_Subslot read_subslot(pugi::xml_node node)
{
    TNetwork_Subslot subslot;
    subslot.SubslotNumber = number(node, "SubslotNumber");
    subslot.Submodule_ID = trimmed(node, "Submodule_ID");
    subslot.Submodule_IdentNumber = unsigned_number(node, "Submodule_IdentNumber");
    subslot.LenIn = length(node, "Submodule_LenIN");
    subslot.LenOut = length(node, "Submodule_LenOUT");
    subslot.API = unsigned_number(node, "API");
    // Flags compare exact, case-sensitive strings: only "true", "Y" or "1", written exactly so,
    // sets them.
    subslot.ParameterizationDisallowed = text(node, "ParameterizationDisallowed") == "true";
    subslot.Status = text(node, "Status") == "Y";
    subslot.Word_Pos = text(node, "Word_Pos") == "Y";
    subslot.Mnemonic = text(node, "Mnemonic");
    for_each_child(node.child("Parameters"), "ParamGroup",
                   [&](pugi::xml_node g) { subslot.Groups.push_back(read_group(g)); });
    return subslot;
}

TNetwork_Device read_device(pugi::xml_node node)
{
    TNetwork_Device device;
    device.GSDML_FileName = text(node, "GSDML_FileName");
    device.NameOfStation = trimmed(node, "NameOfStation");
    device.DeviceName = text(node, "DeviceName");
    device.DeviceCategoryRef = text(node, "DeviceCategoryRef");
    device.IPAddress = trimmed(node, "IPAddress");
    device.NewSessionSPI = text(node, "NewSessionSPI") == "1";
    device.SendClock = number(node, "SendClock");
    device.ReductionRadio = number(node, "ReductionRadio");
    const pugi::xml_node slots = node.child("Slots");
    // Records whether a Slots element exists at all, which an empty slot list alone could not
    // show.
    device.Has_Slots = bool(slots);
    for_each_child(slots, "Slot", [&](pugi::xml_node s) {
        TNetwork_Slot slot;
        slot.Module_ID = trimmed(s, "Module_ID");
        slot.ModuleIdentNumber = unsigned_number(s, "ModuleIdentNumber");
        slot.SlotNumber = number(s, "SlotNumber");
        for_each_child(s.child("Subslots"), "Subslot",
                       [&](pugi::xml_node ss) { slot.Subslots.push_back(read_subslot(ss)); });
        device.Slots.push_back(std::move(slot));
    });
    return device;
}

}  // namespace

uint32_t Unsigned_Attribute(const char* text)
{
    // Parse_Number's result is used whenever it gives one; the fallback below runs only when it
    // gives nothing.
    if (const auto value = Parse_Number(text)) return static_cast<uint32_t>(*value);
    // Decimals above the signed range, as ruled for ident numbers and API.
    const char* first = text;
    while (*first == ' ') ++first;
    // Leading blanks and one plus sign are passed over, so "  +3000000000" yields 3000000000.
    if (*first == '+') ++first;
    const char* last = first + std::strlen(first);
    uint32_t value = 0;
    const auto [end, ec] = std::from_chars(first, last, value);
    // The digits must fill the rest of the text. Trailing blanks, letters, an empty string or a
    // value above 4294967295 all give 0.
    return ec == std::errc() && end == last && first != last ? value : 0;
}

TNetwork_File Read_Network_File(const std::filesystem::path& path)
{
    TNetwork_File file;
    const TProject_File_Bytes bytes = Read_Project_File(path);
    file.Exists = bytes.Exists;
    file.Error = bytes.Error;
    pugi::xml_document doc;
    // Parsing runs only for a file that exists and was read without error.
    if (file.Error.empty() && file.Exists) file.Error = Parse_Project_Xml(doc, bytes.Bytes, path.string());
    // A missing file returns with Exists false and no error, so the caller can tell it apart from
    // a broken one.
    if (!file.Error.empty() || !file.Exists) return file;
    // The first node is the root; its Network child holds the devices.
    const pugi::xml_node network = doc.first_child().child("Network");
    // Every element child becomes a device whatever its name; comments and text nodes are skipped.
    for (pugi::xml_node child : network.children())
        if (child.type() == pugi::node_element) file.Devices.push_back(read_device(child));
    return file;
}

/*
 * Reads and writes the network file with pugixml. A load parses the bytes and then takes each
 * element child of the root's Network element in turn. A per-load Description_Cache gives that
 * element's decoded description, or a reason, which becomes a TDropped_Device. A fresh device is
 * built from the description, and Device_Restorer overlays the saved names, timing and choices,
 * turning each mismatch into a Not_Restored note. A save builds one Device element per device and
 * writes the text atomically; the remaining functions phrase load results as messages for the
 * user.
 */
#include "network/network_file.h"

#include <map>
#include <memory>
#include <sstream>

#include <pugixml.hpp>

#include "catalog/catalog_folder.h"
#include "common/file_write.h"
#include "common/number_rule.h"
#include "common/project_xml.h"
#include "common/product.h"

namespace fs = std::filesystem;

fs::path GSDML_Folder(const fs::path& project_dir) { return project_dir / GSDML_Folder_Name; }

bool Is_Plain_File_Name(std::string_view name)
{
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

namespace {

// ---- reading ----------------------------------------------------------------------------------

std::vector<pugi::xml_node> Element_Children(pugi::xml_node parent, const char* name = nullptr)
{
    // Only element nodes count, so comments or text between elements never shift the positions by
    // which slots, subslots and records are matched.
    std::vector<pugi::xml_node> children;
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && (!name || std::string_view(child.name()) == name))
            children.push_back(child);
    return children;
}

// A missing attribute keeps what the description gave.
void Read_Text(pugi::xml_node element, const char* name, std::string& field)
{
    // An attribute that is present but empty does overwrite the field with empty text.
    if (pugi::xml_attribute a = element.attribute(name)) field = a.value();
}

void Read_Int(pugi::xml_node element, const char* name, int32_t& field)
{
    // The attribute's text and the field's current value both go to Number_Rule, and its result
    // replaces the field.
    if (pugi::xml_attribute a = element.attribute(name)) field = Number_Rule(a.value(), field);
}

bool Is(pugi::xml_node element, const char* name, const char* yes)
{
    // A missing attribute reads as empty text and so gives false; only an exact match counts, so
    // "1" makes NewSessionSPI true but "true" does not.
    return std::string_view(element.attribute(name).value()) == yes;
}

// Linear search by FID; with duplicate ids the first listed wins, and the result has the list's
// own pointer type, null when nothing matches.
template <class List> auto First_With_Id(const List& allowed, std::string_view id) -> typename List::value_type
{
    for (auto* item : allowed)
        if (item->FID == id) return item;
    return nullptr;
}

// Overlays one saved Device element onto a device just built from its description. Slots,
// subslots, records and parameters are matched by position, not by number. On a count mismatch,
// that level and everything below it keep the description's defaults, and a note prefixed with the
// device label goes to the shared list.
class Device_Restorer {
public:
    Device_Restorer(TPROFINET_Device& device, std::vector<std::string>& notes, std::string label)
        : device_(device), notes_(notes), label_(std::move(label))
    {
    }

    void Restore(pugi::xml_node element)
    {
        Read_Text(element, "NameOfStation", device_.FNameOfStation);
        Read_Text(element, "DeviceName", device_.FDeviceName);
        Read_Text(element, "IPAddress", device_.FIPAddress);
        // Unlike the Read_ helpers, a missing attribute here sets false instead of keeping the
        // description's value.
        device_.FNewSessionSPI = Is(element, "NewSessionSPI", "1");
        Read_Int(element, "UpdateTime", device_.FUpdateTime);
        Read_Int(element, "SendClock", device_.FSendClock);
        Read_Int(element, "ReductionRadio", device_.FReductionRadio);
        Read_Int(element, "AnswerTime", device_.FAnswerTime);

        const pugi::xml_node slots = element.child("Slots");
        if (!slots) return;
        const auto children = Element_Children(slots);
        // For example, three Slot elements against a description giving four slots yield one note,
        // and no slot is restored.
        if (children.size() != device_.SlotList.size()) {
            Note("its " + std::to_string(children.size()) + " slots do not match the " +
                 std::to_string(device_.SlotList.size()) + " of its description; no module choice was restored");
            return;
        }
        for (size_t i = 0; i < children.size(); ++i) Restore_Slot(*device_.SlotList[i], children[i]);
    }

private:
    void Note(const std::string& text) { notes_.push_back(label_ + ": " + text); }

    void Restore_Slot(TPROFINET_Slot& slot, pugi::xml_node element)
    {
        const std::string id = element.attribute("Module_ID").value();
        // An empty id, as written for a slot without a module, clears the selection.
        if (id.empty()) {
            slot.Select_Module(nullptr);
        } else if (TPROFINET_Module* module = First_With_Id(slot.ModulesList, id)) {
            slot.Select_Module(module);
        } else {
            // An id the slot does not allow keeps the build's selection, and the subslots below
            // are then restored against that module.
            Note("slot " + std::to_string(slot.FSlotNum) + " does not allow the module \"" + id + "\"");
        }
        // Without a module there are no subslots to restore; with one, the count below is compared
        // with its subslots, which are fresh template copies when the module was just selected.
        if (!slot.Selected_Module) return;

        const pugi::xml_node subslots = element.child("Subslots");
        if (!subslots) return;
        const auto children = Element_Children(subslots);
        if (children.size() != slot.SubSlotList.size()) {
            Note("the subslots of slot " + std::to_string(slot.FSlotNum) + " do not match its module; they were not restored");
            return;
        }
        for (size_t j = 0; j < children.size(); ++j) Restore_Subslot(slot, *slot.SubSlotList[j], children[j]);
    }

    void Restore_Subslot(const TPROFINET_Slot& slot, TPROFINET_Subslot& subslot, pugi::xml_node element)
    {
        const std::string id = element.attribute("Submodule_ID").value();
        // Unlike a slot, an empty submodule id keeps the subslot's current selection instead of
        // clearing it.
        if (!id.empty()) {
            if (TPROFINET_Submodule* submodule = First_With_Id(subslot.SubmodulesList, id))
                subslot.Select_Submodule(submodule);
            else
                Note("subslot " + std::to_string(slot.FSlotNum) + "." + std::to_string(subslot.FSubslotNum) +
                     " does not allow the submodule \"" + id + "\"");
        }
        // Addresses, flags, mnemonic and parameters apply only under a selected submodule; without
        // one, the element's remaining attributes are ignored.
        if (!subslot.Selected_SubModule) return;
        Read_Int(element, "StartAddIn", subslot.FStartAddIn);
        Read_Int(element, "QuantityIn", subslot.FQuantityIn);
        Read_Int(element, "StartAddOut", subslot.FStartAddOut);
        Read_Int(element, "QuantityOut", subslot.FQuantityOut);
        // Status and Word_Pos are true only for "Y"; a missing Mnemonic becomes empty.
        subslot.FStatus = Is(element, "Status", "Y");
        subslot.FWord_Pos = Is(element, "Word_Pos", "Y");
        subslot.FMnemonic = element.attribute("Mnemonic").value();

        const pugi::xml_node parameters = element.child("Parameters");
        if (!parameters) return;
        const auto groups = Element_Children(parameters, "ParamGroup");
        if (groups.size() != subslot.ParametersList.size()) {
            Note("the parameter records of subslot " + std::to_string(slot.FSlotNum) + "." +
                 std::to_string(subslot.FSubslotNum) + " do not match its submodule; their values were not restored");
            return;
        }
        // The records are Select_Submodule's fresh copies or the build's, so only values and
        // mnemonics are written back over them.
        for (size_t k = 0; k < groups.size(); ++k) {
            TParametersGroup& group = subslot.ParametersList[k];
            // Every element child counts here, not only Param elements.
            const auto params = Element_Children(groups[k]);
            if (params.size() != group.Parameters_List.size()) {
                Note("the record \"" + group.FGroupName + "\" of subslot " + std::to_string(slot.FSlotNum) + "." +
                     std::to_string(subslot.FSubslotNum) + " does not match its description; its values were not restored");
                // A mismatched record is skipped, while the records after it are still restored.
                continue;
            }
            for (size_t p = 0; p < params.size(); ++p) {
                // A missing Value becomes empty text, which the parameter treats as its default.
                group.Parameters_List[p].FValue = params[p].attribute("Value").value();
                group.Parameters_List[p].FMnemonic = params[p].attribute("Mnemonic").value();
            }
        }
    }

    TPROFINET_Device& device_;
    std::vector<std::string>& notes_;
    std::string label_;
};

// Several devices may share one description copy: it is decoded once per load.
class Description_Cache {
public:
    // Results, failures included, are kept per file name for the cache's life, so a name shared by
    // several Device elements is checked and decoded once, and each element gets the same reason.
    explicit Description_Cache(fs::path folder) : folder_(std::move(folder)) {}

    // The decoded copy, or null with `reason` set.
    std::shared_ptr<const TGSDML> Get(const std::string& file_name, std::string& reason)
    {
        // Checked before the name is joined to folder_, so a name with a separator or ".." never
        // reaches the file system; such names are not entered in the map.
        if (!Is_Plain_File_Name(file_name)) {
            reason = "its description file name \"" + file_name + "\" is not a plain file name";
            return nullptr;
        }
        if (const auto it = documents_.find(file_name); it != documents_.end()) {
            reason = it->second.reason;
            return it->second.document;
        }
        // The entry is created empty before decoding and ends holding either a document or a
        // reason.
        Entry& entry = documents_[file_name];
        // A non-empty problem from Description_Entry_Problem leaves the file out without decoding
        // it.
        if (const std::string problem = Description_Entry_Problem(folder_ / file_name); !problem.empty()) {
            entry.reason = "its description " + (folder_ / file_name).string() + " is left out: " + problem;
        } else {
            auto document = std::make_shared<TGSDML>();
            // Appending an empty element gives the folder with a trailing separator, which
            // Decode_GSDML takes together with the bare file name.
            if (document->Decode_GSDML((folder_ / "").string(), file_name))
                entry.document = std::move(document);
            else
                entry.reason = "its description " + (folder_ / file_name).string() + " does not decode (" +
                               document->Last_Error + ")";
        }
        reason = entry.reason;
        return entry.document;
    }

private:
    // Once Get fills an entry, reason is empty exactly when document is set.
    struct Entry {
        std::shared_ptr<const TGSDML> document;
        std::string reason;
    };
    fs::path folder_;
    std::map<std::string, Entry> documents_;
};

// ---- writing ----------------------------------------------------------------------------------

void Set(pugi::xml_node element, const char* name, const std::string& value)
{
    // append_attribute adds a new attribute on every call, so each name must be set only once per
    // element.
    element.append_attribute(name).set_value(value.c_str());
}
void Set(pugi::xml_node element, const char* name, int32_t value) { Set(element, name, std::to_string(value)); }
// Unsigned values get their own overload, so numbers above 2147483647 keep their digits instead of
// passing through the int32_t overload.
void Set_Unsigned(pugi::xml_node element, const char* name, uint32_t value) { Set(element, name, std::to_string(value)); }

void Write_Parameters(pugi::xml_node subslot_element, const TParametersGroupList& records)
{
    // No records means no Parameters element, which the reader takes as nothing to restore.
    if (records.empty()) return;
    pugi::xml_node parameters = subslot_element.append_child("Parameters");
    // Besides Value and Mnemonic, which the reader restores, each record and parameter also
    // carries its description fields.
    for (const TParametersGroup& group : records) {
        pugi::xml_node g = parameters.append_child("ParamGroup");
        Set(g, "GroupName", group.FGroupName);
        Set(g, "Index", group.FInd);
        Set(g, "DataConst", group.FDataConst);
        Set(g, "DataByteOffset", group.FDataByteOffset);
        Set(g, "Length", group.FLength);
        for (const TParam& param : group.Parameters_List) {
            pugi::xml_node p = g.append_child("Param");
            Set(p, "Value", param.FValue);
            Set(p, "Mnemonic", param.FMnemonic);
            Set(p, "ByteOffset", param.FByteOffset);
            Set(p, "BitOffset", param.FBitOffset);
            Set(p, "BitLength", param.FBitLength);
            Set(p, "Name", param.FName);
            Set(p, "Length", param.FLength);
            Set(p, "DataType", param.FDataType);
            Set(p, "DefaultValue", param.FDefaultValue);
        }
    }
}

void Write_Subslot(pugi::xml_node subslots, const TPROFINET_Subslot& subslot)
{
    const TPROFINET_Submodule* submodule = subslot.Selected_SubModule;
    pugi::xml_node s = subslots.append_child("Subslot");
    Set(s, "SubslotNumber", subslot.FSubslotNum);
    // Without a submodule, the id is empty and the numbers are 0; on load, an empty id keeps
    // whatever submodule the build selected.
    Set(s, "Submodule_ID", submodule ? submodule->FID : std::string());
    Set_Unsigned(s, "Submodule_IdentNumber", submodule ? submodule->FIdentNumber : 0);
    Set(s, "Submodule_LenIN", submodule ? submodule->FDataLenIn : 0);
    Set(s, "Submodule_LenOUT", submodule ? submodule->FDataLenOut : 0);
    Set_Unsigned(s, "API", submodule ? submodule->FAPI : 0);
    // Flag texts differ by attribute: "true"/"false" here, "Y"/"N" for Status and Word_Pos,
    // "1"/"0" for NewSessionSPI; the reader compares Status and Word_Pos with "Y" and
    // NewSessionSPI with "1".
    Set(s, "ParameterizationDisallowed",
        std::string(submodule && submodule->FParameterizationDisallowed ? "true" : "false"));
    Set(s, "StartAddIn", subslot.FStartAddIn);
    Set(s, "QuantityIn", subslot.FQuantityIn);
    Set(s, "StartAddOut", subslot.FStartAddOut);
    Set(s, "QuantityOut", subslot.FQuantityOut);
    Set(s, "Status", std::string(subslot.FStatus ? "Y" : "N"));
    Set(s, "Word_Pos", std::string(subslot.FWord_Pos ? "Y" : "N"));
    Set(s, "Mnemonic", subslot.FMnemonic);
    Write_Parameters(s, subslot.ParametersList);
}

void Write_Device(pugi::xml_node network, const TPROFINET_Device& device)
{
    pugi::xml_node d = network.append_child("Device");
    // A device without a description is written with an empty file name, which Is_Plain_File_Name
    // rejects on load, so that device is dropped then.
    Set(d, "GSDML_FileName", device.FGSDML ? device.FGSDML->FGSDML_FileName : std::string());
    Set(d, "NameOfStation", device.FNameOfStation);
    Set(d, "DeviceName", device.FDeviceName);
    Set(d, "DeviceCategoryRef", device.FDeviceCategoryRef);
    Set(d, "IPAddress", device.FIPAddress);
    Set(d, "NewSessionSPI", std::string(device.FNewSessionSPI ? "1" : "0"));
    Set(d, "UpdateTime", device.FUpdateTime);
    Set(d, "SendClock", device.FSendClock);
    Set(d, "ReductionRadio", device.FReductionRadio);
    Set(d, "AnswerTime", device.FAnswerTime);
    // No slots means no Slots element, and the reader then restores none.
    if (device.SlotList.empty()) return;

    pugi::xml_node slots = d.append_child("Slots");
    for (const auto& slot : device.SlotList) {
        const TPROFINET_Module* module = slot->Selected_Module;
        pugi::xml_node s = slots.append_child("Slot");
        Set(s, "Module_ID", module ? module->FID : std::string());
        Set_Unsigned(s, "ModuleIdentNumber", module ? module->FModuleIdentNumber : 0);
        Set(s, "SlotNumber", slot->FSlotNum);
        // A slot without a module gets no Subslots element, and its empty Module_ID makes the
        // reader clear that slot's selection.
        if (!module || slot->SubSlotList.empty()) continue;
        pugi::xml_node subslots = s.append_child("Subslots");
        for (const auto& subslot : slot->SubSlotList) Write_Subslot(subslots, *subslot);
    }
}

void Build_Document(pugi::xml_document& doc, const TDevice_List& devices)
{
    // The root is appended before the version comment, so the document's first child is the root
    // that the loader reads.
    pugi::xml_node root = doc.append_child(Network_Root_Name);
    doc.append_child(pugi::node_comment).set_value((std::string("SW_VERSION = ") + TProduct::Software_Version).c_str());
    pugi::xml_node network = root.append_child("Network");
    for (const TPROFINET_Device& device : devices) Write_Device(network, device);
}

}  // namespace

TNetwork_Load_Result Load_PROFINET_Network_Text(std::string_view bytes, const fs::path& gsdml_dir,
                                                const std::string& file_label)
{
    TNetwork_Load_Result result;
    pugi::xml_document doc;
    // A parse failure gives Malformed, with no devices and nothing dropped.
    if (std::string error = Parse_Project_Xml(doc, bytes, file_label); !error.empty()) {
        result.Status = TNetwork_Load_Status::Malformed;
        result.Message = std::move(error);
        return result;
    }
    // Ok holds even with no Network element: a null node has no children, so the loop adds no
    // device.
    result.Status = TNetwork_Load_Status::Ok;

    // The first node is the root, whatever its name.
    const pugi::xml_node network = doc.first_child().child("Network");
    Description_Cache descriptions(gsdml_dir);
    const auto elements = Element_Children(network);
    // Every element child is tried, whatever its name, and i counts them from 0 to give the
    // dropped position.
    for (size_t i = 0; i < elements.size(); ++i) {
        const pugi::xml_node element = elements[i];
        const std::string file_name = element.attribute("GSDML_FileName").value();
        std::string reason;
        std::shared_ptr<const TGSDML> description = descriptions.Get(file_name, reason);
        if (!description) {
            result.Dropped.push_back({static_cast<int>(i), file_name, reason});
            continue;
        }
        // Name and category go in before SetGSDML, which matches the name against the access
        // points to pick the name of station, and before ReadInfoFromGSDML, which needs them.
        TPROFINET_Device device;
        device.FDeviceName = element.attribute("DeviceName").value();
        device.FDeviceCategoryRef = element.attribute("DeviceCategoryRef").value();
        device.SetGSDML(std::move(description));
        device.ReadInfoFromGSDML();
        // The label counts the devices kept, so it can differ from the element position: if
        // element 0 was dropped, element 1 is labelled Device 0.
        const std::string label = "Device " + std::to_string(result.Devices.size()) + " (" + file_name + ")";
        Device_Restorer(device, result.Not_Restored, label).Restore(element);
        result.Devices.push_back(std::move(device));
    }
    return result;
}

TNetwork_Load_Result Load_PROFINET_Network_Project(const fs::path& network_file, const fs::path& gsdml_dir)
{
    const TProject_File_Bytes file = Read_Project_File(network_file);
    // A default result has status Missing and no devices.
    if (!file.Exists) return {};  // no file yet: no device
    if (!file.Error.empty()) {
        TNetwork_Load_Result result;
        result.Status = TNetwork_Load_Status::Malformed;
        result.Message = file.Error;
        return result;
    }
    // The path's text names the file in parse messages.
    return Load_PROFINET_Network_Text(file.Bytes, gsdml_dir, network_file.string());
}

std::string PROFINET_Network_Text(const TDevice_List& devices)
{
    pugi::xml_document doc;
    Build_Document(doc, devices);
    std::ostringstream text;
    // Raw format without a declaration: no indentation or line breaks are added, and the bytes are
    // UTF-8.
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

std::string Save_PROFINET_Netword_Project(const fs::path& network_file, const TDevice_List& devices)
{
    // The returned text is Write_File_Atomically's result.
    return Write_File_Atomically(network_file, PROFINET_Network_Text(devices));
}

std::string Dropped_Devices_Text(const fs::path& network_file, const std::vector<TDropped_Device>& dropped)
{
    std::string text = "These devices of " + network_file.string() +
                       " were left out and will be missing from the file after OK:";
    // Positions are the zero-based element positions from loading, not the device labels used in
    // notes.
    for (const TDropped_Device& d : dropped)
        text += "\nDevice element " + std::to_string(d.Position) + " (" + d.GSDML_FileName + "): " + d.Reason;
    return text;
}

std::string Losing_Save_Question(const fs::path& network_file, const TNetwork_Load_Result& loaded)
{
    if (loaded.Dropped.empty() && loaded.Not_Restored.empty()) return {};
    // For example, one dropped device and three unrestored choices give "1 device left out and 3
    // choices that could not be restored".
    const auto count = [](size_t n, const char* one, const char* many) { return std::to_string(n) + (n == 1 ? one : many); };
    std::string lost;
    if (!loaded.Dropped.empty()) lost = count(loaded.Dropped.size(), " device left out", " devices left out");
    if (!loaded.Dropped.empty() && !loaded.Not_Restored.empty()) lost += " and ";
    if (!loaded.Not_Restored.empty())
        lost += count(loaded.Not_Restored.size(), " choice that could not be restored", " choices that could not be restored");
    return "Saving replaces " + network_file.string() + " and loses what it holds of " + lost +
           " (named when this screen opened). Save anyway?";
}

std::string Overwrite_Malformed_Question(const fs::path& network_file)
{
    return "The file " + network_file.string() +
           " could not be read when this screen opened. Replace it with the devices shown here?";
}

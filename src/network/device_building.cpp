// Building a device's modules, submodules, slots and timing lists from its description.
#include <string>
#include <unordered_map>
#include <utility>

#include "common/number_format.h"
#include "common/number_rule.h"
#include "network/profinet_device.h"
#include "network/slot_numbers.h"

namespace {

// Everything one build needs besides the device: the description, the chosen access point and
// lookups by ID (first entry wins, as the description's own lookups do).
class Device_Builder {
public:
    // value_items_ keys are views into the description's own FID strings, so the builder must not
    // outlive gsdml. try_emplace keeps the first item of a repeated ID.
    Device_Builder(TPROFINET_Device& device, const TGSDML& gsdml, const TDeviceAccessPointItem& ap)
        : device_(device), gsdml_(gsdml), ap_(ap)
    {
        if (const auto& values = gsdml.ProfileBody.ApplicationProcess.ValueList)
            for (const TValueItem& item : values->ValueItemList) value_items_.try_emplace(item.FID, &item);
    }

    // Fills the device in dependency order. Submodules come first, so modules can import them by
    // ID. Modules come next, so slots can import them. Then the access point's module and slot,
    // then the physical slots and module imports, and the update times last.
    void Build();

private:
    // given stays false when the description has no timing element; Build_Update_Times then keeps
    // the lists ReadInfoFromGSDML preset.
    struct Timing_Texts {
        bool given = false;
        std::string send_clock;
        std::string reduction_ratio;
    };

    std::string Text(std::string_view id) const { return gsdml_.GetString_ExternalTextList(id); }
    std::string Subslot_Name(const TSubslotList* names, int32_t number) const;
    Timing_Texts Interface_Timing() const;

    TParametersGroupList Get_ParametersGroup(const TRecordDataList* records) const;
    TParam Get_Parameters(const TRecordDataReference& ref) const;
    std::unique_ptr<TPROFINET_Submodule> Read_Submodule(const TSubmoduleItemBase& item) const;
    std::unique_ptr<TPROFINET_Submodule> Read_System_Submodule(const std::string& id, const std::string& text_id,
                                                               uint32_t ident, uint32_t api, bool disallowed,
                                                               const TRecordDataList* records) const;
    std::unique_ptr<TPROFINET_Module> Read_Module(const TModuleItem& item);

    // Submodules made for one subslot (virtual, interface, port) go into OwnSubmodules, not
    // SubmoduleList. The returned pointer stays valid as long as the device keeps that unique_ptr.
    TPROFINET_Submodule* Own(std::unique_ptr<TPROFINET_Submodule> submodule);
    bool Spend(size_t count);
    TPROFINET_Subslot* Find_Subslot(const TPROFINET_Module& module, int32_t number);
    TPROFINET_Subslot* Append_Subslot(TPROFINET_Module& module, int32_t number, std::string name);
    void Select_Module(TPROFINET_Slot& slot, TPROFINET_Module* module);
    void Select_Submodule(TPROFINET_Subslot& subslot, TPROFINET_Submodule* submodule);
    void Fix_Submodule(TPROFINET_Subslot& subslot, TPROFINET_Submodule* submodule);
    void Add_Fixed_Subslot(TPROFINET_Module& module, int32_t number, std::string name, TPROFINET_Submodule* submodule);
    uint32_t Add_Virtual_Subslots(TPROFINET_Module& module, const TVirtualSubmoduleList* list);
    void Add_Module_Subslots(TPROFINET_Module& module, std::string_view physical_subslots, const TSubslotList* names);
    void Import_Submodule(TPROFINET_Module& module, const TSubmoduleItemRef& ref, const TSubslotList* names);
    void Import_Submodules(TPROFINET_Module& module, const TUseableSubmodules* refs, const TSubslotList* names);
    TPROFINET_Slot* Find_Slot(int32_t number) const;
    TPROFINET_Slot& Append_Slot(int32_t number);
    void Import_Module(const TModulesItemRef& ref);
    void Build_Update_Times(const Timing_Texts& timing);

    TPROFINET_Device& device_;
    const TGSDML& gsdml_;
    const TDeviceAccessPointItem& ap_;
    std::unordered_map<std::string_view, const TValueItem*> value_items_;
    // Filled only from the description's submodule list in Build, so usable-submodule references
    // can reach only those entries.
    std::unordered_map<std::string, TPROFINET_Submodule*> submodules_by_id_;
    std::unordered_map<std::string, TPROFINET_Module*> modules_by_id_;
    // Points into device_.SlotList; the first slot appended for a number is the one found.
    std::unordered_map<int32_t, TPROFINET_Slot*> slots_by_number_;
    // Subslots by number of the module whose templates are being built.
    const TPROFINET_Module* indexed_module_ = nullptr;
    // Indexes one module at a time. Find_Subslot rebuilds it whenever it is asked about a
    // different module, and Append_Subslot adds each new subslot to it.
    std::unordered_map<int32_t, TPROFINET_Subslot*> subslots_by_number_;
    // Subslots, choice-list entries and copied parameters the build may still make.
    size_t entries_left_ = TPROFINET_Device::Max_Build_Entries;
};

// ---- texts and timing -------------------------------------------------------------------------

std::string Device_Builder::Subslot_Name(const TSubslotList* names, int32_t number) const
{
    // No list, or no item with that number, gives an empty name; the first matching item wins.
    if (names)
        for (const TSubslotItem& item : names->SubslotItemList)
            if (item.FSubslotNumber == number) return Text(item.FTextId);
    return {};
}

Device_Builder::Timing_Texts Device_Builder::Interface_Timing() const
{
    // Without the system submodule list, the application relations or their timing properties, the
    // result has given = false.
    if (!ap_.SystemDefinedSubmoduleList) return {};
    const auto& relations = ap_.SystemDefinedSubmoduleList->InterfaceSubmoduleItem.ApplicationRelationsIntSubItem;
    if (!relations || !relations->TimingProperties) return {};
    const TTimingProperties& timing = *relations->TimingProperties;
    // An attribute the element leaves out stands for the schema's default (the access point's
    // timing class starts with the same); without it many real devices would offer no update
    // time at all. A list written empty stays empty.
    const TTimingPropertiesAppRel schema_defaults;
    // Each attribute falls back on its own. A send clock given without a reduction ratio pairs the
    // given clock with the default ratio.
    return {true, timing.FHasSendClock ? timing.FSendClock : schema_defaults.FSendClock,
            timing.FHasReductionRatio ? timing.FReductionRatio : schema_defaults.FReductionRatio};
}

void Device_Builder::Build_Update_Times(const Timing_Texts& timing)
{
    // Given texts replace both preset lists; otherwise the presets set in ReadInfoFromGSDML stay.
    if (timing.given) {
        device_.Values_SendClock = Values_From_Value_List(timing.send_clock);
        device_.Values_ReductionRadio = Values_From_Value_List(timing.reduction_ratio);
    }
    // Send-clock-major order matches Update_Time_Pair, where index = clock position × ratio count
    // + ratio position. Example: clocks {32} and ratios {1, 2, 4} give three entries, and index 1
    // is 32 with ratio 2.
    for (int32_t send_clock : device_.Values_SendClock)
        for (int32_t ratio : device_.Values_ReductionRadio)
            device_.UpdateTimeVal.push_back(
                Format_General(send_clock * TPROFINET_Device::Clock_Unit_Ms * ratio, 12));
}

// ---- parameters and submodules ----------------------------------------------------------------

TParam Device_Builder::Get_Parameters(const TRecordDataReference& ref) const
{
    TParam param;
    param.FByteOffset = static_cast<int32_t>(ref.FByteOffset);
    param.FBitOffset = ref.FBitOffset;
    param.FBitLength = ref.FBitLength;
    param.FName = Text(ref.FTextId);
    param.FLength = ref.FLength;
    param.FDataType = ref.FDataType;
    param.FDefaultValue = ref.FDefaultValue;
    param.FAllowedValues = ref.FAllowedValues;
    // Each assignment of the named value item becomes a discrete item holding its content read by
    // Number_Rule and its text. DiscreteSL gets the same texts in the same order, so both lists
    // stay index-aligned. An unknown target leaves both empty.
    if (!ref.FValueItemTarget.empty()) {
        auto found = value_items_.find(ref.FValueItemTarget);
        if (found != value_items_.end())
            for (const TAssign& assign : found->second->AssignmentsList) {
                TDiscreteItem item{Number_Rule(assign.FContent, 0), Text(assign.FTextId)};
                param.DiscreteSL.push_back(item.FText);
                param.DiscreteList.push_back(std::move(item));
            }
    }
    return param;
}

TParametersGroupList Device_Builder::Get_ParametersGroup(const TRecordDataList* records) const
{
    TParametersGroupList groups;
    // A null record list gives no groups. Otherwise there is one group per record, with its
    // references in file order.
    if (!records) return groups;
    for (const TParameterRecordDataItem& record : records->ParameterRecordDataItemList) {
        TParametersGroup group;
        group.FGroupName = Text(record.FName);
        group.FInd = record.FIndex_;
        group.FDataConst = record.FConstData;
        group.FDataByteOffset = record.FByteOffset;
        group.FLength = record.FLength;
        for (const TRecordDataReference& ref : record.RecordDataReferenceList)
            group.Parameters_List.push_back(Get_Parameters(ref));
        groups.push_back(std::move(group));
    }
    return groups;
}

std::unique_ptr<TPROFINET_Submodule> Device_Builder::Read_Submodule(const TSubmoduleItemBase& item) const
{
    auto submodule = std::make_unique<TPROFINET_Submodule>();
    submodule->FID = item.FID;
    // ModuleInfo is optional; without it the name and info stay empty.
    if (item.ModuleInfo) {
        submodule->FName = Text(item.ModuleInfo->FName);
        submodule->FInfo = Text(item.ModuleInfo->FInfoText);
    }
    submodule->FIdentNumber = item.FSubmoduleIdentNumber;
    submodule->FAPI = item.FAPI;
    submodule->FDataLenIn = item.IOData.Get_Input();
    submodule->FDataLenOut = item.IOData.Get_Output();
    submodule->ParametersList = Get_ParametersGroup(item.RecordDataList.get());
    return submodule;
}

// An interface or port submodule: named by its text, no IO data.
std::unique_ptr<TPROFINET_Submodule> Device_Builder::Read_System_Submodule(const std::string& id,
                                                                           const std::string& text_id, uint32_t ident,
                                                                           uint32_t api, bool disallowed,
                                                                           const TRecordDataList* records) const
{
    // Unlike Read_Submodule, no IO data lengths are set. The API comes from the caller: 0 for
    // ports in the submodule list, the access point's virtual API for its own interface and ports.
    auto submodule = std::make_unique<TPROFINET_Submodule>();
    submodule->FID = id;
    submodule->FName = Text(text_id);
    submodule->FIdentNumber = ident;
    submodule->FAPI = api;
    submodule->FParameterizationDisallowed = disallowed;
    submodule->ParametersList = Get_ParametersGroup(records);
    return submodule;
}

TPROFINET_Submodule* Device_Builder::Own(std::unique_ptr<TPROFINET_Submodule> submodule)
{
    device_.OwnSubmodules.push_back(std::move(submodule));
    return device_.OwnSubmodules.back().get();
}

// ---- module subslots --------------------------------------------------------------------------

bool Device_Builder::Spend(size_t count)
{
    // All or nothing: when the count exceeds what is left, nothing is deducted and the caller
    // skips the whole step. Example: with 3 left, Spend(5) fails and 3 stay. Spend(0) always
    // succeeds.
    if (count > entries_left_) return false;
    entries_left_ -= count;
    return true;
}

TPROFINET_Subslot* Device_Builder::Find_Subslot(const TPROFINET_Module& module, int32_t number)
{
    // try_emplace keeps the first subslot of a repeated number, matching the other lookups.
    if (indexed_module_ != &module) {
        indexed_module_ = &module;
        subslots_by_number_.clear();
        for (const auto& subslot : module.SubslotsList) subslots_by_number_.try_emplace(subslot->FSubslotNum, subslot.get());
    }
    auto found = subslots_by_number_.find(number);
    return found == subslots_by_number_.end() ? nullptr : found->second;
}

// Null once the device has all the subslots it may have.
TPROFINET_Subslot* Device_Builder::Append_Subslot(TPROFINET_Module& module, int32_t number, std::string name)
{
    // The entry is charged before anything is made, so a failed Spend leaves the module unchanged.
    if (!Spend(1)) return nullptr;
    // Without this, the new subslot could be indexed under another module that Find_Subslot
    // indexed last.
    Find_Subslot(module, number);  // indexes this module
    auto subslot = std::make_unique<TPROFINET_Subslot>();
    subslot->FSubslotNum = number;
    subslot->FSubSlotName = std::move(name);
    subslots_by_number_.try_emplace(number, subslot.get());
    module.SubslotsList.push_back(std::move(subslot));
    return module.SubslotsList.back().get();
}

// What copying them costs: every group, parameter and selectable value.
size_t Records_Cost(const TParametersGroupList& records)
{
    size_t cost = 0;
    for (const TParametersGroup& group : records) {
        cost += 1 + group.Parameters_List.size();
        for (const TParam& param : group.Parameters_List) cost += param.DiscreteList.size();
    }
    return cost;
}

void Device_Builder::Select_Module(TPROFINET_Slot& slot, TPROFINET_Module* module)
{
    // Charges one per subslot plus each subslot's records. When the budget cannot cover that, the
    // slot keeps its choice list but nothing is selected.
    size_t cost = module->SubslotsList.size();
    for (const auto& subslot : module->SubslotsList) cost += Records_Cost(subslot->ParametersList);
    if (Spend(cost)) slot.Select_Module(module);
}

void Device_Builder::Select_Submodule(TPROFINET_Subslot& subslot, TPROFINET_Submodule* submodule)
{
    if (Spend(Records_Cost(submodule->ParametersList))) subslot.Select_Submodule(submodule);
}

// The submodule alone allowed, named and selected, its records copied.
void Device_Builder::Fix_Submodule(TPROFINET_Subslot& subslot, TPROFINET_Submodule* submodule)
{
    // Any earlier choice list of the subslot is replaced by this one submodule. Whether it is also
    // selected depends on the budget in Select_Submodule.
    subslot.FFixed = true;
    subslot.SubmodulesList = {submodule};
    subslot.SubModNameList = {submodule->FName};
    Select_Submodule(subslot, submodule);
}

void Device_Builder::Add_Fixed_Subslot(TPROFINET_Module& module, int32_t number, std::string name,
                                       TPROFINET_Submodule* submodule)
{
    // If no subslot can be added because the budget is spent, the submodule stays owned by the
    // device but is placed nowhere.
    TPROFINET_Subslot* subslot = Find_Subslot(module, number);  // numbers stay unique
    if (subslot)
        subslot->FSubSlotName = std::move(name);
    else
        subslot = Append_Subslot(module, number, std::move(name));
    if (subslot) Fix_Submodule(*subslot, submodule);
}

// Returns the API of the last virtual submodule, 0 when there is none.
uint32_t Device_Builder::Add_Virtual_Subslots(TPROFINET_Module& module, const TVirtualSubmoduleList* list)
{
    // The last item's API wins. Build hands that API to the interface and port submodules.
    uint32_t api = 0;
    if (!list) return api;
    for (const TVirtualSubmoduleItem& item : list->VirtualSubmoduleItelList) {
        const int32_t number = Number_Rule(item.FFixedInSubslots, 1);
        // Named from the access point's subslot list, also inside modules.
        Add_Fixed_Subslot(module, number, Text(ap_.Get_SubslotName(number)), Own(Read_Submodule(item)));
        api = item.FAPI;
    }
    return api;
}

void Device_Builder::Add_Module_Subslots(TPROFINET_Module& module, std::string_view physical_subslots,
                                         const TSubslotList* names)
{
    // Numbers already taken, for example by virtual submodules, keep their subslot. Every other
    // listed number gets an empty subslot named from the module's own list.
    for (int32_t number : Read_Number_List(physical_subslots, TLast_Piece::From_Whole_Text))
        if (!Find_Subslot(module, number)) Append_Subslot(module, number, Subslot_Name(names, number));
}

void Device_Builder::Import_Submodule(TPROFINET_Module& module, const TSubmoduleItemRef& ref, const TSubslotList* names)
{
    // A reference to an unknown submodule ID is ignored.
    auto found = submodules_by_id_.find(ref.FSubmoduleItemTarget);
    if (found == submodules_by_id_.end()) return;
    TPROFINET_Submodule* submodule = found->second;

    // Fixed subslots take precedence: the submodule becomes the only choice in each of them, and
    // the allowed and used lists are not read.
    if (!ref.FFixedInSubslots.empty()) {
        for (int32_t number : Read_Number_List(ref.FFixedInSubslots)) {
            TPROFINET_Subslot* subslot = Find_Subslot(module, number);
            if (!subslot) subslot = Append_Subslot(module, number, Subslot_Name(names, number));
            if (subslot) Fix_Submodule(*subslot, submodule);
        }
        return;
    }
    if (ref.FAllowedInSubslots.empty()) return;
    for (int32_t number : Read_Number_List(ref.FAllowedInSubslots)) {
        TPROFINET_Subslot* subslot = Find_Subslot(module, number);
        if (!subslot) subslot = Append_Subslot(module, number, Subslot_Name(names, number));
        // Stops at the first subslot that cannot be made or given one more choice. Each choice
        // costs one entry on top of a newly made subslot.
        if (!subslot || !Spend(1)) break;
        subslot->SubmodulesList.push_back(submodule);
        subslot->SubModNameList.push_back(submodule->FName);
    }
    // Reached only when the allowed list is non-empty. Selection is made only in subslots that
    // already exist.
    if (ref.FUsedInSubslots.empty()) return;
    for (int32_t number : Read_Number_List(ref.FUsedInSubslots, TLast_Piece::From_Whole_Text))
        if (TPROFINET_Subslot* subslot = Find_Subslot(module, number)) Select_Submodule(*subslot, submodule);
}

void Device_Builder::Import_Submodules(TPROFINET_Module& module, const TUseableSubmodules* refs,
                                       const TSubslotList* names)
{
    if (!refs) return;
    for (const TSubmoduleItemRef& ref : refs->SubmoduleItemRefList) Import_Submodule(module, ref, names);
}

// ---- modules and slots ------------------------------------------------------------------------

std::unique_ptr<TPROFINET_Module> Device_Builder::Read_Module(const TModuleItem& item)
{
    // Virtual submodules are placed first, so their numbers are fixed before physical subslots
    // fill the gaps and usable submodules add choices. submodules_by_id_ must already be filled
    // for the last step.
    auto module = std::make_unique<TPROFINET_Module>();
    module->FID = item.FID;
    module->FName = Text(item.ModuleInfo.FName);
    module->FInfo = Text(item.ModuleInfo.FInfoText);
    module->FModuleIdentNumber = item.FModuleIdentNumber;
    Add_Virtual_Subslots(*module, item.VirtualSubmoduleList.get());
    Add_Module_Subslots(*module, item.FPhysicalSubslots, item.SubslotList.get());
    Import_Submodules(*module, item.UseableSubmodules.get(), item.SubslotList.get());
    return module;
}

TPROFINET_Slot* Device_Builder::Find_Slot(int32_t number) const
{
    auto found = slots_by_number_.find(number);
    return found == slots_by_number_.end() ? nullptr : found->second;
}

TPROFINET_Slot& Device_Builder::Append_Slot(int32_t number)
{
    // Does not check for an existing slot and charges nothing. Callers other than Build's
    // access-point slot look the number up first.
    auto slot = std::make_unique<TPROFINET_Slot>();
    slot->FSlotNum = number;
    slots_by_number_.try_emplace(number, slot.get());
    device_.SlotList.push_back(std::move(slot));
    return *device_.SlotList.back();
}

void Device_Builder::Import_Module(const TModulesItemRef& ref)
{
    // Same three cases as Import_Submodule. Fixed slots get this module as their only choice.
    // Allowed slots get one choice each, charged before the slot is made, and making the slot
    // itself is free. Used slots get a selection only if the allowed list is non-empty and the
    // slot already exists.
    auto found = modules_by_id_.find(ref.FModuleItemTarget);
    if (found == modules_by_id_.end()) return;
    TPROFINET_Module* module = found->second;

    if (!ref.FFixedInSlots.empty()) {
        for (int32_t number : Read_Number_List(ref.FFixedInSlots)) {
            TPROFINET_Slot* slot = Find_Slot(number);
            if (!slot) slot = &Append_Slot(number);
            slot->ModulesList = {module};
            // The choice list follows the allowed list, also in a slot that offered others before.
            slot->ModNameList = {module->FName};
            Select_Module(*slot, module);
        }
        return;
    }
    if (ref.FAllowedInSlots.empty()) return;
    for (int32_t number : Read_Number_List(ref.FAllowedInSlots)) {
        if (!Spend(1)) break;
        TPROFINET_Slot* slot = Find_Slot(number);
        if (!slot) slot = &Append_Slot(number);
        slot->ModulesList.push_back(module);
        slot->ModNameList.push_back(module->FName);
    }
    if (ref.FUsedInSlots.empty()) return;
    for (int32_t number : Read_Number_List(ref.FUsedInSlots))
        if (TPROFINET_Slot* slot = Find_Slot(number)) Select_Module(*slot, module);
}

void Device_Builder::Build()
{
    device_.FMinDevInterval = ap_.FMinDeviceInterval;
    const Timing_Texts timing = Interface_Timing();
    const TApplicationProcess& process = gsdml_.ProfileBody.ApplicationProcess;

    // Ordinary submodules and ports go into SubmoduleList; entries of any other kind are skipped.
    // Ports get API 0.
    if (process.SubmoduleList)
        for (const auto& entry : process.SubmoduleList->SubmoduleList) {
            std::unique_ptr<TPROFINET_Submodule> submodule;
            if (const TSubmoduleItemBase* item = entry->As_Submodule())
                submodule = Read_Submodule(*item);
            else if (entry->Kind == TSubmoduleKind::Port) {
                const auto& port = static_cast<const TPortSubmoduleItem&>(*entry);
                submodule = Read_System_Submodule(port.FID, port.FTextId, port.FSubmoduleIdentNumber, 0,
                                                  port.FParameterizationDisallowed, &port.RecordDataList);
            }
            if (!submodule) continue;
            // The pointer is taken before the move, and moving the unique_ptr does not move the
            // submodule, so the pointer stays valid.
            submodules_by_id_.try_emplace(submodule->FID, submodule.get());
            device_.SubmoduleList.push_back(std::move(submodule));
        }

    if (process.ModuleList)
        for (const TModuleItem& item : process.ModuleList->ModuleItemList) {
            // back() is the module just added. Its address does not change when the vector grows,
            // because the vector holds unique_ptrs.
            device_.ModulesList.push_back(Read_Module(item));
            modules_by_id_.try_emplace(item.FID, device_.ModulesList.back().get());
        }

    device_.FFixedInSlots = Number_Rule(ap_.FFixedInSlots, 0);

    // The access point's own module, the only choice of its fixed slot.
    auto own_module = std::make_unique<TPROFINET_Module>();
    own_module->FID = ap_.FID;
    own_module->FName = Text(ap_.ModuleInfo.FName);
    own_module->FInfo = Text(ap_.ModuleInfo.FInfoText);
    // The reference returned here is what every subslot and slot call below works on.
    TPROFINET_Module& ap_module = *device_.Adopt_Module(std::move(own_module));

    // The API of the access point's last virtual submodule, or 0 when it has none, is given to its
    // interface and port submodules.
    const uint32_t api = Add_Virtual_Subslots(ap_module, ap_.VirtualSubmoduleList.get());
    if (const auto& system = ap_.SystemDefinedSubmoduleList) {
        const TInterfaceSubmoduleItem& iface = system->InterfaceSubmoduleItem;
        Add_Fixed_Subslot(ap_module, iface.FSubslotNumber, Text(ap_.Get_SubslotName(iface.FSubslotNumber)),
                          Own(Read_System_Submodule(iface.FID, iface.FTextId, iface.FSubmoduleIdentNumber, api,
                                                    iface.FParameterizationDisallowed, iface.RecordDataList.get())));
        for (const TPortSubmoduleItem& port : system->PortSubmoduleItemList)
            Add_Fixed_Subslot(ap_module, port.FSubslotNumber, Text(ap_.Get_SubslotName(port.FSubslotNumber)),
                              Own(Read_System_Submodule(port.FID, port.FTextId, port.FSubmoduleIdentNumber, api,
                                                        port.FParameterizationDisallowed, &port.RecordDataList)));
    }
    // Same order as in Read_Module: physical subslots fill the numbers still free, then usable
    // submodules add choices.
    Add_Module_Subslots(ap_module, ap_.FPhysicalSubslots, ap_.SubslotList.get());
    Import_Submodules(ap_module, ap_.UseableSubmodules.get(), ap_.SubslotList.get());

    // This is the first slot appended, so it owns its number in slots_by_number_, and the
    // physical-slot loop below skips that number.
    TPROFINET_Slot& ap_slot = Append_Slot(device_.FFixedInSlots);
    ap_slot.FFixed = true;
    ap_slot.ModulesList = {&ap_module};
    ap_slot.ModNameList = {ap_module.FName};
    Select_Module(ap_slot, &ap_module);

    // Each physical slot number gets an empty slot. Import_Module then fills them, and it can also
    // create slots for numbers outside this list.
    for (int32_t number : Read_Number_List(ap_.FPhysicalSlots))
        if (!Find_Slot(number)) Append_Slot(number);

    if (ap_.UseableModules)
        for (const TModulesItemRef& ref : ap_.UseableModules->ModuleItemRefList) Import_Module(ref);

    // Uses the timing read at the start of Build, or the preset lists when the description gave
    // none.
    Build_Update_Times(timing);
}

}  // namespace

void TPROFINET_Device::ReadInfoFromGSDML()
{
    // Presets 32 and 2 stay in force when there is no description, no matching access point, or no
    // timing element. In the first two cases the builder does not run at all.
    Clear_Device_Model();
    FFixedInSlots = 0;
    FMinDevInterval = 0;
    Values_SendClock = {32};
    Values_ReductionRadio = {2};
    const auto* access_points = FGSDML ? FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList.get() : nullptr;
    if (const TDeviceAccessPointItem* ap =
            access_points ? access_points->Get_DeviceAccessPointItem(FDeviceName, FDeviceCategoryRef, *FGSDML) : nullptr)
        Device_Builder(*this, *FGSDML, *ap).Build();
    // Runs in every case. Using the timing functions, it picks 32 with ratio 2 if FMinDevInterval
    // allows it, else the first allowed pair, else index 0.
    Set_Default_Update_Time();
}

/*
 * Implements selection and copying for the device's slot tree. Selecting a module or submodule
 * copies its template subslots or records into the slot or subslot, so edits there never touch the
 * owned templates. Copying a device deep-copies each owned module and submodule and records each
 * source address against its copy. It then rewrites every slot, subslot and template pointer
 * through those maps. Submodules are copied first because module templates point at them. SetGSDML
 * derives the name of station from the description's access points.
 */
#include "network/profinet_device.h"

#include <unordered_map>
#include <utility>

// ---- submodules and subslots ------------------------------------------------------------------

void TPROFINET_Submodule::CopySubmoduleParamGroupList(const TParametersGroupList& source)
{
    ParametersList = source;  // value types: a deep copy, safe also from the own list
}

void TPROFINET_Submodule::Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }

// Matches FName exactly, not FID; -1 when nothing matches.
int TPROFINET_Subslot::GetIndexSubmodule(std::string_view name) const
{
    for (size_t i = 0; i < SubmodulesList.size(); ++i)
        if (SubmodulesList[i]->FName == name) return static_cast<int>(i);
    return -1;
}

void TPROFINET_Subslot::CopySubmoduleParamGroupList(const TParametersGroupList& source) { ParametersList = source; }

void TPROFINET_Subslot::Clear_SubmoduleParamGroup_List() { ParametersList.clear(); }

void TPROFINET_Subslot::Select_Submodule(TPROFINET_Submodule* submodule)
{
    // Every call replaces the records, so reselecting even the same submodule discards the user's
    // values for fresh copies of its descriptions.
    Selected_SubModule = submodule;
    if (submodule)
        CopySubmoduleParamGroupList(submodule->ParametersList);
    else
        Clear_SubmoduleParamGroup_List();
}

TPROFINET_SubslotList Copy_Subslots(const TPROFINET_SubslotList& source)
{
    TPROFINET_SubslotList copy;
    copy.reserve(source.size());
    // Each subslot is copy-constructed: settings and records are new, but Selected_SubModule and
    // SubmodulesList still point at the source's submodules until a caller repoints them.
    for (const auto& subslot : source) copy.push_back(std::make_unique<TPROFINET_Subslot>(*subslot));
    return copy;
}

// ---- modules and slots ------------------------------------------------------------------------

std::unique_ptr<TPROFINET_Module> TPROFINET_Module::Copy_Module() const
{
    // The fields are copied one by one, and the template subslots still point at the source
    // device's submodules.
    auto copy = std::make_unique<TPROFINET_Module>();
    copy->FID = FID;
    copy->FName = FName;
    copy->FInfo = FInfo;
    copy->FModuleIdentNumber = FModuleIdentNumber;
    copy->SubslotsList = Copy_Subslots(SubslotsList);
    return copy;
}

int TPROFINET_Slot::GetIndexModule(std::string_view name) const
{
    for (size_t i = 0; i < ModulesList.size(); ++i)
        if (ModulesList[i]->FName == name) return static_cast<int>(i);
    return -1;
}

void TPROFINET_Slot::Copy_SubSlot_List(const TPROFINET_SubslotList& source)
{
    // Built aside first: `source` may be this slot's own list.
    SubSlotList = Copy_Subslots(source);
}

void TPROFINET_Slot::Clear_SubSlot_List() { SubSlotList.clear(); }

void TPROFINET_Slot::Select_Module(TPROFINET_Module* module)
{
    // Selecting replaces the subslots, so every submodule choice and parameter value of the slot
    // is lost, even when the same module is selected again.
    Selected_Module = module;
    if (module)
        Copy_SubSlot_List(module->SubslotsList);
    else
        Clear_SubSlot_List();
}

// ---- the device -------------------------------------------------------------------------------

namespace {

// Maps each source object's address to its copy's address.
template <class T> using Repoint_Map = std::unordered_map<const T*, T*>;

std::unique_ptr<TPROFINET_Submodule> Copy_Of(const TPROFINET_Submodule& s) { return std::make_unique<TPROFINET_Submodule>(s); }
std::unique_ptr<TPROFINET_Module> Copy_Of(const TPROFINET_Module& m) { return m.Copy_Module(); }

template <class T>
std::vector<std::unique_ptr<T>> Copy_Owned(const std::vector<std::unique_ptr<T>>& source, Repoint_Map<T>& map)
{
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(source.size());
    for (const auto& item : source) {
        copy.push_back(Copy_Of(*item));
        // Keyed by the source object's address; the unique_ptr keeps the copy's address stable as
        // the vector grows.
        map[item.get()] = copy.back().get();
    }
    return copy;
}

// A pointer into the source device becomes the matching pointer into the copy; one the source
// device did not own (which the model never makes) is kept as it is.
template <class T> T* Repoint(T* p, const Repoint_Map<T>& map)
{
    if (!p) return nullptr;
    auto it = map.find(p);
    return it == map.end() ? p : it->second;
}

void Repoint_Subslots(TPROFINET_SubslotList& subslots, const Repoint_Map<TPROFINET_Submodule>& map)
{
    for (auto& subslot : subslots) {
        subslot->Selected_SubModule = Repoint(subslot->Selected_SubModule, map);
        for (auto*& allowed : subslot->SubmodulesList) allowed = Repoint(allowed, map);
    }
}

}  // namespace

TPROFINET_Device::TPROFINET_Device(const TPROFINET_Device& other)
    : FGSDML(other.FGSDML),
      FNameOfStation(other.FNameOfStation),
      FIPAddress(other.FIPAddress),
      FNewSessionSPI(other.FNewSessionSPI),
      FUpdateTime(other.FUpdateTime),
      FAnswerTime(other.FAnswerTime),
      FFixedInSlots(other.FFixedInSlots),
      FDeviceName(other.FDeviceName),
      FDeviceCategoryRef(other.FDeviceCategoryRef),
      FMinDevInterval(other.FMinDevInterval),
      FSendClock(other.FSendClock),
      FReductionRadio(other.FReductionRadio),
      Values_SendClock(other.Values_SendClock),
      Values_ReductionRadio(other.Values_ReductionRadio),
      UpdateTimeVal(other.UpdateTimeVal)
{
    // One map serves both submodule lists, so a pointer into either list is found.
    Repoint_Map<TPROFINET_Submodule> submodules;
    SubmoduleList = Copy_Owned(other.SubmoduleList, submodules);
    OwnSubmodules = Copy_Owned(other.OwnSubmodules, submodules);

    Repoint_Map<TPROFINET_Module> modules;
    ModulesList = Copy_Owned(other.ModulesList, modules);
    OwnModules = Copy_Owned(other.OwnModules, modules);
    // Copy_Module left the template subslots pointing at the source device's submodules; here they
    // are moved over to this device's copies.
    for (auto* list : {&ModulesList, &OwnModules})
        for (auto& module : *list) Repoint_Subslots(module->SubslotsList, submodules);

    SlotList.reserve(other.SlotList.size());
    for (const auto& source : other.SlotList) {
        auto slot = std::make_unique<TPROFINET_Slot>();
        slot->FFixed = source->FFixed;
        slot->FSlotNum = source->FSlotNum;
        slot->FMnemonic = source->FMnemonic;
        slot->Selected_Module = Repoint(source->Selected_Module, modules);
        // The allowed-modules list is copied as raw pointers, and then each is repointed.
        slot->ModulesList = source->ModulesList;
        for (auto*& allowed : slot->ModulesList) allowed = Repoint(allowed, modules);
        slot->ModNameList = source->ModNameList;
        // Slot subslots are copied and then repointed in the same way as the templates.
        slot->SubSlotList = Copy_Subslots(source->SubSlotList);
        Repoint_Subslots(slot->SubSlotList, submodules);
        SlotList.push_back(std::move(slot));
    }
}

TPROFINET_Device& TPROFINET_Device::operator=(const TPROFINET_Device& other)
{
    // The copy is built completely before the move assignment, so if copying throws, *this is left
    // as it was.
    if (this != &other) *this = TPROFINET_Device(other);
    return *this;
}

void TPROFINET_Device::SetGSDML(std::shared_ptr<const TGSDML> gsdml)
{
    FGSDML = std::move(gsdml);
    // A null description, or one with no access point list, leaves the name of station as it was,
    // as does a list in which no access point's name text equals FDeviceName.
    if (!FGSDML) return;
    const auto& access_points = FGSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList;
    if (!access_points) return;
    // Every matching access point in turn, so the last one's name stands.
    for (const TDeviceAccessPointItem& ap : access_points->DevAccPointItemList)
        if (FGSDML->GetString_ExternalTextList(ap.ModuleInfo.FName) == FDeviceName)
            FNameOfStation = ap.FDNS_CompatibleName;
}

TPROFINET_Module* TPROFINET_Device::Adopt_Module(std::unique_ptr<TPROFINET_Module> module)
{
    OwnModules.push_back(std::move(module));
    // The pointer stays valid as OwnModules grows, since the vector moves the unique_ptr and not
    // the module.
    return OwnModules.back().get();
}

void TPROFINET_Device::Clear_Device_Model()
{
    SlotList.clear();
    ModulesList.clear();
    OwnModules.clear();
    SubmoduleList.clear();
    OwnSubmodules.clear();
    // Scalars such as FSendClock and FUpdateTime are left as they are; only the lists are emptied.
    Values_SendClock.clear();
    Values_ReductionRadio.clear();
    UpdateTimeVal.clear();
}

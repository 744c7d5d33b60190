#pragma once
// One configured PROFINET IO device: its description, name of station, address and cycle timing,
// and the tree of slots and subslots with the modules, submodules and parameter values chosen.
//
// Ownership: the device owns every module and submodule object (the description's modules and
// submodules, plus the ones it builds for the access point and for fixed virtual, interface and
// port submodules). Slots and subslots only point at them, so those pointers stay valid for the
// device's life; copying a device re-points the copy's slots at the copy's own objects.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gsdml/document.h"
#include "network/parameters.h"

// A submodule that the description offers.
struct TPROFINET_Submodule {
    std::string FID;
    std::string FName;
    std::string FInfo;
    uint32_t FIdentNumber = 0;
    uint32_t FAPI = 0;
    bool FParameterizationDisallowed = false;
    int32_t FDataLenIn = 0;
    int32_t FDataLenOut = 0;
    TParametersGroupList ParametersList;  // record descriptions, values empty

    void CopySubmoduleParamGroupList(const TParametersGroupList& source);
    void Clear_SubmoduleParamGroup_List();
};

// A subslot of a module, as a module's template or as configured in a slot.
struct TPROFINET_Subslot {
    bool FFixed = false;
    int32_t FSubslotNum = 1;
    std::string FSubSlotName;
    int32_t FStartAddIn = 0;
    int32_t FQuantityIn = 0;
    int32_t FStartAddOut = 0;
    int32_t FQuantityOut = 0;
    bool FStatus = false;
    bool FWord_Pos = false;
    std::string FMnemonic;
    TPROFINET_Submodule* Selected_SubModule = nullptr;  // one of SubmodulesList's, or none
    std::vector<TPROFINET_Submodule*> SubmodulesList;   // allowed here; owned by the device
    std::vector<std::string> SubModNameList;
    TParametersGroupList ParametersList;  // this subslot's own copy, holding the user's values

    // Position in SubmodulesList of the first submodule named exactly `name`; -1 when none.
    int GetIndexSubmodule(std::string_view name) const;
    void CopySubmoduleParamGroupList(const TParametersGroupList& source);
    void Clear_SubmoduleParamGroup_List();
    // Makes `submodule` (which must be one of SubmodulesList's, or null) the selected one and
    // takes a fresh copy of its records; null clears the selection and the records.
    void Select_Submodule(TPROFINET_Submodule* submodule);
};

using TPROFINET_SubslotList = std::vector<std::unique_ptr<TPROFINET_Subslot>>;

// A new list with the same settings and references as `source` and deep-copied records.
TPROFINET_SubslotList Copy_Subslots(const TPROFINET_SubslotList& source);

// A module that the description offers; the access point itself is also held as one.
struct TPROFINET_Module {
    std::string FID;
    std::string FName;
    std::string FInfo;
    uint32_t FModuleIdentNumber = 0;  // stays 0 for the access point's own module
    TPROFINET_SubslotList SubslotsList;        // template subslots

    // A new module with the same texts and a copy of the template subslots (their submodule
    // references unchanged).
    std::unique_ptr<TPROFINET_Module> Copy_Module() const;
};

struct TPROFINET_Slot {
    bool FFixed = false;  // true only for the access point's slot
    int32_t FSlotNum = 0;
    std::string FMnemonic;
    TPROFINET_Module* Selected_Module = nullptr;  // one of ModulesList's, or none
    std::vector<TPROFINET_Module*> ModulesList;   // allowed here; owned by the device
    std::vector<std::string> ModNameList;
    TPROFINET_SubslotList SubSlotList;  // copied from the selected module's templates

    // Position in ModulesList of the first module named exactly `name`; -1 when none.
    int GetIndexModule(std::string_view name) const;
    // Replaces the subslots with copies of `source` (which may be this slot's own list).
    void Copy_SubSlot_List(const TPROFINET_SubslotList& source);
    void Clear_SubSlot_List();
    // Makes `module` (null for none) the selected one and copies its template subslots.
    void Select_Module(TPROFINET_Module* module);
};

// A send clock (units of 31.25 us) and reduction ratio: the device's cycle is their product.
struct TClock_Pair {
    int32_t Send_Clock = 32;
    int32_t Reduction_Ratio = 2;
    bool operator==(const TClock_Pair&) const = default;
};

class TPROFINET_Device {
public:
    TPROFINET_Device() = default;
    // A deep copy: the copy owns its own modules and submodules and its slots point at them.
    // The description is shared, being read-only once decoded.
    TPROFINET_Device(const TPROFINET_Device& other);
    TPROFINET_Device& operator=(const TPROFINET_Device& other);
    TPROFINET_Device(TPROFINET_Device&&) noexcept = default;
    TPROFINET_Device& operator=(TPROFINET_Device&&) noexcept = default;
    ~TPROFINET_Device() = default;

    // Stores the description and takes the default name of station from it.
    void SetGSDML(std::shared_ptr<const TGSDML> gsdml);
    // Builds slots, modules, submodules and the timing lists from the description. FGSDML,
    // FDeviceName and FDeviceCategoryRef must be set first; a second call starts afresh.
    void ReadInfoFromGSDML();

    // Picks the send clock and reduction ratio of update time `index` (kept whatever the result)
    // and tells whether that update time respects the device's minimum interval. False for an
    // index that names no update time (nothing is changed then).
    bool CheckUpdateTime(int index);
    // The send clock and reduction ratio that update time `index` stands for; nothing when the
    // index names none.
    std::optional<TClock_Pair> Update_Time_Pair(int index) const;
    // Gives a device whose update-time list was just built the update time the editor shows
    // first, with its own pair: 2 ms (32 x 2) when offered and allowed by the minimum interval,
    // else the first allowed one, else the first.
    void Set_Default_Update_Time();
    // The answer time in ms for answer index `index` at the current update time; true when it is
    // at most 1920 ms.
    bool CheckAnswerTime(int index, double& answer_time_ms) const;

    // Gives the device a module built outside it (for instance a copy an editor made) to own,
    // so that slots may point at it for as long as the device lives.
    TPROFINET_Module* Adopt_Module(std::unique_ptr<TPROFINET_Module> module);

    // Frees slots, modules, submodules and the timing lists (slots first: they point at the rest).
    void Clear_Device_Model();

    std::shared_ptr<const TGSDML> FGSDML;
    std::string FNameOfStation;
    std::string FIPAddress;
    bool FNewSessionSPI = false;
    int32_t FUpdateTime = 0;
    int32_t FAnswerTime = 0;  // the factor on the update time is index + 3
    int32_t FFixedInSlots = 0;
    std::string FDeviceName;
    std::string FDeviceCategoryRef;
    int32_t FMinDevInterval = 0;  // units of 31.25 us
    int32_t FSendClock = 32;
    int32_t FReductionRadio = 2;
    std::vector<int32_t> Values_SendClock;
    std::vector<int32_t> Values_ReductionRadio;

    // Owned objects that slots point at. Declared before SlotList so the slots go first.
    std::vector<std::unique_ptr<TPROFINET_Module>> ModulesList;       // the description's, in order
    std::vector<std::unique_ptr<TPROFINET_Submodule>> SubmoduleList;  // the description's, in order
    // Modules outside the description's module list: the access point's own module and adopted ones.
    std::vector<std::unique_ptr<TPROFINET_Module>> OwnModules;
    // Submodules built from the virtual, interface and port submodules that modules fix.
    std::vector<std::unique_ptr<TPROFINET_Submodule>> OwnSubmodules;

    std::vector<std::unique_ptr<TPROFINET_Slot>> SlotList;  // access point slot first
    std::vector<std::string> UpdateTimeVal;                 // ms, as texts

    // One send clock step is 31.25 us. Update time index of a pair: send clock position ×
    // number of reduction ratios + reduction ratio position.
    static constexpr double Clock_Unit_Ms = 0.03125;
    static constexpr double Max_Answer_Time_Ms = 1920;
    // Subslots, choice-list entries and copied parameters and values one build may make. Real
    // devices need a few hundred thousand at most; a description whose ranges ask for billions
    // (0..65535 slots each offering every module, each module with 65535 subslots) is cut off
    // there instead of exhausting memory: later selections and choices are left out.
    static constexpr size_t Max_Build_Entries = size_t{1} << 20;
};

/*
 * Declares the object tree for four lists of the application process: channel diagnosis, channel
 * process alarms, unit diagnosis types and logbook entries. Each struct declares a Read_ method
 * that takes a pugixml node and returns bool. Where one list mixes plain and profile items, it
 * stores std::unique_ptr to a small polymorphic base that carries a TEntryKind, so a user checks
 * Kind before casting to the concrete struct. Profile ext items also derive from the
 * system-defined item, so they carry their own code and a nested mixed list, and these trees can
 * nest to any depth.
 */
#pragma once
// The application process's channel diagnosis, channel process alarm, unit diagnosis and
// logbook lists. "Name" and "Help" fields hold text identifiers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

// Entry of a list that holds an item kind and its profile variant in document order; `Kind`
// tells them apart.
enum class TEntryKind : uint8_t { Plain, Profile };

// ---- channel diagnosis ----------------------------------------------------------------------

struct TExtChannelAddValue {
    // An 8-bit id, so only values 0 to 255 fit.
    uint8_t FId = 0;
    std::string FDataType;
    bool Read_ExtChannelAddValue(pugi::xml_node node);
};

// Polymorphic base for the mixed ext entries of system-defined and profile ext diagnosis items; it
// holds only the tag, and its owners keep it behind std::unique_ptr.
struct TExtChannelDiagEntry {
    explicit TExtChannelDiagEntry(TEntryKind kind) : Kind(kind) {}
    // Virtual so that destroying through a std::unique_ptr to this base runs the full derived
    // destructor, including the strings and nested lists of a profile item.
    virtual ~TExtChannelDiagEntry() = default;
    // Declaring the destructor suppresses the implicit moves, so they are defaulted back;
    // declaring them deletes the implicit copy, which keeps the owning lists move-only.
    TExtChannelDiagEntry(TExtChannelDiagEntry&&) = default;
    TExtChannelDiagEntry& operator=(TExtChannelDiagEntry&&) = default;
    TEntryKind Kind;  // Plain: TExtChannelDiagItem, Profile: TProfileExtChannelDiagItem
};

struct TExtChannelDiagItem : TExtChannelDiagEntry {
    // The tag is fixed at construction, so Kind always matches the object's real class and can
    // select the static_cast target.
    TExtChannelDiagItem() : TExtChannelDiagEntry(TEntryKind::Plain) {}
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;
    std::string FHelp;
    std::vector<TExtChannelAddValue> ExtChannelAddValueList;
    bool Read_ExtChannelDiagItem(pugi::xml_node node);
};

struct TChannelDiagItem {
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;
    std::string FHelp;
    // Holds plain items by value, so unlike the system-defined list it cannot hold profile ext
    // entries.
    std::vector<TExtChannelDiagItem> ExtChannelDiagList;
    bool Read_ChannelDiagItem(pugi::xml_node node);
};

struct TProfileChannelDiagItem {
    uint32_t FAPI = 0;
    uint16_t FErrorType = 0;
    std::string FMaintenanceAlarmState;
    std::string FName;
    std::string FHelp;
    // Also plain items by value, as in TChannelDiagItem.
    std::vector<TExtChannelDiagItem> ExtChannelDiagList;
    bool Read_ProfileChannelDiagItem(pugi::xml_node node);
};

struct TSystemDefinedChannelDiagItem {
    uint16_t FErrorType = 0;
    // Owning list of both entry classes; elements are base pointers, so their fields are reachable
    // only after checking Kind and casting.
    std::vector<std::unique_ptr<TExtChannelDiagEntry>> ExtChannelDiagList;
    bool Read_SystemDefinedChannelDiagItem(pugi::xml_node node);
};

// Being an entry lets it sit in the mixed lists; being a system-defined item gives it FErrorType
// and its own mixed ExtChannelDiagList, so profile entries can nest inside profile entries. The
// entry base is not virtual, so a static_cast from it is enough.
struct TProfileExtChannelDiagItem : TExtChannelDiagEntry, TSystemDefinedChannelDiagItem {
    // The system-defined base is default-constructed here, so FErrorType starts at 0 and the
    // nested list starts empty.
    TProfileExtChannelDiagItem() : TExtChannelDiagEntry(TEntryKind::Profile) {}
    uint32_t FAPI = 0;
    bool Read_ProfileExtChannelDiagItem(pugi::xml_node node);
};

struct TChannelDiagList {
    std::vector<TChannelDiagItem> ChannelDiagItemList;
    std::vector<TSystemDefinedChannelDiagItem> SystemDefinedChannelDiagItemList;
    std::vector<TProfileChannelDiagItem> ProfileChannelDiagItemList;
    bool Read_ChannelDiagList(pugi::xml_node node);
};

// ---- channel process alarms -----------------------------------------------------------------

struct TProcessAlarmReasonAddValue {
    uint8_t FId = 0;
    std::string FDataType;
    bool Read_ProcessAlarmReasonAddValue(pugi::xml_node node);
};

struct TExtChannelProcessAlarmEntry {
    explicit TExtChannelProcessAlarmEntry(TEntryKind kind) : Kind(kind) {}
    virtual ~TExtChannelProcessAlarmEntry() = default;
    TExtChannelProcessAlarmEntry(TExtChannelProcessAlarmEntry&&) = default;
    TExtChannelProcessAlarmEntry& operator=(TExtChannelProcessAlarmEntry&&) = default;
    TEntryKind Kind;  // Plain: TExtChannelProcessAlarmItem, Profile: TProfileExtChannelProcessAlarmItem
};

struct TExtChannelProcessAlarmItem : TExtChannelProcessAlarmEntry {
    TExtChannelProcessAlarmItem() : TExtChannelProcessAlarmEntry(TEntryKind::Plain) {}
    uint16_t FReason = 0;
    std::string FName;
    std::string FHelp;
    std::vector<TProcessAlarmReasonAddValue> ProcessAlarmReasonAddValueList;
    bool Read_ExtChannelProcessAlarmItem(pugi::xml_node node);
};

struct TChannelProcessAlarmItem {
    uint16_t FReason = 0;
    std::string FName;
    std::string FHelp;
    // Plain ext items by value only, like the channel diagnosis item.
    std::vector<TExtChannelProcessAlarmItem> ExtChannelProcessAlarmList;
    bool Read_ChannelProcessAlarmItem(pugi::xml_node node);
};

// Collects its `ExtChannelProcessAlarmItem` and `ProfileExtChannelProcessAlarmItem` children each
// as its own class, like the profile item does.
struct TSystemDefinedChannelProcessAlarmItem {
    uint16_t FReason = 0;
    // Owning mixed list; check Kind before casting, as for the diagnosis entries.
    std::vector<std::unique_ptr<TExtChannelProcessAlarmEntry>> ExtChannelProcessAlarmList;
    bool Read_SystemDefinedChannelProcessAlarmItem(pugi::xml_node node);
};

// Same double inheritance as TProfileExtChannelDiagItem, giving it FReason and a nested mixed
// list.
struct TProfileExtChannelProcessAlarmItem : TExtChannelProcessAlarmEntry, TSystemDefinedChannelProcessAlarmItem {
    TProfileExtChannelProcessAlarmItem() : TExtChannelProcessAlarmEntry(TEntryKind::Profile) {}
    uint32_t FAPI = 0;
    bool Read_ProfileExtChannelProcessAlarmItem(pugi::xml_node node);
};

struct TProfileChannelProcessAlarmItem {
    uint32_t FAPI = 0;
    uint16_t FReason = 0;
    std::string FName;
    std::string FHelp;
    // Unlike TProfileChannelDiagItem, this profile item owns its ext entries by pointer, so its
    // list can also hold profile ext entries.
    std::vector<std::unique_ptr<TExtChannelProcessAlarmEntry>> ExtChannelProcessAlarmList;
    bool Read_ProfileChannelProcessAlarmItem(pugi::xml_node node);
};

struct TChannelProcessAlarmList {
    std::vector<TChannelProcessAlarmItem> ChannelProcessAlarmItem;
    std::vector<TSystemDefinedChannelProcessAlarmItem> SystemDefinedChannelProcessAlarmItem;
    std::vector<TProfileChannelProcessAlarmItem> ProfileChannelProcessAlarmItem;
    bool Read_ChannelProcessAlarmList(pugi::xml_node node);
};

// ---- unit diagnosis types -------------------------------------------------------------------

struct TValueItemReference {
    std::string FValueItemTarget;
    uint32_t FByteOffset = 0;
    uint32_t FBitOffset = 0;
    uint32_t FBitLength = 0;
    std::string FTextId;
    uint16_t FLength = 0;
    std::string FDataType;
    std::string FDefaultValue;
    bool Read_ValueItemReference(pugi::xml_node node);
};

// Unlike the two entry bases, this base holds the plain item's fields itself; declaring the moves
// deletes the copy operations.
struct TUnitDiagTypeItem {
    TUnitDiagTypeItem() = default;
    virtual ~TUnitDiagTypeItem() = default;
    TUnitDiagTypeItem(TUnitDiagTypeItem&&) = default;
    TUnitDiagTypeItem& operator=(TUnitDiagTypeItem&&) = default;

    TEntryKind Kind = TEntryKind::Plain;  // Profile: a TProfileUnitDiagTypeItem
    uint16_t FUserStructureIdentifier = 0;
    std::string FName;
    std::string FHelp;
    std::vector<TValueItemReference> ValueItemReferenceList;
    bool Read_UnitDiagTypeItem(pugi::xml_node node);
};

struct TProfileUnitDiagTypeItem : TUnitDiagTypeItem {
    // Sets Kind in the body, after the base has set Plain, so a TProfileUnitDiagTypeItem always
    // reports Profile.
    TProfileUnitDiagTypeItem() { Kind = TEntryKind::Profile; }
    uint32_t FAPI = 0;
    bool Read_ProfileUnitDiagTypeItem(pugi::xml_node node);
};

struct TUnitDiagTypeList {
    // Base pointers to plain or profile items; a profile item is reached by static_cast after
    // checking Kind.
    std::vector<std::unique_ptr<TUnitDiagTypeItem>> UnitDiagTypeList;
    bool Read_UnitDiagTypeList(pugi::xml_node node);
};

// ---- logbook --------------------------------------------------------------------------------

struct TErrorCode2Value {
    std::string FName;
    std::string FHelp;
    bool Read_ErrorCode2Value(pugi::xml_node node);
};

struct TErrorCode2Item {
    uint8_t FErrorCode2 = 0;
    std::string FName;
    std::string FHelp;
    bool Read_ErrorCode2Item(pugi::xml_node node);
};

struct TLogBookEntryItem {
    uint32_t FStatus = 0;
    // Starts null; a user must check it before dereferencing.
    std::unique_ptr<TErrorCode2Value> ErrorCode2Value;
    std::vector<TErrorCode2Item> ErrorCode2List;
    bool Read_LogBookEntryItem(pugi::xml_node node);
};

struct TLogBookEntryList {
    std::vector<TLogBookEntryItem> LogBookEntryList;
    bool Read_LogBookEntryList(pugi::xml_node node);
};

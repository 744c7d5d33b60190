/*
 * Reads the channel diagnosis, channel process alarm, unit diagnosis type and logbook parts of a
 * device description from a pugixml tree into their structures. Each element type has a constant
 * table of attribute descriptors, of child descriptors, or both. Its Read_ method pairs these into
 * a Schema and passes it, the object and the node to Read_Element. Child and list descriptors name
 * further Read_ methods, so reading descends the tree through these tables. Profile variants first
 * run the base item's reader on the same object and then read their extra attributes. The
 * system-defined readers refuse nodes nested too deep.
 */
#include "gsdml/diagnosis.h"

#include "gsdml/reading.h"

using namespace gsdml;

namespace {

// Build schemas for elements that have only attributes (attrs) or only child elements (kids),
// leaving the other span empty.
template <class T> Schema<T> attrs(std::span<const Attribute<T>> a) { return {a, {}}; }
template <class T> Schema<T> kids(std::span<const Child<T>> c) { return {{}, c}; }

// A profile extension item is itself a system-defined item with its own extension list, so these
// two readers recurse as deep as the file nests them. Past this many enclosing elements the item
// fails instead of running the stack out.
constexpr int Max_Nesting = 64;

// Counts ancestors up to the document and stops as soon as the count passes Max_Nesting. An item
// with 65 or more ancestors is refused without walking the rest of the chain.
bool Nested_Too_Deep(pugi::xml_node node)
{
    int depth = 0;
    for (pugi::xml_node p = node.parent(); p; p = p.parent())
        if (++depth > Max_Nesting) return true;
    return false;
}

// Containers holding two item kinds are named once: entries walk together only when they name
// the very same container.
constexpr char Ext_Diag_Container[] = "ExtChannelDiagList";
// Both list_in entries in system_alarm_children and in profile_alarm_children pass this same
// container and fill the same member.
constexpr char Ext_Alarm_Container[] = "ExtChannelProcessAlarmList";

// ---- channel diagnosis ----------------------------------------------------------------------

constexpr Attribute<TExtChannelAddValue> add_value_attributes[] = {
    number<&TExtChannelAddValue::FId>("Id"),
    text<&TExtChannelAddValue::FDataType>("DataType"),
};

using ECD = TExtChannelDiagItem;
// Extension diagnosis items carry the same two attributes as channel diagnosis items, plus their
// own list of added values.
constexpr Attribute<ECD> ext_diag_attributes[] = {
    number<&ECD::FErrorType>("ErrorType"),
    text<&ECD::FMaintenanceAlarmState>("MaintenanceAlarmState"),
};
// Name is marked Required; Help and the added-value list are not.
constexpr Child<ECD> ext_diag_children[] = {
    child_attribute<&ECD::FName>("Name", Required),
    child_attribute<&ECD::FHelp>("Help"),
    list_in<&ECD::ExtChannelAddValueList, &TExtChannelAddValue::Read_ExtChannelAddValue>("ExtChannelAddValue",
                                                                                          "DataItem"),
};

using CD = TChannelDiagItem;
constexpr Attribute<CD> diag_attributes[] = {
    number<&CD::FErrorType>("ErrorType"),
    text<&CD::FMaintenanceAlarmState>("MaintenanceAlarmState"),
};
// A channel diagnosis item reads only ExtChannelDiagItem entries from its container. In this file,
// the profile extension kind is listed only in system_diag_children.
constexpr Child<CD> diag_children[] = {
    child_attribute<&CD::FName>("Name", Required),
    child_attribute<&CD::FHelp>("Help"),
    list_in<&CD::ExtChannelDiagList, &ECD::Read_ExtChannelDiagItem>(Ext_Diag_Container, "ExtChannelDiagItem"),
};

using PCD = TProfileChannelDiagItem;
// The same attributes as diag_attributes, with API read first.
constexpr Attribute<PCD> profile_diag_attributes[] = {
    number<&PCD::FAPI>("API"),
    number<&PCD::FErrorType>("ErrorType"),
    text<&PCD::FMaintenanceAlarmState>("MaintenanceAlarmState"),
};
constexpr Child<PCD> profile_diag_children[] = {
    child_attribute<&PCD::FName>("Name", Required),
    child_attribute<&PCD::FHelp>("Help"),
    list_in<&PCD::ExtChannelDiagList, &ECD::Read_ExtChannelDiagItem>(Ext_Diag_Container, "ExtChannelDiagItem"),
};

using SCD = TSystemDefinedChannelDiagItem;
using PECD = TProfileExtChannelDiagItem;
constexpr Attribute<SCD> system_diag_attributes[] = {
    number<&SCD::FErrorType>("ErrorType"),
};
// System-defined items have no Name or Help of their own. Both entries fill ExtChannelDiagList
// from the one container, so plain and profile extension items share a list. The second entry
// leads back into the system-defined reader, which makes the reading recursive.
constexpr Child<SCD> system_diag_children[] = {
    list_in<&SCD::ExtChannelDiagList, &ECD::Read_ExtChannelDiagItem>(Ext_Diag_Container, "ExtChannelDiagItem"),
    list_in<&SCD::ExtChannelDiagList, &PECD::Read_ProfileExtChannelDiagItem>(Ext_Diag_Container,
                                                                             "ProfileExtChannelDiagItem"),
};
// Only API is listed, because a profile extension item gets everything else from the
// system-defined reader it runs first.
constexpr Attribute<PECD> profile_ext_diag_attributes[] = {
    number<&PECD::FAPI>("API"),
};

using CDL = TChannelDiagList;
// Three item kinds sit under the list element, and each is kept in its own member.
constexpr Child<CDL> diag_list_children[] = {
    list<&CDL::ChannelDiagItemList, &CD::Read_ChannelDiagItem>("ChannelDiagItem"),
    list<&CDL::SystemDefinedChannelDiagItemList, &SCD::Read_SystemDefinedChannelDiagItem>(
        "SystemDefinedChannelDiagItem"),
    list<&CDL::ProfileChannelDiagItemList, &PCD::Read_ProfileChannelDiagItem>("ProfileChannelDiagItem"),
};

// ---- channel process alarms -----------------------------------------------------------------

constexpr Attribute<TProcessAlarmReasonAddValue> reason_add_value_attributes[] = {
    number<&TProcessAlarmReasonAddValue::FId>("Id"),
    text<&TProcessAlarmReasonAddValue::FDataType>("DataType"),
};

using ECA = TExtChannelProcessAlarmItem;
constexpr Attribute<ECA> ext_alarm_attributes[] = {
    number<&ECA::FReason>("Reason"),
};
constexpr Child<ECA> ext_alarm_children[] = {
    child_attribute<&ECA::FName>("Name", Required),
    child_attribute<&ECA::FHelp>("Help"),
    list_in<&ECA::ProcessAlarmReasonAddValueList, &TProcessAlarmReasonAddValue::Read_ProcessAlarmReasonAddValue>(
        "ProcessAlarmReasonAddValue", "DataItem"),
};

using CA = TChannelProcessAlarmItem;
constexpr Attribute<CA> alarm_attributes[] = {
    number<&CA::FReason>("Reason"),
};
// Unlike profile_alarm_children, only the plain extension item kind is read under a channel
// process alarm item.
constexpr Child<CA> alarm_children[] = {
    child_attribute<&CA::FName>("Name", Required),
    child_attribute<&CA::FHelp>("Help"),
    list_in<&CA::ExtChannelProcessAlarmList, &ECA::Read_ExtChannelProcessAlarmItem>(
        Ext_Alarm_Container, "ExtChannelProcessAlarmItem"),
};

using SCA = TSystemDefinedChannelProcessAlarmItem;
using PECA = TProfileExtChannelProcessAlarmItem;
constexpr Attribute<SCA> system_alarm_attributes[] = {
    number<&SCA::FReason>("Reason"),
};
// Mirrors system_diag_children: both extension kinds go into ExtChannelProcessAlarmList, and the
// profile kind's reader leads back into Read_SystemDefinedChannelProcessAlarmItem.
constexpr Child<SCA> system_alarm_children[] = {
    list_in<&SCA::ExtChannelProcessAlarmList, &ECA::Read_ExtChannelProcessAlarmItem>(
        Ext_Alarm_Container, "ExtChannelProcessAlarmItem"),
    list_in<&SCA::ExtChannelProcessAlarmList, &PECA::Read_ProfileExtChannelProcessAlarmItem>(
        Ext_Alarm_Container, "ProfileExtChannelProcessAlarmItem"),
};
constexpr Attribute<PECA> profile_ext_alarm_attributes[] = {
    number<&PECA::FAPI>("API"),
};

using PCA = TProfileChannelProcessAlarmItem;
// API first, then Reason. The children below add Name and Help, which the system-defined alarm
// item lacks.
constexpr Attribute<PCA> profile_alarm_attributes[] = {
    number<&PCA::FAPI>("API"),
    number<&PCA::FReason>("Reason"),
};
// As in system_alarm_children, both extension kinds fill one member.
constexpr Child<PCA> profile_alarm_children[] = {
    child_attribute<&PCA::FName>("Name", Required),
    child_attribute<&PCA::FHelp>("Help"),
    list_in<&PCA::ExtChannelProcessAlarmList, &ECA::Read_ExtChannelProcessAlarmItem>(
        Ext_Alarm_Container, "ExtChannelProcessAlarmItem"),
    list_in<&PCA::ExtChannelProcessAlarmList, &PECA::Read_ProfileExtChannelProcessAlarmItem>(
        Ext_Alarm_Container, "ProfileExtChannelProcessAlarmItem"),
};

using CAL = TChannelProcessAlarmList;
constexpr Child<CAL> alarm_list_children[] = {
    list<&CAL::ChannelProcessAlarmItem, &CA::Read_ChannelProcessAlarmItem>("ChannelProcessAlarmItem"),
    list<&CAL::SystemDefinedChannelProcessAlarmItem, &SCA::Read_SystemDefinedChannelProcessAlarmItem>(
        "SystemDefinedChannelProcessAlarmItem"),
    list<&CAL::ProfileChannelProcessAlarmItem, &PCA::Read_ProfileChannelProcessAlarmItem>(
        "ProfileChannelProcessAlarmItem"),
};

// ---- unit diagnosis types -------------------------------------------------------------------

using VIR = TValueItemReference;
// A value reference is read through attrs, so only these attributes are taken from it and no child
// elements.
constexpr Attribute<VIR> value_reference_attributes[] = {
    text<&VIR::FValueItemTarget>("ValueItemTarget"),
    number<&VIR::FByteOffset>("ByteOffset"),
    number<&VIR::FBitOffset>("BitOffset"),
    number<&VIR::FBitLength>("BitLength"),
    text<&VIR::FTextId>("TextId"),
    number<&VIR::FLength>("Length"),
    text<&VIR::FDataType>("DataType"),
    text<&VIR::FDefaultValue>("DefaultValue"),
};

using UD = TUnitDiagTypeItem;
using PUD = TProfileUnitDiagTypeItem;
constexpr Attribute<UD> unit_diag_attributes[] = {
    number<&UD::FUserStructureIdentifier>("UserStructureIdentifier"),
};
// Name is not marked Required here, unlike the diagnosis, alarm and error code items. Value
// references come from Ref elements.
constexpr Child<UD> unit_diag_children[] = {
    child_attribute<&UD::FName>("Name"),
    child_attribute<&UD::FHelp>("Help"),
    list<&UD::ValueItemReferenceList, &VIR::Read_ValueItemReference>("Ref"),
};
// Only API is added; the rest comes from the unit diagnosis type reader run first.
constexpr Attribute<PUD> profile_unit_diag_attributes[] = {
    number<&PUD::FAPI>("API"),
};

using UDL = TUnitDiagTypeList;
// Both item kinds fill the single member UnitDiagTypeList, so plain and profile types share one
// list.
constexpr Child<UDL> unit_diag_list_children[] = {
    list<&UDL::UnitDiagTypeList, &UD::Read_UnitDiagTypeItem>("UnitDiagTypeItem"),
    list<&UDL::UnitDiagTypeList, &PUD::Read_ProfileUnitDiagTypeItem>("ProfileUnitDiagTypeItem"),
};

// ---- logbook --------------------------------------------------------------------------------

constexpr Child<TErrorCode2Value> error_code_value_children[] = {
    child_attribute<&TErrorCode2Value::FName>("Name", Required),
    child_attribute<&TErrorCode2Value::FHelp>("Help"),
};

// An error code item holds its ErrorCode2 number, with a required Name and a Help as children.
constexpr Attribute<TErrorCode2Item> error_code_item_attributes[] = {
    number<&TErrorCode2Item::FErrorCode2>("ErrorCode2"),
};
constexpr Child<TErrorCode2Item> error_code_item_children[] = {
    child_attribute<&TErrorCode2Item::FName>("Name", Required),
    child_attribute<&TErrorCode2Item::FHelp>("Help"),
};

using LBI = TLogBookEntryItem;
constexpr Attribute<LBI> logbook_item_attributes[] = {
    number<&LBI::FStatus>("Status"),
};
// A logbook entry can have a single ErrorCode2Value, marked Optional and Chained, and a list of
// ErrorCode2Item entries under ErrorCode2List.
constexpr Child<LBI> logbook_item_children[] = {
    child<&LBI::ErrorCode2Value, &TErrorCode2Value::Read_ErrorCode2Value>("ErrorCode2Value", Optional, Chained),
    list_in<&LBI::ErrorCode2List, &TErrorCode2Item::Read_ErrorCode2Item>("ErrorCode2List", "ErrorCode2Item"),
};

constexpr Child<TLogBookEntryList> logbook_list_children[] = {
    list<&TLogBookEntryList::LogBookEntryList, &LBI::Read_LogBookEntryItem>("LogBookEntryItem"),
};

}  // namespace

// ---- readers --------------------------------------------------------------------------------

bool TExtChannelAddValue::Read_ExtChannelAddValue(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TExtChannelAddValue>(add_value_attributes));
}
bool TExtChannelDiagItem::Read_ExtChannelDiagItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<ECD>{ext_diag_attributes, ext_diag_children});
}
bool TChannelDiagItem::Read_ChannelDiagItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<CD>{diag_attributes, diag_children});
}
bool TProfileChannelDiagItem::Read_ProfileChannelDiagItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<PCD>{profile_diag_attributes, profile_diag_children});
}
bool TSystemDefinedChannelDiagItem::Read_SystemDefinedChannelDiagItem(pugi::xml_node n)
{
    // The depth test runs before anything is read, so a refused item has nothing read into it.
    if (Nested_Too_Deep(n)) return false;
    return Read_Element(*this, n, Schema<SCD>{system_diag_attributes, system_diag_children});
}
bool TProfileExtChannelDiagItem::Read_ProfileExtChannelDiagItem(pugi::xml_node n)
{
    // The && fixes the order: the system-defined part, including its depth test, is read first,
    // and API is read only if that succeeds.
    return Read_SystemDefinedChannelDiagItem(n) && Read_Attributes<PECD>(*this, n, profile_ext_diag_attributes);
}
bool TChannelDiagList::Read_ChannelDiagList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<CDL>(diag_list_children));
}

bool TProcessAlarmReasonAddValue::Read_ProcessAlarmReasonAddValue(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TProcessAlarmReasonAddValue>(reason_add_value_attributes));
}
bool TExtChannelProcessAlarmItem::Read_ExtChannelProcessAlarmItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<ECA>{ext_alarm_attributes, ext_alarm_children});
}
bool TChannelProcessAlarmItem::Read_ChannelProcessAlarmItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<CA>{alarm_attributes, alarm_children});
}
bool TSystemDefinedChannelProcessAlarmItem::Read_SystemDefinedChannelProcessAlarmItem(pugi::xml_node n)
{
    if (Nested_Too_Deep(n)) return false;
    return Read_Element(*this, n, Schema<SCA>{system_alarm_attributes, system_alarm_children});
}
bool TProfileExtChannelProcessAlarmItem::Read_ProfileExtChannelProcessAlarmItem(pugi::xml_node n)
{
    // The same order as the diagnosis counterpart: a failed system-defined read returns false
    // before API is read.
    return Read_SystemDefinedChannelProcessAlarmItem(n) &&
           Read_Attributes<PECA>(*this, n, profile_ext_alarm_attributes);
}
bool TProfileChannelProcessAlarmItem::Read_ProfileChannelProcessAlarmItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<PCA>{profile_alarm_attributes, profile_alarm_children});
}
bool TChannelProcessAlarmList::Read_ChannelProcessAlarmList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<CAL>(alarm_list_children));
}

bool TValueItemReference::Read_ValueItemReference(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<VIR>(value_reference_attributes));
}
bool TUnitDiagTypeItem::Read_UnitDiagTypeItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<UD>{unit_diag_attributes, unit_diag_children});
}
bool TProfileUnitDiagTypeItem::Read_ProfileUnitDiagTypeItem(pugi::xml_node n)
{
    // Returns false without reading API when the base unit diagnosis type fails to read.
    return Read_UnitDiagTypeItem(n) && Read_Attributes<PUD>(*this, n, profile_unit_diag_attributes);
}
bool TUnitDiagTypeList::Read_UnitDiagTypeList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<UDL>(unit_diag_list_children));
}

bool TErrorCode2Value::Read_ErrorCode2Value(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TErrorCode2Value>(error_code_value_children));
}
bool TErrorCode2Item::Read_ErrorCode2Item(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TErrorCode2Item>{error_code_item_attributes, error_code_item_children});
}
bool TLogBookEntryItem::Read_LogBookEntryItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<LBI>{logbook_item_attributes, logbook_item_children});
}
bool TLogBookEntryList::Read_LogBookEntryList(pugi::xml_node n)
{
    // LogBookEntryItem children are read through Read_LogBookEntryItem by way of
    // logbook_list_children.
    return Read_Element(*this, n, kids<TLogBookEntryList>(logbook_list_children));
}

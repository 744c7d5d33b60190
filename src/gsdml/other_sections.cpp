/*
 * Fills the section structs declared in other_sections.h from pugixml nodes, using constant tables
 * instead of hand-written parsing code. Each table entry pairs an XML attribute or element name
 * with a pointer to the struct member that receives it. Child entries also name the member reader
 * that handles the nested element. Every Read_ method wraps its tables in a Schema and passes
 * that, the object and the node to Read_Element, returning its bool result unchanged. Nested
 * readers such as Read_SlotItem are named in their parent's list or child descriptors.
 */
#include "gsdml/other_sections.h"

#include "gsdml/reading.h"

using namespace gsdml;

namespace {

// Builds a Schema with this attribute table and an empty child table. T has to be written at the
// call, as in attrs<TRequest>(request_attributes), because template deduction does not look
// through the array-to-std::span conversion.
template <class T> Schema<T> attrs(std::span<const Attribute<T>> a) { return {a, {}}; }
// Counterpart of attrs for elements described only by nested elements; the attribute half of the
// Schema stays empty.
template <class T> Schema<T> kids(std::span<const Child<T>> c) { return {{}, c}; }

// ---- access point sections ------------------------------------------------------------------

constexpr Attribute<TRequest> request_attributes[] = {
    number<&TRequest::FAPI>("API"),
    number<&TRequest::FAPStructureIdentifier>("APStructureIdentifier"),
};
// A vendor block has no attributes, so its reader passes this table through kids; the entry ties
// RequestList to the Request name and to TRequest::Read_Request.
constexpr Child<TARVendorBlock> vendor_block_children[] = {
    list<&TARVendorBlock::RequestList, &TRequest::Read_Request>("Request"),
};

using TPA = TTimingPropertiesAppRel;
// Both values map to std::string members, so SendClock and ReductionRatio are held as the
// attribute text rather than as numbers.
constexpr Attribute<TPA> ar_timing_attributes[] = {
    text<&TPA::FSendClock>("SendClock"),
    text<&TPA::FReductionRatio>("ReductionRatio"),
};

using AR = TApplicationRelations;
// Four block versions, each held in a uint16_t, so 0 to 65535 is what the members can represent.
constexpr Attribute<AR> ar_attributes[] = {
    number<&AR::FAR_BlockVersion>("AR_BlockVersion"),
    number<&AR::FIOCR_BlockVersion>("IOCR_BlockVersion"),
    number<&AR::FAlarmCR_BlockVersion>("AlarmCR_BlockVersion"),
    number<&AR::FSubmoduleDataBlockVersion>("SubmoduleDataBlockVersion"),
};
// The single nested element of ApplicationRelations, bound to the TimingProperties unique_ptr and
// to Read_TimingProperties, with the Optional and Chained flags.
constexpr Child<AR> ar_children[] = {
    child<&AR::TimingProperties, &TPA::Read_TimingProperties>("TimingProperties", Optional, Chained),
};

using SR = TSystemRedundancy;
// The five count and delay entries pass a second template argument of 1 to number, and these are
// exactly the fields whose header defaults are 1. DeviceType is text and the other three entries
// are booleans.
constexpr Attribute<SR> redundancy_attributes[] = {
    text<&SR::FDeviceType>("DeviceType"),
    number<&SR::FMaxSwitchOverTime, 1>("MaxSwitchOverTime"),
    boolean<&SR::FPrimaryAR_OnBothNAPsSupported>("PrimaryAR_OnBothNAPsSupported"),
    boolean<&SR::FRT_InputOnBackupAR_Supported>("RT_InputOnBackupAR_Supported"),
    number<&SR::FNumberOfAR_Sets, 1>("NumberOfAR_Sets"),
    number<&SR::FMinRDHT, 1>("MinRDHT"),
    boolean<&SR::FDataInvalidOnBackupAR_Supported>("DataInvalidOnBackupAR_Supported"),
    number<&SR::FS2MaxInputOnBackupDelay, 1>("S2MaxInputOnBackupDelay"),
    number<&SR::FR2MaxInputOnBackupDelay, 1>("R2MaxInputOnBackupDelay"),
};

constexpr Attribute<TSlotItem> slot_item_attributes[] = {
    number<&TSlotItem::FSlotNumber>("SlotNumber"),
    text<&TSlotItem::FTextId>("TextId"),
};
// Binds SlotItem elements to SlotItemList and to TSlotItem::Read_SlotItem.
constexpr Child<TSlotList> slot_list_children[] = {
    list<&TSlotList::SlotItemList, &TSlotItem::Read_SlotItem>("SlotItem"),
};

// SlotList here is a single text attribute stored as one string; this entry is not tied to the
// TSlotList element type.
constexpr Attribute<TSlotGroup> slot_group_attributes[] = {
    text<&TSlotGroup::FSlotList>("SlotList"),
    text<&TSlotGroup::FName>("Name"),
    text<&TSlotGroup::FInfoText>("InfoText"),
};
// SlotGroups is a pure container; its one entry gathers SlotGroup elements.
constexpr Child<TSlotGroups> slot_groups_children[] = {
    list<&TSlotGroups::SlotGroupList, &TSlotGroup::Read_SlotGroup>("SlotGroup"),
};

// MaxSupported takes the same second argument of 1 as the redundancy counts and also defaults to
// 1; Range stays text.
constexpr Attribute<TFieldbusIntegrationSlots> fieldbus_slots_attributes[] = {
    number<&TFieldbusIntegrationSlots::FMaxSupported, 1>("MaxSupported"),
    text<&TFieldbusIntegrationSlots::FRange>("Range"),
};

// GraphicItemTarget is stored as a string; nothing here looks up the item it names.
constexpr Attribute<TGraphicItemRef> graphic_ref_attributes[] = {
    text<&TGraphicItemRef::FTypeGraph>("TypeGraph"),
    text<&TGraphicItemRef::FGraphicItemTarget>("GraphicItemTarget"),
};
constexpr Child<TGraphics> graphics_children[] = {
    list<&TGraphics::GraphicItemRefList, &TGraphicItemRef::Read_GraphicItemRef>("GraphicItemRef"),
};

// ---- submodule sections ---------------------------------------------------------------------

using ISO = TIsochroneMode;
// The T_DC values go into uint16_t members and the T_IO values into uint32_t members, so one
// number form serves both widths.
constexpr Attribute<ISO> isochrone_attributes[] = {
    number<&ISO::FT_DC_Base>("T_DC_Base"),
    number<&ISO::FT_DC_Min>("T_DC_Min"),
    number<&ISO::FT_DC_Max>("T_DC_Max"),
    number<&ISO::FT_IO_Base>("T_IO_Base"),
    number<&ISO::FT_IO_InputMin>("T_IO_InputMin"),
    number<&ISO::FT_IO_OutputMin>("T_IO_OutputMin"),
    boolean<&ISO::FIsochroneModeRequired>("IsochroneModeRequired"),
};

constexpr Attribute<TSlotCluster> slot_cluster_attributes[] = {
    number<&TSlotCluster::FCount>("Count"),
    number<&TSlotCluster::FFieldbusType>("FieldbusType"),
};

using ESM = TEnergySavingModeItem;
// The first four entries are integers. The three consumption entries are the only decimal
// descriptors in these tables, and each fills a float member.
constexpr Attribute<ESM> energy_saving_attributes[] = {
    number<&ESM::FID>("ID"),
    number<&ESM::FTimeToPause>("TimeToPause"),
    number<&ESM::FRTTO>("RTTO"),
    number<&ESM::FTimeMinLengthOfStay>("TimeMinLengthOfStay"),
    decimal<&ESM::FPowerConsumption>("PowerConsumption"),
    decimal<&ESM::FEnergyConsumptionToDestination>("EnergyConsumptionToDestination"),
    decimal<&ESM::FEnergyConsumptionToOperation>("EnergyConsumptionToOperation"),
};
constexpr Child<TEnergySavingModeList> energy_saving_list_children[] = {
    list<&TEnergySavingModeList::EnergySavingModeItemList, &ESM::Read_EnergySavingModeItem>("EnergySavingModeItem"),
};

// The two accuracy values land in uint8_t members, so they can hold at most 255.
constexpr Attribute<TMeasurementValue> measurement_value_attributes[] = {
    number<&TMeasurementValue::FID>("ID"),
    number<&TMeasurementValue::FAccuracyDomain>("AccuracyDomain"),
    number<&TMeasurementValue::FAccuracyClass>("AccuracyClass"),
};
// The file's only strict_integer entry; every other integer attribute uses number.
constexpr Attribute<TMeasurementItem> measurement_item_attributes[] = {
    strict_integer<&TMeasurementItem::FNumber>("Number"),
};
// A MeasurementItem has both an attribute and nested values, so its reader builds the Schema from
// both tables instead of using attrs or kids.
constexpr Child<TMeasurementItem> measurement_item_children[] = {
    list<&TMeasurementItem::MeasurementValueList, &TMeasurementValue::Read_MeasurementValue>("MeasurementValue"),
};
constexpr Child<TMeasurementList> measurement_list_children[] = {
    list<&TMeasurementList::MeasurementItemList, &TMeasurementItem::Read_MeasurementItem>("MeasurementItem"),
};

using PE = TPROFIenergy;
constexpr Attribute<PE> profienergy_attributes[] = {
    text<&PE::FProfileVersion>("ProfileVersion"),
    text<&PE::FEntityClass>("EntityClass"),
    text<&PE::FEntitySubclass>("EntitySubclass"),
    boolean<&PE::FDynamicTimeAndEnergyValues>("DynamicTimeAndEnergyValues"),
    boolean<&PE::FPESAP_uses_PROFIenergyASE>("PESAP_uses_PROFIenergyASE"),
};
// Both lists are optional and pass Ignored, where ar_children and media_redundancy_children pass
// Chained.
constexpr Child<PE> profienergy_children[] = {
    child<&PE::EnergySavingModeList, &TEnergySavingModeList::Read_EnergySavingModeList>("EnergySavingModeList",
                                                                                         Optional, Ignored),
    child<&PE::MeasurementList, &TMeasurementList::Read_MeasurementList>("MeasurementList", Optional, Ignored),
};

constexpr Attribute<TObserver> observer_attributes[] = {
    text<&TObserver::FTypeObserver>("TypeObserver"),
};
constexpr Child<TReportingSystemEvents> reporting_children[] = {
    list<&TReportingSystemEvents::ObserverList, &TObserver::Read_Observer>("Observer"),
};

// ---- interface and port sections ------------------------------------------------------------

using RT3 = TRT_Class3Properties;
// Eighteen attributes: three text, three flags and twelve numbers. Of the numbers, MinYellowTime
// and MaxRetentionTime go into uint32_t members, the rest into uint16_t.
constexpr Attribute<RT3> rt3_attributes[] = {
    text<&RT3::FStartupMode>("StartupMode"),
    text<&RT3::FForwardingMode>("ForwardingMode"),
    number<&RT3::FMaxBridgeDelay>("MaxBridgeDelay"),
    number<&RT3::FMaxBridgeDelayFFW>("MaxBridgeDelayFFW"),
    number<&RT3::FMaxDFP_Feed>("MaxDFP_Feed"),
    number<&RT3::FMaxDFP_Frames>("MaxDFP_Frames"),
    boolean<&RT3::FAlignDFP_Subframes>("AlignDFP_Subframes"),
    boolean<&RT3::FDFP_OutboundTruncationSupported>("DFP_OutboundTruncationSupported"),
    boolean<&RT3::FDFP_RedundantPathLayoutSupported>("DFP_RedundantPathLayoutSupported"),
    number<&RT3::FMaxNumberIR_FrameData>("MaxNumberIR_FrameData"),
    number<&RT3::FMaxRangeIR_FrameID>("MaxRangeIR_FrameID"),
    text<&RT3::FFragmentationType>("FragmentationType"),
    number<&RT3::FMaxRedPeriodLength>("MaxRedPeriodLength"),
    number<&RT3::FMinFSO>("MinFSO"),
    number<&RT3::FMinRTC3_Gap>("MinRTC3_Gap"),
    number<&RT3::FMinYellowTime>("MinYellowTime"),
    number<&RT3::FYellowSafetyMargin>("YellowSafetyMargin"),
    number<&RT3::FMaxRetentionTime>("MaxRetentionTime"),
};

using SM = TSynchronisationMode;
// SupportedRole and SupportedSyncProtocols are kept as whole strings; the three timing values are
// uint16_t numbers.
constexpr Attribute<SM> sync_attributes[] = {
    text<&SM::FSupportedRole>("SupportedRole"),
    number<&SM::FMaxLocalJitter>("MaxLocalJitter"),
    number<&SM::FT_PLL_MAX>("T_PLL_MAX"),
    number<&SM::FPeerToPeerJitter>("PeerToPeerJitter"),
    text<&SM::FSupportedSyncProtocols>("SupportedSyncProtocols"),
};

// Reached through the Interconnection entry in media_redundancy_children.
constexpr Attribute<TInterconnection> interconnection_attributes[] = {
    text<&TInterconnection::FSupportedMRP_InterconnRole>("SupportedMRP_InterconnRole"),
    number<&TInterconnection::FMaxMRP_InterconnInstances>("MaxMRP_InterconnInstances"),
};

using MR = TMediaRedundancy;
constexpr Attribute<MR> media_redundancy_attributes[] = {
    text<&MR::FSupportedRole>("SupportedRole"),
    text<&MR::FSupportedMultipleRole>("SupportedMultipleRole"),
    number<&MR::FMaxMRP_Instances>("MaxMRP_Instances"),
    boolean<&MR::FMRPD_Supported>("MRPD_Supported"),
    boolean<&MR::FMRT_Supported>("MRT_Supported"),
    boolean<&MR::FAdditionalProtocolsSupported>("AdditionalProtocolsSupported"),
    boolean<&MR::FAdditionalForwardingRulesSupported>("AdditionalForwardingRulesSupported"),
};
// The optional nested Interconnection element, stored in the unique_ptr member of
// TMediaRedundancy.
constexpr Child<MR> media_redundancy_children[] = {
    child<&MR::Interconnection, &TInterconnection::Read_Interconnection>("Interconnection", Optional, Chained),
};

constexpr Attribute<TMAUTypeItem> mau_item_attributes[] = {
    number<&TMAUTypeItem::FValue>("Value"),
    number<&TMAUTypeItem::FExtension>("Extension"),
    boolean<&TMAUTypeItem::FAdjustSupported>("AdjustSupported"),
};
// ExtensionSupported belongs to the list element itself, not to each MAUTypeItem.
constexpr Attribute<TMAUTypeList> mau_list_attributes[] = {
    boolean<&TMAUTypeList::FExtensionSupported>("ExtensionSupported"),
};
// Combined with mau_list_attributes into one Schema by Read_MAUTypeList.
constexpr Child<TMAUTypeList> mau_list_children[] = {
    list<&TMAUTypeList::MAUTypeItemList, &TMAUTypeItem::Read_MAUTypeItem>("MAUTypeItem"),
};

}  // namespace

// ---- readers --------------------------------------------------------------------------------

bool TRequest::Read_Request(pugi::xml_node n) { return Read_Element(*this, n, attrs<TRequest>(request_attributes)); }
// Like every reader here, this one returns whatever Read_Element reports, so a false result passes
// straight to the caller.
bool TARVendorBlock::Read_ARVendorBlock(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TARVendorBlock>(vendor_block_children));
}
bool TTimingPropertiesAppRel::Read_TimingProperties(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TPA>(ar_timing_attributes));
}
// Builds the Schema directly from both tables, since this element has attributes and a nested
// element.
bool TApplicationRelations::Read_ApplicationRelations(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<AR>{ar_attributes, ar_children});
}
bool TSystemRedundancy::Read_SystemRedundancy(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<SR>(redundancy_attributes));
}
bool TSlotItem::Read_SlotItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TSlotItem>(slot_item_attributes));
}
bool TSlotList::Read_SlotList(pugi::xml_node n) { return Read_Element(*this, n, kids<TSlotList>(slot_list_children)); }
bool TSlotGroup::Read_SlotGroup(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TSlotGroup>(slot_group_attributes));
}
bool TSlotGroups::Read_SlotGroups(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TSlotGroups>(slot_groups_children));
}
bool TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TFieldbusIntegrationSlots>(fieldbus_slots_attributes));
}
bool TGraphicItemRef::Read_GraphicItemRef(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TGraphicItemRef>(graphic_ref_attributes));
}
bool TGraphics::Read_Graphics(pugi::xml_node n) { return Read_Element(*this, n, kids<TGraphics>(graphics_children)); }

bool TIsochroneMode::Read_IsochroneMode(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<ISO>(isochrone_attributes));
}
bool TSlotCluster::Read_SlotCluster(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TSlotCluster>(slot_cluster_attributes));
}
bool TEnergySavingModeItem::Read_EnergySavingModeItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<ESM>(energy_saving_attributes));
}
bool TEnergySavingModeList::Read_EnergySavingModeList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TEnergySavingModeList>(energy_saving_list_children));
}
bool TMeasurementValue::Read_MeasurementValue(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TMeasurementValue>(measurement_value_attributes));
}
// The result includes the outcome of the strict Number entry as well as each MeasurementValue
// read.
bool TMeasurementItem::Read_MeasurementItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TMeasurementItem>{measurement_item_attributes, measurement_item_children});
}
bool TMeasurementList::Read_MeasurementList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TMeasurementList>(measurement_list_children));
}
// Attributes and both optional lists are read in one Read_Element call.
bool TPROFIenergy::Read_PROFIenergy(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<PE>{profienergy_attributes, profienergy_children});
}
bool TObserver::Read_Observer(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TObserver>(observer_attributes));
}
bool TReportingSystemEvents::Read_ReportingSystemEvents(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TReportingSystemEvents>(reporting_children));
}

bool TRT_Class3Properties::Read_RT_Class3Properties(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<RT3>(rt3_attributes));
}
bool TSynchronisationMode::Read_SynchronisationMode(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<SM>(sync_attributes));
}
bool TInterconnection::Read_Interconnection(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TInterconnection>(interconnection_attributes));
}
// Reads the flags and the optional Interconnection child together.
bool TMediaRedundancy::Read_MediaRedundancy(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<MR>{media_redundancy_attributes, media_redundancy_children});
}
bool TMAUTypeItem::Read_MAUTypeItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TMAUTypeItem>(mau_item_attributes));
}
bool TMAUTypeList::Read_MAUTypeList(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TMAUTypeList>{mau_list_attributes, mau_list_children});
}

/*
 * Maps each GSDML element onto the structs of gsdml/modules.h through constant tables, then gives
 * every struct a reader that hands its node and table to the shared Read_Element. Attribute tables
 * pair an XML attribute name with the member it fills. Child tables name sub-elements together
 * with the reader for each, so parsing descends from the access point and module lists through
 * submodules and IO data down to bit data items. After parsing, lookup functions walk the built
 * containers by ID, subslot number or resolved name, and IO lengths are summed from the data
 * items' sizes.
 */
#include "gsdml/modules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

#include "gsdml/document.h"
#include "gsdml/reading.h"

using namespace gsdml;

namespace {

// Schema takes its attribute span first and its child span second, so attrs leaves the children
// empty and kids leaves the attributes empty. Elements that have both build Schema{attributes,
// children} directly, as Read_ModuleInfo does.
template <class T> Schema<T> attrs(std::span<const Attribute<T>> a) { return {a, {}}; }
template <class T> Schema<T> kids(std::span<const Child<T>> c) { return {{}, c}; }

// ---- module information -----------------------------------------------------------------------

constexpr Attribute<TFamily> family_attributes[] = {
    text<&TFamily::FMainFamily>("MainFamily"),
    text<&TFamily::FProductFamily>("ProductFamily"),
};

using MI = TModuleInfo;
constexpr Attribute<MI> module_info_attributes[] = {
    text<&MI::FCategoryRef>("CategoryRef"),
    text<&MI::FSubCategory1Ref>("SubCategory1Ref"),
};
// Name and InfoText are the only Required entries here, and they hold text identifiers rather than
// display text: Get_DeviceAccessPointItem resolves FName through the external text list before
// comparing it. The four vendor and release fields carry the Value tag instead. Family fills an
// owned pointer that is null unless a Family element is read.
constexpr Child<MI> module_info_children[] = {
    child_attribute<&MI::FName>("Name", Required),
    child_attribute<&MI::FInfoText>("InfoText", Required),
    child_attribute<&MI::FVendorName, Value>("VendorName"),
    child_attribute<&MI::FOrderNumber, Value>("OrderNumber"),
    child_attribute<&MI::FHardwareRelease, Value>("HardwareRelease"),
    child_attribute<&MI::FSoftwareRelease, Value>("SoftwareRelease"),
    child<&MI::Family, &TFamily::Read_Family>("Family", Optional, Chained),
};

constexpr Attribute<TCertificationInfo> certification_attributes[] = {
    text<&TCertificationInfo::FConformanceClass>("ConformanceClass"),
    text<&TCertificationInfo::FApplicationClass>("ApplicationClass"),
    text<&TCertificationInfo::FNetloadClass>("NetloadClass"),
};

using IOC = TIOConfigData;
// The number entries take their target width from the member pointer. Every length here is a
// uint16_t, while other tables use the same helper for uint8_t and uint32_t members such as
// F_IO_StructureDescVersion and FAPI.
constexpr Attribute<IOC> io_config_attributes[] = {
    number<&IOC::FMaxInputLength>("MaxInputLength"),
    number<&IOC::FMaxOutputLength>("MaxOutputLength"),
    number<&IOC::FMaxDataLength>("MaxDataLength"),
    boolean<&IOC::FApplicationLengthIncludesIOxS>("ApplicationLengthIncludesIOxS"),
    number<&IOC::FMaxApplicationInputLength>("MaxApplicationInputLength"),
    number<&IOC::FMaxApplicationOutputLength>("MaxApplicationOutputLength"),
    number<&IOC::FMaxApplicationDataLength>("MaxApplicationDataLength"),
};

// ---- slots, subslots, usable modules and submodules ----------------------------------------

constexpr Attribute<TSubslotItem> subslot_item_attributes[] = {
    number<&TSubslotItem::FSubslotNumber>("SubslotNumber"),
    text<&TSubslotItem::FTextId>("TextId"),
};
// Every SubslotItem child is read by TSubslotItem::Read_SubSlotItem into SubslotItemList, the
// vector that TDeviceAccessPointItem::Get_SubslotName scans by subslot number.
constexpr Child<TSubslotList> subslot_list_children[] = {
    list<&TSubslotList::SubslotItemList, &TSubslotItem::Read_SubSlotItem>("SubslotItem"),
};

// The slot lists are kept as raw text, and nothing in these readers splits them into slot numbers,
// so any range syntax is left to the code that consumes them.
constexpr Attribute<TModulesItemRef> module_ref_attributes[] = {
    text<&TModulesItemRef::FModuleItemTarget>("ModuleItemTarget"),
    text<&TModulesItemRef::FAllowedInSlots>("AllowedInSlots"),
    text<&TModulesItemRef::FUsedInSlots>("UsedInSlots"),
    text<&TModulesItemRef::FFixedInSlots>("FixedInSlots"),
};
constexpr Child<TUseableModules> useable_modules_children[] = {
    list<&TUseableModules::ModuleItemRefList, &TModulesItemRef::Read_ModulesItemRef>("ModuleItemRef"),
};

constexpr Attribute<TSubmoduleItemRef> submodule_ref_attributes[] = {
    text<&TSubmoduleItemRef::FSubmoduleItemTarget>("SubmoduleItemTarget"),
    text<&TSubmoduleItemRef::FAllowedInSubslots>("AllowedInSubslots"),
    text<&TSubmoduleItemRef::FUsedInSubslots>("UsedInSubslots"),
    text<&TSubmoduleItemRef::FFixedInSubslots>("FixedInSubslots"),
};
constexpr Child<TUseableSubmodules> useable_submodules_children[] = {
    list<&TUseableSubmodules::SubmoduleItemRefList, &TSubmoduleItemRef::Read_SubmoduleItemRef>(
        "SubmoduleItemRef"),
};

// ---- IO data --------------------------------------------------------------------------------

constexpr Attribute<TBitDataItem> bit_data_item_attributes[] = {
    number<&TBitDataItem::FBitOffset>("BitOffset"),
    text<&TBitDataItem::FTextId>("TextId"),
};
// When Length leaves FLength at 0, TDataItem::GetLenData falls back to the fixed size of DataType,
// and an unknown type then yields 0 bytes.
constexpr Attribute<TDataItem> data_item_attributes[] = {
    text<&TDataItem::FDataType>("DataType"),
    number<&TDataItem::FLength>("Length"),
    boolean<&TDataItem::FUseAsBits>("UseAsBits"),
    boolean<&TDataItem::FSubordinate>("Subordinate"),
    text<&TDataItem::FTextId>("TextId"),
};
// A data item's BitDataItem children are collected into its own BitDataItemList, each with an
// 8-bit BitOffset.
constexpr Child<TDataItem> data_item_children[] = {
    list<&TDataItem::BitDataItemList, &TBitDataItem::Read_BitDataItem>("BitDataItem"),
};
constexpr Attribute<TData> data_attributes[] = {
    number<&TData::FBitOffset>("BitOffset"),
    number<&TData::FBitLength>("BitLength"),
};
constexpr Attribute<TQuality> quality_attributes[] = {
    number<&TQuality::FBitOffset>("BitOffset"),
    text<&TQuality::FFormat>("Format"),
    boolean<&TQuality::FOppositeDirection>("OppositeDirection"),
};
constexpr Attribute<TChannel> channel_attributes[] = {
    number<&TChannel::FNumber>("Number"),
};
// Data is a by-value member marked Required and Quality an owned pointer marked Optional, so every
// channel carries a TData but may have no TQuality.
constexpr Child<TChannel> channel_children[] = {
    child<&TChannel::Data, &TData::Read_Data>("Data", Required, Chained),
    child<&TChannel::Quality, &TQuality::Read_Quality>("Quality", Optional, Ignored),
};
constexpr Attribute<TInputOutput> input_output_attributes[] = {
    text<&TInputOutput::FConsistency>("Consistency"),
};
// Data items and channels go into separate vectors, and only DataItemList feeds the byte counts of
// TIOData::Get_Input and Get_Output; channels add nothing to them.
constexpr Child<TInputOutput> input_output_children[] = {
    list<&TInputOutput::DataItemList, &TDataItem::Read_DataItem>("DataItem"),
    list<&TInputOutput::ChannelList, &TChannel::Read_Channel>("Channel"),
};
constexpr Attribute<TIOData> io_data_attributes[] = {
    number<&TIOData::FF_IO_StructureDescVersion>("F_IO_StructureDescVersion"),
    number<&TIOData::FF_IO_StructureDescCRC>("F_IO_StructureDescCRC"),
};
// Input and Output share one reader and one schema. Each is an owned pointer that stays null when
// its element is absent, and sum_lengths counts a null direction as 0 bytes.
constexpr Child<TIOData> io_data_children[] = {
    child<&TIOData::Input, &TInputOutput::Read_InputOutput>("Input", Optional, Chained),
    child<&TIOData::Output, &TInputOutput::Read_InputOutput>("Output", Optional, Chained),
};

// ---- interface and ports --------------------------------------------------------------------

using TP = TTimingProperties;
// The clock and ratio values are kept as text, and Read_TimingProperties separately records
// whether SendClock and ReductionRatio were written at all.
constexpr Attribute<TP> timing_attributes[] = {
    text<&TP::FSendClock>("SendClock"),
    text<&TP::FReductionRatio>("ReductionRatio"),
    text<&TP::FReductionRatioPow2>("ReductionRatioPow2"),
    number<&TP::FPreferredSendClock>("PreferredSendClock"),
};
using TP3 = TRT_Class3TimingProperties;
// The class 3 variant adds MaxReductionRatioIsochroneMode, and its reader keeps no presence flags.
constexpr Attribute<TP3> rt3_timing_attributes[] = {
    text<&TP3::FSendClock>("SendClock"),
    text<&TP3::FReductionRatio>("ReductionRatio"),
    text<&TP3::FReductionRatioPow2>("ReductionRatioPow2"),
    number<&TP3::FMaxReductionRatioIsochroneMode>("MaxReductionRatioIsochroneMode"),
    number<&TP3::FPreferredSendClock>("PreferredSendClock"),
};

using ARI = TApplicationRelationsIntSubItem;
constexpr Attribute<ARI> interface_ar_attributes[] = {
    text<&ARI::FStartupMode>("StartupMode"),
    number<&ARI::FNumberOfAdditionalInputCR>("NumberOfAdditionalInputCR"),
    number<&ARI::FNumberOfAdditionalOutputCR>("NumberOfAdditionalOutputCR"),
    number<&ARI::FNumberOfAdditionalMulticastProviderCR>("NumberOfAdditionalMulticastProviderCR"),
    number<&ARI::FNumberOfMulticastConsumerCR>("NumberOfMulticastConsumerCR"),
    boolean<&ARI::FPullModuleAlarmSupported>("PullModuleAlarmSupported"),
    number<&ARI::FNumberOfAR>("NumberOfAR"),
};
// Both timing blocks are optional owned pointers, so an application relations block may carry
// either, both or neither.
constexpr Child<ARI> interface_ar_children[] = {
    child<&ARI::TimingProperties, &TP::Read_TimingProperties>("TimingProperties", Optional, Chained),
    child<&ARI::RT_Class3TimingProperties, &TP3::Read_RT_Class3TimingProperties>(
        "RT_Class3TimingProperties", Optional, Chained),
};

// The only field comes from a child element, so this schema has no attribute table.
constexpr Child<TGeneral> general_children[] = {
    child_attribute<&TGeneral::FDCP_FlashOnceSignalUnit>("DCP_FlashOnceSignalUnit"),
};

using IF = TInterfaceSubmoduleItem;
// ID and SubmoduleIdentNumber are declared in TSubmoduleEntry, so their member pointers have the
// base class type. The trailing IF argument names the struct this table describes, so the entry
// still fits Attribute<IF>. The port and submodule tables repeat this pattern with PB and SB.
constexpr Attribute<IF> interface_attributes[] = {
    text<&TSubmoduleEntry::FID, IF>("ID"),
    number<&TSubmoduleEntry::FSubmoduleIdentNumber, 0, IF>("SubmoduleIdentNumber"),
    text<&IF::FTextId>("TextId"),
    number<&IF::FSubslotNumber>("SubslotNumber"),
    text<&IF::FSupportedRT_Class>("SupportedRT_Class"),
    text<&IF::FSupportedRT_Classes>("SupportedRT_Classes"),
    boolean<&IF::FIsochroneModeSupported>("IsochroneModeSupported"),
    text<&IF::FIsochroneModeInRT_Classes>("IsochroneModeInRT_Classes"),
    text<&IF::FSupportedProtocols>("SupportedProtocols"),
    boolean<&IF::FNetworkComponentDiagnosisSupported>("NetworkComponentDiagnosisSupported"),
    boolean<&IF::FDCP_HelloSupported>("DCP_HelloSupported"),
    boolean<&IF::FPTP_BoundarySupported>("PTP_BoundarySupported"),
    boolean<&IF::FDCP_BoundarySupported>("DCP_BoundarySupported"),
    boolean<&IF::FMulticastBoundarySupported>("MulticastBoundarySupported"),
    boolean<&IF::FParameterizationDisallowed>("ParameterizationDisallowed"),
    boolean<&IF::FDelayMeasurementSupported>("DelayMeasurementSupported"),
    text<&IF::FWriteable_IM_Records>("Writeable_IM_Records"),
    boolean<&IF::FIM5_Supported>("IM5_Supported"),
    number<&IF::FMaxFrameStartTime>("MaxFrameStartTime"),
    number<&IF::FMinNRT_Gap>("MinNRT_Gap"),
    boolean<&IF::FPDEV_CombinedObjectSupported>("PDEV_CombinedObjectSupported"),
    boolean<&IF::FUsesStaticARP_CacheEntries>("UsesStaticARP_CacheEntries"),
};
// The ApplicationRelations element fills ApplicationRelationsIntSubItem. This is a different type
// from the access point's TApplicationRelations, which is read from an element of the same name.
constexpr Child<IF> interface_children[] = {
    child<&IF::General, &TGeneral::Read_General>("General", Optional, Chained),
    child<&IF::RecordDataList, &TRecordDataList::Read_RecordDataList>("RecordDataList", Optional, Chained),
    child<&IF::RT_Class3Properties, &TRT_Class3Properties::Read_RT_Class3Properties>(
        "RT_Class3Properties", Optional, Chained),
    child<&IF::SynchronisationMode, &TSynchronisationMode::Read_SynchronisationMode>(
        "SynchronisationMode", Optional, Chained),
    child<&IF::ApplicationRelationsIntSubItem, &ARI::Read_ApplicationRelationsIntSubItem>(
        "ApplicationRelations", Optional, Chained),
    child<&IF::MediaRedundancy, &TMediaRedundancy::Read_MediaRedundancy>("MediaRedundancy", Optional, Chained),
};

using PB = TPortSubmoduleItemBase;
// Only the two port delays use strict_integer; every other integer attribute in these tables uses
// number.
constexpr Attribute<PB> port_base_attributes[] = {
    text<&TSubmoduleEntry::FID, PB>("ID"),
    number<&TSubmoduleEntry::FSubmoduleIdentNumber, 0, PB>("SubmoduleIdentNumber"),
    text<&PB::FMAUType>("MAUType"),
    text<&PB::FMAUTypes>("MAUTypes"),
    text<&PB::FFiberOpticTypes>("FiberOpticTypes"),
    strict_integer<&PB::FMaxPortTxDelay>("MaxPortTxDelay"),
    strict_integer<&PB::FMaxPortRxDelay>("MaxPortRxDelay"),
    boolean<&PB::FPortDeactivationSupported>("PortDeactivationSupported"),
    text<&PB::FLinkStateDiagnosisCapability>("LinkStateDiagnosisCapability"),
    boolean<&PB::FPowerBudgetControlSupported>("PowerBudgetControlSupported"),
    boolean<&PB::FSupportsRingportConfig>("SupportsRingportConfig"),
    boolean<&PB::FIsDefaultRingport>("IsDefaultRingport"),
    boolean<&PB::FSupportsMRP_InterconnPortConfig>("SupportsMRP_InterconnPortConfig"),
    boolean<&PB::FParameterizationDisallowed>("ParameterizationDisallowed"),
    text<&PB::FWriteable_IM_Records>("Writeable_IM_Records"),
    boolean<&PB::FIM5_Supported>("IM5_Supported"),
    boolean<&PB::FCheckMAUTypeSupported>("CheckMAUTypeSupported"),
    boolean<&PB::FCheckMAUTypeDifferenceSupported>("CheckMAUTypeDifferenceSupported"),
    boolean<&PB::FShortPreamble100MBitSupported>("ShortPreamble100MBitSupported"),
};
// MAUTypeList and RecordDataList are by-value members of the port struct, so a port without those
// elements still holds default-constructed ones. The interface, by contrast, keeps its
// RecordDataList behind a pointer.
constexpr Child<PB> port_base_children[] = {
    child<&PB::MAUTypeList, &TMAUTypeList::Read_MAUTypeList>("MAUTypeList", Optional, Ignored),
    child<&PB::RecordDataList, &TRecordDataList::Read_RecordDataList>("RecordDataList", Optional, Ignored),
};
// These are just the two attributes TPortSubmoduleItem adds on top of its base.
// Read_PortSubmoduleItem applies them with Read_Attributes after the base schema has been read.
constexpr Attribute<TPortSubmoduleItem> port_attributes[] = {
    number<&TPortSubmoduleItem::FSubslotNumber>("SubslotNumber"),
    text<&TPortSubmoduleItem::FTextId>("TextId"),
};

using SDL = TSystemDefinedSubmoduleList;
// The interface is a by-value, Required child, while the ports form a list that may be empty.
constexpr Child<SDL> system_defined_children[] = {
    child<&SDL::InterfaceSubmoduleItem, &IF::Read_InterfaceSubmoduleItem>("InterfaceSubmoduleItem", Required, Chained),
    list<&SDL::PortSubmoduleItemList, &TPortSubmoduleItem::Read_PortSubmoduleItem>("PortSubmoduleItem"),
};

// ---- submodules -----------------------------------------------------------------------------

using SB = TSubmoduleItemBase;
// Shared by real and virtual submodules through Read_SubmoduleItemBase; each derived reader then
// applies its own one-entry attribute table.
constexpr Attribute<SB> submodule_base_attributes[] = {
    text<&TSubmoduleEntry::FID, SB>("ID"),
    number<&TSubmoduleEntry::FSubmoduleIdentNumber, 0, SB>("SubmoduleIdentNumber"),
    number<&SB::FAPI>("API"),
    boolean<&SB::FPROFIsafeSupported>("PROFIsafeSupported"),
    text<&SB::FWriteable_IM_Records>("Writeable_IM_Records"),
    boolean<&SB::FIM5_Supported>("IM5_Supported"),
    number<&SB::FMax_iParameterSize>("Max_iParameterSize"),
    number<&SB::FSubsysModuleDirIndex>("SubsysModuleDirIndex"),
    text<&SB::FSupportedSubstitutionModes>("SupportedSubstitutionModes"),
    boolean<&SB::FMayIssueProcessAlarm>("MayIssueProcessAlarm"),
};
// IOData is the only Required child and is held by value, so every submodule has a TIOData whose
// Get_Input and Get_Output need no null check.
constexpr Child<SB> submodule_base_children[] = {
    child<&SB::IOData, &TIOData::Read_IOData>("IOData", Required, Chained),
    child<&SB::RecordDataList, &TRecordDataList::Read_RecordDataList>("RecordDataList", Optional, Chained),
    child<&SB::ModuleInfo, &MI::Read_ModuleInfo>("ModuleInfo", Optional, Chained),
    child<&SB::Graphics, &TGraphics::Read_Graphics>("Graphics", Optional, Chained),
    child<&SB::IsochroneMode, &TIsochroneMode::Read_IsochroneMode>("IsochroneMode", Optional, Chained),
    child<&SB::SlotCluster, &TSlotCluster::Read_SlotCluster>("SlotCluster", Optional, Chained),
    child<&SB::PROFIenergy, &TPROFIenergy::Read_PROFIenergy>("PROFIenergy", Optional, Chained),
    child<&SB::ReportingSystemEvents, &TReportingSystemEvents::Read_ReportingSystemEvents>(
        "ReportingSystemEvents", Optional, Chained),
};
constexpr Attribute<TSubmoduleItem> submodule_attributes[] = {
    text<&TSubmoduleItem::FRequiredSchemaVersion>("RequiredSchemaVersion"),
};
constexpr Attribute<TVirtualSubmoduleItem> virtual_submodule_attributes[] = {
    text<&TVirtualSubmoduleItem::FFixedInSubslots>("FixedInSubslots"),
};
constexpr Child<TVirtualSubmoduleList> virtual_submodule_list_children[] = {
    list<&TVirtualSubmoduleList::VirtualSubmoduleItelList, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem>(
        "VirtualSubmoduleItem"),
};
// Both element names feed the same SubmoduleList vector of TSubmoduleEntry pointers, so submodules
// and ports sit in one container. Callers tell them apart by Kind or with As_Submodule and
// As_Port, and Get_SubmoduleItem searches both kinds by ID.
constexpr Child<TSubmoduleList> submodule_list_children[] = {
    list<&TSubmoduleList::SubmoduleList, &TSubmoduleItem::Read_SubmoduleItem>("SubmoduleItem"),
    list<&TSubmoduleList::SubmoduleList, &TPortSubmoduleItem::Read_PortSubmoduleItem>("PortSubmoduleItem"),
};

// ---- modules and access points --------------------------------------------------------------

using MOD = TModuleItem;
// ModuleIdentNumber is read with 1 as the second template argument, as in the access point table,
// while the submodule tables pass 0 for SubmoduleIdentNumber.
constexpr Attribute<MOD> module_attributes[] = {
    text<&MOD::FID>("ID"),
    number<&MOD::FModuleIdentNumber, 1>("ModuleIdentNumber"),
    text<&MOD::FRequiredSchemaVersion>("RequiredSchemaVersion"),
    text<&MOD::FPhysicalSubslots>("PhysicalSubslots"),
    number<&MOD::FFieldbusType>("FieldbusType"),
};
// ModuleInfo is the only Required child and is held by value. The other children are optional
// owned pointers, so a module may carry a virtual submodule list, a system-defined one, both or
// neither.
constexpr Child<MOD> module_children[] = {
    child<&MOD::ModuleInfo, &MI::Read_ModuleInfo>("ModuleInfo", Required, Chained),
    child<&MOD::SubslotList, &TSubslotList::Read_SubslotList>("SubslotList", Optional, Chained),
    child<&MOD::VirtualSubmoduleList, &TVirtualSubmoduleList::Read_VirtualSubmoduleList>(
        "VirtualSubmoduleList", Optional, Chained),
    child<&MOD::SystemDefinedSubmoduleList, &SDL::Read_SystemDefinedSubmoduleList>(
        "SystemDefinedSubmoduleList", Optional, Chained),
    child<&MOD::UseableSubmodules, &TUseableSubmodules::Read_UseableSubmodules>(
        "UseableSubmodules", Optional, Chained),
    child<&MOD::Graphics, &TGraphics::Read_Graphics>("Graphics", Optional, Chained),
};
constexpr Child<TModuleList> module_list_children[] = {
    list<&TModuleList::ModuleItemList, &MOD::Read_ModuleItem>("ModuleItem"),
};

using DAP = TDeviceAccessPointItem;
constexpr Attribute<DAP> access_point_attributes[] = {
    text<&DAP::FID>("ID"),
    number<&DAP::FModuleIdentNumber, 1>("ModuleIdentNumber"),
    text<&DAP::FPNIO_Version>("PNIO_Version"),
    text<&DAP::FPhysicalSlots>("PhysicalSlots"),
    number<&DAP::FMinDeviceInterval>("MinDeviceInterval"),
    text<&DAP::FImplementationType>("ImplementationType"),
    text<&DAP::FDNS_CompatibleName>("DNS_CompatibleName"),
    text<&DAP::FAddressAssignment>("AddressAssignment"),
    text<&DAP::FAllowedInSlots>("AllowedInSlots"),
    text<&DAP::FFixedInSlots>("FixedInSlots"),
    number<&DAP::FObjectUUID_LocalIndex>("ObjectUUID_LocalIndex"),
    text<&DAP::FRequiredSchemaVersion>("RequiredSchemaVersion"),
    boolean<&DAP::FMultipleWriteSupported>("MultipleWriteSupported"),
    boolean<&DAP::FIOXS_Required>("IOXS_Required"),
    text<&DAP::FPhysicalSubslots>("PhysicalSubslots"),
    number<&DAP::FRemoteApplicationTimeout>("RemoteApplicationTimeout"),
    number<&DAP::FMaxSupportedRecordSize>("MaxSupportedRecordSize"),
    number<&DAP::FPowerOnToCommReady>("PowerOnToCommReady"),
    boolean<&DAP::FParameterizationSpeedupSupported>("ParameterizationSpeedupSupported"),
    boolean<&DAP::FNameOfStationNotTransferable>("NameOfStationNotTransferable"),
    boolean<&DAP::FSharedDeviceSupported>("SharedDeviceSupported"),
    boolean<&DAP::FSharedInputSupported>("SharedInputSupported"),
    boolean<&DAP::FDeviceAccessSupported>("DeviceAccessSupported"),
    number<&DAP::FNumberOfDeviceAccessAR>("NumberOfDeviceAccessAR"),
    number<&DAP::FNumberOfImplicitAR>("NumberOfImplicitAR"),
    text<&DAP::FWebServer>("WebServer"),
    boolean<&DAP::FAutoConfigurationSupported>("AutoConfigurationSupported"),
    boolean<&DAP::FCIR_Supported>("CIR_Supported"),
    boolean<&DAP::FPrmBeginPrmEndSequenceSupported>("PrmBeginPrmEndSequenceSupported"),
    boolean<&DAP::FLLDP_NoD_Supported>("LLDP_NoD_Supported"),
    text<&DAP::FResetToFactoryModes>("ResetToFactoryModes"),
    boolean<&DAP::FIO_SupervisorSupported>("IO_SupervisorSupported"),
    boolean<&DAP::FCheckDeviceID_Allowed>("CheckDeviceID_Allowed"),
    boolean<&DAP::FPROFIenergyASE_Supported>("PROFIenergyASE_Supported"),
    boolean<&DAP::FAdaptsRealIdentification>("AdaptsRealIdentification"),
    number<&DAP::FNumberOfSubmodules>("NumberOfSubmodules"),
};
// Here every child after ModuleInfo is tagged Ignored, where the module and submodule tables use
// Chained. ModuleInfo and IOConfigData are the Required children, and both are by-value members.
// AssetManagement goes through flag into the bool FAssetManagement rather than through a child
// reader.
constexpr Child<DAP> access_point_children[] = {
    child<&DAP::ModuleInfo, &MI::Read_ModuleInfo>("ModuleInfo", Required, Chained),
    child<&DAP::CertificationInfo, &TCertificationInfo::Read_CertificationInfo>("CertificationInfo", Optional, Ignored),
    child<&DAP::SubslotList, &TSubslotList::Read_SubslotList>("SubslotList", Optional, Ignored),
    child<&DAP::IOConfigData, &TIOConfigData::Read_IOConfigData>("IOConfigData", Required, Ignored),
    child<&DAP::UseableModules, &TUseableModules::Read_UseableModules>("UseableModules", Optional, Ignored),
    child<&DAP::ARVendorBlock, &TARVendorBlock::Read_ARVendorBlock>("ARVendorBlock", Optional, Ignored),
    child<&DAP::VirtualSubmoduleList, &TVirtualSubmoduleList::Read_VirtualSubmoduleList>(
        "VirtualSubmoduleList", Optional, Ignored),
    child<&DAP::SystemDefinedSubmoduleList, &SDL::Read_SystemDefinedSubmoduleList>(
        "SystemDefinedSubmoduleList", Optional, Ignored),
    child<&DAP::Graphics, &TGraphics::Read_Graphics>("Graphics", Optional, Ignored),
    flag<&DAP::FAssetManagement>("AssetManagement"),
    child<&DAP::ApplicationRelations, &TApplicationRelations::Read_ApplicationRelations>(
        "ApplicationRelations", Optional, Ignored),
    child<&DAP::SystemRedundancy, &TSystemRedundancy::Read_SystemRedundancy>("SystemRedundancy", Optional, Ignored),
    child<&DAP::UseableSubmodules, &TUseableSubmodules::Read_UseableSubmodules>(
        "UseableSubmodules", Optional, Ignored),
    child<&DAP::SlotList, &TSlotList::Read_SlotList>("SlotList", Optional, Ignored),
    child<&DAP::SlotGroups, &TSlotGroups::Read_SlotGroups>("SlotGroups", Optional, Ignored),
    child<&DAP::FieldbusIntegrationSlots, &TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots>(
        "FieldbusIntegrationSlots", Optional, Ignored),
};
constexpr Child<TDeviceAccessPointList> access_point_list_children[] = {
    list<&TDeviceAccessPointList::DevAccPointItemList, &DAP::Read_DeviceAccessPointItem>("DeviceAccessPointItem"),
};

}  // namespace

// ---- readers --------------------------------------------------------------------------------

bool TFamily::Read_Family(pugi::xml_node n) { return Read_Element(*this, n, attrs<TFamily>(family_attributes)); }
// Each reader returns Read_Element's result for its own node and table. None of them inspects the
// node first, so how an empty or mismatched node is handled rests on Read_Element.
bool TModuleInfo::Read_ModuleInfo(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<MI>{module_info_attributes, module_info_children});
}
bool TCertificationInfo::Read_CertificationInfo(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TCertificationInfo>(certification_attributes));
}
bool TIOConfigData::Read_IOConfigData(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<IOC>(io_config_attributes));
}
bool TSubslotItem::Read_SubSlotItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TSubslotItem>(subslot_item_attributes));
}
bool TSubslotList::Read_SubslotList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TSubslotList>(subslot_list_children));
}
bool TModulesItemRef::Read_ModulesItemRef(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TModulesItemRef>(module_ref_attributes));
}
bool TUseableModules::Read_UseableModules(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TUseableModules>(useable_modules_children));
}
bool TSubmoduleItemRef::Read_SubmoduleItemRef(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TSubmoduleItemRef>(submodule_ref_attributes));
}
bool TUseableSubmodules::Read_UseableSubmodules(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TUseableSubmodules>(useable_submodules_children));
}
bool TBitDataItem::Read_BitDataItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TBitDataItem>(bit_data_item_attributes));
}
bool TDataItem::Read_DataItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TDataItem>{data_item_attributes, data_item_children});
}
bool TData::Read_Data(pugi::xml_node n) { return Read_Element(*this, n, attrs<TData>(data_attributes)); }
bool TQuality::Read_Quality(pugi::xml_node n) { return Read_Element(*this, n, attrs<TQuality>(quality_attributes)); }
bool TChannel::Read_Channel(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TChannel>{channel_attributes, channel_children});
}
bool TInputOutput::Read_InputOutput(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TInputOutput>{input_output_attributes, input_output_children});
}
bool TIOData::Read_IOData(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TIOData>{io_data_attributes, io_data_children});
}
bool TTimingProperties::Read_TimingProperties(pugi::xml_node n)
{
    // The presence flags are set before, and independently of, Read_Element, so they describe the
    // node even if the read then fails. A pugixml attribute converts to false when no attribute of
    // that name exists.
    FHasSendClock = static_cast<bool>(n.attribute("SendClock"));
    FHasReductionRatio = static_cast<bool>(n.attribute("ReductionRatio"));
    return Read_Element(*this, n, attrs<TP>(timing_attributes));
}
bool TRT_Class3TimingProperties::Read_RT_Class3TimingProperties(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TP3>(rt3_timing_attributes));
}
bool TApplicationRelationsIntSubItem::Read_ApplicationRelationsIntSubItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<ARI>{interface_ar_attributes, interface_ar_children});
}
bool TGeneral::Read_General(pugi::xml_node n) { return Read_Element(*this, n, kids<TGeneral>(general_children)); }
bool TInterfaceSubmoduleItem::Read_InterfaceSubmoduleItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<IF>{interface_attributes, interface_children});
}
bool TPortSubmoduleItemBase::Read_PortSubmoduleItemBase(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<PB>{port_base_attributes, port_base_children});
}
bool TPortSubmoduleItem::Read_PortSubmoduleItem(pugi::xml_node n)
{
    // The base schema is read first. Because && short-circuits, when that read fails the port's
    // SubslotNumber and TextId are never read and the result is false.
    return Read_PortSubmoduleItemBase(n) && Read_Attributes<TPortSubmoduleItem>(*this, n, port_attributes);
}
bool TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<SDL>(system_defined_children));
}
bool TSubmoduleItemBase::Read_SubmoduleItemBase(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<SB>{submodule_base_attributes, submodule_base_children});
}
bool TSubmoduleItem::Read_SubmoduleItem(pugi::xml_node n)
{
    // Same two-step order as the port reader: the shared submodule schema first, then
    // RequiredSchemaVersion only if that succeeded.
    return Read_SubmoduleItemBase(n) && Read_Attributes<TSubmoduleItem>(*this, n, submodule_attributes);
}
bool TVirtualSubmoduleItem::Read_VirtualSubmoduleItem(pugi::xml_node n)
{
    // Read in the same order as above; FixedInSubslots is applied last, over the "1" the member
    // starts with.
    return Read_SubmoduleItemBase(n) && Read_Attributes<TVirtualSubmoduleItem>(*this, n, virtual_submodule_attributes);
}
bool TVirtualSubmoduleList::Read_VirtualSubmoduleList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TVirtualSubmoduleList>(virtual_submodule_list_children));
}
bool TSubmoduleList::Read_SubModuleList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TSubmoduleList>(submodule_list_children));
}
bool TModuleItem::Read_ModuleItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<MOD>{module_attributes, module_children});
}
bool TModuleList::Read_ModuleList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TModuleList>(module_list_children));
}
bool TDeviceAccessPointItem::Read_DeviceAccessPointItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<DAP>{access_point_attributes, access_point_children});
}
bool TDeviceAccessPointList::Read_DeviceAccessPointList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TDeviceAccessPointList>(access_point_list_children));
}

// ---- lookups and lengths --------------------------------------------------------------------

const TSubmoduleItemBase* TSubmoduleEntry::As_Submodule() const
{
    // The static_cast has no runtime check, so it relies on Kind matching the real type:
    // TSubmoduleItem sets Submodule and TVirtualSubmoduleItem sets VirtualSubmodule in their
    // constructors. Port and Interface entries yield nullptr. Kind is a public field, so it must
    // not be reassigned after construction.
    return (Kind == TSubmoduleKind::Submodule || Kind == TSubmoduleKind::VirtualSubmodule)
               ? static_cast<const TSubmoduleItemBase*>(this)
               : nullptr;
}

const TPortSubmoduleItemBase* TSubmoduleEntry::As_Port() const
{
    // Only TPortSubmoduleItemBase sets Port, so both it and TPortSubmoduleItem pass this check.
    // The interface submodule carries Interface and gets nullptr from both casts.
    return Kind == TSubmoduleKind::Port ? static_cast<const TPortSubmoduleItemBase*>(this) : nullptr;
}

// Returns the byte size of a data type by exact, case-sensitive name match. For example,
// "Float32+Status8" gives 5, while "float32" or any name not in the table gives 0.
int Data_Type_Length(std::string_view t)
{
    struct Size {
        std::string_view name;
        int bytes;
    };
    // Names must match exactly, spaces included. For example, "TimeOfDay with date indication" is
    // 6 bytes, while the form without date indication is 4.
    static constexpr Size sizes[] = {
        {"Integer8", 1}, {"Unsigned8", 1}, {"Boolean", 1}, {"Unsigned8_S", 1},
        {"Integer16", 2}, {"Unsigned16", 2}, {"Unsigned8+Unsigned8", 2}, {"Unsigned16_S", 2},
        {"Integer16_S", 2}, {"N2", 2}, {"V2", 2}, {"L2", 2}, {"R2", 2}, {"T2", 2}, {"D2", 2},
        {"E2", 2}, {"X2", 2}, {"Unipolar2.16", 2},
        {"OctetString2+Unsigned8", 3},
        {"Integer32", 4}, {"Unsigned32", 4}, {"Float32", 4}, {"TimeOfDay without date indication", 4},
        {"TimeDifference without date indication", 4}, {"F_MessageTrailer4Byte", 4}, {"N4", 4},
        {"T4", 4}, {"C4", 4}, {"X4", 4},
        {"Float32+Status8", 5}, {"Float32+Unsigned8", 5}, {"F_MessageTrailer5Byte", 5},
        {"TimeOfDay with date indication", 6}, {"TimeDifference with date indication", 6},
        {"TimeStamp", 6}, {"TimeStampDifference", 6},
        {"Date", 7},
        {"Integer64", 8}, {"Unsigned64", 8}, {"Float64", 8}, {"NetworkTime", 8},
        {"NetworkTimeDifference", 8}, {"TimeStampDifferenceShort", 8},
    };
    // A linear scan is enough for a table this small. It runs once per data item every time a
    // length is summed.
    for (const Size& s : sizes)
        if (s.name == t) return s.bytes;
    // 0 marks an unknown type, and when lengths are summed it contributes no bytes.
    return 0;
}

// An explicit nonzero Length wins: Length="10" with DataType="Unsigned16" gives 10, while no
// Length gives 2 from the table. A Length of 0 is treated as absent.
int TDataItem::GetLenData() const { return FLength != 0 ? FLength : Data_Type_Length(FDataType); }

namespace {
// A crafted file can list enough long data items to pass the int range: the sum stops at its top.
int sum_lengths(const std::unique_ptr<TInputOutput>& io)
{
    // Accumulating in 64 bits keeps the running sum exact, since each item contributes at most
    // 65535, the largest uint16_t Length.
    int64_t total = 0;
    if (io)
        for (const TDataItem& d : io->DataItemList) total += d.GetLenData();
    // The total is clamped to INT_MAX before narrowing. For example, items of 1 (Unsigned8) and 5
    // (Float32+Status8) give 6, while any total above 2147483647 returns 2147483647.
    return static_cast<int>(std::min<int64_t>(total, std::numeric_limits<int>::max()));
}
}  // namespace

// A submodule with no Input or Output element reports 0 bytes for that direction.
int TIOData::Get_Input() const { return sum_lengths(Input); }
int TIOData::Get_Output() const { return sum_lengths(Output); }

const TSubmoduleEntry* TSubmoduleList::Get_SubmoduleItem(std::string_view Submodule_ID) const
{
    // Linear search by exact ID, where the first match wins, and every entry must be non-null
    // because e-> is used directly. The entries are heap objects owned by unique_ptr, so the
    // returned pointer stays valid when the vector grows, but not after its entry is erased.
    for (const auto& e : SubmoduleList)
        if (e->FID == Submodule_ID) return e.get();
    return nullptr;
}

const TModuleItem* TModuleList::Get_ModuleItem(std::string_view Module_ID) const
{
    // The pointer points into ModuleItemList itself, so any later insertion that reallocates the
    // vector invalidates it.
    for (const TModuleItem& m : ModuleItemList)
        if (m.FID == Module_ID) return &m;
    return nullptr;
}

std::string TDeviceAccessPointItem::Get_SubslotName(int SubSlotNum) const
{
    // Without a SubslotList the name is empty, the same result as an unlisted subslot.
    if (!SubslotList) return {};
    // The int argument is compared with a uint16_t field, so a negative number or one above 65535
    // never matches and yields the empty string.
    for (const TSubslotItem& s : SubslotList->SubslotItemList)
        if (s.FSubslotNumber == SubSlotNum) return s.FTextId;
    return {};
}

const TDeviceAccessPointItem* TDeviceAccessPointList::Get_DeviceAccessPointItem(std::string_view Name_Device,
                                                                                std::string_view DeviceCategoryRef,
                                                                                const TGSDML& GSDML) const
{
    for (const TDeviceAccessPointItem& ap : DevAccPointItemList) {
        // FName is a text identifier, so it is resolved through the external text list before
        // being compared with the caller's display name. Access points are tried in list order,
        // and the first full match is returned.
        if (GSDML.GetString_ExternalTextList(ap.ModuleInfo.FName) != Name_Device) continue;
        // An empty DeviceCategoryRef accepts any category. Otherwise the resolved FCategoryRef
        // must equal it exactly, and a name match with the wrong category moves on to the next
        // access point.
        if (DeviceCategoryRef.empty() ||
            GSDML.GetString_ExternalTextList(ap.ModuleInfo.FCategoryRef) == DeviceCategoryRef)
            return &ap;
    }
    return nullptr;
}

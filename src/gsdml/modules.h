/*
 * Plain structs mirror the element tree. Each holds its sub-elements by value or, mostly for
 * optional ones, through unique_ptr, and each exposes a Read_ method whose attribute and child
 * tables live in modules.cpp. Submodule-like types derive from TSubmoduleEntry, whose Kind is set
 * by each constructor. This lets one vector of base pointers hold submodules and ports, and lets
 * As_Submodule and As_Port downcast with static_cast. The Get_ lookups return non-owning pointers
 * into these containers, valid only while the owning struct lives.
 */
#pragma once
// Access points, modules, submodules and their IO data: the structure a device is configured from.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gsdml/other_sections.h"
#include "gsdml/parameter_records.h"

// Only a reference to TGSDML appears here, in Get_DeviceAccessPointItem, so a forward declaration
// suffices.
class TGSDML;

struct TFamily {
    std::string FMainFamily;
    std::string FProductFamily;
    bool Read_Family(pugi::xml_node node);
};

struct TModuleInfo {
    std::string FCategoryRef;
    std::string FSubCategory1Ref;
    std::string FName;      // text identifier
    std::string FInfoText;  // text identifier
    std::string FVendorName;
    std::string FOrderNumber;
    std::string FHardwareRelease;
    std::string FSoftwareRelease;
    // Null unless a Family child is read; it is the only optional sub-struct of the module info.
    std::unique_ptr<TFamily> Family;
    bool Read_ModuleInfo(pugi::xml_node node);
};

struct TCertificationInfo {
    std::string FConformanceClass;
    std::string FApplicationClass;
    std::string FNetloadClass;
    bool Read_CertificationInfo(pugi::xml_node node);
};

struct TIOConfigData {
    // All limits start at 0 and are held in 16 bits.
    uint16_t FMaxInputLength = 0;
    uint16_t FMaxOutputLength = 0;
    uint16_t FMaxDataLength = 0;
    bool FApplicationLengthIncludesIOxS = false;
    uint16_t FMaxApplicationInputLength = 0;
    uint16_t FMaxApplicationOutputLength = 0;
    uint16_t FMaxApplicationDataLength = 0;
    bool Read_IOConfigData(pugi::xml_node node);
};

// ---- slots, subslots, usable modules and submodules ----------------------------------------

struct TSubslotItem {
    // Get_SubslotName compares this 16-bit number with an int argument.
    uint16_t FSubslotNumber = 0;
    std::string FTextId;  // text identifier
    bool Read_SubSlotItem(pugi::xml_node node);
};

struct TSubslotList {
    std::vector<TSubslotItem> SubslotItemList;
    bool Read_SubslotList(pugi::xml_node node);
};

struct TModulesItemRef {
    std::string FModuleItemTarget;
    std::string FAllowedInSlots;
    std::string FUsedInSlots;
    std::string FFixedInSlots;
    bool Read_ModulesItemRef(pugi::xml_node node);
};

struct TUseableModules {
    std::vector<TModulesItemRef> ModuleItemRefList;
    bool Read_UseableModules(pugi::xml_node node);
};

struct TSubmoduleItemRef {
    std::string FSubmoduleItemTarget;
    std::string FAllowedInSubslots;
    std::string FUsedInSubslots;
    std::string FFixedInSubslots;
    bool Read_SubmoduleItemRef(pugi::xml_node node);
};

struct TUseableSubmodules {
    std::vector<TSubmoduleItemRef> SubmoduleItemRefList;
    bool Read_UseableSubmodules(pugi::xml_node node);
};

// ---- IO data --------------------------------------------------------------------------------

struct TBitDataItem {
    // Held in 8 bits, so a bit offset here is limited to 0 through 255.
    uint8_t FBitOffset = 0;
    std::string FTextId;
    bool Read_BitDataItem(pugi::xml_node node);
};

struct TDataItem {
    std::string FDataType;
    // 0 means no explicit length, and GetLenData then uses the data type's fixed size.
    uint16_t FLength = 0;
    bool FUseAsBits = false;
    bool FSubordinate = false;
    std::string FTextId;
    std::vector<TBitDataItem> BitDataItemList;
    bool Read_DataItem(pugi::xml_node node);
    // Length in bytes: the Length attribute when given, else the size of the data type.
    int GetLenData() const;
};

// Size in bytes of a fixed-size data type; 0 for any other name.
int Data_Type_Length(std::string_view data_type);

struct TData {
    uint16_t FBitOffset = 0;
    uint16_t FBitLength = 0;
    bool Read_Data(pugi::xml_node node);
};

struct TQuality {
    uint16_t FBitOffset = 0;
    std::string FFormat;
    bool FOppositeDirection = false;
    bool Read_Quality(pugi::xml_node node);
};

struct TChannel {
    uint16_t FNumber = 0;
    TData Data;
    // Null when the channel has no Quality element, whereas Data is always present.
    std::unique_ptr<TQuality> Quality;
    bool Read_Channel(pugi::xml_node node);
};

// Both vectors fill from repeated child elements, and FConsistency stays raw text.
struct TInputOutput {
    std::string FConsistency;
    std::vector<TDataItem> DataItemList;
    std::vector<TChannel> ChannelList;
    bool Read_InputOutput(pugi::xml_node node);
};

struct TIOData {
    uint8_t FF_IO_StructureDescVersion = 0;
    uint32_t FF_IO_StructureDescCRC = 0;
    // Each direction is null when its element is absent, and its byte count is then 0.
    std::unique_ptr<TInputOutput> Input;
    std::unique_ptr<TInputOutput> Output;
    bool Read_IOData(pugi::xml_node node);
    int Get_Input() const;   // bytes
    int Get_Output() const;  // bytes
};

// ---- submodules -----------------------------------------------------------------------------

enum class TSubmoduleKind : uint8_t { Submodule, VirtualSubmodule, Port, Interface };

// What every submodule-like entry has: its kind, ID and ident number. The application process's
// SubmoduleList holds submodules and ports in one list; users check `Kind` (or use the casts).
struct TSubmoduleEntry {
    // Explicit and with no default, so every derived type must pick its kind when it is
    // constructed.
    explicit TSubmoduleEntry(TSubmoduleKind kind) : Kind(kind) {}
    // Virtual so that unique_ptr<TSubmoduleEntry> in TSubmoduleList destroys the full derived
    // object.
    virtual ~TSubmoduleEntry() = default;
    // Declaring the moves suppresses the implicit copies, so entries, and the structs holding them
    // by value, are move-only. Vectors of them relocate by moving.
    TSubmoduleEntry(TSubmoduleEntry&&) = default;
    TSubmoduleEntry& operator=(TSubmoduleEntry&&) = default;

    // Must match the dynamic type for the static_casts in As_Submodule and As_Port to be valid. It
    // is not const, which keeps the defaulted move assignment usable, but it must never be changed
    // to another kind.
    TSubmoduleKind Kind;
    std::string FID;
    uint32_t FSubmoduleIdentNumber = 0;

    // The elaborated struct names declare these types here, since their definitions come later in
    // this header. Each cast returns nullptr for the wrong kind.
    const struct TSubmoduleItemBase* As_Submodule() const;      // submodule or virtual submodule
    const struct TPortSubmoduleItemBase* As_Port() const;
};

struct TTimingProperties {
    std::string FSendClock;
    std::string FReductionRatio;
    std::string FReductionRatioPow2;
    uint16_t FPreferredSendClock = 0;
    // Whether the element wrote these attributes at all: an absent one stands for the schema's
    // default, which the device model applies.
    bool FHasSendClock = false;
    bool FHasReductionRatio = false;
    bool Read_TimingProperties(pugi::xml_node node);
};

struct TRT_Class3TimingProperties {
    std::string FSendClock;
    std::string FReductionRatio;
    std::string FReductionRatioPow2;
    uint16_t FMaxReductionRatioIsochroneMode = 0;
    uint16_t FPreferredSendClock = 0;
    bool Read_RT_Class3TimingProperties(pugi::xml_node node);
};

struct TApplicationRelationsIntSubItem {
    std::string FStartupMode;
    uint16_t FNumberOfAdditionalInputCR = 0;
    uint16_t FNumberOfAdditionalOutputCR = 0;
    uint16_t FNumberOfAdditionalMulticastProviderCR = 0;
    uint16_t FNumberOfMulticastConsumerCR = 0;
    bool FPullModuleAlarmSupported = false;
    uint16_t FNumberOfAR = 0;
    // Either timing block may be null independently of the other.
    std::unique_ptr<TTimingProperties> TimingProperties;
    std::unique_ptr<TRT_Class3TimingProperties> RT_Class3TimingProperties;
    bool Read_ApplicationRelationsIntSubItem(pugi::xml_node node);
};

struct TGeneral {
    std::string FDCP_FlashOnceSignalUnit;  // text identifier
    bool Read_General(pugi::xml_node node);
};

struct TInterfaceSubmoduleItem : TSubmoduleEntry {
    // Interface kind, which neither As_Submodule nor As_Port accepts.
    TInterfaceSubmoduleItem() : TSubmoduleEntry(TSubmoduleKind::Interface) {}
    std::string FTextId;
    uint16_t FSubslotNumber = 0;
    std::string FSupportedRT_Class;
    std::string FSupportedRT_Classes;
    bool FIsochroneModeSupported = false;
    std::string FIsochroneModeInRT_Classes;
    std::string FSupportedProtocols;
    bool FNetworkComponentDiagnosisSupported = false;
    bool FDCP_HelloSupported = false;
    bool FPTP_BoundarySupported = false;
    bool FDCP_BoundarySupported = false;
    bool FMulticastBoundarySupported = false;
    bool FParameterizationDisallowed = false;
    bool FDelayMeasurementSupported = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    uint16_t FMaxFrameStartTime = 0;
    uint16_t FMinNRT_Gap = 0;
    bool FPDEV_CombinedObjectSupported = false;
    bool FUsesStaticARP_CacheEntries = false;
    std::unique_ptr<TGeneral> General;
    // Each optional block is null unless its element is read. The interface has no IOData of its
    // own.
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TRT_Class3Properties> RT_Class3Properties;
    std::unique_ptr<TSynchronisationMode> SynchronisationMode;
    std::unique_ptr<TApplicationRelationsIntSubItem> ApplicationRelationsIntSubItem;
    std::unique_ptr<TMediaRedundancy> MediaRedundancy;
    bool Read_InterfaceSubmoduleItem(pugi::xml_node node);
};

struct TPortSubmoduleItemBase : TSubmoduleEntry {
    // Sets Port for itself and for TPortSubmoduleItem, which has no constructor of its own.
    TPortSubmoduleItemBase() : TSubmoduleEntry(TSubmoduleKind::Port) {}
    std::string FMAUType;
    std::string FMAUTypes;
    std::string FFiberOpticTypes;
    uint16_t FMaxPortTxDelay = 0;
    uint16_t FMaxPortRxDelay = 0;
    bool FPortDeactivationSupported = false;
    std::string FLinkStateDiagnosisCapability;
    bool FPowerBudgetControlSupported = false;
    bool FSupportsRingportConfig = false;
    bool FIsDefaultRingport = false;
    bool FSupportsMRP_InterconnPortConfig = false;
    bool FParameterizationDisallowed = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    bool FCheckMAUTypeSupported = false;
    bool FCheckMAUTypeDifferenceSupported = false;
    bool FShortPreamble100MBitSupported = false;
    // Held by value, unlike the interface's RecordDataList pointer, so a port always has these
    // lists, default-constructed when the elements are missing.
    TMAUTypeList MAUTypeList;
    TRecordDataList RecordDataList;
    bool Read_PortSubmoduleItemBase(pugi::xml_node node);
};

// Adds the subslot number and text id that Read_PortSubmoduleItem reads after the base fields.
struct TPortSubmoduleItem : TPortSubmoduleItemBase {
    uint16_t FSubslotNumber = 0;
    std::string FTextId;
    bool Read_PortSubmoduleItem(pugi::xml_node node);
};

struct TSystemDefinedSubmoduleList {
    // Held by value because the element is Required; the port list may be empty.
    TInterfaceSubmoduleItem InterfaceSubmoduleItem;
    std::vector<TPortSubmoduleItem> PortSubmoduleItemList;
    bool Read_SystemDefinedSubmoduleList(pugi::xml_node node);
};

struct TSubmoduleItemBase : TSubmoduleEntry {
    // Takes its kind from TSubmoduleItem or TVirtualSubmoduleItem, and As_Submodule accepts only
    // those two kinds.
    explicit TSubmoduleItemBase(TSubmoduleKind kind) : TSubmoduleEntry(kind) {}
    uint32_t FAPI = 0;
    bool FPROFIsafeSupported = false;
    std::string FWriteable_IM_Records;
    bool FIM5_Supported = false;
    uint32_t FMax_iParameterSize = 0;
    uint16_t FSubsysModuleDirIndex = 0;
    std::string FSupportedSubstitutionModes;
    bool FMayIssueProcessAlarm = false;
    // Held by value because IOData is Required, so Get_Input and Get_Output are always callable.
    TIOData IOData;
    std::unique_ptr<TRecordDataList> RecordDataList;
    std::unique_ptr<TModuleInfo> ModuleInfo;
    std::unique_ptr<TGraphics> Graphics;
    std::unique_ptr<TIsochroneMode> IsochroneMode;
    std::unique_ptr<TSlotCluster> SlotCluster;
    std::unique_ptr<TPROFIenergy> PROFIenergy;
    std::unique_ptr<TReportingSystemEvents> ReportingSystemEvents;
    bool Read_SubmoduleItemBase(pugi::xml_node node);
};

struct TSubmoduleItem : TSubmoduleItemBase {
    TSubmoduleItem() : TSubmoduleItemBase(TSubmoduleKind::Submodule) {}
    std::string FRequiredSchemaVersion;
    bool Read_SubmoduleItem(pugi::xml_node node);
};

struct TVirtualSubmoduleItem : TSubmoduleItemBase {
    TVirtualSubmoduleItem() : TSubmoduleItemBase(TSubmoduleKind::VirtualSubmodule) {}
    // Starts as "1" before FixedInSubslots is read.
    std::string FFixedInSubslots = "1";
    bool Read_VirtualSubmoduleItem(pugi::xml_node node);
};

struct TVirtualSubmoduleList {
    // Holds the items by value, so the move-only entries are relocated by moving when the vector
    // grows.
    std::vector<TVirtualSubmoduleItem> VirtualSubmoduleItelList;
    bool Read_VirtualSubmoduleList(pugi::xml_node node);
};

// The application process's pluggable submodules: submodules and ports in document order.
struct TSubmoduleList {
    // Owning base pointers, so submodules and ports of different sizes share one vector and keep
    // stable addresses.
    std::vector<std::unique_ptr<TSubmoduleEntry>> SubmoduleList;
    bool Read_SubModuleList(pugi::xml_node node);
    const TSubmoduleEntry* Get_SubmoduleItem(std::string_view Submodule_ID) const;
};

// ---- modules and access points --------------------------------------------------------------

struct TModuleItem {
    std::string FID;
    uint32_t FModuleIdentNumber = 1;
    std::string FRequiredSchemaVersion;
    std::string FPhysicalSubslots;
    uint16_t FFieldbusType = 0;
    TModuleInfo ModuleInfo;
    // Optional children are null when absent, unlike ModuleInfo, which is always held.
    std::unique_ptr<TSubslotList> SubslotList;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TGraphics> Graphics;
    bool Read_ModuleItem(pugi::xml_node node);
};

struct TModuleList {
    // Held by value, so the addresses Get_ModuleItem returns point inside this vector.
    std::vector<TModuleItem> ModuleItemList;
    bool Read_ModuleList(pugi::xml_node node);
    const TModuleItem* Get_ModuleItem(std::string_view Module_ID) const;
};

struct TDeviceAccessPointItem {
    std::string FID;
    uint32_t FModuleIdentNumber = 0;
    std::string FPNIO_Version;
    std::string FPhysicalSlots;
    uint16_t FMinDeviceInterval = 0;
    std::string FImplementationType;
    std::string FDNS_CompatibleName;
    std::string FAddressAssignment;
    std::string FAllowedInSlots;
    // Starts as "0" before FixedInSlots is read.
    std::string FFixedInSlots = "0";
    uint16_t FObjectUUID_LocalIndex = 0;
    std::string FRequiredSchemaVersion;
    bool FMultipleWriteSupported = false;
    bool FIOXS_Required = false;
    std::string FPhysicalSubslots;
    uint16_t FRemoteApplicationTimeout = 0;
    uint32_t FMaxSupportedRecordSize = 0;
    uint32_t FPowerOnToCommReady = 0;
    bool FParameterizationSpeedupSupported = false;
    bool FNameOfStationNotTransferable = false;
    bool FSharedDeviceSupported = false;
    bool FSharedInputSupported = false;
    bool FDeviceAccessSupported = false;
    uint8_t FNumberOfDeviceAccessAR = 0;
    uint8_t FNumberOfImplicitAR = 0;
    std::string FWebServer;
    bool FAutoConfigurationSupported = false;
    bool FCIR_Supported = false;
    bool FPrmBeginPrmEndSequenceSupported = false;
    bool FLLDP_NoD_Supported = false;
    std::string FResetToFactoryModes;
    bool FIO_SupervisorSupported = false;
    bool FCheckDeviceID_Allowed = false;
    bool FPROFIenergyASE_Supported = false;
    bool FAdaptsRealIdentification = false;
    uint32_t FNumberOfSubmodules = 0;

    // Held by value because ModuleInfo is Required; Get_DeviceAccessPointItem reads its FName and
    // FCategoryRef.
    TModuleInfo ModuleInfo;
    std::unique_ptr<TCertificationInfo> CertificationInfo;
    std::unique_ptr<TSubslotList> SubslotList;
    TIOConfigData IOConfigData;
    std::unique_ptr<TUseableModules> UseableModules;
    std::unique_ptr<TARVendorBlock> ARVendorBlock;
    std::unique_ptr<TVirtualSubmoduleList> VirtualSubmoduleList;
    std::unique_ptr<TSystemDefinedSubmoduleList> SystemDefinedSubmoduleList;
    std::unique_ptr<TGraphics> Graphics;
    // Filled through a flag entry among the child readers, not from an attribute.
    bool FAssetManagement = false;
    std::unique_ptr<TApplicationRelations> ApplicationRelations;
    std::unique_ptr<TSystemRedundancy> SystemRedundancy;
    std::unique_ptr<TUseableSubmodules> UseableSubmodules;
    std::unique_ptr<TSlotList> SlotList;
    std::unique_ptr<TSlotGroups> SlotGroups;
    std::unique_ptr<TFieldbusIntegrationSlots> FieldbusIntegrationSlots;

    bool Read_DeviceAccessPointItem(pugi::xml_node node);
    // Text identifier of the subslot's name; empty when not listed.
    std::string Get_SubslotName(int SubSlotNum) const;
};

struct TDeviceAccessPointList {
    // Get_DeviceAccessPointItem returns the first match in this order, as an address inside the
    // vector.
    std::vector<TDeviceAccessPointItem> DevAccPointItemList;
    bool Read_DeviceAccessPointList(pugi::xml_node node);
    // The first access point whose resolved name is `Name_Device` (and, when given, whose resolved
    // category reference is `DeviceCategoryRef`); nullptr when none.
    const TDeviceAccessPointItem* Get_DeviceAccessPointItem(std::string_view Name_Device,
                                                            std::string_view DeviceCategoryRef,
                                                            const TGSDML& GSDML) const;
};

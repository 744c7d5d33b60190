/*
 * Declares plain data holders for the optional description sections, each with public fields
 * initialised to the defaults shown and a Read_ method that takes a pugixml node. Repeated
 * sub-elements are kept in std::vector members and single optional ones in std::unique_ptr
 * members. Those owning pointers leave TApplicationRelations, TPROFIenergy and TMediaRedundancy
 * movable but not copyable. The readers in other_sections.cpp fill each F-prefixed field from the
 * XML attribute named like the field without its F.
 */
#pragma once
// The further description sections: the extra sections of access points, submodules, interfaces
// and ports here, and the application process's diagnosis, alarm and logbook lists in
// diagnosis.h. They are part of the document but nothing else in the program reads them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "gsdml/diagnosis.h"

// ---- access point sections ------------------------------------------------------------------

struct TRequest {
    // The only 32-bit field of a Request; FAPStructureIdentifier beside it is 16-bit.
    uint32_t FAPI = 0;
    uint16_t FAPStructureIdentifier = 0;
    bool Read_Request(pugi::xml_node node);
};

// Holds Request entries only; the vendor block carries no attributes.
struct TARVendorBlock {
    std::vector<TRequest> RequestList;
    bool Read_ARVendorBlock(pugi::xml_node node);
};

// Timing of an access point's application relations; unlike the interface's timing properties
// it starts with the usual send clock and reduction ratios.
struct TTimingPropertiesAppRel {
    // Text, so the default is the string "32", not a number.
    std::string FSendClock = "32";
    // Ten space-separated values, each double the one before, from 1 up to 512.
    std::string FReductionRatio = "1 2 4 8 16 32 64 128 256 512";
    bool Read_TimingProperties(pugi::xml_node node);
};

struct TApplicationRelations {
    uint16_t FAR_BlockVersion = 0;
    uint16_t FIOCR_BlockVersion = 0;
    uint16_t FAlarmCR_BlockVersion = 0;
    uint16_t FSubmoduleDataBlockVersion = 0;
    // Null by default; this member makes the struct non-copyable.
    std::unique_ptr<TTimingPropertiesAppRel> TimingProperties;
    bool Read_ApplicationRelations(pugi::xml_node node);
};

struct TSystemRedundancy {
    std::string FDeviceType;
    // This field and the other defaults of 1 below match the second argument of 1 given to number
    // in the reader table.
    uint16_t FMaxSwitchOverTime = 1;
    bool FPrimaryAR_OnBothNAPsSupported = false;
    bool FRT_InputOnBackupAR_Supported = false;
    // uint8_t, so at most 255 sets can be stored.
    uint8_t FNumberOfAR_Sets = 1;
    uint16_t FMinRDHT = 1;
    bool FDataInvalidOnBackupAR_Supported = false;
    uint16_t FS2MaxInputOnBackupDelay = 1;
    uint16_t FR2MaxInputOnBackupDelay = 1;
    bool Read_SystemRedundancy(pugi::xml_node node);
};

struct TSlotItem {
    uint16_t FSlotNumber = 0;
    std::string FTextId;  // text identifier
    bool Read_SlotItem(pugi::xml_node node);
};

struct TSlotList {
    std::vector<TSlotItem> SlotItemList;
    bool Read_SlotList(pugi::xml_node node);
};

struct TSlotGroup {
    // One string holding the whole attribute, unrelated to the TSlotList type below.
    std::string FSlotList;
    std::string FName;      // attribute of the element itself
    std::string FInfoText;  // attribute of the element itself
    bool Read_SlotGroup(pugi::xml_node node);
};

struct TSlotGroups {
    std::vector<TSlotGroup> SlotGroupList;
    bool Read_SlotGroups(pugi::xml_node node);
};

struct TFieldbusIntegrationSlots {
    // Defaults to 1, matching the second argument of 1 in its number entry.
    uint16_t FMaxSupported = 1;
    std::string FRange;
    bool Read_FieldbusIntegrationSlots(pugi::xml_node node);
};

struct TGraphicItemRef {
    std::string FTypeGraph;
    std::string FGraphicItemTarget;  // ID of a GraphicItem
    bool Read_GraphicItemRef(pugi::xml_node node);
};

struct TGraphics {
    std::vector<TGraphicItemRef> GraphicItemRefList;
    bool Read_Graphics(pugi::xml_node node);
};

// ---- submodule sections ---------------------------------------------------------------------

struct TIsochroneMode {
    uint16_t FT_DC_Base = 0;
    uint16_t FT_DC_Min = 0;
    uint16_t FT_DC_Max = 0;
    // The T_IO times are 32-bit while the T_DC values above are 16-bit.
    uint32_t FT_IO_Base = 0;
    uint32_t FT_IO_InputMin = 0;
    uint32_t FT_IO_OutputMin = 0;
    bool FIsochroneModeRequired = false;
    bool Read_IsochroneMode(pugi::xml_node node);
};

struct TSlotCluster {
    uint16_t FCount = 0;
    uint16_t FFieldbusType = 0;
    bool Read_SlotCluster(pugi::xml_node node);
};

struct TEnergySavingModeItem {
    // uint8_t, so IDs above 255 cannot be stored.
    uint8_t FID = 0;
    uint32_t FTimeToPause = 0;
    uint32_t FRTTO = 0;
    uint32_t FTimeMinLengthOfStay = 0;
    // Decimal fractions in the running system's number format.
    float FPowerConsumption = 0;
    float FEnergyConsumptionToDestination = 0;
    float FEnergyConsumptionToOperation = 0;
    bool Read_EnergySavingModeItem(pugi::xml_node node);
};

struct TEnergySavingModeList {
    std::vector<TEnergySavingModeItem> EnergySavingModeItemList;
    bool Read_EnergySavingModeList(pugi::xml_node node);
};

struct TMeasurementValue {
    uint16_t FID = 0;
    // Both accuracy fields are single bytes, unlike the 16-bit FID.
    uint8_t FAccuracyDomain = 0;
    uint8_t FAccuracyClass = 0;
    bool Read_MeasurementValue(pugi::xml_node node);
};

struct TMeasurementItem {
    uint16_t FNumber = 0;  // must be an integer, or the item fails
    std::vector<TMeasurementValue> MeasurementValueList;
    bool Read_MeasurementItem(pugi::xml_node node);
};

struct TMeasurementList {
    std::vector<TMeasurementItem> MeasurementItemList;
    bool Read_MeasurementList(pugi::xml_node node);
};

struct TPROFIenergy {
    std::string FProfileVersion;
    std::string FEntityClass;
    std::string FEntitySubclass;
    bool FDynamicTimeAndEnergyValues = false;
    bool FPESAP_uses_PROFIenergyASE = false;
    // Both lists are null by default, and owning them makes TPROFIenergy non-copyable.
    std::unique_ptr<TEnergySavingModeList> EnergySavingModeList;
    std::unique_ptr<TMeasurementList> MeasurementList;
    bool Read_PROFIenergy(pugi::xml_node node);
};

struct TObserver {
    std::string FTypeObserver;
    bool Read_Observer(pugi::xml_node node);
};

struct TReportingSystemEvents {
    std::vector<TObserver> ObserverList;
    bool Read_ReportingSystemEvents(pugi::xml_node node);
};

// ---- interface and port sections ------------------------------------------------------------

struct TRT_Class3Properties {
    std::string FStartupMode;
    std::string FForwardingMode;
    uint16_t FMaxBridgeDelay = 0;
    uint16_t FMaxBridgeDelayFFW = 0;
    uint16_t FMaxDFP_Feed = 0;
    uint16_t FMaxDFP_Frames = 0;
    bool FAlignDFP_Subframes = false;
    bool FDFP_OutboundTruncationSupported = false;
    bool FDFP_RedundantPathLayoutSupported = false;
    uint16_t FMaxNumberIR_FrameData = 0;
    uint16_t FMaxRangeIR_FrameID = 0;
    std::string FFragmentationType;
    uint16_t FMaxRedPeriodLength = 0;
    uint16_t FMinFSO = 0;
    uint16_t FMinRTC3_Gap = 0;
    // One of two 32-bit fields here, together with FMaxRetentionTime; the other numbers are
    // 16-bit.
    uint32_t FMinYellowTime = 0;
    uint16_t FYellowSafetyMargin = 0;
    uint32_t FMaxRetentionTime = 0;
    bool Read_RT_Class3Properties(pugi::xml_node node);
};

struct TSynchronisationMode {
    std::string FSupportedRole;
    uint16_t FMaxLocalJitter = 0;
    uint16_t FT_PLL_MAX = 0;
    uint16_t FPeerToPeerJitter = 0;
    std::string FSupportedSyncProtocols;
    bool Read_SynchronisationMode(pugi::xml_node node);
};

struct TInterconnection {
    std::string FSupportedMRP_InterconnRole;
    // A single byte, like FMaxMRP_Instances in TMediaRedundancy.
    uint8_t FMaxMRP_InterconnInstances = 0;
    bool Read_Interconnection(pugi::xml_node node);
};

struct TMediaRedundancy {
    std::string FSupportedRole;
    std::string FSupportedMultipleRole;
    uint8_t FMaxMRP_Instances = 0;
    bool FMRPD_Supported = false;
    bool FMRT_Supported = false;
    bool FAdditionalProtocolsSupported = false;
    bool FAdditionalForwardingRulesSupported = false;
    // Null by default; owning it makes TMediaRedundancy non-copyable.
    std::unique_ptr<TInterconnection> Interconnection;
    bool Read_MediaRedundancy(pugi::xml_node node);
};

struct TMAUTypeItem {
    uint16_t FValue = 0;
    uint16_t FExtension = 0;
    bool FAdjustSupported = false;
    bool Read_MAUTypeItem(pugi::xml_node node);
};

struct TMAUTypeList {
    // Applies to the list as a whole; each item has its own FAdjustSupported.
    bool FExtensionSupported = false;
    std::vector<TMAUTypeItem> MAUTypeItemList;
    bool Read_MAUTypeList(pugi::xml_node node);
};

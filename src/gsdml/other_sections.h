#pragma once
// The further description sections: diagnosis, alarms, logbook, and the extra sections of
// access points, submodules, interfaces and ports.
#include <pugixml.hpp>

class TChannelDiagList {
public:
    TChannelDiagList() = default;
    bool Read_ChannelDiagList(pugi::xml_node node);
};

class TChannelProcessAlarmList {
public:
    TChannelProcessAlarmList() = default;
    bool Read_ChannelProcessAlarmList(pugi::xml_node node);
};

class TUnitDiagTypeList {
public:
    TUnitDiagTypeList() = default;
    bool Read_UnitDiagTypeList(pugi::xml_node node);
};

class TLogBookEntryList {
public:
    TLogBookEntryList() = default;
    bool Read_LogBookEntryList(pugi::xml_node node);
};

class TGraphics {
public:
    TGraphics() = default;
    bool Read_Graphics(pugi::xml_node node);
};

class TIsochroneMode {
public:
    TIsochroneMode() = default;
    bool Read_IsochroneMode(pugi::xml_node node);
};

class TSlotCluster {
public:
    TSlotCluster() = default;
    bool Read_SlotCluster(pugi::xml_node node);
};

class TPROFIenergy {
public:
    TPROFIenergy() = default;
    bool Read_PROFIenergy(pugi::xml_node node);
};

class TReportingSystemEvents {
public:
    TReportingSystemEvents() = default;
    bool Read_ReportingSystemEvents(pugi::xml_node node);
};

class TRT_Class3Properties {
public:
    TRT_Class3Properties() = default;
    bool Read_RT_Class3Properties(pugi::xml_node node);
};

class TSynchronisationMode {
public:
    TSynchronisationMode() = default;
    bool Read_SynchronisationMode(pugi::xml_node node);
};

class TMediaRedundancy {
public:
    TMediaRedundancy() = default;
    bool Read_MediaRedundancy(pugi::xml_node node);
};

class TMAUTypeList {
public:
    TMAUTypeList() = default;
    bool Read_MAUTypeList(pugi::xml_node node);
};

class TARVendorBlock {
public:
    TARVendorBlock() = default;
    bool Read_ARVendorBlock(pugi::xml_node node);
};

class TApplicationRelations {
public:
    TApplicationRelations() = default;
    bool Read_ApplicationRelations(pugi::xml_node node);
};

class TSystemRedundancy {
public:
    TSystemRedundancy() = default;
    bool Read_SystemRedundancy(pugi::xml_node node);
};

class TSlotList {
public:
    TSlotList() = default;
    bool Read_SlotList(pugi::xml_node node);
};

class TSlotGroups {
public:
    TSlotGroups() = default;
    bool Read_SlotGroups(pugi::xml_node node);
};

class TFieldbusIntegrationSlots {
public:
    TFieldbusIntegrationSlots() = default;
    bool Read_FieldbusIntegrationSlots(pugi::xml_node node);
};

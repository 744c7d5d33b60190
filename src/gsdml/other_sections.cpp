#include "gsdml/other_sections.h"

bool TChannelDiagList::Read_ChannelDiagList(pugi::xml_node) { return true; }
bool TChannelProcessAlarmList::Read_ChannelProcessAlarmList(pugi::xml_node) { return true; }
bool TUnitDiagTypeList::Read_UnitDiagTypeList(pugi::xml_node) { return true; }
bool TLogBookEntryList::Read_LogBookEntryList(pugi::xml_node) { return true; }
bool TGraphics::Read_Graphics(pugi::xml_node) { return true; }
bool TIsochroneMode::Read_IsochroneMode(pugi::xml_node) { return true; }
bool TSlotCluster::Read_SlotCluster(pugi::xml_node) { return true; }
bool TPROFIenergy::Read_PROFIenergy(pugi::xml_node) { return true; }
bool TReportingSystemEvents::Read_ReportingSystemEvents(pugi::xml_node) { return true; }
bool TRT_Class3Properties::Read_RT_Class3Properties(pugi::xml_node) { return true; }
bool TSynchronisationMode::Read_SynchronisationMode(pugi::xml_node) { return true; }
bool TMediaRedundancy::Read_MediaRedundancy(pugi::xml_node) { return true; }
bool TMAUTypeList::Read_MAUTypeList(pugi::xml_node) { return true; }
bool TARVendorBlock::Read_ARVendorBlock(pugi::xml_node) { return true; }
bool TApplicationRelations::Read_ApplicationRelations(pugi::xml_node) { return true; }
bool TSystemRedundancy::Read_SystemRedundancy(pugi::xml_node) { return true; }
bool TSlotList::Read_SlotList(pugi::xml_node) { return true; }
bool TSlotGroups::Read_SlotGroups(pugi::xml_node) { return true; }
bool TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots(pugi::xml_node) { return true; }

/*
 * Tests the reading of the remaining description sections: access point sections, diagnosis and
 * alarm lists that mix several item kinds, required Name children, decimal and strict integer
 * attributes, interface and port sections, and submodule sections. Most tests hand an inline XML
 * fragment to Read_Xml together with the element's reader method and check the filled object.
 * Others wrap sections in a whole description with Description_With and decode it through Decodes,
 * where only the overall success counts. The real-file tests skip themselves when the shared
 * folder of description files is absent.
 */
#include "gsdml/other_sections.h"

#include <clocale>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "gsdml/document.h"
#include "gsdml/modules.h"
#include "inline_xml.h"

namespace {

// Uses a fresh TGSDML on each call, so no state carries between cases. Only the success flag of
// Decode_GSDML_Buffer is returned.
bool Decodes(const std::string& xml)
{
    TGSDML doc;
    return doc.Decode_GSDML_Buffer(xml.data(), xml.size());
}

// ---- access point sections ------------------------------------------------------------------

TEST(AccessPointSections, TimingOfApplicationRelations)
{
    struct Case {
        const char* xml;
        bool has_timing;
        const char* send_clock;
        const char* reduction_ratio;
    };
    // Without a TimingProperties child the pointer stays null. An empty child gets the defaults
    // "32" and the full ratio list. A ReductionRatio that is present but empty stays empty instead
    // of taking the default.
    const Case cases[] = {
        {R"(<ApplicationRelations AR_BlockVersion="1"/>)", false, "", ""},
        {R"(<ApplicationRelations><TimingProperties/></ApplicationRelations>)", true, "32",
         "1 2 4 8 16 32 64 128 256 512"},
        {R"(<ApplicationRelations><TimingProperties SendClock="8 16" ReductionRatio=""/></ApplicationRelations>)",
         true, "8 16", ""},
    };
    for (const Case& c : cases) {
        TApplicationRelations ar;
        EXPECT_TRUE(Read_Xml(ar, &TApplicationRelations::Read_ApplicationRelations, c.xml));
        ASSERT_EQ(ar.TimingProperties != nullptr, c.has_timing) << c.xml;
        if (!c.has_timing) continue;
        EXPECT_EQ(ar.TimingProperties->FSendClock, c.send_clock) << c.xml;
        EXPECT_EQ(ar.TimingProperties->FReductionRatio, c.reduction_ratio) << c.xml;
    }
}

TEST(AccessPointSections, NumbersWithParseDefaultOne)
{
    struct Case {
        const char* value;
        uint16_t min_rdht;
        uint8_t ar_sets;
    };
    // Text that is not a number, or is empty, falls back to 1, while "0" reads as a real 0. The
    // 8-bit NumberOfAR_Sets keeps 300 - 256 = 44, while the 16-bit MinRDHT keeps 300.
    const Case cases[] = {{"abc", 1, 1}, {"", 1, 1}, {"5", 5, 5}, {"300", 300, 44}, {"0", 0, 0}};
    for (const Case& c : cases) {
        TSystemRedundancy r;
        const std::string xml = std::string("<SystemRedundancy MinRDHT=\"") + c.value + "\" NumberOfAR_Sets=\"" +
                                c.value + "\" DeviceType=\"R2\"/>";
        EXPECT_TRUE(Read_Xml(r, &TSystemRedundancy::Read_SystemRedundancy, xml));
        EXPECT_EQ(r.FMinRDHT, c.min_rdht) << xml;
        EXPECT_EQ(r.FNumberOfAR_Sets, c.ar_sets) << xml;
        EXPECT_EQ(r.FMaxSwitchOverTime, 1) << xml;  // absent: the default
        EXPECT_EQ(r.FDeviceType, "R2");
    }
    TFieldbusIntegrationSlots slots;
    EXPECT_TRUE(Read_Xml(slots, &TFieldbusIntegrationSlots::Read_FieldbusIntegrationSlots,
                         R"(<FieldbusIntegrationSlots MaxSupported="many" Range="1..5"/>)"));
    // "many" is not a number, so MaxSupported takes the same fallback of 1.
    EXPECT_EQ(slots.FMaxSupported, 1);
    EXPECT_EQ(slots.FRange, "1..5");
}

TEST(AccessPointSections, HangUnderTheAccessPoint)
{
    // Seven optional sections follow the required ModuleInfo and IOConfigData. Each one must end
    // up in its own member of the access point.
    const std::string sections = R"(
        <ARVendorBlock><Request API="0x10" APStructureIdentifier="7"/><Request API="2"/></ARVendorBlock>
        <Graphics><GraphicItemRef TypeGraph="DeviceSymbol" GraphicItemTarget="G1"/></Graphics>
        <ApplicationRelations IOCR_BlockVersion="3"><TimingProperties/></ApplicationRelations>
        <SystemRedundancy MinRDHT="9"/>
        <SlotList><SlotItem SlotNumber="1" TextId="S1"/><SlotItem SlotNumber="2"/></SlotList>
        <SlotGroups><SlotGroup SlotList="1..3" Name="G_N" InfoText="G_I"/></SlotGroups>
        <FieldbusIntegrationSlots MaxSupported="4"/>)";
    TDeviceAccessPointItem ap;
    ASSERT_TRUE(Read_Xml(ap, &TDeviceAccessPointItem::Read_DeviceAccessPointItem,
                         "<DeviceAccessPointItem><ModuleInfo><Name/><InfoText/></ModuleInfo><IOConfigData/>" +
                             sections + "</DeviceAccessPointItem>"));
    ASSERT_TRUE(ap.ARVendorBlock && ap.Graphics && ap.ApplicationRelations && ap.SystemRedundancy && ap.SlotList &&
                ap.SlotGroups && ap.FieldbusIntegrationSlots);
    ASSERT_EQ(ap.ARVendorBlock->RequestList.size(), 2u);
    // The API "0x10" is read as hexadecimal, giving 16. The second Request with API "2" only adds
    // to the list count.
    EXPECT_EQ(ap.ARVendorBlock->RequestList[0].FAPI, 16u);
    EXPECT_EQ(ap.ARVendorBlock->RequestList[0].FAPStructureIdentifier, 7);
    EXPECT_EQ(ap.Graphics->GraphicItemRefList.at(0).FTypeGraph, "DeviceSymbol");
    EXPECT_EQ(ap.Graphics->GraphicItemRefList.at(0).FGraphicItemTarget, "G1");
    EXPECT_EQ(ap.ApplicationRelations->FIOCR_BlockVersion, 3);
    EXPECT_EQ(ap.SystemRedundancy->FMinRDHT, 9);
    ASSERT_EQ(ap.SlotList->SlotItemList.size(), 2u);
    EXPECT_EQ(ap.SlotList->SlotItemList[0].FTextId, "S1");
    EXPECT_EQ(ap.SlotGroups->SlotGroupList.at(0).FSlotList, "1..3");
    EXPECT_EQ(ap.SlotGroups->SlotGroupList.at(0).FName, "G_N");
    EXPECT_EQ(ap.SlotGroups->SlotGroupList.at(0).FInfoText, "G_I");
    EXPECT_EQ(ap.FieldbusIntegrationSlots->FMaxSupported, 4);
}

// ---- multi-kind lists -----------------------------------------------------------------------

TEST(MultiKindLists, ChannelDiagnosisListsFilledInOneWalk)
{
    TChannelDiagList list;
    // The reader fills three lists in one pass over the children, sorting by element name.
    // Comments and the unknown element are skipped without failing. Under
    // SystemDefinedChannelDiagItem, plain and profile ext items share one list in document order.
    ASSERT_TRUE(Read_Xml(list, &TChannelDiagList::Read_ChannelDiagList, R"(
        <ChannelDiagList>
          <ChannelDiagItem ErrorType="0x100" MaintenanceAlarmState="MD"><Name TextId="D1"/><Help TextId="H1"/>
            <ExtChannelDiagList>
              <ExtChannelDiagItem ErrorType="1"><Name TextId="E1"/>
                <ExtChannelAddValue><DataItem Id="3" DataType="Unsigned16"/><!-- c --><DataItem Id="4"/></ExtChannelAddValue>
              </ExtChannelDiagItem>
            </ExtChannelDiagList>
          </ChannelDiagItem>
          <!-- comment between kinds -->
          <Unknown/>
          <SystemDefinedChannelDiagItem ErrorType="9">
            <ExtChannelDiagList>
              <ExtChannelDiagItem ErrorType="1"><Name TextId="E1"/></ExtChannelDiagItem>
              <ProfileExtChannelDiagItem ErrorType="2" API="0x3A00">
                <ExtChannelDiagList><ExtChannelDiagItem ErrorType="5"><Name TextId="E5"/></ExtChannelDiagItem></ExtChannelDiagList>
              </ProfileExtChannelDiagItem>
              <ExtChannelDiagItem ErrorType="3"><Name TextId="E3"/></ExtChannelDiagItem>
            </ExtChannelDiagList>
          </SystemDefinedChannelDiagItem>
          <ProfileChannelDiagItem API="7" ErrorType="8"><Name TextId="P"/></ProfileChannelDiagItem>
        </ChannelDiagList>)"));
    ASSERT_EQ(list.ChannelDiagItemList.size(), 1u);
    ASSERT_EQ(list.SystemDefinedChannelDiagItemList.size(), 1u);
    ASSERT_EQ(list.ProfileChannelDiagItemList.size(), 1u);

    const TChannelDiagItem& item = list.ChannelDiagItemList[0];
    // "0x100" is read as hexadecimal, giving 256.
    EXPECT_EQ(item.FErrorType, 256);
    EXPECT_EQ(item.FMaintenanceAlarmState, "MD");
    EXPECT_EQ(item.FName, "D1");
    EXPECT_EQ(item.FHelp, "H1");
    ASSERT_EQ(item.ExtChannelDiagList.size(), 1u);
    // The second DataItem has no DataType but is still kept, making two entries.
    ASSERT_EQ(item.ExtChannelDiagList[0].ExtChannelAddValueList.size(), 2u);
    EXPECT_EQ(item.ExtChannelDiagList[0].ExtChannelAddValueList[0].FId, 3);
    EXPECT_EQ(item.ExtChannelDiagList[0].ExtChannelAddValueList[0].FDataType, "Unsigned16");

    const auto& ext = list.SystemDefinedChannelDiagItemList[0].ExtChannelDiagList;
    ASSERT_EQ(ext.size(), 3u);
    // The shared list holds pointers to a base type. Kind tells which derived type each entry is:
    // Plain, Profile, Plain, as written in the source.
    EXPECT_EQ(ext[0]->Kind, TEntryKind::Plain);
    EXPECT_EQ(ext[1]->Kind, TEntryKind::Profile);
    EXPECT_EQ(ext[2]->Kind, TEntryKind::Plain);
    // A static_cast is used only after Kind was checked above. A wrong Kind would make this cast
    // undefined.
    EXPECT_EQ(static_cast<const TExtChannelDiagItem&>(*ext[2]).FErrorType, 3);
    // A dynamic_cast to a reference throws std::bad_cast on a wrong type, so this also confirms
    // the stored object's real type.
    const auto& profile = dynamic_cast<const TProfileExtChannelDiagItem&>(*ext[1]);
    EXPECT_EQ(profile.FAPI, 0x3A00u);
    EXPECT_EQ(profile.FErrorType, 2);
    // The profile ext item holds its own nested ExtChannelDiagList, read with the same reader as
    // the outer list.
    ASSERT_EQ(profile.ExtChannelDiagList.size(), 1u);

    EXPECT_EQ(list.ProfileChannelDiagItemList[0].FAPI, 7u);
    EXPECT_EQ(list.ProfileChannelDiagItemList[0].FErrorType, 8);
}

TEST(MultiKindLists, ProcessAlarmsAndUnitDiagnosisTypes)
{
    TChannelProcessAlarmList alarms;
    ASSERT_TRUE(Read_Xml(alarms, &TChannelProcessAlarmList::Read_ChannelProcessAlarmList, R"(
        <ChannelProcessAlarmList>
          <ProfileChannelProcessAlarmItem API="5" Reason="6"><Name TextId="PA"/>
            <ExtChannelProcessAlarmList>
              <ProfileExtChannelProcessAlarmItem Reason="1" API="9"/>
              <ExtChannelProcessAlarmItem Reason="2"><Name TextId="X"/>
                <ProcessAlarmReasonAddValue><DataItem Id="1" DataType="Unsigned8"/></ProcessAlarmReasonAddValue>
              </ExtChannelProcessAlarmItem>
            </ExtChannelProcessAlarmList>
          </ProfileChannelProcessAlarmItem>
          <ChannelProcessAlarmItem Reason="3"><Name TextId="A"/></ChannelProcessAlarmItem>
          <SystemDefinedChannelProcessAlarmItem Reason="4">
            <ExtChannelProcessAlarmList><ExtChannelProcessAlarmItem Reason="7"><Name TextId="Y"/></ExtChannelProcessAlarmItem>
              <ProfileExtChannelProcessAlarmItem Reason="8" API="0x10"/></ExtChannelProcessAlarmList>
          </SystemDefinedChannelProcessAlarmItem>
        </ChannelProcessAlarmList>)"));
    // The three alarm kinds are listed in the source in a different order from the members, and
    // each still goes to its own list.
    ASSERT_EQ(alarms.ChannelProcessAlarmItem.size(), 1u);
    ASSERT_EQ(alarms.SystemDefinedChannelProcessAlarmItem.size(), 1u);
    ASSERT_EQ(alarms.ProfileChannelProcessAlarmItem.size(), 1u);
    const auto& ext = alarms.ProfileChannelProcessAlarmItem[0].ExtChannelProcessAlarmList;
    // Under the profile alarm, the profile ext item comes first and the plain one second, matching
    // document order rather than grouping by kind.
    ASSERT_EQ(ext.size(), 2u);
    ASSERT_EQ(ext[0]->Kind, TEntryKind::Profile);
    EXPECT_EQ(dynamic_cast<const TProfileExtChannelProcessAlarmItem&>(*ext[0]).FAPI, 9u);
    EXPECT_EQ(dynamic_cast<const TProfileExtChannelProcessAlarmItem&>(*ext[0]).FReason, 1);
    ASSERT_EQ(ext[1]->Kind, TEntryKind::Plain);
    const auto& plain = dynamic_cast<const TExtChannelProcessAlarmItem&>(*ext[1]);
    EXPECT_EQ(plain.FName, "X");
    EXPECT_EQ(plain.ProcessAlarmReasonAddValueList.at(0).FDataType, "Unsigned8");
    const auto& system_ext = alarms.SystemDefinedChannelProcessAlarmItem[0].ExtChannelProcessAlarmList;
    ASSERT_EQ(system_ext.size(), 2u);
    EXPECT_EQ(system_ext[0]->Kind, TEntryKind::Plain);
    ASSERT_EQ(system_ext[1]->Kind, TEntryKind::Profile);
    // The API "0x10" in the system-defined alarm's profile ext item is read as hexadecimal, giving
    // 16.
    EXPECT_EQ(dynamic_cast<const TProfileExtChannelProcessAlarmItem&>(*system_ext[1]).FAPI, 16u);

    TUnitDiagTypeList units;
    ASSERT_TRUE(Read_Xml(units, &TUnitDiagTypeList::Read_UnitDiagTypeList, R"(
        <UnitDiagTypeList>
          <ProfileUnitDiagTypeItem UserStructureIdentifier="0x8001" API="0x1234"><Ref ByteOffset="2" Length="4"/></ProfileUnitDiagTypeItem>
          <!-- no Name needed -->
          <UnitDiagTypeItem UserStructureIdentifier="1"><Name TextId="U"/>
            <Ref ValueItemTarget="V" ByteOffset="0" BitOffset="3" BitLength="2" TextId="R" DataType="Bit" DefaultValue="1"/>
            <Ref ByteOffset="1"/>
          </UnitDiagTypeItem>
        </UnitDiagTypeList>)"));
    // UnitDiagTypeList also holds base pointers with a Kind tag. The profile item needs no Name,
    // and its Ref is reached through the base type's ValueItemReferenceList.
    ASSERT_EQ(units.UnitDiagTypeList.size(), 2u);
    ASSERT_EQ(units.UnitDiagTypeList[0]->Kind, TEntryKind::Profile);
    EXPECT_EQ(units.UnitDiagTypeList[0]->FUserStructureIdentifier, 0x8001);
    EXPECT_EQ(dynamic_cast<const TProfileUnitDiagTypeItem&>(*units.UnitDiagTypeList[0]).FAPI, 0x1234u);
    EXPECT_EQ(units.UnitDiagTypeList[0]->ValueItemReferenceList.at(0).FLength, 4);
    const TUnitDiagTypeItem& unit = *units.UnitDiagTypeList[1];
    EXPECT_EQ(unit.Kind, TEntryKind::Plain);
    EXPECT_EQ(unit.FName, "U");
    // A bare Ref with only ByteOffset is still kept, so the plain item has two references.
    ASSERT_EQ(unit.ValueItemReferenceList.size(), 2u);
    EXPECT_EQ(unit.ValueItemReferenceList[0].FValueItemTarget, "V");
    EXPECT_EQ(unit.ValueItemReferenceList[0].FBitOffset, 3u);
    EXPECT_EQ(unit.ValueItemReferenceList[0].FBitLength, 2u);
    EXPECT_EQ(unit.ValueItemReferenceList[0].FDefaultValue, "1");
}

// ---- required names -------------------------------------------------------------------------

TEST(RequiredNames, MissingNameFailsTheDescription)
{
    struct Case {
        const char* sections;
        bool decodes;
    };
    // A Name child is required by ChannelDiagItem, ExtChannelDiagItem (even when nested inside a
    // profile ext item), ProfileChannelDiagItem, ChannelProcessAlarmItem, ErrorCode2Value and
    // ErrorCode2Item. SystemDefinedChannelProcessAlarmItem and UnitDiagTypeItem decode without
    // one. The third case has a Name on the outer item and still fails because of its inner item.
    const Case cases[] = {
        {R"(<ChannelDiagList><ChannelDiagItem ErrorType="1"><Name TextId="D"/></ChannelDiagItem></ChannelDiagList>)",
         true},
        {R"(<ChannelDiagList><ChannelDiagItem ErrorType="1"/></ChannelDiagList>)", false},
        {R"(<ChannelDiagList><ChannelDiagItem><Name TextId="D"/><ExtChannelDiagList><ExtChannelDiagItem/></ExtChannelDiagList></ChannelDiagItem></ChannelDiagList>)",
         false},
        {R"(<ChannelDiagList><SystemDefinedChannelDiagItem><ExtChannelDiagList><ProfileExtChannelDiagItem><ExtChannelDiagList><ExtChannelDiagItem/></ExtChannelDiagList></ProfileExtChannelDiagItem></ExtChannelDiagList></SystemDefinedChannelDiagItem></ChannelDiagList>)",
         false},
        {R"(<ChannelDiagList><ProfileChannelDiagItem API="1"/></ChannelDiagList>)", false},
        {R"(<ChannelProcessAlarmList><ChannelProcessAlarmItem Reason="1"/></ChannelProcessAlarmList>)", false},
        {R"(<ChannelProcessAlarmList><SystemDefinedChannelProcessAlarmItem Reason="1"/></ChannelProcessAlarmList>)",
         true},
        {R"(<UnitDiagTypeList><UnitDiagTypeItem UserStructureIdentifier="1"/></UnitDiagTypeList>)", true},
        {R"(<LogBookEntryList><LogBookEntryItem Status="1"><ErrorCode2Value/></LogBookEntryItem></LogBookEntryList>)",
         false},
        {R"(<LogBookEntryList><LogBookEntryItem><ErrorCode2List><ErrorCode2Item ErrorCode2="1"/></ErrorCode2List></LogBookEntryItem></LogBookEntryList>)",
         false},
        {R"(<LogBookEntryList><LogBookEntryItem><ErrorCode2List><ErrorCode2Item ErrorCode2="1"><Name TextId="E"/></ErrorCode2Item></ErrorCode2List></LogBookEntryItem></LogBookEntryList>)",
         true},
    };
    for (const Case& c : cases) EXPECT_EQ(Decodes(Description_With(c.sections)), c.decodes) << c.sections;
}

TEST(RequiredNames, FailingItemEndsItsListKeepingEarlierItems)
{
    TLogBookEntryItem entry;
    // The second ErrorCode2Item has a Help but no Name, so the read fails. Everything read before
    // it is kept: Status, ErrorCode2Value and the first item. The third item, which is valid, is
    // not read at all.
    EXPECT_FALSE(Read_Xml(entry, &TLogBookEntryItem::Read_LogBookEntryItem, R"(
        <LogBookEntryItem Status="0x20824E">
          <ErrorCode2Value><Name TextId="V"/><Help TextId="VH"/></ErrorCode2Value>
          <ErrorCode2List>
            <ErrorCode2Item ErrorCode2="0x101"><Name TextId="A"/></ErrorCode2Item>
            <ErrorCode2Item ErrorCode2="2"><Help TextId="no name"/></ErrorCode2Item>
            <ErrorCode2Item ErrorCode2="3"><Name TextId="C"/></ErrorCode2Item>
          </ErrorCode2List>
        </LogBookEntryItem>)"));
    // "0x20824E" is read as a hexadecimal 32-bit status.
    EXPECT_EQ(entry.FStatus, 0x20824Eu);
    ASSERT_NE(entry.ErrorCode2Value, nullptr);
    EXPECT_EQ(entry.ErrorCode2Value->FHelp, "VH");
    ASSERT_EQ(entry.ErrorCode2List.size(), 1u);
    EXPECT_EQ(entry.ErrorCode2List[0].FErrorCode2, 1);  // 8-bit field keeps the low byte
    EXPECT_EQ(entry.ErrorCode2List[0].FName, "A");
}

TEST(RequiredNames, DeepNestingFailsWithoutExhaustingTheStack)
{
    // Builds a chain of the given depth, where each level is a ProfileExtChannelDiagItem holding
    // an ExtChannelDiagList, under one SystemDefinedChannelDiagItem.
    auto nested = [](int levels) {
        std::string open, close;
        for (int i = 0; i < levels; ++i) {
            open += "<ProfileExtChannelDiagItem API=\"1\"><ExtChannelDiagList>";
            close += "</ExtChannelDiagList></ProfileExtChannelDiagItem>";
        }
        return "<ChannelDiagList><SystemDefinedChannelDiagItem><ExtChannelDiagList>" + open + close +
               "</ExtChannelDiagList></SystemDefinedChannelDiagItem></ChannelDiagList>";
    };
    // Five levels decode. At 100000 levels the decode must fail instead of recursing until the
    // stack runs out, so the limit lies somewhere between the two.
    EXPECT_TRUE(Decodes(Description_With(nested(5))));
    EXPECT_FALSE(Decodes(Description_With(nested(100000))));
}

// ---- submodule sections: decimals and strict integers ---------------------------------------

TEST(Decimals, EnergySavingModeFractions)
{
    struct Case {
        const char* text;
        float value;
    };
    // Both '.' and ',' are accepted as the decimal separator, and "1e3" gives 1000. Trailing text,
    // "inf", a hexadecimal value, an empty string or non-numeric text leave 0.
    const Case cases[] = {{"1.5", 1.5f}, {"-2.25", -2.25f}, {"3", 3.0f}, {"1e3", 1000.0f},
                          {"1,5", 1.5f}, {"abc", 0.0f}, {"", 0.0f},        {"1.5x", 0.0f},
                          {"inf", 0.0f}, {"0x10", 0.0f}};
    for (const Case& c : cases) {
        TEnergySavingModeItem item;
        const std::string xml = std::string("<EnergySavingModeItem ID=\"258\" TimeToPause=\"10\" PowerConsumption=\"") +
                                c.text + "\" EnergyConsumptionToOperation=\"0.25\"/>";
        EXPECT_TRUE(Read_Xml(item, &TEnergySavingModeItem::Read_EnergySavingModeItem, xml));
        EXPECT_FLOAT_EQ(item.FPowerConsumption, c.value) << xml;
        EXPECT_FLOAT_EQ(item.FEnergyConsumptionToOperation, 0.25f);
        // EnergyConsumptionToDestination is absent from the XML and must stay 0.
        EXPECT_FLOAT_EQ(item.FEnergyConsumptionToDestination, 0.0f);
        // ID "258" is expected to read as 258 - 256 = 2, the low byte.
        EXPECT_EQ(item.FID, 2);
        EXPECT_EQ(item.FTimeToPause, 10u);
    }
}

// The locale plays no part: under a decimal-comma locale both separators still read.
TEST(Decimals, IndependentOfTheLocale)
{
    // The name is copied into a std::string because the pointer returned by setlocale may be
    // overwritten by the next setlocale call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    bool comma = false;
    // The first installed locale among these candidates is used. If none is installed, the test
    // skips instead of passing trivially.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "it_IT.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            comma = true;
            break;
        }
    if (!comma) GTEST_SKIP() << "no locale with a decimal comma installed";
    TEnergySavingModeItem with_comma, with_point;
    // The return values are not checked, because only the parsed number matters here.
    Read_Xml(with_comma, &TEnergySavingModeItem::Read_EnergySavingModeItem,
             R"(<EnergySavingModeItem PowerConsumption="1,5"/>)");
    Read_Xml(with_point, &TEnergySavingModeItem::Read_EnergySavingModeItem,
             R"(<EnergySavingModeItem PowerConsumption="1.5"/>)");
    // The saved numeric locale is restored before the expectations, so later tests run under the
    // original locale whatever the outcome.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_FLOAT_EQ(with_comma.FPowerConsumption, 1.5f);
    EXPECT_FLOAT_EQ(with_point.FPowerConsumption, 1.5f);
}

TEST(StrictConversions, MeasurementNumberMustBeAnInteger)
{
    struct Case {
        const char* number;
        bool reads;
        uint16_t value;
    };
    // Number must be a whole integer, decimal or hexadecimal. A trailing space, a fraction or an
    // empty value fails the read.
    const Case cases[] = {{"12", true, 12}, {"0x10", true, 16}, {"abc", false, 0},
                          {"12 ", false, 0}, {"", false, 0},     {"1.5", false, 0}};
    for (const Case& c : cases) {
        TMeasurementItem item;
        const std::string xml =
            std::string("<MeasurementItem Number=\"") + c.number + "\"><MeasurementValue ID=\"1\"/></MeasurementItem>";
        // On failure FNumber stays 0 and no MeasurementValue child is read. This shows the read
        // stops at the bad attribute, before the children.
        EXPECT_EQ(Read_Xml(item, &TMeasurementItem::Read_MeasurementItem, xml), c.reads) << xml;
        EXPECT_EQ(item.FNumber, c.value) << xml;
        EXPECT_EQ(item.MeasurementValueList.size(), c.reads ? 1u : 0u) << xml;
    }
}

TEST(StrictConversions, FailedMeasurementEndsItsListButNotTheSubmodule)
{
    TSubmoduleItem submodule;
    // The second MeasurementItem's Number "abc" fails. Its list keeps the first item and drops the
    // third, but the submodule read still returns true.
    ASSERT_TRUE(Read_Xml(submodule, &TSubmoduleItem::Read_SubmoduleItem, R"(
        <SubmoduleItem ID="S"><IOData/>
          <PROFIenergy ProfileVersion="V1.2" DynamicTimeAndEnergyValues="true">
            <EnergySavingModeList><EnergySavingModeItem ID="1" PowerConsumption="2.5"/></EnergySavingModeList>
            <MeasurementList>
              <MeasurementItem Number="1"><MeasurementValue ID="3" AccuracyDomain="1" AccuracyClass="12"/></MeasurementItem>
              <MeasurementItem Number="abc"/>
              <MeasurementItem Number="3"/>
            </MeasurementList>
          </PROFIenergy>
          <ReportingSystemEvents><Observer TypeObserver="Port"/></ReportingSystemEvents>
        </SubmoduleItem>)"));
    ASSERT_NE(submodule.PROFIenergy, nullptr);
    const TPROFIenergy& pe = *submodule.PROFIenergy;
    EXPECT_EQ(pe.FProfileVersion, "V1.2");
    EXPECT_TRUE(pe.FDynamicTimeAndEnergyValues);
    ASSERT_NE(pe.EnergySavingModeList, nullptr);
    EXPECT_FLOAT_EQ(pe.EnergySavingModeList->EnergySavingModeItemList.at(0).FPowerConsumption, 2.5f);
    ASSERT_NE(pe.MeasurementList, nullptr);
    ASSERT_EQ(pe.MeasurementList->MeasurementItemList.size(), 1u);
    EXPECT_EQ(pe.MeasurementList->MeasurementItemList[0].MeasurementValueList.at(0).FAccuracyClass, 12);
    // The ReportingSystemEvents section comes after PROFIenergy in the XML, so this also shows
    // that reading went on past the failed measurement.
    ASSERT_NE(submodule.ReportingSystemEvents, nullptr);  // read after the ignored failure
    EXPECT_EQ(submodule.ReportingSystemEvents->ObserverList.at(0).FTypeObserver, "Port");
}

// ---- interface and port sections ------------------------------------------------------------

TEST(InterfaceSections, RedundancySynchronisationAndMauTypes)
{
    TSystemDefinedSubmoduleList list;
    // A single interface item and a list of ports are read from one parent. The interface's
    // optional sections each become their own pointer, which stays null when the section is
    // absent.
    ASSERT_TRUE(Read_Xml(list, &TSystemDefinedSubmoduleList::Read_SystemDefinedSubmoduleList, R"(
        <SystemDefinedSubmoduleList>
          <InterfaceSubmoduleItem ID="I">
            <RT_Class3Properties MaxBridgeDelay="0x1F4" MinYellowTime="70000" ForwardingMode="Absolute" AlignDFP_Subframes="true"/>
            <SynchronisationMode SupportedRole="SyncSlave" T_PLL_MAX="1000" SupportedSyncProtocols="PTCP"/>
            <MediaRedundancy SupportedRole="Client" MaxMRP_Instances="258" MRPD_Supported="true">
              <Interconnection SupportedMRP_InterconnRole="Client" MaxMRP_InterconnInstances="2"/>
            </MediaRedundancy>
          </InterfaceSubmoduleItem>
          <PortSubmoduleItem ID="P1" SubslotNumber="32769">
            <MAUTypeList ExtensionSupported="true"><MAUTypeItem Value="30" AdjustSupported="true"/><MAUTypeItem Value="16" Extension="1"/></MAUTypeList>
          </PortSubmoduleItem>
        </SystemDefinedSubmoduleList>)"));
    const TInterfaceSubmoduleItem& i = list.InterfaceSubmoduleItem;
    ASSERT_TRUE(i.RT_Class3Properties && i.SynchronisationMode && i.MediaRedundancy);
    // "0x1F4" is read as hexadecimal, giving 500. MinYellowTime keeps the full 70000, so its field
    // is wider than 16 bits.
    EXPECT_EQ(i.RT_Class3Properties->FMaxBridgeDelay, 500);
    EXPECT_EQ(i.RT_Class3Properties->FMinYellowTime, 70000u);
    EXPECT_EQ(i.RT_Class3Properties->FForwardingMode, "Absolute");
    EXPECT_TRUE(i.RT_Class3Properties->FAlignDFP_Subframes);
    EXPECT_EQ(i.SynchronisationMode->FT_PLL_MAX, 1000);
    EXPECT_EQ(i.SynchronisationMode->FSupportedSyncProtocols, "PTCP");
    // MaxMRP_Instances "258" is expected to become 258 - 256 = 2, which fits an 8-bit field.
    EXPECT_EQ(i.MediaRedundancy->FMaxMRP_Instances, 2);
    EXPECT_TRUE(i.MediaRedundancy->FMRPD_Supported);
    ASSERT_NE(i.MediaRedundancy->Interconnection, nullptr);
    EXPECT_EQ(i.MediaRedundancy->Interconnection->FMaxMRP_InterconnInstances, 2);

    ASSERT_EQ(list.PortSubmoduleItemList.size(), 1u);
    const TMAUTypeList& mau = list.PortSubmoduleItemList[0].MAUTypeList;
    EXPECT_TRUE(mau.FExtensionSupported);
    ASSERT_EQ(mau.MAUTypeItemList.size(), 2u);
    EXPECT_TRUE(mau.MAUTypeItemList[0].FAdjustSupported);
    // The second MAU type has no AdjustSupported attribute but an explicit Extension of 1.
    EXPECT_EQ(mau.MAUTypeItemList[1].FValue, 16);
    EXPECT_EQ(mau.MAUTypeItemList[1].FExtension, 1);
}

TEST(SubmoduleSections, IsochroneModeAndSlotCluster)
{
    TVirtualSubmoduleItem sub;
    // The timing values are chosen to show each field's width. 70001 lands in 16 bits as 70001 -
    // 65536 = 4465, while T_IO_Base keeps 0x10000 (65536) whole.
    ASSERT_TRUE(Read_Xml(sub, &TVirtualSubmoduleItem::Read_VirtualSubmoduleItem, R"(
        <VirtualSubmoduleItem ID="V"><IOData/>
          <IsochroneMode T_DC_Base="8" T_DC_Min="70001" T_IO_Base="0x10000" IsochroneModeRequired="true"/>
          <SlotCluster Count="3" FieldbusType="2"/>
        </VirtualSubmoduleItem>)"));
    ASSERT_TRUE(sub.IsochroneMode && sub.SlotCluster);
    EXPECT_EQ(sub.IsochroneMode->FT_DC_Base, 8);
    EXPECT_EQ(sub.IsochroneMode->FT_DC_Min, 4465);
    EXPECT_EQ(sub.IsochroneMode->FT_IO_Base, 65536u);
    EXPECT_TRUE(sub.IsochroneMode->FIsochroneModeRequired);
    EXPECT_EQ(sub.SlotCluster->FCount, 3);
    EXPECT_EQ(sub.SlotCluster->FFieldbusType, 2);
}

// ---- real description files -----------------------------------------------------------------

TEST(OtherSectionsRealFiles, LogbookAndPortMauTypes)
{
    // The path is built before the presence check, but it is used only after the test knows the
    // shared files exist.
    const auto path = Shared_Gsdml("GSDML-V2.4-RT-Labs-P-Net-Sample-App-20210324.xml");
    if (!Shared_Gsdml_Present()) GTEST_SKIP() << "no shared files";
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    TGSDML doc;
    // Decode_GSDML wants the folder with a trailing '/' and the bare file name, so the full path
    // is split into those two parts.
    ASSERT_TRUE(doc.Decode_GSDML(path.parent_path().string() + "/", path.filename().string())) << doc.Last_Error;
    const TApplicationProcess& process = doc.ProfileBody.ApplicationProcess;
    ASSERT_NE(process.LogBookEntryList, nullptr);
    ASSERT_EQ(process.LogBookEntryList->LogBookEntryList.size(), 1u);
    const TLogBookEntryItem& entry = process.LogBookEntryList->LogBookEntryList[0];
    // 2130510 equals 0x20824E, the same status value used in the inline logbook test above.
    EXPECT_EQ(entry.FStatus, 2130510u);
    ASSERT_NE(entry.ErrorCode2Value, nullptr);
    EXPECT_EQ(entry.ErrorCode2Value->FName, "IDT_CUSTOM_LOGBOOK_1");

    const TDeviceAccessPointItem& dap = process.DeviceAccessPointList->DevAccPointItemList.at(0);
    ASSERT_NE(dap.SystemDefinedSubmoduleList, nullptr);
    ASSERT_EQ(dap.SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 1u);
    const auto& mau = dap.SystemDefinedSubmoduleList->PortSubmoduleItemList[0].MAUTypeList.MAUTypeItemList;
    // The three MAU types are checked only at the two ends of the list, 30 and 5.
    ASSERT_EQ(mau.size(), 3u);
    EXPECT_EQ(mau[0].FValue, 30);
    EXPECT_EQ(mau[2].FValue, 5);
    ASSERT_NE(dap.Graphics, nullptr);
    EXPECT_EQ(dap.Graphics->GraphicItemRefList.at(0).FGraphicItemTarget, "RT-LabsStackImage");
}

TEST(OtherSectionsRealFiles, EveryFileDecodes)
{
    // Every .xml file in the folder must decode, and a failure prints the decoder's Last_Error.
    // Unlike SpotChecks, no file count is checked, so a folder with no .xml files passes.
    const std::filesystem::path dir(SHARED_GSDML_DIR);
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shared files";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        TGSDML doc;
        EXPECT_TRUE(doc.Decode_GSDML(dir.string() + "/", entry.path().filename().string()))
            << entry.path() << ": " << doc.Last_Error;
    }
}

}  // namespace

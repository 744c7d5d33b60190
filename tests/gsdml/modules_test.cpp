// Access points, modules and submodules: lookups, IO lengths, and the real description files.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "gsdml_test_support.h"

using gsdml_test::Access_Point;
using gsdml_test::Decode;
using gsdml_test::Default_Access_Point;
using gsdml_test::Description;
using gsdml_test::Element;

// Each type name maps to a fixed byte count. A composite name such as "Float32+Status8" gets one
// expected total of 5. Anything not matched exactly gives 0: a lowercase spelling, a trailing
// space, an empty string, "N8", or a string type with no size.
TEST(GsdmlIOData, DataTypeLengths)
{
    struct Case {
        const char* type;
        int bytes;
    };
    const Case cases[] = {
        {"Integer8", 1},  {"Unsigned8_S", 1}, {"Boolean", 1},
        {"Unsigned16", 2}, {"Unsigned8+Unsigned8", 2}, {"Unipolar2.16", 2}, {"X2", 2}, {"N2", 2},
        {"OctetString2+Unsigned8", 3},
        {"Float32", 4}, {"TimeOfDay without date indication", 4}, {"F_MessageTrailer4Byte", 4}, {"C4", 4},
        {"Float32+Status8", 5}, {"F_MessageTrailer5Byte", 5},
        {"TimeStamp", 6}, {"TimeDifference with date indication", 6},
        {"Date", 7},
        {"Float64", 8}, {"TimeStampDifferenceShort", 8}, {"NetworkTimeDifference", 8},
        {"VisibleString", 0}, {"OctetString", 0}, {"unsigned8", 0}, {"Unsigned8 ", 0}, {"", 0}, {"N8", 0},
    };
    for (const Case& c : cases) {
        TDataItem d;
        d.FDataType = c.type;
        EXPECT_EQ(d.GetLenData(), c.bytes) << c.type;
    }
    // A set FLength wins over the type's own size, so this Unsigned16 reports 4 instead of 2.
    TDataItem sized;
    sized.FDataType = "Unsigned16";
    sized.FLength = 4;
    EXPECT_EQ(sized.GetLenData(), 4) << "a Length attribute overrides the type's size";
}

// Each Length value is read by Read_DataItem on a Float32 item, whose own size is 4. "0x0A" reads
// as 10 and "$10" as 16. A leading space is accepted, but a trailing space, a fraction or a bare
// "0x" are not. Large values land in 16 bits: 70000 - 65536 = 4464, and -1 becomes 65535.
TEST(GsdmlIOData, LengthAttributeByTheNumberRule)
{
    // A Length that is not a number, or is zero, leaves the type's own size; a hexadecimal one
    // counts by its value.
    struct Case {
        const char* length;
        int bytes;
    };
    const Case cases[] = {
        {"abc", 4}, {"", 4},     {"4 ", 4},     {"1.5", 4},   {"0x", 4},      {"0", 4}, {"0x0", 4},
        {"0x0A", 10}, {"$10", 16}, {" 6", 6},   {"70000", 4464}, {"-1", 65535},
    };
    for (const Case& c : cases) {
        Element e(std::string("<DataItem DataType=\"Float32\" Length=\"") + c.length + "\"/>");
        TDataItem d;
        ASSERT_TRUE(d.Read_DataItem(e.node()));
        EXPECT_EQ(d.GetLenData(), c.bytes) << '"' << c.length << '"';
    }
}

// The Input sum is Unsigned8 (1) + Float32+Status8 (5) + OctetString with Length 10 (10) = 16. The
// BitDataItem and the Channel's 64-bit Data add nothing to it. With no Output element, Output
// stays null and Get_Output returns 0.
TEST(GsdmlIOData, InputAndOutputSums)
{
    Element e("<IOData><Input><DataItem DataType=\"Unsigned8\"/><DataItem DataType=\"Float32+Status8\"/>"
              "<DataItem DataType=\"OctetString\" Length=\"10\"><BitDataItem BitOffset=\"3\"/></DataItem>"
              "<Channel Number=\"1\"><Data BitLength=\"64\"/></Channel></Input></IOData>");
    TIOData io;
    ASSERT_TRUE(io.Read_IOData(e.node()));
    EXPECT_EQ(io.Get_Input(), 16);
    EXPECT_EQ(io.Get_Output(), 0) << "no Output element";
    EXPECT_FALSE(io.Output);
    EXPECT_EQ(io.Input->DataItemList[2].BitDataItemList.at(0).FBitOffset, 3);

    // More long items than an int can sum: the length stops at the top instead of wrapping.
    std::string many = "<IOData><Output>";
    // 33000 × 65535 = 2,162,655,000, which is above INT_MAX (2,147,483,647), so an unclamped int
    // sum would overflow.
    for (int i = 0; i < 33000; ++i) many += "<DataItem DataType=\"OctetString\" Length=\"65535\"/>";
    Element huge(many + "</Output></IOData>");
    TIOData big;
    ASSERT_TRUE(big.Read_IOData(huge.node()));
    EXPECT_EQ(big.Get_Output(), std::numeric_limits<int>::max());
}

// Subslot numbers are parsed as hexadecimal when prefixed, so "0x8000" matches 32768. Subslot 1 is
// listed twice, and the first entry's text "S1" is the one returned. An unknown number, or an
// access point with no SubslotList, gives an empty string.
TEST(GsdmlLookups, SubslotNames)
{
    TGSDML doc;
    ASSERT_TRUE(Decode(doc, Description(Access_Point("ID=\"A\"", "<SubslotList><SubslotItem SubslotNumber=\"1\" "
                                                                 "TextId=\"S1\"/><SubslotItem SubslotNumber=\"0x8000\" "
                                                                 "TextId=\"IF\"/><SubslotItem SubslotNumber=\"1\" "
                                                                 "TextId=\"dup\"/></SubslotList>") +
                                        Access_Point("ID=\"B\""))));
    const auto& aps = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
    EXPECT_EQ(aps[0].Get_SubslotName(1), "S1");
    EXPECT_EQ(aps[0].Get_SubslotName(32768), "IF");
    EXPECT_EQ(aps[0].Get_SubslotName(2), "");
    EXPECT_EQ(aps[1].Get_SubslotName(1), "") << "no subslot list";
}

TEST(GsdmlLookups, AccessPointByNameAndCategory)
{
    // All three access points share the name text id T_N, which the external text list resolves to
    // "Head", so only the category can tell them apart.
    const std::string aps = Access_Point("ID=\"A1\"", "", "T_N") + Access_Point("ID=\"A2\"", "", "T_N") +
                            Access_Point("ID=\"A3\"", "", "T_N");
    std::string xml = Description(aps, "", "<Text TextId=\"T_N\" Value=\"Head\"/><Text TextId=\"CAT\" Value=\"Heads\"/>");
    // A2 has a category with a text, A3 one without.
    xml.replace(xml.find("<ModuleInfo>", xml.find("A2")), 12, "<ModuleInfo CategoryRef=\"CAT\">");
    xml.replace(xml.find("<ModuleInfo>", xml.find("A3")), 12, "<ModuleInfo CategoryRef=\"RAW\">");
    TGSDML doc;
    ASSERT_TRUE(Decode(doc, xml));
    const TDeviceAccessPointList& list = *doc.ProfileBody.ApplicationProcess.DeviceAccessPointList;
    struct Case {
        const char* name;
        const char* category;
        const char* found;  // nullptr: none
    };
    // Names are compared as resolved text and case-sensitively, so "head" and the raw id "T_N"
    // find nothing. A2's category matches by its text "Heads" but not by its ref "CAT". A3's ref
    // "RAW" has no text, so A3 is found by the ref itself. An empty category returns A1.
    const Case cases[] = {
        {"Head", "", "A1"}, {"Head", "Heads", "A2"}, {"Head", "RAW", "A3"}, {"Head", "CAT", nullptr},
        {"head", "", nullptr}, {"T_N", "", nullptr}, {"Head", "Other", nullptr},
    };
    for (const Case& c : cases) {
        const TDeviceAccessPointItem* ap = list.Get_DeviceAccessPointItem(c.name, c.category, doc);
        if (!c.found) {
            EXPECT_EQ(ap, nullptr) << c.name << "/" << c.category;
        } else {
            ASSERT_NE(ap, nullptr) << c.name << "/" << c.category;
            EXPECT_EQ(ap->FID, c.found);
        }
    }
}

TEST(GsdmlLookups, ModulesByExactID)
{
    TGSDML doc;
    // The fixture folder path ends in '/' because Decode_GSDML takes the folder and the file name
    // as separate arguments.
    ASSERT_TRUE(doc.Decode_GSDML(std::string(FIXTURES_DIR) + "/gsdml/", "mini.xml"));
    const TApplicationProcess& ap = doc.ProfileBody.ApplicationProcess;
    // Module lookup uses the exact ID string: a different case or an empty ID returns null instead
    // of a near match.
    const TModuleItem* ai = ap.ModuleList->Get_ModuleItem("MOD_AI");
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->FModuleIdentNumber, 0x300u);
    EXPECT_EQ(ap.ModuleList->Get_ModuleItem("mod_ai"), nullptr);
    EXPECT_EQ(ap.ModuleList->Get_ModuleItem(""), nullptr);

    const TVirtualSubmoduleItem& sub = ai->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0);
    EXPECT_EQ(sub.IOData.Get_Input(), 15);
    EXPECT_EQ(sub.IOData.Get_Output(), 2);
    EXPECT_EQ(sub.IOData.Input->ChannelList.at(0).Data.FBitLength, 32);
    ASSERT_TRUE(sub.IOData.Input->ChannelList.at(0).Quality);

    const TDeviceAccessPointItem& dap = ap.DeviceAccessPointList->DevAccPointItemList.at(0);
    EXPECT_EQ(dap.VirtualSubmoduleList->VirtualSubmoduleItelList.at(0).FFixedInSubslots, "1");
    ASSERT_TRUE(dap.UseableModules);
    EXPECT_EQ(dap.UseableModules->ModuleItemRefList.at(1).FUsedInSlots, "2");
    const auto& sys = *dap.SystemDefinedSubmoduleList;
    // The interface submodule's subslot is the hexadecimal 0x8000 (32768), the same number tested
    // in SubslotNames.
    EXPECT_EQ(sys.InterfaceSubmoduleItem.FSubslotNumber, 0x8000);
    ASSERT_TRUE(sys.InterfaceSubmoduleItem.ApplicationRelationsIntSubItem);
    ASSERT_TRUE(sys.InterfaceSubmoduleItem.ApplicationRelationsIntSubItem->TimingProperties);
    EXPECT_EQ(sys.InterfaceSubmoduleItem.ApplicationRelationsIntSubItem->TimingProperties->FSendClock, "32");
    EXPECT_EQ(sys.PortSubmoduleItemList.at(0).FMaxPortRxDelay, 350);
    // As_Submodule is dereferenced directly, so this expects PLUG_A to be present in mini.xml's
    // submodule list.
    EXPECT_EQ(ap.SubmoduleList->Get_SubmoduleItem("PLUG_A")->As_Submodule()->FAPI, 0x3A00u);
}

TEST(GsdmlInterface, TimingPropertiesStartWithEmptyTexts)
{
    // Unlike the access point's own application relations, the interface's timing texts have no
    // defaults: an attribute the element leaves out stays empty.
    struct Case {
        const char* timing;
        const char* send_clock;
        const char* reduction_ratio;
    };
    const Case cases[] = {
        {"<TimingProperties/>", "", ""},
        {"<TimingProperties SendClock=\"8 16\"/>", "8 16", ""},
        {"<TimingProperties ReductionRatio=\"1 2 4\"/>", "", "1 2 4"},
    };
    for (const Case& c : cases) {
        // Inserting "RT_Class3" at offset 1, just after '<', turns "<TimingProperties/>" into
        // "<RT_Class3TimingProperties/>". Each case therefore gives both elements the same
        // attributes.
        const std::string rt3 = std::string(c.timing).replace(1, 0, "RT_Class3");
        Element e(std::string("<InterfaceSubmoduleItem ID=\"IF\"><ApplicationRelations>") + c.timing + rt3 +
                  "</ApplicationRelations></InterfaceSubmoduleItem>");
        TInterfaceSubmoduleItem item;
        ASSERT_TRUE(item.Read_InterfaceSubmoduleItem(e.node())) << c.timing;
        ASSERT_TRUE(item.ApplicationRelationsIntSubItem) << c.timing;
        const TApplicationRelationsIntSubItem& ar = *item.ApplicationRelationsIntSubItem;
        ASSERT_TRUE(ar.TimingProperties && ar.RT_Class3TimingProperties) << c.timing;
        EXPECT_EQ(ar.TimingProperties->FSendClock, c.send_clock) << c.timing;
        EXPECT_EQ(ar.TimingProperties->FReductionRatio, c.reduction_ratio) << c.timing;
        // No case sets ReductionRatioPow2, so it must stay empty in every case.
        EXPECT_EQ(ar.TimingProperties->FReductionRatioPow2, "") << c.timing;
        EXPECT_EQ(ar.RT_Class3TimingProperties->FSendClock, c.send_clock) << rt3;
        EXPECT_EQ(ar.RT_Class3TimingProperties->FReductionRatio, c.reduction_ratio) << rt3;
    }
}

// The real description files beside the project: skipped when the folder is absent; when it is
// here, every file named must be in it.
TEST(GsdmlRealFiles, SpotChecks)
{
    // The folder path gets a trailing '/' because later checks build file paths as dir + name, and
    // Decode_GSDML takes the folder and file separately.
    const std::string dir = std::string(SHARED_GSDML_DIR) + "/";
    if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << "no shared description files";

    // Every .xml file in the folder must decode. The count then guards against a folder with no
    // such files, which would otherwise pass silently.
    int decoded = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".xml") continue;
        TGSDML doc;
        EXPECT_TRUE(doc.Decode_GSDML(dir, entry.path().filename().string())) << entry.path() << doc.Last_Error;
        ++decoded;
    }
    EXPECT_GT(decoded, 0);

    struct Module {
        const char* id;
        uint32_t ident;
        const char* name;
        int in, out;
    };
    struct Case {
        const char* file;
        uint16_t vendor, device;
        const char* dap_name;
        const char* physical_slots;
        Module module;
    };
    // Each case names one access point by its resolved name text and one module by its ID. It
    // expects the module's ident number, its resolved name text (including the trailing space in
    // the first case), and the IO lengths of its first virtual submodule.
    const Case cases[] = {
        {"GSDML-V2.4-RT-Labs-P-Net-Sample-App-20210324.xml", 0xFEED, 0xBEEF, "P-Net Sample App", "0..4",
         {"IDM_13", 0x32, "DIO 8xLogicLevel ", 1, 1}},
        {"GSDML-V2.4-RT-Labs-P-Net-LAN9662-20220511.xml", 0x0493, 0x9662, "P-Net LAN9662 Sample", "0..12",
         {"IDM_6", 0x1006, "DI 1x800", 100, 0}},
        {"GSDML-V2.33-Conf#inspire-pnet-counter-20230105.xml", 0x0120, 0x0021, "TwinCAT Device V2.3, 1 Port", "0..2",
         {"WORD_O", 0x4100, "1 Word Output", 0, 2}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(std::filesystem::exists(dir + c.file)) << c.file << " is missing from " << dir;
        TGSDML doc;
        ASSERT_TRUE(doc.Decode_GSDML(dir, c.file)) << c.file;
        EXPECT_EQ(doc.ProfileBody.DeviceIdentity.FVendorID, c.vendor) << c.file;
        EXPECT_EQ(doc.ProfileBody.DeviceIdentity.FDeviceID, c.device) << c.file;
        const TApplicationProcess& ap = doc.ProfileBody.ApplicationProcess;
        // An empty category is passed, so the access point is found by its name text alone.
        const TDeviceAccessPointItem* dap = ap.DeviceAccessPointList->Get_DeviceAccessPointItem(c.dap_name, "", doc);
        ASSERT_NE(dap, nullptr) << c.file;
        EXPECT_EQ(dap->FPhysicalSlots, c.physical_slots);
        EXPECT_EQ(dap->FFixedInSlots, "0");
        ASSERT_TRUE(ap.ModuleList);
        const TModuleItem* m = ap.ModuleList->Get_ModuleItem(c.module.id);
        ASSERT_NE(m, nullptr) << c.file;
        EXPECT_EQ(m->FModuleIdentNumber, c.module.ident);
        // FName holds a text id, and GetString_ExternalTextList resolves it against the document's
        // texts before the compare.
        EXPECT_EQ(doc.GetString_ExternalTextList(m->ModuleInfo.FName), c.module.name);
        const TIOData& io = m->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0).IOData;
        EXPECT_EQ(io.Get_Input(), c.module.in) << c.file;
        EXPECT_EQ(io.Get_Output(), c.module.out) << c.file;
    }

    // Interface and ports of a real access point.
    TGSDML doc;
    // The sample file is decoded again so its first access point's interface, port and record data
    // can be checked directly.
    ASSERT_TRUE(doc.Decode_GSDML(dir, "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20210324.xml")) << doc.Last_Error;
    {
        const auto& dap = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0);
        ASSERT_TRUE(dap.SystemDefinedSubmoduleList);
        EXPECT_EQ(dap.SystemDefinedSubmoduleList->InterfaceSubmoduleItem.FSubmoduleIdentNumber, 0x8000u);
        EXPECT_EQ(dap.SystemDefinedSubmoduleList->PortSubmoduleItemList.size(), 1u) << "the second port is commented out";
        EXPECT_TRUE(dap.FMultipleWriteSupported);
        EXPECT_EQ(dap.FNumberOfDeviceAccessAR, 1);
        const TModuleItem* dio = doc.ProfileBody.ApplicationProcess.ModuleList->Get_ModuleItem("IDM_13");
        ASSERT_NE(dio, nullptr);
        EXPECT_TRUE(dio->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0).RecordDataList) << "its parameter records";
        // IDM_11 is expected to carry no RecordDataList, in contrast to IDM_13 just above.
        EXPECT_FALSE(doc.ProfileBody.ApplicationProcess.ModuleList->Get_ModuleItem("IDM_11")
                         ->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0).RecordDataList);
    }
}

// The rules every description reader follows: numbers, booleans, strict conversions, child kinds,
// chained and ignored results, list walks.
#include <gtest/gtest.h>

#include "gsdml/reading.h"
#include "gsdml_test_support.h"

using gsdml_test::Access_Point;
using gsdml_test::Decode;
using gsdml_test::Default_Access_Point;
using gsdml_test::Description;
using gsdml_test::Element;

// A single text is read into two 16-bit fields that have different parse defaults. Hex is accepted
// with "0x", "$" or "X" prefixes, so "$FF" gives 255 and "X10" gives 16. Leading spaces are
// accepted but trailing ones are not. Results wrap to 16 bits: 70000 gives 4464 and -1 gives
// 0xFFFF. A text that does not parse, such as "abc", an empty string or 4294967296, gives vendor 0
// and device 1.
TEST(GsdmlNumbers, NumberRuleOnFieldsOfEachWidth)
{
    struct Case {
        const char* value;
        uint16_t vendor;  // 16-bit, parse default 0
        uint16_t device;  // 16-bit, parse default 1
    };
    const Case cases[] = {
        {"0x002A", 42, 42}, {" 42", 42, 42},       {"42 ", 0, 1},    {"", 0, 1},
        {"abc", 0, 1},      {"70000", 4464, 4464}, {"$FF", 255, 255}, {"-1", 0xFFFF, 0xFFFF},
        {"X10", 16, 16},    {"4294967296", 0, 1},
    };
    for (const Case& c : cases) {
        const std::string v = c.value;
        Element e("<DeviceIdentity VendorID=\"" + v + "\" DeviceID=\"" + v + "\"/>");
        TDeviceIdentity id;
        EXPECT_TRUE(id.Read_DeviceIdentity(e.node()));
        EXPECT_EQ(id.FVendorID, c.vendor) << v;
        EXPECT_EQ(id.FDeviceID, c.device) << v;
    }
    // 8-bit and 32-bit fields keep their own widths.
    Element e("<DeviceAccessPointItem NumberOfImplicitAR=\"0x1FF\" MaxSupportedRecordSize=\"0xFFFFFFFF\"/>");
    // NumberOfImplicitAR 0x1FF (511) keeps its low byte 0xFF in the 8-bit field.
    // MaxSupportedRecordSize 0xFFFFFFFF fits its 32-bit field unchanged.
    TDeviceAccessPointItem ap;
    ap.Read_DeviceAccessPointItem(e.node());
    EXPECT_EQ(ap.FNumberOfImplicitAR, 0xFF);
    EXPECT_EQ(ap.FMaxSupportedRecordSize, 0xFFFFFFFFu);
}

TEST(GsdmlNumbers, ParseDefaultsAndConstructorDefaultsDiffer)
{
    // Access point: absent keeps 0, invalid gives 1. Module: absent keeps 1.
    TGSDML doc;
    // Access point B's ModuleIdentNumber "x1g" does not parse, which tells the parse default apart
    // from A's untouched constructor value.
    ASSERT_TRUE(Decode(doc, Description(Access_Point("ID=\"A\"") + Access_Point("ID=\"B\" ModuleIdentNumber=\"x1g\""),
                                        "<ModuleList><ModuleItem ID=\"M\"><ModuleInfo><Name/><InfoText/></ModuleInfo>"
                                        "</ModuleItem></ModuleList>")));
    const auto& aps = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
    ASSERT_EQ(aps.size(), 2u);
    EXPECT_EQ(aps[0].FModuleIdentNumber, 0u);
    EXPECT_EQ(aps[1].FModuleIdentNumber, 1u);
    // FFixedInSlots starts as the text "0" when the attribute is absent.
    EXPECT_EQ(aps[0].FFixedInSlots, "0");
    EXPECT_EQ(doc.ProfileBody.ApplicationProcess.ModuleList->ModuleItemList.at(0).FModuleIdentNumber, 1u);
    EXPECT_EQ(doc.ProfileBody.DeviceIdentity.FDeviceID, 2);
}

// Only "true" counts as true, compared without regard to letter case and after trimming spaces,
// tabs and newlines. Any other present value, even an empty one, writes false.
TEST(GsdmlBooleans, OnlyTrueTextIsTrueAndPresentInvalidOverwrites)
{
    struct Case {
        const char* value;
        bool expected;
    };
    const Case cases[] = {{"true", true}, {" TRUE ", true}, {"True", true}, {"1", false},
                          {"yes", false}, {"", false},      {"truex", false},
                          {"false", false}, {"\ttrue\n", true}, {"true ", true}};
    for (const Case& c : cases) {
        Element e(std::string("<DataItem UseAsBits=\"") + c.value + "\"/>");
        TDataItem d;
        // Starts from the opposite of the expected value, so the test passes only if the reader
        // actually writes the field.
        d.FUseAsBits = !c.expected;
        d.Read_DataItem(e.node());
        EXPECT_EQ(d.FUseAsBits, c.expected) << c.value;
    }
}

TEST(GsdmlTexts, AttributeTextsAreKeptUnchanged)
{
    // IDs and slot lists are stored with their spaces and ranges untouched; nothing is trimmed or
    // split.
    Element e("<DeviceAccessPointItem ID=\" Dap 1 \" PhysicalSlots=\"0..4 7\"/>");
    TDeviceAccessPointItem ap;
    ap.Read_DeviceAccessPointItem(e.node());
    EXPECT_EQ(ap.FID, " Dap 1 ");
    EXPECT_EQ(ap.FPhysicalSlots, "0..4 7");
}

// Each class gets a duplicated text, number and boolean attribute, and in every case the first
// occurrence in the element wins.
TEST(GsdmlAttributes, RepeatedAttributeGivesItsFirstCopy)
{
    // Classes with few attributes and with many take the same copy.
    Element text("<Text TextId=\"A\" Value=\"first\" Value=\"second\" TextId=\"B\"/>");
    TTextItem t;
    t.Read_TextItem(text.node());
    EXPECT_EQ(t.FTextId, "A");
    EXPECT_EQ(t.FValue, "first");

    Element data("<DataItem DataType=\"Unsigned8\" Length=\"4\" UseAsBits=\"true\" Length=\"9\" "
                 "UseAsBits=\"false\" DataType=\"Float32\"/>");
    TDataItem d;
    d.Read_DataItem(data.node());
    EXPECT_EQ(d.FDataType, "Unsigned8");
    EXPECT_EQ(d.FLength, 4);
    EXPECT_TRUE(d.FUseAsBits);

    Element access_point("<DeviceAccessPointItem ID=\"A\" PhysicalSlots=\"0..4\" ID=\"B\" "
                         "NumberOfImplicitAR=\"2\" PhysicalSlots=\"0..9\" NumberOfImplicitAR=\"7\"/>");
    TDeviceAccessPointItem ap;
    ap.Read_DeviceAccessPointItem(access_point.node());
    EXPECT_EQ(ap.FID, "A");
    EXPECT_EQ(ap.FPhysicalSlots, "0..4");
    EXPECT_EQ(ap.FNumberOfImplicitAR, 2);

    // A bad second copy of a strict value is not read at all, so it cannot fail the reader.
    Element port("<PortSubmoduleItem ID=\"P\" MaxPortTxDelay=\"160\" MaxPortTxDelay=\"x\"/>");
    TPortSubmoduleItem p;
    EXPECT_TRUE(p.Read_PortSubmoduleItem(port.node()));
    EXPECT_EQ(p.FMaxPortTxDelay, 160);
}

// A strict number must parse completely. "16O" (letter O), an empty value and "1.5" all make the
// reader return false and leave the field at 0. A parsed value still wraps to 16 bits, so 70000
// stores 4464.
TEST(GsdmlStrict, PortDelaysMustBeIntegers)
{
    struct Case {
        const char* tx;
        bool ok;
        uint16_t stored;
    };
    const Case cases[] = {{"160", true, 160}, {"0xA0", true, 160}, {"70000", true, 4464},
                          {"16O", false, 0},  {"", false, 0},      {"1.5", false, 0}};
    for (const Case& c : cases) {
        Element e(std::string("<PortSubmoduleItem ID=\"P\" SubslotNumber=\"32769\" MaxPortTxDelay=\"") + c.tx + "\"/>");
        TPortSubmoduleItem p;
        EXPECT_EQ(p.Read_PortSubmoduleItem(e.node()), c.ok) << c.tx;
        EXPECT_EQ(p.FMaxPortTxDelay, c.stored) << c.tx;
        EXPECT_EQ(p.FSubslotNumber, c.ok ? 32769 : 0) << "added attributes are read only after the base";
    }
}

// P2 fails on a strict delay, so the port list keeps only P1 and never reaches P3. The access
// point ignores its system list result, so the document still decodes.
TEST(GsdmlStrict, FailingPortCutsOnlyTheAccessPointsSystemList)
{
    const std::string ports =
        "<SystemDefinedSubmoduleList><InterfaceSubmoduleItem ID=\"IF\"/>"
        "<PortSubmoduleItem ID=\"P1\"/><PortSubmoduleItem ID=\"P2\" MaxPortRxDelay=\"x\"/>"
        "<PortSubmoduleItem ID=\"P3\"/></SystemDefinedSubmoduleList>";
    TGSDML doc;
    ASSERT_TRUE(Decode(doc, Description(Access_Point("ID=\"DAP\"", ports))));
    const auto& list = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0)
                           .SystemDefinedSubmoduleList->PortSubmoduleItemList;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].FID, "P1");

    // The same list in a module fails the document.
    TGSDML in_module;
    // Inside a module, the same failing port makes the whole decode fail.
    EXPECT_FALSE(Decode(in_module, Description(Default_Access_Point,
                                               "<ModuleList><ModuleItem ID=\"M\"><ModuleInfo><Name/><InfoText/>"
                                               "</ModuleInfo>" + ports + "</ModuleItem></ModuleList>")));
}

// Name and InfoText are required children of ModuleInfo, so leaving out either one makes the
// reader return false.
TEST(GsdmlChildren, RequiredOptionalAndPresenceFlag)
{
    struct Case {
        const char* module_info;
        bool ok;
    };
    // Name and InfoText are required; a Name without TextId is accepted.
    const Case cases[] = {
        {"<ModuleInfo><Name TextId=\"N\"/><InfoText TextId=\"I\"/></ModuleInfo>", true},
        {"<ModuleInfo><Name/><InfoText/></ModuleInfo>", true},
        {"<ModuleInfo><InfoText TextId=\"I\"/></ModuleInfo>", false},
        {"<ModuleInfo><Name TextId=\"N\"/></ModuleInfo>", false},
    };
    for (const Case& c : cases) {
        Element e(c.module_info);
        TModuleInfo mi;
        EXPECT_EQ(mi.Read_ModuleInfo(e.node()), c.ok) << c.module_info;
    }

    // InfoText is missing, so Name is read, but VendorName, which comes after it, is left empty.
    Element without_info("<ModuleInfo><Name TextId=\"N\"/><VendorName Value=\"V\"/></ModuleInfo>");
    TModuleInfo mi;
    EXPECT_FALSE(mi.Read_ModuleInfo(without_info.node()));
    EXPECT_EQ(mi.FName, "N");
    EXPECT_EQ(mi.FVendorName, "") << "nothing after a missing required child is read";

    TGSDML doc;
    // AssetManagement is an empty element whose mere presence sets a flag. Access point B has no
    // such child, and neither has a UseableModules element.
    ASSERT_TRUE(Decode(doc, Description(Access_Point("ID=\"A\"", "<AssetManagement/>") + Access_Point("ID=\"B\""))));
    const auto& aps = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList;
    EXPECT_TRUE(aps[0].FAssetManagement);
    EXPECT_FALSE(aps[1].FAssetManagement);
    EXPECT_FALSE(aps[1].UseableModules) << "optional children are created only when present";
}

TEST(GsdmlChildren, ChainedFailureReachesTheDocument)
{
    // The template for a valid module; the lambda below replaces the % sign with the module's
    // digit.
    const std::string good = "<ModuleItem ID=\"M%\"><ModuleInfo><Name/><InfoText/></ModuleInfo></ModuleItem>";
    auto module = [&](char n) {
        std::string s = good;
        s[s.find('%')] = n;
        return s;
    };
    TGSDML doc;
    // M3 has no ModuleInfo, so its reader fails. The module list keeps M1 and M2, never reads M4,
    // and the failure travels up to the document.
    EXPECT_FALSE(Decode(doc, Description(Default_Access_Point,
                                         "<ModuleList>" + module('1') + module('2') +
                                             "<ModuleItem ID=\"M3\"/>" + module('4') + "</ModuleList>")));
    const auto& modules = doc.ProfileBody.ApplicationProcess.ModuleList->ModuleItemList;
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_EQ(modules[1].FID, "M2");
    EXPECT_FALSE(doc.ProfileBody.ApplicationProcess.ExternalTextList) << "reading stops at the failure";
}

TEST(GsdmlChildren, AccessPointIgnoresItsVirtualListButModuleDoesNot)
{
    // S2 has no IOData and fails. S1 before it is kept and S3 after it is not read.
    const std::string subs = "<VirtualSubmoduleList><VirtualSubmoduleItem ID=\"S1\"><IOData/></VirtualSubmoduleItem>"
                             "<VirtualSubmoduleItem ID=\"S2\"/>"
                             "<VirtualSubmoduleItem ID=\"S3\"><IOData/></VirtualSubmoduleItem></VirtualSubmoduleList>";
    TGSDML doc;
    // The access point ignores its virtual list result, so the AssetManagement child after the
    // list is still read.
    ASSERT_TRUE(Decode(doc, Description(Access_Point("ID=\"DAP\"", subs + "<AssetManagement/>"))));
    const auto& ap = doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0);
    ASSERT_EQ(ap.VirtualSubmoduleList->VirtualSubmoduleItelList.size(), 1u);
    EXPECT_TRUE(ap.FAssetManagement) << "reading goes on after an ignored failure";

    TGSDML in_module;
    EXPECT_FALSE(Decode(in_module, Description(Default_Access_Point,
                                               "<ModuleList><ModuleItem ID=\"M\"><ModuleInfo><Name/><InfoText/>"
                                               "</ModuleInfo>" + subs + "</ModuleItem></ModuleList>")));
}

// An access point needs both ModuleInfo and IOConfigData. A failing one is not added, so only the
// default access point remains in the list.
TEST(GsdmlChildren, AccessPointNeedsModuleInfoAndIOConfigData)
{
    const char* broken[] = {
        "<DeviceAccessPointItem ID=\"D\"><IOConfigData/></DeviceAccessPointItem>",
        "<DeviceAccessPointItem ID=\"D\"><ModuleInfo><Name/><InfoText/></ModuleInfo></DeviceAccessPointItem>",
    };
    for (const char* ap : broken) {
        TGSDML doc;
        EXPECT_FALSE(Decode(doc, Description(Default_Access_Point + ap))) << ap;
        EXPECT_EQ(doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.size(), 1u);
    }
}

// A Channel without its Data child fails. The failure reaches the SubmoduleItem, which is then not
// added, and the document fails.
TEST(GsdmlChildren, ChannelWithoutDataFailsItsSubmodule)
{
    TGSDML doc;
    EXPECT_FALSE(Decode(doc, Description(Default_Access_Point,
                                         "<SubmoduleList><SubmoduleItem ID=\"S\"><IOData><Input>"
                                         "<Channel Number=\"1\"/></Input><Output/></IOData></SubmoduleItem>"
                                         "</SubmoduleList>")));
    EXPECT_TRUE(doc.ProfileBody.ApplicationProcess.SubmoduleList->SubmoduleList.empty());
}

// Comments, text and unknown elements between items are skipped while the kept items stay in
// order. Element names are matched with exact case, so "dataitem" is not read.
TEST(GsdmlLists, WalkSkipsCommentsAndForeignElementsAndKeepsOrder)
{
    Element e("<Input><!-- c --><DataItem DataType=\"Unsigned8\"/><Foo/><Channel Number=\"3\"><Data/></Channel>"
              "text<DataItem DataType=\"Integer32\"/><!-- d --><dataitem DataType=\"Float64\"/></Input>");
    TInputOutput io;
    ASSERT_TRUE(io.Read_InputOutput(e.node()));
    ASSERT_EQ(io.DataItemList.size(), 2u);
    EXPECT_EQ(io.DataItemList[1].FDataType, "Integer32");
    ASSERT_EQ(io.ChannelList.size(), 1u);
    EXPECT_EQ(io.ChannelList[0].FNumber, 3);
}

// Submodules and ports share one list in document order, each entry tagged with its kind. Lookup
// by ID is case-sensitive ("b" finds nothing). As_Port and As_Submodule return null for an entry
// of the other kind.
TEST(GsdmlLists, MixedSubmoduleListKeepsDocumentOrderAndKinds)
{
    TGSDML doc;
    ASSERT_TRUE(Decode(doc, Description(Default_Access_Point,
                                        "<SubmoduleList><SubmoduleItem ID=\"A\" SubmoduleIdentNumber=\"1\"><IOData/>"
                                        "</SubmoduleItem><!-- port next --><PortSubmoduleItem ID=\"P\" "
                                        "SubmoduleIdentNumber=\"0x8001\"/><SubmoduleItem ID=\"B\"><IOData/>"
                                        "</SubmoduleItem></SubmoduleList>")));
    const TSubmoduleList& list = *doc.ProfileBody.ApplicationProcess.SubmoduleList;
    ASSERT_EQ(list.SubmoduleList.size(), 3u);
    EXPECT_EQ(list.SubmoduleList[0]->FID, "A");
    EXPECT_EQ(list.SubmoduleList[1]->Kind, TSubmoduleKind::Port);
    EXPECT_EQ(list.SubmoduleList[2]->FID, "B");
    const TSubmoduleEntry* port = list.Get_SubmoduleItem("P");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->FSubmoduleIdentNumber, 0x8001u);
    EXPECT_NE(port->As_Port(), nullptr);
    EXPECT_EQ(port->As_Submodule(), nullptr);
    EXPECT_NE(list.Get_SubmoduleItem("B")->As_Submodule(), nullptr);
    EXPECT_EQ(list.Get_SubmoduleItem("b"), nullptr);
}

// The generic reader on a small class of its own: containers holding two item kinds, chained and
// ignored list results, and two entries reading the same child.
namespace {
// A minimal item with one strict integer N, so a bad N fails the item's reader.
struct Leaf {
    int32_t FN = 0;
    bool Read_Leaf(pugi::xml_node node);
};
constexpr gsdml::Attribute<Leaf> leaf_attributes[] = {gsdml::strict_integer<&Leaf::FN>("N")};
// Reads attributes only; the empty brace pair means Leaf has no children.
bool Leaf::Read_Leaf(pugi::xml_node node) { return gsdml::Read_Element(*this, node, {leaf_attributes, {}}); }

// A is a list of A elements and B a list of B elements, both inside a Box container. C is a list
// of C elements directly under the holder. Two text fields read the same Name child.
struct Holder {
    std::string FTextId;
    std::string FSameTextId;
    std::vector<Leaf> A, B, C;
    bool Read_Holder(pugi::xml_node node);
};
constexpr char box_again[] = "Box";  // same container, separate text: still one walk
// The entries are processed in this order. Both child_attribute entries read the TextId of the
// same Name element. The A and B lists share a Box walk. The C list's failure is marked Ignored,
// so it does not end the holder's reading.
constexpr gsdml::Child<Holder> holder_children[] = {
    gsdml::child_attribute<&Holder::FTextId>("Name"),
    gsdml::child_attribute<&Holder::FSameTextId>("Name"),
    gsdml::list_in<&Holder::A, &Leaf::Read_Leaf>("Box", "A"),
    gsdml::list_in<&Holder::B, &Leaf::Read_Leaf>(box_again, "B"),
    gsdml::list<&Holder::C, &Leaf::Read_Leaf>("C", gsdml::Ignored),
};
bool Holder::Read_Holder(pugi::xml_node node) { return gsdml::Read_Element(*this, node, {{}, holder_children}); }
}  // namespace

// In case two, the bad B fails the Box walk at once: only the first A is kept, the failed B is not
// added, A N="3" and the C list are never read, and the holder fails. In case three, the bad C
// stops the C list after one item, but that failure is ignored, so Box is still read and the
// holder succeeds.
TEST(GsdmlReader, ContainersKindsAndOutcomes)
{
    struct Case {
        const char* xml;
        bool ok;
        size_t a, b, c;
    };
    const Case cases[] = {
        {"<H><Name TextId=\"n\"/><Box><A N=\"1\"/><B N=\"2\"/><X/><A N=\"3\"/></Box><C N=\"4\"/></H>", true, 2, 1, 1},
        {"<H><Box><A N=\"1\"/><B N=\"bad\"/><A N=\"3\"/></Box><C N=\"4\"/></H>", false, 1, 0, 0},
        {"<H><C N=\"1\"/><C N=\"bad\"/><C N=\"3\"/><Box><A N=\"1\"/></Box></H>", true, 1, 0, 1},
        {"<H/>", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Element e(c.xml);
        Holder h;
        EXPECT_EQ(h.Read_Holder(e.node()), c.ok) << c.xml;
        EXPECT_EQ(h.A.size(), c.a) << c.xml;
        EXPECT_EQ(h.B.size(), c.b) << c.xml;
        EXPECT_EQ(h.C.size(), c.c) << c.xml;
        // Both fields are read from the same Name child, so they must match even when Name is
        // absent and both stay empty.
        EXPECT_EQ(h.FTextId, h.FSameTextId) << c.xml;
    }
}

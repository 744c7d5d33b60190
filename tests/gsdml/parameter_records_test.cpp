/*
 * Checks how parameter records of a device description are read from XML: ordinary records with
 * their Const data and Ref entries, the safety record with its fixed sequence of required and
 * optional parameters, and records inside submodules and shared sample files. Each test feeds an
 * inline XML string or a decoded file to a member reader and compares the fields afterwards. The
 * safety tests rely on the parameters being read in a fixed order. The first missing required
 * parameter stops the reading and leaves every later field at its constructor default. Tests on
 * shared files are skipped when those files are absent.
 */
#include "gsdml/parameter_records.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gsdml/document.h"
#include "gsdml/modules.h"
#include "inline_xml.h"

namespace {

// ---- ordinary records -----------------------------------------------------------------------

TEST(ParameterRecord, ConstDataAndAttributes)
{
    // One input record and the field values expected after reading it. An empty name or const_data
    // means the field stays empty.
    struct Case {
        const char* xml;
        uint16_t index;
        int32_t length;
        const char* name;
        const char* const_data;
        int32_t byte_offset;
    };
    // The cases cover several edge inputs. Hex 0x0064 gives 100. The 16-bit Index of 70000 wraps
    // to 70000 - 65536 = 4464. Length keeps the signed -1. When there are two Const children, only
    // the first one's Data and ByteOffset are kept. Unparsable Index "x" and ByteOffset "abc" fall
    // back to 0 while the Name TextId is still read. A Name without TextId leaves the name empty.
    // Const Data text, spaces included, is stored verbatim.
    const Case cases[] = {
        {R"(<ParameterRecordDataItem Index="0x0064" Length="8"><Const Data="0x01,0x02" ByteOffset="4"/></ParameterRecordDataItem>)",
         100, 8, "", "0x01,0x02", 4},
        {R"(<ParameterRecordDataItem Index="70000"><Const Data=" 1, 2 "/></ParameterRecordDataItem>)", 4464, 0, "",
         " 1, 2 ", 0},
        {R"(<ParameterRecordDataItem Length="-1"><Const Data="1" ByteOffset="2"/><Const Data="9" ByteOffset="7"/></ParameterRecordDataItem>)",
         0, -1, "", "1", 2},
        {R"(<ParameterRecordDataItem Index="x"><Const ByteOffset="abc"/><Name TextId="REC"/></ParameterRecordDataItem>)",
         0, 0, "REC", "", 0},
        {R"(<ParameterRecordDataItem Index="5"><Name/></ParameterRecordDataItem>)", 5, 0, "", "", 0},
    };
    for (const Case& c : cases) {
        TParameterRecordDataItem record;
        // Every case is expected to succeed, so bad numbers in an ordinary record never fail its
        // reader.
        EXPECT_TRUE(Read_Xml(record, &TParameterRecordDataItem::Read_ParameterRecordDataItem, c.xml)) << c.xml;
        EXPECT_EQ(record.FIndex_, c.index) << c.xml;
        EXPECT_EQ(record.FLength, c.length) << c.xml;
        EXPECT_EQ(record.FName, c.name) << c.xml;
        EXPECT_EQ(record.FConstData, c.const_data) << c.xml;
        EXPECT_EQ(record.FByteOffset, c.byte_offset) << c.xml;
    }
}

// Ref children are collected in document order. Comments and elements of other names are passed
// over, both inside a record and between records.
TEST(ParameterRecord, ReferencesKeepOrderAndSkipOtherNodes)
{
    TRecordDataList records;
    ASSERT_TRUE(Read_Xml(records, &TRecordDataList::Read_RecordDataList, R"(
        <RecordDataList>
          <ParameterRecordDataItem Index="1">
            <Ref ID="a" ByteOffset="0"/>
            <!-- a comment between references -->
            <Other ID="not a reference"/>
            <Ref ID="b" ByteOffset="2"/>
          </ParameterRecordDataItem>
          <!-- and between records -->
          <ParameterRecordDataItem Index="2"/>
        </RecordDataList>)"));
    // The list holds no F_ParameterRecordDataItem element, so the optional safety record object is
    // never created.
    EXPECT_EQ(records.F_ParameterRecordDataItem, nullptr);
    ASSERT_EQ(records.ParameterRecordDataItemList.size(), 2u);
    // Only the first record has references, and the second Ref's ByteOffset of 2 must land on
    // index 1.
    const auto& refs = records.ParameterRecordDataItemList[0].RecordDataReferenceList;
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].FID, "a");
    EXPECT_EQ(refs[1].FID, "b");
    EXPECT_EQ(refs[1].FByteOffset, 2u);
    EXPECT_EQ(records.ParameterRecordDataItemList[1].FIndex_, 2);
}

// Each Ref attribute is read with the width of its field. ByteOffset 0xFFFFFFFF fits the unsigned
// 32-bit field. BitOffset keeps -2 as a signed value. Length 70000 wraps to 4464 in 16 bits. Texts
// such as DefaultValue " 7 " keep their spaces. ValueItemTarget is stored without being looked up,
// so an unknown name still reads.
TEST(ParameterRecord, ReferenceAttributes)
{
    TRecordDataReference ref;
    ASSERT_TRUE(Read_Xml(ref, &TRecordDataReference::Read_RecordDataReference,
                         R"(<Ref ID="P1" TextId="T_P1" ValueItemTarget="NoSuchValueItem" ByteOffset="0xFFFFFFFF"
                                BitOffset="-2" DataType="BitArea" Length="70000" BitLength="3"
                                DefaultValue=" 7 " AllowedValues="0..3 7 9..12"/>)"));
    EXPECT_EQ(ref.FID, "P1");
    EXPECT_EQ(ref.FTextId, "T_P1");
    EXPECT_EQ(ref.FValueItemTarget, "NoSuchValueItem");
    EXPECT_EQ(ref.FByteOffset, 4294967295u);
    EXPECT_EQ(ref.FBitOffset, -2);
    EXPECT_EQ(ref.FDataType, "BitArea");
    EXPECT_EQ(ref.FLength, 4464);
    EXPECT_EQ(ref.FBitLength, 3);
    EXPECT_EQ(ref.FDefaultValue, " 7 ");
    EXPECT_EQ(ref.FAllowedValues, "0..3 7 9..12");
    // Neither flag attribute is given, so both keep their starting value of true.
    EXPECT_TRUE(ref.FChangeable);
    EXPECT_TRUE(ref.FVisible);
}

// Both flags start true and only an absent attribute keeps that. A present value is true only for
// the text "true", in any letter case and with surrounding spaces trimmed. So "1", "yes" and even
// an empty value overwrite the flag with false.
TEST(ParameterRecord, ReferenceFlagsStartTrue)
{
    struct Case {
        const char* attributes;
        bool changeable;
        bool visible;
    };
    const Case cases[] = {
        {"", true, true},
        {R"(Changeable="false")", false, true},
        {R"(Visible="0")", true, false},
        {R"(Changeable="1" Visible="yes")", false, false},
        {R"(Changeable=" TRUE " Visible="True")", true, true},
        {R"(Changeable="")", false, true},
    };
    for (const Case& c : cases) {
        TRecordDataReference ref;
        // Builds "<Ref />" when attributes are empty, so the first case has no attributes at all.
        const std::string xml = std::string("<Ref ") + c.attributes + "/>";
        EXPECT_TRUE(Read_Xml(ref, &TRecordDataReference::Read_RecordDataReference, xml));
        EXPECT_EQ(ref.FChangeable, c.changeable) << xml;
        EXPECT_EQ(ref.FVisible, c.visible) << xml;
    }
}

// ---- the safety record ----------------------------------------------------------------------

const std::vector<std::string> safety_children = {
    R"(<F_Check_iPar DefaultValue="NoCheck" AllowedValues="Check NoCheck" Visible="true"/>)",
    R"(<F_SIL DefaultValue="SIL2" Changeable="false"/>)",
    R"(<F_CRC_Length DefaultValue="3-Byte-CRC"/>)",
    R"(<F_CRC_Seed DefaultValue="CRC-Seed24"/>)",
    R"(<F_Passivation DefaultValue="Device/Module"/>)",
    R"(<F_Block_ID DefaultValue="-1" AllowedValues="0..7"/>)",
    R"(<F_Par_Version DefaultValue="1"/>)",
    R"(<F_Source_Add DefaultValue="not a number"/>)",
    R"(<F_Dest_Add DefaultValue="70000"/>)",
    R"(<F_WD_Time DefaultValue="$0096"/>)",
    R"(<F_Par_CRC DefaultValue="0xBEEF"/>)",
    R"(<F_iPar_CRC DefaultValue="0xFFFFFFFF"/>)",
};

// Builds a complete safety record with its attributes and all children, or leaves out the one
// child whose start tag begins with "<" + without + " ". The prefix test via rfind at position 0
// includes the trailing space, so leaving out a name such as F_Par could never drop F_Par_CRC or
// F_Par_Version. An empty argument keeps every child.
std::string Safety_Record(const std::string& without = "")
{
    std::string xml = R"(<F_ParameterRecordDataItem F_ParamDescCRC="0x1234" Index="0x0064" TransferSequence="2"
                                                       ChangeableWithBump="true" F_SupportedParameters="F_WD_Time">)";
    for (const std::string& child : safety_children)
        if (without.empty() || child.rfind("<" + without + " ", 0) != 0) xml += child;
    return xml + "</F_ParameterRecordDataItem>";
}

// Each parameter goes through its own conversion. F_Block_ID keeps -1 as signed. "not a number"
// for F_Source_Add gives 0. F_Dest_Add of 70000 wraps to 4464. "$0096" is hex for 150. F_iPar_CRC
// 0xFFFFFFFF fits its 32-bit field. F_CRC_Seed, F_Passivation and F_iPar_CRC are pointers that are
// set only when their element was read.
TEST(SafetyRecord, ReadsEveryParameterWithItsOwnConversion)
{
    TF_ParameterRecordDataItem f;
    ASSERT_TRUE(Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem, Safety_Record()));
    EXPECT_EQ(f.FF_ParamDescCRC, 0x1234);
    EXPECT_EQ(f.FIndex, 100);
    EXPECT_EQ(f.FTransferSequence, 2);
    EXPECT_TRUE(f.FChangeableWithBump);
    EXPECT_EQ(f.FF_SupportedParameters, "F_WD_Time");

    EXPECT_EQ(f.F_Check_iPar.FDefaultValue, "NoCheck");
    EXPECT_EQ(f.F_Check_iPar.FAllowedValues, "Check NoCheck");
    // F_Check_iPar has no Changeable attribute here, so the field shows that parameter's own
    // default of false rather than the true used by Ref.
    EXPECT_FALSE(f.F_Check_iPar.FChangeable);  // its default, no attribute
    EXPECT_TRUE(f.F_Check_iPar.FVisible);
    EXPECT_EQ(f.F_SIL.FDefaultValue, "SIL2");
    EXPECT_FALSE(f.F_SIL.FChangeable);
    EXPECT_TRUE(f.F_SIL.FVisible);
    ASSERT_NE(f.F_CRC_Seed, nullptr);
    EXPECT_EQ(f.F_CRC_Seed->FDefaultValue, "CRC-Seed24");
    ASSERT_NE(f.F_Passivation, nullptr);
    EXPECT_EQ(f.F_Block_ID.FDefaultValue, -1);
    EXPECT_EQ(f.F_Block_ID.FAllowedValues, "0..7");
    EXPECT_EQ(f.F_Par_Version.FDefaultValue, 1);
    EXPECT_EQ(f.F_Source_Add.FDefaultValue, 0);
    EXPECT_EQ(f.F_Dest_Add.FDefaultValue, 4464);
    EXPECT_EQ(f.F_WD_Time.FDefaultValue, 150);
    EXPECT_EQ(f.F_Par_CRC.FDefaultValue, 0xBEEF);
    ASSERT_NE(f.F_iPar_CRC, nullptr);
    EXPECT_EQ(f.F_iPar_CRC->FDefaultValue, 4294967295u);
}

// Leaving out a required parameter makes the reader return false. The record attributes are
// already stored at that point, as are the parameters before the gap. Everything after the gap
// keeps its constructor default: empty texts, zero numbers, null pointers, and F_SIL's Changeable
// default of true.
TEST(SafetyRecord, FirstMissingRequiredParameterEndsTheReading)
{
    {
        TF_ParameterRecordDataItem f;
        EXPECT_FALSE(Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem,
                              Safety_Record("F_Check_iPar")));
        EXPECT_EQ(f.FIndex, 100);  // attributes come first
        EXPECT_EQ(f.F_SIL.FDefaultValue, "");
        EXPECT_TRUE(f.F_SIL.FChangeable);
        EXPECT_EQ(f.F_CRC_Seed, nullptr);
        EXPECT_EQ(f.F_Passivation, nullptr);
        EXPECT_EQ(f.F_Dest_Add.FDefaultValue, 0);
        EXPECT_EQ(f.F_iPar_CRC, nullptr);
    }
    {
        TF_ParameterRecordDataItem f;
        EXPECT_FALSE(Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem, Safety_Record("F_SIL")));
        EXPECT_EQ(f.F_Check_iPar.FDefaultValue, "NoCheck");
        EXPECT_EQ(f.F_CRC_Length.FDefaultValue, "");
        EXPECT_EQ(f.F_CRC_Seed, nullptr);
        EXPECT_EQ(f.F_iPar_CRC, nullptr);
    }
    {
        TF_ParameterRecordDataItem f;
        EXPECT_FALSE(
            Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem, Safety_Record("F_Par_CRC")));
        // With F_Par_CRC missing, every parameter before it is read, including the optional
        // F_CRC_Seed and F_WD_Time. Only the trailing optional F_iPar_CRC is not.
        EXPECT_NE(f.F_CRC_Seed, nullptr);
        EXPECT_EQ(f.F_WD_Time.FDefaultValue, 150);
        EXPECT_EQ(f.F_iPar_CRC, nullptr);
    }
    {  // optional parameters may be missing
        TF_ParameterRecordDataItem f;
        // A missing optional parameter neither fails the reader nor stops it, so the later
        // F_iPar_CRC is still created.
        EXPECT_TRUE(
            Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem, Safety_Record("F_CRC_Seed")));
        EXPECT_EQ(f.F_CRC_Seed, nullptr);
        EXPECT_NE(f.F_iPar_CRC, nullptr);
    }
}

// Every parameter of the safety record in reading order, each marked so a test can tell whether it
// was read; null when the optional object was never made.
struct Safety_Child {
    // The element name, which equals the member name because the SAFETY_CHILD macro stringizes it.
    const char* name;
    // Whether leaving this parameter out fails the safety record reader.
    bool required;
    // Returns the address of this parameter's FAllowedValues in the given record. It returns null
    // for an optional parameter whose object was never created.
    const std::string* (*allowed)(const TF_ParameterRecordDataItem&);
};
// Overload for parameters held by value; their field always exists.
template <class P> const std::string* allowed_of(const P& p) { return &p.FAllowedValues; }
// This more specialised overload is chosen for optional parameters held in unique_ptr. It lets one
// lambda body serve both kinds.
template <class P> const std::string* allowed_of(const std::unique_ptr<P>& p)
{
    return p ? &p->FAllowedValues : nullptr;
}
// The lambda captures nothing, so it converts to the plain function pointer that Safety_Child
// stores.
#define SAFETY_CHILD(name, required) \
    Safety_Child{#name, required, [](const TF_ParameterRecordDataItem& f) { return allowed_of(f.name); }}
// The order must be the reading order, because the test below decides by position whether a
// parameter comes before the missing one.
const Safety_Child safety_record_children[] = {
    SAFETY_CHILD(F_Check_iPar, true),  SAFETY_CHILD(F_SIL, true),         SAFETY_CHILD(F_CRC_Length, true),
    SAFETY_CHILD(F_CRC_Seed, false),   SAFETY_CHILD(F_Passivation, false), SAFETY_CHILD(F_Block_ID, true),
    SAFETY_CHILD(F_Par_Version, true), SAFETY_CHILD(F_Source_Add, true),   SAFETY_CHILD(F_Dest_Add, true),
    SAFETY_CHILD(F_WD_Time, true),     SAFETY_CHILD(F_Par_CRC, true),      SAFETY_CHILD(F_iPar_CRC, false),
};
#undef SAFETY_CHILD

// For every parameter in turn, builds a record without it, giving each other child the marker
// AllowedValues "read". It then checks which markers arrived. Reading succeeds only when the
// missing one is optional. A child is read when it is not the missing one and either comes before
// it or the missing one is optional. For example, without F_SIL only F_Check_iPar is read; without
// F_CRC_Seed all eleven others are read.
TEST(SafetyRecord, EachMissingRequiredParameterEndsTheReadingThere)
{
    for (const Safety_Child& missing : safety_record_children) {
        std::string xml = R"(<F_ParameterRecordDataItem Index="100">)";
        for (const Safety_Child& c : safety_record_children)
            if (&c != &missing) xml += std::string("<") + c.name + R"( DefaultValue="1" AllowedValues="read"/>)";
        xml += "</F_ParameterRecordDataItem>";

        TF_ParameterRecordDataItem f;
        EXPECT_EQ(Read_Xml(f, &TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem, xml), !missing.required)
            << "without " << missing.name;
        // Turns false at the missing child and stays false for every later one.
        bool before = true;  // a child before the missing one
        for (const Safety_Child& c : safety_record_children) {
            if (&c == &missing) before = false;
            const std::string* allowed = c.allowed(f);
            // A null pointer means an optional parameter object was never made, which counts as
            // not read.
            const bool read = allowed && *allowed == "read";
            const bool expected = &c != &missing && (before || !missing.required);
            EXPECT_EQ(read, expected) << c.name << " without " << missing.name;
        }
    }
}

// A safety record that stops at its first required parameter still does not fail the enclosing
// submodule. The record object stays in the list and the ordinary record after it is read. Its
// unread parameters show their differing constructor defaults: some start changeable or visible
// and some do not, for example F_Block_ID is visible but not changeable, while F_WD_Time is
// changeable.
TEST(SafetyRecord, IncompleteRecordDoesNotFailItsSubmodule)
{
    TSubmoduleItem submodule;
    ASSERT_TRUE(Read_Xml(submodule, &TSubmoduleItem::Read_SubmoduleItem,
                         "<SubmoduleItem ID=\"S\" RequiredSchemaVersion=\"V2.3\"><IOData/><RecordDataList>" +
                             Safety_Record("F_Check_iPar") +
                             R"(<ParameterRecordDataItem Index="7"/></RecordDataList></SubmoduleItem>)"));
    EXPECT_EQ(submodule.FRequiredSchemaVersion, "V2.3");  // read only after a successful base
    ASSERT_NE(submodule.RecordDataList, nullptr);
    ASSERT_NE(submodule.RecordDataList->F_ParameterRecordDataItem, nullptr);
    const TF_ParameterRecordDataItem& f = *submodule.RecordDataList->F_ParameterRecordDataItem;
    EXPECT_FALSE(f.F_Check_iPar.FChangeable);
    EXPECT_FALSE(f.F_Check_iPar.FVisible);
    EXPECT_FALSE(f.F_CRC_Length.FVisible);
    EXPECT_TRUE(f.F_Block_ID.FVisible);
    EXPECT_FALSE(f.F_Block_ID.FChangeable);
    EXPECT_TRUE(f.F_WD_Time.FChangeable);
    ASSERT_EQ(submodule.RecordDataList->ParameterRecordDataItemList.size(), 1u);
    EXPECT_EQ(submodule.RecordDataList->ParameterRecordDataItemList[0].FIndex_, 7);
}

// ---- real description files -----------------------------------------------------------------

const TParameterRecordDataItem* Record_Of(const TSubmoduleItemBase& s, size_t i)
{
    // Returns null both when the submodule has no record list and when index i is past its end.
    // This lets callers test with a single pointer check.
    if (!s.RecordDataList || s.RecordDataList->ParameterRecordDataItemList.size() <= i) return nullptr;
    return &s.RecordDataList->ParameterRecordDataItemList[i];
}

// Decodes two shared description files and checks records from a module's first virtual submodule
// and from the first access point's first virtual submodule. The file paths are built first, but
// the test skips before using them when the shared files are absent.
TEST(ParameterRecordRealFiles, RecordsOfSampleModulesAndAccessPoint)
{
    const auto sample = Shared_Gsdml("GSDML-V2.4-RT-Labs-P-Net-Sample-App-20210324.xml");
    const auto counter = Shared_Gsdml("GSDML-V2.33-Conf#inspire-pnet-counter-20230105.xml");
    if (!Shared_Gsdml_Present()) GTEST_SKIP() << "no shared files";
    ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
    ASSERT_TRUE(std::filesystem::exists(counter)) << counter;

    TGSDML doc;
    // Decode_GSDML takes the directory with a trailing slash and the file name as separate
    // arguments. Last_Error is printed on failure.
    ASSERT_TRUE(doc.Decode_GSDML(sample.parent_path().string() + "/", sample.filename().string())) << doc.Last_Error;
    const TModuleItem* module = doc.ProfileBody.ApplicationProcess.ModuleList->Get_ModuleItem("IDM_13");
    ASSERT_NE(module, nullptr);
    ASSERT_NE(module->VirtualSubmoduleList, nullptr);
    const TVirtualSubmoduleItem& sub = module->VirtualSubmoduleList->VirtualSubmoduleItelList.at(0);
    const TParameterRecordDataItem* first = Record_Of(sub, 0);
    // The module's first two records are expected with indices 123 and 124, in document order.
    const TParameterRecordDataItem* second = Record_Of(sub, 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->FIndex_, 123);
    EXPECT_EQ(first->FLength, 4);
    EXPECT_EQ(first->FName, "TOK_sample_parameter_1");
    ASSERT_EQ(first->RecordDataReferenceList.size(), 1u);
    EXPECT_EQ(first->RecordDataReferenceList[0].FDataType, "Unsigned32");
    EXPECT_EQ(first->RecordDataReferenceList[0].FDefaultValue, "1");
    EXPECT_EQ(first->RecordDataReferenceList[0].FAllowedValues, "0..99");
    EXPECT_EQ(second->FIndex_, 124);
    EXPECT_EQ(second->RecordDataReferenceList.at(0).FAllowedValues, "0..999");

    TGSDML counter_doc;
    ASSERT_TRUE(counter_doc.Decode_GSDML(counter.parent_path().string() + "/", counter.filename().string()))
        << counter_doc.Last_Error;
    const auto& dap = counter_doc.ProfileBody.ApplicationProcess.DeviceAccessPointList->DevAccPointItemList.at(0);
    ASSERT_NE(dap.VirtualSubmoduleList, nullptr);
    // The access point's record carries both a Const block at byte offset 0 and one bit reference
    // at byte 3 that names a value item.
    const TParameterRecordDataItem* device = Record_Of(dap.VirtualSubmoduleList->VirtualSubmoduleItelList.at(0), 0);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->FIndex_, 4096);
    EXPECT_EQ(device->FConstData, "0x00,0x01,0x00,0x00");
    EXPECT_EQ(device->FByteOffset, 0);
    ASSERT_EQ(device->RecordDataReferenceList.size(), 1u);
    const TRecordDataReference& ref = device->RecordDataReferenceList[0];
    EXPECT_EQ(ref.FValueItemTarget, "Disabled_Enabled");
    EXPECT_EQ(ref.FDataType, "Bit");
    EXPECT_EQ(ref.FByteOffset, 3u);
    EXPECT_EQ(ref.FAllowedValues, "0..1");
}

}  // namespace

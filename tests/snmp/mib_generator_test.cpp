/*
 * Tests the MIB module generator. Collect_MIB_Objects reads the enabled rows of the read and write
 * tables in SNMP_Trap.xml. MIB_Lines and MIB_Text render those rows into a fixed module: read
 * objects go under bufferinval, write objects under bufferoutval, and one notification per read
 * row goes under trapsval. Write_MIB_Text saves that text. Expected modules are built by splicing
 * the given object lines into the fixed blocks at those three points, so each test spells out only
 * the variable lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../temp_dir.h"
#include "mib_naming_cases.h"
#include "snmp/mib_generator.h"

using Lines = std::vector<std::string>;

namespace {

// The module without any enabled row, line by line, as the converter's managers know it.
const Lines Fixed_Head = {
    "GATEWAY DEFINITIONS ::= BEGIN",
    "IMPORTS",
    "       MODULE-IDENTITY,OBJECT-TYPE",
    "         FROM SNMPv2-SMI",
    "         DisplayString, TimeStamp",
    "         FROM SNMPv2-TC",
    "         enterprises",
    "         FROM RFC1155-SMI;",
    "",
    "identity MODULE-IDENTITY",
    "    LAST-UPDATED \"201701310000Z\"",
    "    ORGANIZATION \"www.velmorin.com\"",
    "    CONTACT-INFO",
    "\t \"Via dei Mestieri 7",
    "    36100 Vicenza (VI)",
    "    Italy",
    "    email:    support@velmorin.com\"",
    "    DESCRIPTION",
    "\t\"MIB objects for agent module \"",
    "    REVISION     \"201701310000Z\"",
    "    DESCRIPTION",
    "\t\"Corrected notification \"",
    "    REVISION     \"200202060000Z\"",
    "    DESCRIPTION",
    "\t\"First draft\"",
    "    ::= { velmorin 2 }",
    "velmorin          OBJECT IDENTIFIER ::= { enterprises 61427 }",
    "gateway OBJECT IDENTIFIER::= { velmorin 1 }",
    "application OBJECT IDENTIFIER::= { gateway 1 }",
    "data OBJECT IDENTIFIER::= { application 1 }",
    "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
    "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
    "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
    "bufferin OBJECT IDENTIFIER::= { data 4 }",
    "bufferinblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.1\" ::= { bufferin 1 }",
    "bufferinblk2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.2\" ::= { bufferin 2 }",
    "bufferinblk3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.3\" ::= { bufferin 3 }",
    "bufferinblk4 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.4\" ::= { bufferin 4 }",
    "bufferinblk5 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.5\" ::= { bufferin 5 }",
    "bufferinblk6 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.6\" ::= { bufferin 6 }",
    "bufferinblk7 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.7\" ::= { bufferin 7 }",
    "bufferinblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"data block n.8\" ::= { bufferin 8 }",
    " bufferinval OBJECT IDENTIFIER::= { bufferin 9 }",
};

// Block that follows the read objects; its last line declares bufferoutval, the parent of every
// write object, and its leading space must match the generator byte for byte.
const Lines Fixed_Bufferout = {
    "bufferout OBJECT IDENTIFIER::= { data 5 }",
    "bufferoutblk1 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.1\" ::= { bufferout 1 }",
    "bufferoutblk2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.2\" ::= { bufferout 2 }",
    "bufferoutblk3 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.3\" ::= { bufferout 3 }",
    "bufferoutblk4 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.4\" ::= { bufferout 4 }",
    "bufferoutblk5 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.5\" ::= { bufferout 5 }",
    "bufferoutblk6 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.6\" ::= { bufferout 6 }",
    "bufferoutblk7 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.7\" ::= { bufferout 7 }",
    "bufferoutblk8 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"data block n.8\" ::= { bufferout 8 }",
    " bufferoutval OBJECT IDENTIFIER::= { bufferout 9 }",
};

// Block that follows the write objects; trapsval is the parent of the notification lines.
const Lines Fixed_Traps = {
    "traps OBJECT IDENTIFIER::= { application 2 }",
    " trapsval OBJECT IDENTIFIER::= { traps 1 }",
};

// Order is head, read objects, bufferout block, write objects, traps block, notifications, END;
// with no rows that is 43 + 10 + 2 + 1 = 56 lines.
Lines module(const Lines& read_lines, const Lines& write_lines, const Lines& trap_lines)
{
    Lines all = Fixed_Head;
    all.insert(all.end(), read_lines.begin(), read_lines.end());
    all.insert(all.end(), Fixed_Bufferout.begin(), Fixed_Bufferout.end());
    all.insert(all.end(), write_lines.begin(), write_lines.end());
    all.insert(all.end(), Fixed_Traps.begin(), Fixed_Traps.end());
    all.insert(all.end(), trap_lines.begin(), trap_lines.end());
    all.push_back("END");
    return all;
}

// Every line, the last included, gets CRLF, so the text of an empty module ends in "END\r\n".
std::string crlf(const Lines& lines)
{
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// The file lives only in a temporary folder that is removed on return, after the objects have been
// read from it.
TMIB_Objects collect(const std::string& snmp_trap_xml)
{
    TempDir dir;
    dir.Write("SNMP_Trap.xml", snmp_trap_xml);
    return Collect_MIB_Objects(dir.path() / "SNMP_Trap.xml");
}

}  // namespace

TEST(MibGenerator, WithoutEnabledRowsOnlyTheFixedLines)
{
    TempDir dir;
    // No SNMP_Trap.xml exists here; a missing file counts as no rows and is not an error.
    const TMIB_Objects none = Collect_MIB_Objects(dir.path() / "SNMP_Trap.xml");
    ASSERT_TRUE(none.Ok()) << none.Error;
    const Lines expected = module({}, {}, {});
    // Guards the index 43 used below, which is the first line after the head, where the first read
    // object goes.
    ASSERT_EQ(Fixed_Head.size(), 43u);
    ASSERT_EQ(expected.size(), 43u + 10u + 2u + 1u);

    // Same without a file and with a file whose rows are all disabled or lack Enable.
    const TMIB_Objects disabled = collect(
        "<SNMP_Trap><SNMP_Trap_Read><row Enable=\"N\" Community_Name=\"Public\" Type=\"Int\" Description=\"a\"/>"
        "<row Community_Name=\"Public\" Description=\"b\"/></SNMP_Trap_Read>"
        "<SNMP_Trap_Write><row Enable=\"n\" Description=\"c\"/></SNMP_Trap_Write></SNMP_Trap>");
    ASSERT_TRUE(disabled.Ok()) << disabled.Error;
    for (const TMIB_Objects* objects : {&none, &disabled}) {
        EXPECT_EQ(MIB_Lines(*objects, TMIB_Variant::Plain), expected);
        EXPECT_EQ(MIB_Text(*objects, TMIB_Variant::Plain), crlf(expected));
    }
}

// Lower-case "y" also enables a row and "int" counts as Int; a missing Type gives OCTET STRING.
// The empty description gets the numbered name bufferinval2: the disabled row between is skipped,
// so the number counts enabled rows only. Notifications follow the read rows alone, keeping each
// read row's syntax and description, so two read rows give trapval1 and trapval2 and the write
// rows add none.
TEST(MibGenerator, ObjectAndTrapLinesOfEnabledRowsInFileOrder)
{
    // Two enabled read rows around a disabled one; write rows with "int" in lower case and with a
    // missing Type.
    const TMIB_Objects objects = collect(
        "<SNMP_Trap><SNMP_Trap_Read>"
        "<row Enable=\"Y\" Community_Name=\"Public\" Type=\"Int\" Description=\"temp1\"/>"
        "<row Enable=\"N\" Community_Name=\"Public\" Type=\"Int\" Description=\"skipped\"/>"
        "<row Enable=\"y\" Community_Name=\"Public\" Type=\"String\" Description=\"\"/>"
        "</SNMP_Trap_Read><SNMP_Trap_Write>"
        "<row Enable=\"Y\" Community_Name=\"Private\" Type=\"int\" Description=\"setpoint\"/>"
        "<row Enable=\"Y\" Community_Name=\"Private\"/>"
        "</SNMP_Trap_Write></SNMP_Trap>");
    ASSERT_TRUE(objects.Ok()) << objects.Error;
    const Lines expected = module(
        {
            "temp1 OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp1\" ::= { bufferinval 1 }",
            "bufferinval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { bufferinval 2 }",
        },
        {
            "setpoint OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-write STATUS current DESCRIPTION \"setpoint\" ::= { bufferoutval 1 }",
            "bufferoutval2 OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-write STATUS current DESCRIPTION \"\" ::= { bufferoutval 2 }",
        },
        {
            "trapval1 NOTIFICATION-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"temp1\" ::= { trapsval 1 }",
            "trapval2 NOTIFICATION-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only STATUS current DESCRIPTION \"\" ::= { trapsval 2 }",
        });
    EXPECT_EQ(MIB_Lines(objects, TMIB_Variant::Plain), expected);
}

TEST(MibGenerator, EachObjectGetsItsDescriptionOrItsOwnNumberedName)
{
    // Runs every shared naming case; SCOPED_TRACE labels each failure with the case.
    for (const mib_naming::Case& c : mib_naming::Cases()) {
        SCOPED_TRACE(c.what);
        const TMIB_Named_Objects named = MIB_Object_Names(mib_naming::Objects(c));
        // Pairs each expected table with the generated one, so read and write are checked by the
        // same loop.
        for (const auto& [expected, got] : {std::pair{&c.read, &named.Read}, std::pair{&c.write, &named.Write}}) {
            ASSERT_EQ(got->size(), expected->size());
            for (size_t i = 0; i < got->size(); ++i) {
                const mib_naming::Named& want = (*expected)[i];
                EXPECT_EQ((*got)[i].Name, want.name) << want.description;
                // Number is the 1-based position in its own table, whatever name the object got.
                EXPECT_EQ((*got)[i].Number, static_cast<int>(i) + 1);
                // Told only when the name differs from a description there was.
                EXPECT_EQ((*got)[i].Renamed, !want.description.empty() && want.name != want.description) << want.description;
            }
        }
    }
}

// The description text is kept in the DESCRIPTION string even when it cannot serve as the name: a
// quote becomes an apostrophe and a line break becomes a space, while the name falls back to the
// numbered bufferinval1.
TEST(MibGenerator, ADescriptionKeepsItsTextInTheModuleWhateverItsName)
{
    // As a hand-edited file may hold them: made safe for a quoted string.
    struct Case { const char* description; const char* name; const char* quoted; };
    const Case cases[] = {
        {"temp1", "temp1", "temp1"},
        {"a\"b", "bufferinval1", "a'b"},  // a quote would end the string
        {"a\nb", "bufferinval1", "a b"},  // a line break would split the line
    };
    for (const Case& c : cases) {
        TMIB_Objects objects;
        // The second field marks an Int row, which renders as SYNTAX INTEGER in the plain variant.
        objects.Read.push_back({c.description, true});
        EXPECT_EQ(MIB_Lines(objects, TMIB_Variant::Plain)[43],
                  std::string(c.name) + " OBJECT-TYPE SYNTAX INTEGER MAX-ACCESS read-only STATUS current DESCRIPTION \"" +
                      c.quoted + "\" ::= { bufferinval 1 }")
            << c.description;
    }
}

// The strict variant spreads each object over several lines, with the SYNTAX clause on the line
// after "name OBJECT-TYPE". There an Int row gets Integer32 and a string row keeps OCTET STRING.
TEST(MibGenerator, StrictVariantGivesInteger32ForAnIntRow)
{
    TMIB_Objects objects;
    objects.Read = {{"level", true}};
    objects.Write = {{"label", false}};
    const std::vector<std::string> lines = MIB_Lines(objects, TMIB_Variant::Strict);
    const auto syntax_of = [&](const std::string& name) {
        // The i + 1 bound keeps lines[i + 1] inside the vector.
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == name + " OBJECT-TYPE") return lines[i + 1];
        // A text no syntax line can equal, so a missing object shows up by name in the failure.
        return std::string("no object ") + name;
    };
    EXPECT_EQ(syntax_of("level"), "    SYNTAX Integer32");
    EXPECT_EQ(syntax_of("label"), "    SYNTAX OCTET STRING");
}

// U+00E9 becomes the single byte E9; the three-byte euro sign, the four-byte emoji and the lone FF
// byte each become one question mark.
TEST(MibGenerator, TextIsLatin1WithQuestionMarksBeyond)
{
    TMIB_Objects objects;
    // U+00E9 fits Latin-1; U+20AC and U+1F600 do not; a stray byte is no character.
    objects.Write.push_back({"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xFF", false});
    const std::string text = MIB_Text(objects, TMIB_Variant::Plain);
    EXPECT_NE(text.find("DESCRIPTION \"caf\xE9 ? ? ?\" ::= { bufferoutval 1 }\r\n"), std::string::npos);
    // The first LF sits right after the first CR, so the text has no bare LF line ending before
    // it.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
    EXPECT_TRUE(text.ends_with("\r\nEND\r\n"));
}

// Both a truncated document and this table-only document are refused, and the error must name the
// full path of the file.
TEST(MibGenerator, RefusesFilesThatCannotBeUsedNamingThem)
{
    for (const char* text : {"<SNMP_Trap><SNMP_Trap_Read>", "<SNMP_Trap><SNMP_Trap_Read/></SNMP_Trap>"}) {
        TempDir dir;
        dir.Write("SNMP_Trap.xml", text);
        const TMIB_Objects objects = Collect_MIB_Objects(dir.path() / "SNMP_Trap.xml");
        EXPECT_FALSE(objects.Ok()) << text;
        EXPECT_NE(objects.Error.find((dir.path() / "SNMP_Trap.xml").string()), std::string::npos) << objects.Error;
    }
}

// An empty string means the write succeeded; on failure the returned message names the target
// file.
TEST(MibGenerator, WritesTheFileWholeOrReportsIt)
{
    TempDir dir;
    TMIB_Objects objects;
    objects.Read.push_back({"temp1", true});
    EXPECT_EQ(Write_MIB_Text(dir.path() / "plant.mib", objects, TMIB_Variant::Plain), "");
    EXPECT_EQ(dir.Read("plant.mib"), MIB_Text(objects, TMIB_Variant::Plain));

    const std::string error = Write_MIB_Text(dir.path() / "no_such_folder" / "plant.mib", objects, TMIB_Variant::Plain);
    EXPECT_NE(error.find("plant.mib"), std::string::npos) << error;
}

/*
 * Builds the SNMP MIB module of a configuration from its enabled trap rows. Collect_MIB_Objects
 * reads the rows into read and write object lists, and MIB_Object_Names gives each object a
 * distinct descriptor. Plain_Lines or Strict_Lines then lay out the fixed nodes and those objects
 * as UTF-8 lines. MIB_Text turns the lines into Latin-1 with CR LF endings, and Write_MIB_Text
 * passes those bytes to an atomic file write. Both variants put each object at the same OID: read
 * objects below bufferinval (data 4, arc 9), write objects below bufferoutval (data 5, arc 9), and
 * one trap per read object below trapsval.
 */
#include "snmp/mib_generator.h"

#include <set>

#include "common/converters.h"
#include "common/file_write.h"
#include "common/unicode_text.h"
#include "snmp/mib_maker_data.h"
#include "snmp/snmp_checks.h"
#include "snmp/snmp_enabled_rows.h"

namespace {

// Names the module defines itself, whatever the rows hold.
const std::set<std::string>& Fixed_Names()
{
    // These are the node names both variants emit; a description equal to one of them would define
    // that name twice, so such objects fall back to their numbered name.
    static const std::set<std::string> names = {
        "identity", "velmorin", "gateway", "application", "data", "hellostring", "countin", "countout",
        "bufferin", "bufferinval", "bufferout", "bufferoutval", "traps", "trapsval", "enterprises",
    };
    return names;
}

// Lower-case words the MIB readers keep for themselves (the STATUS and module-compliance values):
// Net-SNMP drops the whole module when one names an object. Every other SMIv2 and ASN.1 keyword
// starts with a capital, which no description may.
const std::set<std::string>& Reserved_Words()
{
    static const std::set<std::string> words = {"current", "deprecated", "obsolete", "mandatory", "optional"};
    return words;
}

// `prefix` followed by a number from 1 to `last`, written as the module writes it.
bool Is_Numbered(const std::string& name, std::string_view prefix, size_t last)
{
    // A bare prefix or a leading zero is not numbered: "bufferinblk01" is not, because the module
    // writes its numbers without zeros.
    if (!name.starts_with(prefix) || name.size() == prefix.size() || name[prefix.size()] == '0') return false;
    size_t number = 0;
    for (size_t i = prefix.size(); i < name.size(); ++i) {
        // Giving up once number passes last keeps long digit strings from overflowing:
        // "trapval123" with last 5 reaches 12 before the '3' and returns false.
        if (name[i] < '0' || name[i] > '9' || number > last) return false;
        number = number * 10 + static_cast<size_t>(name[i] - '0');
    }
    // The last digit can still push number past last, so it is checked here; a last of 0 rejects
    // every name, so with no read objects no trapval name is held.
    return number <= last;
}

// SMIv2 descriptors may not be longer.
constexpr size_t Longest_Name = 64;

// A description as the text of a DESCRIPTION clause: a double quote would end the string and a
// line break would split the line, so they become an apostrophe and a blank.
std::string Quoted_Safe(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        // Bytes from 0x80 up pass through unchanged, so UTF-8 text stays whole for Append_Latin1
        // to convert later.
        if (c == '"') out += '\'';
        else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) out += ' ';
        else out += c;
    }
    return out;
}

std::string Quoted(const std::string& text) { return "\"" + Quoted_Safe(text) + "\""; }

// Only the plain variant uses INTEGER; Strict_Lines writes Integer32 through its own lambda.
std::string Syntax(const TMIB_Named_Object& object) { return object.Integer ? "INTEGER" : "OCTET STRING"; }

// Writes the module as every existing manager of the converter has been given it: the fixed
// objects on one line each with empty descriptions, and DisplayString and TimeStamp imported as
// well. Any change to a text here changes that module.
void Plain_Lines(const TMIB_Objects& objects, std::vector<std::string>& lines)
{
    const TMIB_Named_Objects named = MIB_Object_Names(objects);
    const std::vector<TMIB_Named_Object>& read = named.Read;
    const std::vector<TMIB_Named_Object>& write = named.Write;
    const std::string e = std::to_string(mib_maker::Enterprise_Number);

    lines = {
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
        std::string("    ORGANIZATION \"") + mib_maker::Organization + "\"",
        "    CONTACT-INFO",
        std::string("\t \"") + mib_maker::Street,
        std::string("    ") + mib_maker::Postal_Town_Province,
        std::string("    ") + mib_maker::Country,
        std::string("    email:    ") + mib_maker::Email + "\"",
        "    DESCRIPTION",
        "\t\"MIB objects for agent module \"",
        "    REVISION     \"201701310000Z\"",
        "    DESCRIPTION",
        "\t\"Corrected notification \"",
        "    REVISION     \"200202060000Z\"",
        "    DESCRIPTION",
        "\t\"First draft\"",
        "    ::= { velmorin 2 }",
        "velmorin          OBJECT IDENTIFIER ::= { enterprises " + e + " }",
        "gateway OBJECT IDENTIFIER::= { velmorin 1 }",
        "application OBJECT IDENTIFIER::= { gateway 1 }",
        "data OBJECT IDENTIFIER::= { application 1 }",
        "hellostring OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 1}",
        "countin  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-only  STATUS current  DESCRIPTION \"\" ::= { data 2}",
        "countout  OBJECT-TYPE SYNTAX INTEGER       MAX-ACCESS read-write STATUS current  DESCRIPTION \"\" ::= { data 3}",
    };
    const auto buffer = [&](const std::string& node, int arc, const char* access,
                            const std::vector<TMIB_Named_Object>& values) {
        // Example: bufferin at arc 4 gives bufferinblk3 ::= { bufferin 3 }, blocks take arcs 1 to
        // 8, the value node takes arc 9, and the third read object sits at { bufferinval 3 }.
        lines.push_back(node + " OBJECT IDENTIFIER::= { data " + std::to_string(arc) + " }");
        for (int k = 1; k <= 8; ++k)
            lines.push_back(node + "blk" + std::to_string(k) + " OBJECT-TYPE SYNTAX OCTET STRING MAX-ACCESS " + access +
                            " STATUS current DESCRIPTION \"data block n." + std::to_string(k) + "\" ::= { " + node + " " +
                            std::to_string(k) + " }");
        // The leading blank is part of the emitted line.
        lines.push_back(" " + node + "val OBJECT IDENTIFIER::= { " + node + " 9 }");
        for (const TMIB_Named_Object& v : values)
            lines.push_back(v.Name + " OBJECT-TYPE SYNTAX " + Syntax(v) + " MAX-ACCESS " + access +
                            " STATUS current DESCRIPTION " + Quoted(v.Description) + " ::= { " + node + "val " +
                            std::to_string(v.Number) + " }");
    };
    buffer("bufferin", 4, "read-only", read);
    buffer("bufferout", 5, "read-write", write);
    lines.push_back("traps OBJECT IDENTIFIER::= { application 2 }");
    lines.push_back(" trapsval OBJECT IDENTIFIER::= { traps 1 }");
    // Trap numbers follow the read objects' numbers, so the second read object gets trapval2 at {
    // trapsval 2 }; here the trap carries SYNTAX and MAX-ACCESS instead of OBJECTS.
    for (const TMIB_Named_Object& v : read)
        lines.push_back("trapval" + std::to_string(v.Number) + " NOTIFICATION-TYPE SYNTAX " + Syntax(v) +
                        " MAX-ACCESS read-only STATUS current DESCRIPTION " + Quoted(v.Description) + " ::= { trapsval " +
                        std::to_string(v.Number) + " }");
    lines.push_back("END");
}

// The same objects and OIDs in SMIv2 as strict checkers want it: everything imported from where
// it is defined, the traps as NOTIFICATION-TYPE naming their object.
void Strict_Lines(const TMIB_Objects& objects, std::vector<std::string>& lines)
{
    const TMIB_Named_Objects named = MIB_Object_Names(objects);
    const std::string e = std::to_string(mib_maker::Enterprise_Number);
    // NOTIFICATION-TYPE is imported only when at least one read object exists, since no trap is
    // written otherwise.
    const bool traps = !named.Read.empty();

    lines = {
        "GATEWAY DEFINITIONS ::= BEGIN",
        "",
        "IMPORTS",
        std::string("    MODULE-IDENTITY, OBJECT-TYPE, ") + (traps ? "NOTIFICATION-TYPE, " : "") + "Integer32, enterprises",
        "        FROM SNMPv2-SMI;",
        "",
        "identity MODULE-IDENTITY",
        "    LAST-UPDATED \"201701310000Z\"",
        std::string("    ORGANIZATION \"") + mib_maker::Organization + "\"",
        "    CONTACT-INFO",
        std::string("        \"") + mib_maker::Street,
        std::string("        ") + mib_maker::Postal_Town_Province,
        std::string("        ") + mib_maker::Country,
        std::string("        email: ") + mib_maker::Email + "\"",
        "    DESCRIPTION",
        "        \"MIB objects for agent module\"",
        "    REVISION \"201701310000Z\"",
        "    DESCRIPTION",
        "        \"Corrected notification\"",
        "    REVISION \"200202060000Z\"",
        "    DESCRIPTION",
        "        \"First draft\"",
        "    ::= { velmorin 2 }",
        "",
        "velmorin OBJECT IDENTIFIER ::= { enterprises " + e + " }",
        "gateway OBJECT IDENTIFIER ::= { velmorin 1 }",
        "application OBJECT IDENTIFIER ::= { gateway 1 }",
        "data OBJECT IDENTIFIER ::= { application 1 }",
    };
    // Writes one OBJECT-TYPE over several lines, preceded by a blank line.
    const auto object = [&](const std::string& name, const std::string& syntax, const std::string& access,
                            const std::string& description, const std::string& parent, int arc) {
        lines.push_back("");
        lines.push_back(name + " OBJECT-TYPE");
        lines.push_back("    SYNTAX " + syntax);
        lines.push_back("    MAX-ACCESS " + access);
        lines.push_back("    STATUS current");
        lines.push_back("    DESCRIPTION " + Quoted(description));
        lines.push_back("    ::= { " + parent + " " + std::to_string(arc) + " }");
    };
    // The strict variant writes Integer32 where the plain one writes INTEGER.
    const auto syntax = [](bool integer) { return std::string(integer ? "Integer32" : "OCTET STRING"); };
    object("hellostring", syntax(false), "read-only", "", "data", 1);
    object("countin", syntax(true), "read-only", "", "data", 2);
    object("countout", syntax(true), "read-write", "", "data", 3);
    const auto buffer = [&](const std::string& node, int arc, const char* access,
                            const std::vector<TMIB_Named_Object>& values) {
        lines.push_back("");
        lines.push_back(node + " OBJECT IDENTIFIER ::= { data " + std::to_string(arc) + " }");
        for (int k = 1; k <= 8; ++k)
            object(node + "blk" + std::to_string(k), syntax(false), access, "data block n." + std::to_string(k), node, k);
        lines.push_back("");
        lines.push_back(node + "val OBJECT IDENTIFIER ::= { " + node + " 9 }");
        for (const TMIB_Named_Object& v : values)
            object(v.Name, syntax(v.Integer), access, v.Description, node + "val", v.Number);
    };
    buffer("bufferin", 4, "read-only", named.Read);
    buffer("bufferout", 5, "read-write", named.Write);
    lines.push_back("");
    lines.push_back("traps OBJECT IDENTIFIER ::= { application 2 }");
    lines.push_back("trapsval OBJECT IDENTIFIER ::= { traps 1 }");
    // Each trap names its read object by the name MIB_Object_Names gave it, so a renamed object is
    // referred to by its new name.
    for (const TMIB_Named_Object& v : named.Read) {
        lines.push_back("");
        lines.push_back("trapval" + std::to_string(v.Number) + " NOTIFICATION-TYPE");
        lines.push_back("    OBJECTS { " + v.Name + " }");
        lines.push_back("    STATUS current");
        lines.push_back("    DESCRIPTION " + Quoted(v.Description));
        lines.push_back("    ::= { trapsval " + std::to_string(v.Number) + " }");
    }
    lines.push_back("");
    lines.push_back("END");
}

// Latin-1 bytes; a character beyond U+00FF, or a byte that is not UTF-8, becomes "?".
void Append_Latin1(std::string& out, std::string_view utf8)
{
    // The loop relies on Next_Utf8 advancing i past each decoded character; on failure it steps
    // one byte here, so each bad byte becomes one "?".
    for (size_t i = 0; i < utf8.size();) {
        const std::optional<char32_t> cp = Next_Utf8(utf8, i);
        if (!cp) {
            out += '?';
            ++i;
            continue;
        }
        // U+00E9 becomes the single byte 0xE9, while U+20AC becomes "?".
        out += *cp <= 0xFF ? static_cast<char>(*cp) : '?';
    }
}

}  // namespace

TMIB_Objects Collect_MIB_Objects(const std::filesystem::path& file_snmp_trap)
{
    TMIB_Objects objects;
    const TSNMP_Enabled_Rows rows = Read_Enabled_SNMP_Rows(file_snmp_trap);
    // An unusable file yields empty lists with only Error set.
    if (!rows.Ok()) {
        objects.Error = rows.Error;
        return objects;
    }
    const auto collect = [](const TSNMP_Table& table, std::vector<TMIB_Object>& into) {
        // Row order is kept, so the N-th enabled row becomes object N; "int" in any letter case
        // makes an integer, and any other type makes an octet string.
        for (const TSNMP_Row& row : table) into.push_back({row.FDescription, Upper_Ascii(row.FType) == "INT"});
    };
    collect(rows.Tables.Read, objects.Read);
    collect(rows.Tables.Write, objects.Write);
    return objects;
}

TMIB_Named_Objects MIB_Object_Names(const TMIB_Objects& objects)
{
    // The read count bounds the held trapval names; both counts bound the other objects' numbered
    // names.
    const size_t reads = objects.Read.size(), writes = objects.Write.size();
    // Names the module holds whatever the descriptions say: fixed nodes, the data blocks and one
    // trap per read object.
    const auto held = [&](const std::string& d) {
        // With 3 read objects "trapval3" is held but "trapval4" is not, and "bufferinblk9" is not
        // held either.
        return Fixed_Names().contains(d) || Is_Numbered(d, "bufferinblk", 8) || Is_Numbered(d, "bufferoutblk", 8) ||
               Is_Numbered(d, "trapval", reads);
    };
    TMIB_Named_Objects named;
    // One set spans both tables, so a write object cannot reuse a read object's name.
    std::set<std::string> taken;
    const auto name = [&](const std::vector<TMIB_Object>& from, const std::string& numbered,
                          std::vector<TMIB_Named_Object>& into) {
        // Numbering restarts at 1 for each table and matches the object's arc.
        int number = 0;
        for (const TMIB_Object& object : from) {
            ++number;
            const std::string& d = object.Description;
            const std::string own = numbered + std::to_string(number);
            // Another object's numbered name would clash with that object whenever it falls back.
            const bool others_numbered = d != own && (Is_Numbered(d, "bufferinval", reads) ||
                                                      Is_Numbered(d, "bufferoutval", writes));
            // Example: two read objects both described "temp" become "temp" and "bufferinval2",
            // the second with Renamed set; a true result from Check_Error_CommName_Desc also
            // forces the numbered name.
            const bool usable = !d.empty() && !Check_Error_CommName_Desc(d, true) && d.size() <= Longest_Name &&
                                !Reserved_Words().contains(d) && !held(d) && !others_numbered && !taken.contains(d);
            TMIB_Named_Object entry;
            entry.Name = usable ? d : own;
            entry.Description = d;
            entry.Integer = object.Integer;
            entry.Number = number;
            // An empty description takes the numbered name but leaves Renamed false.
            entry.Renamed = !d.empty() && entry.Name != d;
            // Fallback names are recorded too, so a later description equal to one of them is
            // refused.
            taken.insert(entry.Name);
            into.push_back(std::move(entry));
        }
    };
    name(objects.Read, "bufferinval", named.Read);
    name(objects.Write, "bufferoutval", named.Write);
    return named;
}

std::vector<std::string> MIB_Lines(const TMIB_Objects& objects, TMIB_Variant variant)
{
    std::vector<std::string> lines;
    // Any variant other than Plain is written strict.
    if (variant == TMIB_Variant::Plain) Plain_Lines(objects, lines);
    else Strict_Lines(objects, lines);
    return lines;
}

std::string MIB_Text(const TMIB_Objects& objects, TMIB_Variant variant)
{
    std::string text;
    for (const std::string& line : MIB_Lines(objects, variant)) {
        Append_Latin1(text, line);
        // CR LF follows every line, the last one included.
        text += "\r\n";
    }
    return text;
}

std::string Write_MIB_Text(const std::filesystem::path& target, const TMIB_Objects& objects, TMIB_Variant variant)
{
    // The result is Write_File_Atomically's message, empty on success.
    return Write_File_Atomically(target, MIB_Text(objects, variant));
}

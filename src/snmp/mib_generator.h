#pragma once
// The MIB module of a configuration: the agent's fixed objects, one object per enabled read
// row (also sent as a trap) and per enabled write row, from the saved SNMP_Trap.xml.
#include <filesystem>
#include <string>
#include <vector>

struct TMIB_Object {
    std::string Description;
    bool Integer = false;  // Type "INT" in any case; anything else is an OCTET STRING
    bool operator==(const TMIB_Object&) const = default;
};

struct TMIB_Objects {
    std::vector<TMIB_Object> Read;   // object N (1-based) is the N-th enabled read row
    std::vector<TMIB_Object> Write;
    std::string Error;               // a file that cannot be used: why, naming it
    bool Ok() const { return Error.empty(); }
};

// Both lists from the file; empty lists when it does not exist.
TMIB_Objects Collect_MIB_Objects(const std::filesystem::path& file_snmp_trap);

enum class TMIB_Variant {
    Plain,   // the module the converter's managers have always been given
    Strict,  // the same objects and OIDs in clean SMIv2, the traps as NOTIFICATION-TYPE with OBJECTS
};

// One generated object with the name it gets in the module.
struct TMIB_Named_Object {
    std::string Name;
    std::string Description;
    bool Integer = false;
    int Number = 0;        // its arc below bufferinval / bufferoutval
    bool Renamed = false;  // a description that the name differs from (see MIB_Object_Names)
};

struct TMIB_Named_Objects {
    std::vector<TMIB_Named_Object> Read;
    std::vector<TMIB_Named_Object> Write;
};

// The objects' names (read objects first). An object is named by its description unless that is
// empty, is not a descriptor (a lower-case letter, then letters and digits, 64 at most), is a word
// the MIB readers reserve, is a name the module always holds (its fixed nodes, the data blocks,
// "trapval1" up to the number of read objects), is the numbered name of another object of either
// table, or is an earlier object's name; then it takes its own numbered name ("bufferinval" /
// "bufferoutval" and its number). Renamed is set only when the name differs from the description.
TMIB_Named_Objects MIB_Object_Names(const TMIB_Objects& objects);

// The module's lines, UTF-8, without line ends.
std::vector<std::string> MIB_Lines(const TMIB_Objects& objects, TMIB_Variant variant);

// The file's bytes: Latin-1 ("?" for any other character), CR LF after every line.
std::string MIB_Text(const TMIB_Objects& objects, TMIB_Variant variant);

// Replaces `target` with the module; empty on success, else a message naming the file.
std::string Write_MIB_Text(const std::filesystem::path& target, const TMIB_Objects& objects, TMIB_Variant variant);

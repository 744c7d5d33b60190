/*
 * Supplies one table of naming cases shared by the generator tests and the tool tests, so both
 * check the same expectations. Each case lists the descriptions of its read and write rows in
 * order, each paired with the name the generator must give that object. Objects turns a case into
 * TMIB_Objects with alternating Int and String rows, so every case also exercises both syntaxes.
 */
#pragma once
// Configurations whose descriptions test the naming rule of the MIB objects, each with the names
// its objects must get. The generator's tests check the names; the tools' tests load every module.
#include <string>
#include <vector>

#include "snmp/mib_generator.h"

namespace mib_naming {

// description is what the row holds; name is what the object must be called in the module.
struct Named {
    std::string description;
    std::string name;
};

struct Case {
    const char* what;
    std::vector<Named> read;
    std::vector<Named> write;
};

// Built once as a function-local static and returned by reference, so every caller sees the same
// cases.
inline const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"reserved words",
         {{"current", "bufferinval1"}, {"deprecated", "bufferinval2"}, {"obsolete", "bufferinval3"}},
         {{"mandatory", "bufferoutval1"}, {"optional", "bufferoutval2"}, {"currently", "currently"}}},
        {"names the module always holds",
         {{"countin", "bufferinval1"}, {"trapsval", "bufferinval2"}, {"trapval3", "bufferinval3"},
          {"bufferinblk8", "bufferinval4"}},
         {{"bufferoutblk1", "bufferoutval1"}, {"identity", "bufferoutval2"}, {"enterprises", "bufferoutval3"}}},
        {"numbered names no object holds",
         {{"trapval5", "trapval5"}, {"bufferinblk9", "bufferinblk9"}, {"bufferinval3", "bufferinval3"}},
         {{"bufferoutval5", "bufferoutval5"}, {"bufferoutval2", "bufferoutval2"}, {"bufferinval01", "bufferinval01"},
          {"trapval0", "trapval0"}}},
        {"another object's numbered name",
         {{"bufferinval2", "bufferinval1"}, {"x", "x"}},
         {{"bufferinval1", "bufferoutval1"}, {"bufferoutval1", "bufferoutval2"}}},
        {"earlier names, across the tables",
         {{"level", "level"}, {"level", "bufferinval2"}},
         {{"level", "bufferoutval1"}, {"", "bufferoutval2"}}},
        {"descriptor length",
         {{"a" + std::string(63, 'b'), "a" + std::string(63, 'b')}, {"c" + std::string(64, 'd'), "bufferinval2"}},
         {}},
        {"descriptor characters",
         {{"Temp1", "bufferinval1"}, {"te mp", "bufferinval2"}, {"a\"b", "bufferinval3"}, {"1abc", "bufferinval4"},
          {"a\nb", "bufferinval5"}, {"tEMP1", "tEMP1"}},
         {{"temp_1", "bufferoutval1"}}},
    };
    return cases;
}

// Gives rows alternating Int and String, continuing across tables: three read rows get Int,
// String, Int and the first write row String.
inline TMIB_Objects Objects(const Case& c)
{
    TMIB_Objects objects;
    bool integer = false;
    // The assignment flips integer and passes the new value to the row.
    for (const Named& n : c.read) objects.Read.push_back({n.description, integer = !integer});
    for (const Named& n : c.write) objects.Write.push_back({n.description, integer = !integer});
    return objects;
}

}  // namespace mib_naming

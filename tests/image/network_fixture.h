#pragma once
// Hand-written network files and a configuration folder to compile them in: the test
// description mini.xml in its GSDML folder, an empty bin folder.
#include <cstdint>
#include <filesystem>
#include <string>

#include "../temp_dir.h"
#include "shell/workspace.h"

// Subslots are written with designated initializers that leave the other members at their
// defaults, which GCC 12 reports as missing initializers.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace net {

struct Sub {
    int number = 1;
    std::string id = "SUB";
    uint32_t ident = 1;
    int in = 0;
    int out = 0;
    uint32_t api = 0;
    bool disallowed = false;
    bool status = false;
    bool word = false;
    std::string groups;  // ParamGroup elements
    std::string mnemonic;
};

inline std::string Subslot(const Sub& s)
{
    std::string xml = "<Subslot SubslotNumber=\"" + std::to_string(s.number) + "\" Submodule_ID=\"" + s.id +
                      "\" Submodule_IdentNumber=\"" + std::to_string(s.ident) + "\" Submodule_LenIN=\"" +
                      std::to_string(s.in) + "\" Submodule_LenOUT=\"" + std::to_string(s.out) + "\" API=\"" +
                      std::to_string(s.api) + "\" ParameterizationDisallowed=\"" + (s.disallowed ? "true" : "false") +
                      "\" StartAddIn=\"0\" QuantityIn=\"0\" StartAddOut=\"0\" QuantityOut=\"0\" Status=\"" +
                      (s.status ? "Y" : "N") + "\" Word_Pos=\"" + (s.word ? "Y" : "N") + "\" Mnemonic=\"" + s.mnemonic + "\"";
    if (s.groups.empty()) return xml + "/>";
    return xml + "><Parameters>" + s.groups + "</Parameters></Subslot>";
}

inline std::string Slot(const std::string& module_id, int number, uint32_t ident, const std::string& subslots)
{
    return "<Slot Module_ID=\"" + module_id + "\" ModuleIdentNumber=\"" + std::to_string(ident) + "\" SlotNumber=\"" +
           std::to_string(number) + "\"><Subslots>" + subslots + "</Subslots></Slot>";
}

// The access point of mini.xml in slot 0 with its no-IO submodule in subslot 1.
inline std::string Access_Point_Slot(const std::string& more_subslots = "")
{
    return Slot("DAP1", 0, 0x100, Subslot({.number = 1, .id = "DAP1_SUB", .ident = 1}) + more_subslots);
}

inline std::string Group(int index, int length, const std::string& params, const std::string& data_const = "",
                         int data_offset = 0)
{
    return "<ParamGroup GroupName=\"g\" Index=\"" + std::to_string(index) + "\" DataConst=\"" + data_const +
           "\" DataByteOffset=\"" + std::to_string(data_offset) + "\" Length=\"" + std::to_string(length) + "\">" +
           params + "</ParamGroup>";
}

inline std::string Param(const std::string& type, const std::string& value, int byte_offset, int bit_offset = 0,
                         int bit_length = 0, const std::string& default_value = "")
{
    return "<Param Value=\"" + value + "\" Mnemonic=\"\" ByteOffset=\"" + std::to_string(byte_offset) +
           "\" BitOffset=\"" + std::to_string(bit_offset) + "\" BitLength=\"" + std::to_string(bit_length) +
           "\" Name=\"p\" Length=\"0\" DataType=\"" + type + "\" DefaultValue=\"" + default_value + "\"/>";
}

// (Not "slots": Qt defines that word away in the screen tests that include this file.)
inline std::string Device(const std::string& name, const std::string& slot_elements, const std::string& ip = "10.0.0.7",
                          const std::string& description = "mini.xml", const std::string& new_session = "0")
{
    return "<Device GSDML_FileName=\"" + description + "\" NameOfStation=\"" + name +
           "\" DeviceName=\"Mini I/O Kopf\" DeviceCategoryRef=\"\" IPAddress=\"" + ip + "\" NewSessionSPI=\"" +
           new_session + "\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"4\" AnswerTime=\"0\"><Slots>" + slot_elements +
           "</Slots></Device>";
}

inline std::string Network(const std::string& devices)
{
    return "<PROFINET_Master_Network><!--SW_VERSION = 1.001--><Network>" + devices +
           "</Network></PROFINET_Master_Network>";
}

// A configuration folder with mini.xml in GSDML/ and an empty bin/.
struct Project {
    TempDir temp;
    const std::filesystem::path dir = temp.path();
    TWorkspace files;

    Project()
    {
        std::filesystem::create_directories(dir / "bin");
        std::filesystem::create_directories(dir / "GSDML");
        std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "gsdml" / "mini.xml", dir / "GSDML" / "mini.xml");
        files.Project_Dir = dir;
        files.Set_Files();
    }
    void Write_Network(const std::string& devices) const { temp.Write("PROFINET_Master_Network.xml", Network(devices)); }
};

}  // namespace net

// The compile's warnings about what the images carry otherwise than the configuration says.
#include <gtest/gtest.h>

#include "image/image_compiler.h"
#include "network_fixture.h"

using net::Sub;
using Lines = std::vector<std::string>;

namespace {

// Builds one Param element as text; BitOffset and BitLength are always 0, and DefaultValue is
// empty unless given. The pieces are pasted in unescaped, so callers pass values without double
// quotes or ampersands.
std::string param(const std::string& name, const std::string& type, const std::string& value, int byte_offset,
                  const std::string& default_value = "")
{
    return "<Param Value=\"" + value + "\" ByteOffset=\"" + std::to_string(byte_offset) +
           "\" BitOffset=\"0\" BitLength=\"0\" Name=\"" + name + "\" DataType=\"" + type + "\" DefaultValue=\"" +
           default_value + "\"/>";
}

// profile.xml's access point (its own submodule in API 0x3A00, interface and port in API 0) and
// its profile module with record 200: "Mode" (Unsigned8, allowed 1..10 20) and "Gain" (Float32).
std::string profile_device(const std::string& mode, const std::string& gain)
{
    // Subslots 32768 and 32769 are 0x8000 and 0x8001; the warnings name them as 0.32768 and
    // 0.32769, slot then subslot.
    const std::string access_point =
        net::Slot("DAP_P", 0, 0x100,
                  net::Subslot({.number = 1, .id = "DAP_P_SUB", .api = 0x3A00}) +
                      net::Subslot({.number = 32768, .id = "IF", .ident = 0x8000}) +
                      net::Subslot({.number = 32769, .id = "P1", .ident = 0x8001}));
    // Record 200 is given length 5, which matches Mode's one byte at offset 0 followed by Gain's
    // four bytes at offset 1.
    const std::string module = net::Slot(
        "MOD_PA", 1, 0x500,
        net::Subslot({.number = 1, .id = "SUB_PA", .ident = 0x501, .in = 2, .api = 0x3A00,
                      .groups = net::Group(200, 5, param("Mode", "Unsigned8", mode, 0, "1") +
                                                       param("Gain", "Float32", gain, 1, "1.5"))}));
    std::string device = net::Device("drive", access_point + module, "10.0.0.9", "profile.xml");
    // The device text is taken to contain this DeviceName attribute; if find returned npos,
    // replace would throw std::out_of_range.
    const std::string head = "DeviceName=\"Mini I/O Kopf\"";
    return device.replace(device.find(head), head.size(), "DeviceName=\"Profile Kopf\"");
}

// EXPECT rather than ASSERT keeps a failed compile from ending the test at once, so the caller
// still compares whatever warnings come back.
Lines compile_warnings(const net::Project& project)
{
    const TImage_Result result = Compile_Image(project.dir);
    EXPECT_TRUE(result.Ok()) << result.Error;
    return result.Warnings;
}

// Shared by both compiles of the profile device, since neither Mode nor Gain changes its subslots:
// the position lists go slot by slot, while the IO relations put module subslot 1.1 ahead of the
// interface and port.
const std::string Profile_Frame_Warning =
    "Device 0 \"drive\": the converter's position lists take its subslots in the order 0.1, 0.32768, 0.32769, 1.1, "
    "but its IO relations frame them as 0.1, 1.1, 0.32768, 0.32769; its data may land in other places than the "
    "I/O map shows.";

}  // namespace

// A baseline: a Bit value of "1" and the plain access point give an empty list, so warnings in the
// other tests come from what they change.
TEST(CompileWarnings, NoneForAPlainDevice)
{
    net::Project project;
    project.Write_Network(net::Device(
        "io-a", net::Access_Point_Slot() +
                    net::Slot("MOD_DI", 1, 0x200,
                              net::Subslot({.number = 1, .id = "SUB_DI", .in = 1,
                                            .groups = net::Group(100, 2, param("On", "Bit", "1", 0))}))));
    EXPECT_EQ(compile_warnings(project), Lines{});
}

// Each value that writes nothing, only its low bits, or lies outside the description's allowed
// values is named with its device, subslot, record and parameter; the bytes stay as they are.
TEST(CompileWarnings, ParameterValuesNotWrittenAsTyped)
{
    // The drive names profile.xml as its description, so the fixture is copied into the project's
    // GSDML folder before the compile reads it.
    net::Project project;
    std::filesystem::copy_file(std::filesystem::path(FIXTURES_DIR) / "gsdml" / "profile.xml",
                               project.dir / "GSDML" / "profile.xml");
    // io-b has an empty On value, so its default "x" is what gets converted and reported; Level's
    // 300 is over 255, and only its low bits, 300 mod 256 = 44, are written.
    const std::string mini = net::Device(
        "io-b",
        net::Access_Point_Slot() +
            net::Slot("MOD_DI", 1, 0x200,
                      net::Subslot({.number = 1, .id = "SUB_DI", .in = 1,
                                    .groups = net::Group(100, 2, param("On", "Bit", "", 0, "x") +
                                                                     param("Level", "Unsigned8", "300", 1))})));
    // Warnings come device by device in network order, and for the drive its value warnings come
    // before the frame warning.
    project.Write_Network(profile_device("11", "1.5x") + mini);
    EXPECT_EQ(compile_warnings(project),
              (Lines{"Device 0 \"drive\", subslot 1.1, record 200, parameter \"Mode\": the value \"11\" lies outside "
                     "the allowed values \"1..10 20\".",
                     "Device 0 \"drive\", subslot 1.1, record 200, parameter \"Gain\": the value \"1.5x\" does not "
                     "convert to Float32; it is not written.",
                     Profile_Frame_Warning,
                     "Device 1 \"io-b\", subslot 1.1, record 100, parameter \"On\": the default value \"x\" does not "
                     "convert to Bit; it is not written.",
                     "Device 1 \"io-b\", subslot 1.1, record 100, parameter \"Level\": the value \"300\" does not fit "
                     "Unsigned8; only its low bits are written."}));

    // Rewriting the network drops io-b. 20 is the lone value after the range in "1..10 20", and no
    // warning is expected for "2,5", so a decimal comma converts to Float32.
    project.Write_Network(profile_device("20", "2,5"));
    EXPECT_EQ(compile_warnings(project), Lines{Profile_Frame_Warning});
}

// A subslot that may not be parameterised keeps its place in the position lists but not in the
// frame: the device is named.
TEST(CompileWarnings, FrameOrderOfADisallowedSubslot)
{
    net::Project project;
    project.Write_Network(net::Device(
        "io-c", net::Access_Point_Slot(net::Subslot({.number = 32768, .id = "IF", .ident = 0x8000, .disallowed = true})) +
                    net::Slot("MOD_DI", 1, 0x200, net::Subslot({.number = 1, .id = "SUB_DI", .in = 1}))));
    // The lists keep 0.32768 though it is left out of the frame; no 0.32769 appears, so this
    // access point carries only subslot 1 and the given interface.
    EXPECT_EQ(compile_warnings(project),
              Lines{"Device 0 \"io-c\": the converter's position lists take its subslots in the order 0.1, 0.32768, "
                    "1.1, but its IO relations frame them as 0.1, 1.1; its data may land in other places than the "
                    "I/O map shows."});
}

// Configuration folders made to hurt, run through every command that reads a folder: each command
// ends with a plain exit status and message, nothing outside the folder changes, no link is
// written through and no temporary file stays behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "../run_command.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const Network_File = "PROFINET_Master_Network.xml";

// Wraps an argument in single quotes, so that spaces and line breaks, as in the folder of
// Compile_Escapes_The_Folder_Path, stay inside one shell word.
std::string quoted(const std::string& arg) { return "'" + arg + "'"; }

TCommand_Result cli(const std::string& args)
{
    // stderr is merged, so an expected message is found whichever stream the program prints it on.
    return Run_Command(quoted(std::string(BIN_DIR) + "/cfg4k21-cli") + " " + args + " 2>&1");
}

// Every name below `folder`, relative to it; links are listed, not followed.
std::set<std::string> Tree(const fs::path& folder)
{
    // The error_code overloads make a missing or unreadable entry end the walk instead of
    // throwing. The iterator does not follow directory links by default, so a planted "bin" link
    // shows up as one name, and the victim folder's contents never appear under it.
    std::set<std::string> names;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(fs::relative(it->path(), folder).string());
    return names;
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    // Only the first occurrence is replaced. A missing pattern records a fatal failure and returns
    // from this helper with the text unchanged.
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

std::string Device(const std::string& name, const std::string& address)
{
    return "<Device GSDML_FileName='tiny_device.xml' DeviceName='Tiny Head' NameOfStation='" + name +
           "' IPAddress='" + address + "'/>";
}

std::string Network(const std::string& devices)
{
    return "<PROFINET_Master_Network><Network>" + devices + "</Network></PROFINET_Master_Network>";
}

// A sound configuration: one device in the controller's subnet, one SNMP row, a bin folder. The
// network file is written by the program itself (its own --resave), so that it is complete.
class Hostile_Folder : public testing::Test {
protected:
    void SetUp() override
    {
        // outside is the folder that no command may touch. It holds notes.txt, whose text and tree
        // are compared after every run, and a copy of the description that the link cases point
        // at.
        ASSERT_TRUE(fs::exists(fs::path(BIN_DIR) / "cfg4k21-cli")) << "build cfg4k21-cli first";
        victim_dir = outside.path();
        outside.Write("notes.txt", "the user's own notes");
        fs::copy_file(fs::path(FIXTURES_DIR) / "network" / "tiny_device.xml", outside.path() / "tiny_device.xml");
        // Built once per test, so every case starts from the same program-written network text.
        sound_network = Make_Sound_Network();
    }

    // Fill's hand-written network has a device with no slots. The cases that edit the text rely on
    // attributes such as Module_ID="" and Submodule_LenIN="1", in double quotes, which only the
    // program's own resave writes. The text is therefore taken from a scratch folder after
    // --resave.
    std::string Make_Sound_Network()
    {
        TempDir scratch;
        Fill(scratch.path());
        const TCommand_Result saved = cli("network " + quoted(scratch.path().string()) + " --resave");
        EXPECT_EQ(saved.exit_code, 0) << saved.output;
        return Read_File(scratch.path() / Network_File);
    }

    void Fill(const fs::path& dir) const
    {
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "GSDML");
        fs::copy_file(fs::path(FIXTURES_DIR) / "network" / "tiny_device.xml", dir / "GSDML" / "tiny_device.xml");
        std::ofstream(dir / Network_File) << Network(Device("io-1", "192.168.0.20"));
        // The single SNMP read row at Position='0' is the exact text that the SNMP position case
        // replaces.
        std::ofstream(dir / "SNMP_Trap.xml")
            << "<SNMP_Trap><SNMP_Trap_Read><row Enable='Y' Community_Name='Public' Type='Int' Position='0' Bit='0'"
               " NumBits='8' Description='temp' IP_Address='192.168.0.7' Conversion='None'/></SNMP_Trap_Read>"
               "<SNMP_Trap_Write/></SNMP_Trap>";
    }

    TempDir outside;
    fs::path victim_dir;
    std::string sound_network;
};

struct Expected {
    int exit_code;
    // An empty says matches any output, since find of an empty string returns 0.
    const char* says;  // part of the output; empty: anything
};

struct Hostile_Case {
    const char* what;
    // spoil gets the folder to damage, the victim folder outside it, and the sound network text.
    std::function<void(const fs::path& dir, const fs::path& outside, const std::string& sound_network)> spoil;
    std::map<std::string, Expected> commands;  // the others only end with 0 or 1
    std::set<std::string> untouched;           // files of the folder no command may change
};

// A std::string that lives for the whole program, so that the pointers from c_str() stored in
// Expected stay valid.
const std::string Link_Says = "symbolic link, which is not followed";

}  // namespace

TEST_F(Hostile_Folder, Every_Command_Stays_Inside_Its_Folder_And_Says_What_Went_Wrong)
{
    const auto write = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    const Hostile_Case cases[] = {
        {"links planted at the temporary names",
         [](const fs::path& dir, const fs::path& out, const std::string&) {
             // Links at names a command might use as temporary or output files, all pointing at
             // notes.txt outside. A command that wrote through any of them would change notes.txt
             // and fail the check after the run. Yet every listed command must still succeed with
             // status 0.
             for (const char* name : {"bin/bank1.bin.new.tmp", "bin/bank2.bin.new.tmp", "bin/bank1.bin.new",
                                      "PROFINET_Master_Network.xml.tmp", "out.mib.tmp", "ParGen.xml.tmp"})
                 fs::create_symlink(out / "notes.txt", dir / name);
         },
         {{"check", {0, ""}}, {"compile", {0, "bank2.bin"}}, {"map", {0, "io-1"}}, {"mib", {0, ""}},
          {"network", {0, "io-1"}}, {"network --resave", {0, "saved"}}},
         {}},
        {"a network file with a second root element",
         [&](const fs::path& dir, const fs::path&, const std::string& sound) {
             // The extra root element comes before otherwise sound content, and every command that
             // parses the network file must refuse it.
             write(dir / Network_File, "<Other/>" + sound);
         },
         {{"check", {1, "more than one root element"}}, {"compile", {1, "more than one root element"}},
          {"map", {1, "more than one root element"}}, {"network", {1, "more than one root element"}},
          {"network --resave", {1, "more than one root element"}}},
         {Network_File}},
        {"ParGen.xml with a second root element",
         [&](const fs::path& dir, const fs::path&, const std::string&) {
             write(dir / "ParGen.xml", "<Other/><Par_Gen><PROFINET_Master_IP1>10</PROFINET_Master_IP1></Par_Gen>");
         },
         {{"check", {1, "more than one root element"}}, {"compile", {1, "more than one root element"}}},
         {"ParGen.xml"}},
        {"a module the description does not know",
         [&](const fs::path& dir, const fs::path&, const std::string& sound) {
             std::string text = sound;
             // The description does not allow this module. check rejects it, and resave refuses to
             // write rather than drop the choice, so the network file is kept unchanged.
             Replace(text, "Module_ID=\"\"", "Module_ID=\"M_GONE\"");
             write(dir / Network_File, text);
         },
         {{"check", {1, "does not allow the module \"M_GONE\""}},
          {"network --resave", {1, "not saved, since choices were not restored"}}},
         {Network_File}},
        {"a parameter record that does not match its description",
         [&](const fs::path& dir, const fs::path&, const std::string& sound) {
             std::string text = sound;
             Replace(text, "</ParamGroup>", "<Param Value=\"1\"/></ParamGroup>");
             write(dir / Network_File, text);
         },
         {{"network --resave", {1, "not saved, since choices were not restored"}}},
         {Network_File}},
        {"a description that is a link",
         [](const fs::path& dir, const fs::path& out, const std::string&) {
             fs::remove(dir / "GSDML" / "tiny_device.xml");
             // The description is replaced by a link to the outside copy. check fails, and
             // compile, map and network carry on with status 0 but say the link was not followed.
             // resave refuses because devices were left out.
             fs::create_symlink(out / "tiny_device.xml", dir / "GSDML" / "tiny_device.xml");
         },
         {{"check", {1, Link_Says.c_str()}}, {"compile", {0, Link_Says.c_str()}}, {"map", {0, Link_Says.c_str()}},
          {"network", {0, Link_Says.c_str()}}, {"network --resave", {1, "devices were left out"}}},
         {Network_File}},
        {"a description that is a folder",
         [](const fs::path& dir, const fs::path&, const std::string&) {
             fs::remove(dir / "GSDML" / "tiny_device.xml");
             fs::create_directories(dir / "GSDML" / "tiny_device.xml" / "inside");
         },
         {{"check", {1, "not a regular file"}}, {"compile", {0, "not a regular file"}},
          {"network --resave", {1, "devices were left out"}}},
         {Network_File}},
        {"a bin folder that is a link",
         [](const fs::path& dir, const fs::path& out, const std::string&) {
             fs::remove_all(dir / "bin");
             // compile must refuse the bin link with status 1 rather than write its banks into the
             // outside folder.
             fs::create_directory_symlink(out, dir / "bin");
         },
         {{"compile", {1, "bin is a link"}}},
         {}},
        {"data longer than the converter's areas",
         [&](const fs::path& dir, const fs::path&, const std::string& sound) {
             std::string text = sound;
             // The largest signed 32-bit value as an input length. compile and map both refuse
             // with status 1 and quote the byte range.
             Replace(text, "Submodule_LenIN=\"1\"", "Submodule_LenIN=\"2147483647\"");
             write(dir / Network_File, text);
         },
         {{"compile", {1, "does not fit: its input needs bytes 0..2147483647"}},
          {"map", {1, "does not fit: its input needs bytes 0..2147483647"}}},
         {}},
        {"eleven devices, five with one name and address",
         [&](const fs::path& dir, const fs::path&, const std::string&) {
             std::string devices;
             // The first five devices share a name and an address. The only expected message names
             // device index 10, which is left out of the image. check fails with status 1, while
             // network and compile only warn and end with 0.
             for (int d = 0; d < 11; ++d)
                 devices += d < 5 ? Device("twin", "192.168.0.50")
                                  : Device("io-" + std::to_string(d), "192.168.0." + std::to_string(100 + d));
             write(dir / Network_File, Network(devices));
         },
         {{"check", {1, "devices 10 to 10 are left out of the image"}},
          {"network", {0, "devices 10 to 10 are left out of the image"}},
          {"compile", {0, "devices 10 to 10 are left out of the image"}}},
         {}},
        {"an SNMP position outside the data",
         [&](const fs::path& dir, const fs::path&, const std::string&) {
             std::string text = Read_File(dir / "SNMP_Trap.xml");
             // Position 70000 lies past the range 0..1437 that the message gives. check and
             // compile both refuse, and SNMP_Trap.xml must stay as written.
             Replace(text, "Position='0'", "Position='70000'");
             write(dir / "SNMP_Trap.xml", text);
         },
         {{"check", {1, "Error row 1!! [SNMP Read] Position must be a number between 0 and 1437"}},
          {"compile", {1, "Error row 1!! [SNMP Read] Position must be a number between 0 and 1437"}}},
         {"SNMP_Trap.xml"}},
        {"a name of station of 100,000 characters",
         [&](const fs::path& dir, const fs::path&, const std::string& sound) {
             std::string text = sound;
             // map prints the 100,000-character name cut short with an ellipsis and two spaces.
             // The output bound after the run keeps the rest in check.
             Replace(text, "NameOfStation=\"io-1\"", "NameOfStation=\"" + std::string(100000, 'n') + "\"");
             write(dir / Network_File, text);
         },
         {{"map", {0, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\u2026  "}}},
         {}},
    };
    const std::string victim_before = Read_File(victim_dir / "notes.txt");
    const char* const commands[] = {"check", "compile", "map", "mib", "network", "network --resave"};
    // Each case runs with each of the six commands on a fresh folder, so one command's outputs
    // never affect another's run.
    for (const Hostile_Case& c : cases) {
        for (const std::string command : commands) {
            SCOPED_TRACE(std::string(c.what) + ", " + command);
            TempDir folder;
            const fs::path dir = folder.path();
            Fill(dir);
            // The program-written network replaces Fill's hand-written one before the case damages
            // the folder.
            std::ofstream(dir / Network_File) << sound_network;
            c.spoil(dir, victim_dir, sound_network);
            // Both snapshots are taken after spoil, so planted links count as already present and
            // only what the command adds is checked.
            const std::set<std::string> outside_before = Tree(victim_dir), before = Tree(dir);
            std::map<std::string, std::string> kept;
            for (const std::string& name : c.untouched) kept[name] = Read_File(dir / name);

            std::string args = command + " " + quoted(dir.string());
            // mib needs an output file as well. "network --resave" is rebuilt with the option
            // after the folder.
            if (command == "mib") args = "mib " + quoted(dir.string()) + " " + quoted((dir / "out.mib").string());
            if (command == "network --resave") args = "network " + quoted(dir.string()) + " --resave";
            const TCommand_Result run = cli(args);

            if (const auto expected = c.commands.find(command); expected != c.commands.end()) {
                EXPECT_EQ(run.exit_code, expected->second.exit_code) << run.output.substr(0, 2000);
                EXPECT_NE(run.output.find(expected->second.says), std::string::npos) << run.output.substr(0, 2000);
            } else {
                // A command that the case does not list only has to end with 0 or 1. Failure
                // messages quote at most 2000 characters of output.
                EXPECT_TRUE(run.exit_code == 0 || run.exit_code == 1) << run.exit_code << run.output.substr(0, 2000);
            }
            size_t folder_bytes = 0;
            for (const std::string& name : before)
                if (fs::is_regular_file(dir / name)) folder_bytes += fs::file_size(dir / name);
            // The output must stay under 20000 plus twice the bytes of the folder's regular files.
            // For example, the 100,000-character name alone makes the folder over 100,000 bytes,
            // so the bound there is above 220,000.
            EXPECT_LT(run.output.size(), 20000 + 2 * folder_bytes) << "output without bound";
            EXPECT_EQ(Read_File(victim_dir / "notes.txt"), victim_before);
            EXPECT_EQ(Tree(victim_dir), outside_before);
            for (const auto& [name, bytes] : kept) EXPECT_EQ(Read_File(dir / name), bytes) << name;
            // Only the outputs may be new, and only as regular files.
            for (const std::string& name : Tree(dir)) {
                if (before.count(name)) continue;
                EXPECT_TRUE(name == "bin/bank1.bin" || name == "bin/bank2.bin" || name == "out.mib") << "left: " << name;
                EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
            }
        }
    }
}

// A folder path with a line break is printed escaped, like every other text from outside.
TEST_F(Hostile_Folder, Compile_Escapes_The_Folder_Path)
{
    TempDir folder;
    // The folder name holds a line break. Fill creates it as a subfolder of the temporary folder.
    const fs::path dir = folder.path() / "two\nlines";
    Fill(dir);
    const TCommand_Result run = cli("compile " + quoted(dir.string()));
    EXPECT_EQ(run.exit_code, 0) << run.output;
    // The newline in the path is printed as \x0A, and no raw line break from the path may appear
    // anywhere in the output.
    EXPECT_NE(run.output.find("two\\x0Alines/bin/bank1.bin: 2048 bytes"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("two\nlines"), std::string::npos) << run.output;
}

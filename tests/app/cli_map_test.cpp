// A configuration whose network names a real description from another maker: compiled, dumped
// and mapped by the built cfg4k21-cli, as a user would run them.
#include <gtest/gtest.h>

#include <filesystem>

#include "../run_command.h"
#include "../temp_dir.h"

namespace fs = std::filesystem;

namespace {

const char* const Description = "GSDML-V2.4-RT-Labs-P-Net-Sample-App-20230424.xml";

// Builds one Subslot element. Without parameters it is self-closing, otherwise it wraps them in
// Parameters. Status defaults to "N".
std::string subslot(int number, const char* id, int ident, int in, int out, const char* status = "N",
                    const std::string& parameters = "")
{
    std::string xml = "<Subslot SubslotNumber=\"" + std::to_string(number) + "\" Submodule_ID=\"" + id +
                      "\" Submodule_IdentNumber=\"" + std::to_string(ident) + "\" Submodule_LenIN=\"" +
                      std::to_string(in) + "\" Submodule_LenOUT=\"" + std::to_string(out) +
                      "\" API=\"0\" ParameterizationDisallowed=\"false\" StartAddIn=\"0\" QuantityIn=\"0\" "
                      "StartAddOut=\"0\" QuantityOut=\"0\" Status=\"" + status + "\" Word_Pos=\"N\" Mnemonic=\"\"";
    return parameters.empty() ? xml + "/>" : xml + "><Parameters>" + parameters + "</Parameters></Subslot>";
}

// The access point with its submodule, interface and first port, and the echo module with its
// gain parameter set to 3.
std::string device(const std::string& name, const std::string& ip)
{
    // The name and address go in unescaped, so a caller's character reference such as "&#27;"
    // reaches the XML parser as written and is decoded there.
    return std::string("<Device GSDML_FileName=\"") + Description + "\" NameOfStation=\"" + name +
           "\" DeviceName=\"P-Net multi-module sample app\" DeviceCategoryRef=\"\" IPAddress=\"" + ip +
           "\" NewSessionSPI=\"1\" UpdateTime=\"0\" SendClock=\"32\" ReductionRadio=\"8\" AnswerTime=\"0\"><Slots>"
           "<Slot Module_ID=\"IDD_1\" ModuleIdentNumber=\"1\" SlotNumber=\"0\"><Subslots>" +
           subslot(1, "IDS_1", 1, 0, 0) + subslot(32768, "IDS_I", 32768, 0, 0) + subslot(32769, "IDS_P1", 32769, 0, 0) +
           "</Subslots></Slot><Slot Module_ID=\"IDM_40\" ModuleIdentNumber=\"64\" SlotNumber=\"1\"><Subslots>" +
           subslot(1, "IDSM_140", 320, 8, 8, "Y",
                   "<ParamGroup GroupName=\"Echo\" Index=\"125\" DataConst=\"\" DataByteOffset=\"0\" Length=\"4\">"
                   "<Param Value=\"3\" Mnemonic=\"\" ByteOffset=\"0\" BitOffset=\"0\" BitLength=\"0\" Name=\"Gain\" "
                   "Length=\"0\" DataType=\"Unsigned32\" DefaultValue=\"2\"/></ParamGroup>") +
           "</Subslots></Slot></Slots></Device>";
}

TCommand_Result cli(const std::string& args, const char* streams = "2>&1")
{
    // By default stderr is merged into the output, so warnings are found along with results.
    return Run_Command("'" + std::string(BIN_DIR) + "/cfg4k21-cli' " + args + " " + streams);
}

class CliMap : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(fs::exists(fs::path(BIN_DIR) / "cfg4k21-cli")) << "build cfg4k21-cli first";
        const fs::path source = fs::path(SHARED_GSDML_DIR) / Description;
        // The whole fixture is skipped when the shared description is missing. The bin folder is
        // made ready so that compile can write its banks.
        if (!fs::exists(source)) GTEST_SKIP() << "no shared descriptions at " << SHARED_GSDML_DIR;
        fs::create_directories(dir / "bin");
        fs::create_directories(dir / "GSDML");
        fs::copy_file(source, dir / "GSDML" / Description);
    }
    void Write_Network(const std::string& devices) const
    {
        temp.Write("PROFINET_Master_Network.xml",
                   "<PROFINET_Master_Network><!--SW_VERSION = 1.001--><Network>" + devices + "</Network></PROFINET_Master_Network>");
    }
    std::string Quoted(const fs::path& path) const { return "'" + path.string() + "'"; }

    TempDir temp;
    // temp is declared before dir and so constructed first, which lets dir be initialised from its
    // path.
    const fs::path dir = temp.path();
};

bool has(const std::string& text, const std::string& line) { return text.find(line) != std::string::npos; }

}  // namespace

TEST_F(CliMap, CompileDumpAndMapAgree)
{
    Write_Network(device("rt-labs-dev", "192.168.0.50"));
    const TCommand_Result compile = cli("compile " + Quoted(dir));
    ASSERT_EQ(compile.exit_code, 0) << compile.output;
    // Compile must succeed and report the size of bank2.bin.
    EXPECT_TRUE(has(compile.output, "bank2.bin: 26088 bytes")) << compile.output;

    // The dumped lines are found by substring. Taken with the map below: the access point uses
    // input bytes 0..2, and the echo module's 8 data bytes plus 2 status bytes give Quantity 10 at
    // Offset 3, bytes 3..12, so Len_In is 3 + 10 = 13.
    const TCommand_Result dump = cli("dump " + Quoted(dir / "bin" / "bank2.bin"));
    ASSERT_EQ(dump.exit_code, 0) << dump.output;
    for (const char* line : {
             "Rule[0].IP_Address = 192.168.0.50\n",
             "Rule[0].PROFINET_Device_Name = \"rt-labs-dev\"\n",
             "Rule[0].PROFINET_Len_In = 13\n",
             "Rule[0].Time_Poll = 0x00080020\n",
             "Rule[0].Pos_In[3].Quantity = 10\n",
             "Rule[0].Pos_In[3].Offset = 3\n",
             "Rule[0].Pos_In[3].Options = 0x00000005\n",
             "Parameter_Records[0][0].Index = 125\n",
             "Parameter_Records[0][0].Data = 00 00 00 03\n",
             // The echo module: API 0, slot 1, ident 0x40, one submodule 0x140 with 8 bytes each way.
             "Expected_Submodules[0][1].Data = 00 00 00 00 00 01 00 00 00 40 00 00 00 01 00 01 00 00 01 40 00 03 "
             "00 01 00 08 01 01 00 02 00 08 01 01\n",
             "IO_Relations[0][1].IOCR = 2\n",
             "PROFINET_Area_Size = 1512\n",
         })
        EXPECT_TRUE(has(dump.output, line)) << line << dump.output;

    const TCommand_Result map = cli("map " + Quoted(dir));
    ASSERT_EQ(map.exit_code, 0) << map.output;
    // One row per subslot, then the totals: 13 bytes used each way out of 1438 leaves 1425 free.
    for (const char* row : {
             "0       rt-labs-dev      0     32768    P-Net multi-module sample app  X1",
             "0       rt-labs-dev      1     1        Setpoint interface module      Setpoint interface module      "
             "3..12 (data 3..10, status 11,12)  3..12 (data 4..11, status 3,12)\n",
             "Input area: 13 of 1438 bytes used, 1425 free\n",
             "Output area: 13 of 1438 bytes used, 1425 free\n",
         })
        EXPECT_TRUE(has(map.output, row)) << row << map.output;
}

// The SNMP rows that use each range (status bytes too), by grid row number; disabled rows do not
// count; rows that point at no device's bytes are listed after the areas.
TEST_F(CliMap, SnmpRowsOfEachRange)
{
    Write_Network(device("rt-labs-dev", "192.168.0.50"));
    // Builds one SNMP row with the given Enable, Position and NumBits.
    const auto row = [](const char* enable, const char* position, const char* length) {
        return std::string("<row Enable='") + enable + "' Community_Name='Public' Type='Int' Position='" + position +
               "' Bit='0' NumBits='" + length + "'/>";
    };
    // Read rows 1 (Position 3, 64 bits) and 2 (Position 11, 8 bits) land in the echo range, so
    // that range lists "1,2". Row 3 is disabled and does not count. Row 4 at 900 lands on no
    // device. On the write side, row 1 lands in the echo range and row 2 at 1000 lands on no
    // device.
    temp.Write("SNMP_Trap.xml", "<SNMP_Trap><SNMP_Trap_Read>" + row("Y", "3", "64") + row("Y", "11", "8") +
                                    row("N", "12", "8") + row("Y", "900", "8") + "</SNMP_Trap_Read><SNMP_Trap_Write>" +
                                    row("Y", "4", "64") + row("Y", "1000", "16") + "</SNMP_Trap_Write></SNMP_Trap>");
    const TCommand_Result map = cli("map " + Quoted(dir));
    ASSERT_EQ(map.exit_code, 0) << map.output;
    // The column header gains the two SNMP columns after the Output column.
    EXPECT_TRUE(has(map.output, "Output" + std::string(27, ' ') + "SNMP Read rows  SNMP Write rows\n")) << map.output;
    EXPECT_TRUE(has(map.output, "3..12 (data 3..10, status 11,12)  3..12 (data 4..11, status 3,12)  1,2" +
                                    std::string(13, ' ') + "1\n"))
        << map.output;
    // The port's row has no SNMP rows, and the line must end right after its last cell.
    EXPECT_TRUE(has(map.output, "X1 P1                          2 (status 2)                      2 (status 2)\n"))
        << map.output;  // no blanks after the last cell
    // Rows that land on no device are listed after the area totals, by their number within their
    // own grid, with their Position.
    EXPECT_TRUE(has(map.output, "Output area: 13 of 1438 bytes used, 1425 free\n"
                                "SNMP rows that point at no device's bytes:\n"
                                "  SNMP Read row 4 (Position 900): not mapped\n"
                                "  SNMP Write row 2 (Position 1000): not mapped\n"))
        << map.output;
}

// Eleven devices: the compile and the map both say that the last was left out; control
// characters from the file are escaped on the terminal.
TEST_F(CliMap, WarningsAndEscapedNames)
{
    std::string devices;
    // Eleven devices share one address. Device 1's name holds an XML character reference for the
    // escape character, followed by a terminal sequence.
    for (int d = 0; d < 11; ++d) devices += device(d == 1 ? "bad&#27;[2Jname" : "dev" + std::to_string(d), "10.0.0.1");
    Write_Network(devices);
    const TCommand_Result compile = cli("compile " + Quoted(dir));
    EXPECT_EQ(compile.exit_code, 0) << compile.output;
    EXPECT_TRUE(has(compile.output, "warning: The network file holds 11 devices")) << compile.output;

    const TCommand_Result map = cli("map " + Quoted(dir));
    EXPECT_EQ(map.exit_code, 0) << map.output;
    EXPECT_TRUE(has(map.output, "warning: The network file holds 11 devices")) << map.output;
    EXPECT_TRUE(has(map.output, "bad\\x1B[2Jname")) << map.output;
    // The escape character must appear only in its printed form \x1B, never raw.
    EXPECT_FALSE(has(map.output, "\x1B")) << map.output;
    // Only ten devices are placed: 10 × 13 bytes = 130 used, 1438 − 130 = 1308 free.
    EXPECT_TRUE(has(map.output, "Input area: 130 of 1438 bytes used, 1308 free\n")) << map.output;
}

// Data past the converter's areas: the compile writes nothing and names the subslot; the map
// still shows where everything would land and fails.
TEST_F(CliMap, DataPastTheAreasIsRefused)
{
    // 3 + 1423 input bytes for the first device; the second's access point takes 1426..1428 and
    // its echo module would need 1429..1438, one byte past the end.
    std::string big = device("big", "10.0.0.2");
    // The first LenIN="8" in the text belongs to the echo module, since the access point's
    // subslots have 0. The 19 replaced characters are exactly the searched text.
    big.replace(big.find("Submodule_LenIN=\"8\""), 19, "Submodule_LenIN=\"1421\"");
    Write_Network(big + device("dev0", "10.0.0.3"));
    const TCommand_Result compile = cli("compile " + Quoted(dir));
    EXPECT_EQ(compile.exit_code, 1) << compile.output;
    // compile names dev0's echo subslot and its range, ends with status 1, and writes neither
    // bank.
    EXPECT_TRUE(has(compile.output, "device 1 \"dev0\", slot 1 subslot 1 does not fit: its input needs bytes 1429..1438"))
        << compile.output;
    EXPECT_FALSE(fs::exists(dir / "bin" / "bank1.bin"));
    EXPECT_FALSE(fs::exists(dir / "bin" / "bank2.bin"));

    const TCommand_Result map = cli("map " + Quoted(dir));
    // map still prints every range, marks the one past the end, and fails with status 1.
    EXPECT_EQ(map.exit_code, 1) << map.output;
    EXPECT_TRUE(has(map.output, "1429..1438 (data 1429..1436, status 1437,1438)  16..25 (data 17..24, status 16,25)  does not fit"))
        << map.output;
    // dev0's echo module ends at byte 1438, so bytes 0..1438 make 1439 used of 1438, one too many.
    EXPECT_TRUE(has(map.output, "Input area: 1439 of 1438 bytes used, 1 too many\n")) << map.output;
}

/*
 * Compile_Image builds both banks in memory from the project's files. It loads the general
 * parameters into the general block, then builds the SNMP records and the PROFINET area, and
 * records the area's device count and address in the block. It closes the block, then writes the
 * SNMP records followed by the area into one bank-capacity buffer, trimmed to its used length. Any
 * failure returns an error with no banks and no warnings. Write_Image_Files refuses banks that
 * were not compiled and writes the two files as one pair.
 */
#include "image/image_compiler.h"

#include <string_view>

#include "image/general_block.h"
#include "image/image_layout.h"
#include "image/profinet_area.h"
#include "image/snmp_io_findings.h"
#include "image/snmp_records.h"
#include "pargen/pargen_data.h"
#include "common/file_write.h"
#include "shell/workspace.h"

namespace gb = general_block;
namespace fs = std::filesystem;

fs::path Bank1_File(const fs::path& project_dir) { return project_dir / "bin" / "bank1.bin"; }
fs::path Bank2_File(const fs::path& project_dir) { return project_dir / "bin" / "bank2.bin"; }

TImage_Result Compile_Image(const fs::path& project_dir)
{
    TImage_Result result;
    // A failed result keeps only its message, so callers never see part of a bank or stale
    // warnings.
    const auto fail = [&](std::string message) {
        result.Error = std::move(message);
        result.Banks = {};
        result.Warnings.clear();
        return result;
    };

    TWorkspace files;
    files.Project_Dir = project_dir;
    files.Set_Files();

    // Every compile starts from a clean state.
    TGeneral_Block block;
    TPROFINET_Area area;
    area.Reset_PROFINET_Tables();
    TSNMP_Records snmp;
    snmp.Reset_SNMP_Records();

    const TParGen_Load_Result pargen = Load_ParGen(files.File_ParGen);
    // Only a malformed file fails the compile. Any other status that is not Ok leaves the block as
    // Reset made it.
    if (pargen.Status == TParGen_Load_Status::Malformed) return fail(pargen.Message);
    if (pargen.Status == TParGen_Load_Status::Ok)
        block.Apply_ParGen(pargen.Data);

    // The SNMP records get the block and are built before Close, so whatever they set there is
    // covered by the checksum.
    if (std::string error = snmp.Build_SNMP_Records(files, block); !error.empty()) return fail(error);

    const TPROFINET_Build_Result profinet = area.Build_PROFINET_Area(files, image_layout::PROFINET_Area_Address);
    const std::string bank2_name = Bank2_File(project_dir).string();
    if (!profinet.Error.empty()) return fail("Cannot compile " + bank2_name + ": " + profinet.Error);
    result.Warnings = profinet.Warnings;
    // SNMP rows that miss the devices' data are compiled as they are, and told.
    for (std::string& warning : SNMP_Map_Findings(files).Warnings) result.Warnings.push_back(std::move(warning));
    // Written before Close for the same reason: the checksum must include these fields.
    block.View().Put(gb::PROFINET_Device_Count, profinet.Devices);
    block.View().Put(gb::PROFINET_Area_Address, image_layout::PROFINET_Area_Address);

    block.Close();
    result.Banks.Bank1.assign(block.Bytes().begin(), block.Bytes().end());

    // The buffer starts at full capacity and the writer refuses any write past it. On success, the
    // resize trims the bank to the bytes actually written.
    std::vector<uint8_t> bank2(image_layout::Bank_Capacity);
    TByte_Writer writer(bank2);
    snmp.Put_SNMP_Records(writer);
    area.Put_PROFINET_Area(writer);
    if (writer.Overflow())
        return fail("Cannot compile " + bank2_name + ": the configuration does not fit its " +
                    std::to_string(image_layout::Bank_Capacity) + " bytes");
    bank2.resize(writer.Position());
    result.Banks.Bank2 = std::move(bank2);
    return result;
}

std::string Write_Image_Files(const fs::path& project_dir, const TImage_Banks& banks)
{
    // Empty banks from a failed compile are caught here, because Bank1 must be exactly one general
    // block and Bank2 must be non-empty.
    if (banks.Bank1.size() != image_layout::General_Block_Size || banks.Bank2.empty())
        return "Cannot write the file " + Bank1_File(project_dir).string() + ": the images were not compiled";
    // Each bank is viewed as characters in place for the file writer.
    const auto bytes = [](const std::vector<uint8_t>& bank) {
        return std::string_view(reinterpret_cast<const char*>(bank.data()), bank.size());
    };
    // The updater sends both banks as one configuration: the pair is replaced together or not at all.
    return Write_Files_Together(Bank1_File(project_dir).parent_path(),
                                {{Bank1_File(project_dir).filename().string(), bytes(banks.Bank1)},
                                 {Bank2_File(project_dir).filename().string(), bytes(banks.Bank2)}});
}

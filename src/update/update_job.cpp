/*
 * Turns an update job (device address, which images to write, whether to read back, and the
 * firmware and project folders) into the XML document the updater program reads, and finds that
 * program and its command line. Update_Job_For fills a TUpdate_Job from the workspace and the
 * screen's choices. Build_Update_Job writes the fixed header elements and then one Operation per
 * target, firmware first and then the two configuration banks, as the option selects.
 * Update_Job_Text and Compile_XML_Parameter both start from a fresh document, the first returning
 * text and the second writing the job file into the work folder.
 */
#include "update/update_job.h"

#include <pugixml.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "common/file_write.h"
#include "shell/workspace.h"

namespace {

// Each target becomes exactly one Operation element in the job.
enum class TTarget { Firmware, Bank1, Bank2 };

struct TOperation_Values {
    const char* start_address;
    const char* bank_type;
    const char* write_css;
    const char* address_css;
};

// Fixed values per target, passed through as text. The two banks differ only in their start
// address.
TOperation_Values Values_Of(TTarget target)
{
    switch (target) {
    case TTarget::Firmware: return {"0x8000", "1", "1", "0x78100"};
    case TTarget::Bank1: return {"0x68000", "2", "0", "0x50100"};
    case TTarget::Bank2: return {"0x52000", "2", "0", "0x50100"};
    }
    return {};
}

// The firmware image comes from the firmware folder, the bank images from the project's bin
// folder.
std::filesystem::path File_Of(TTarget target, const TUpdate_Job& job)
{
    switch (target) {
    case TTarget::Firmware: return job.master_dir / Firmware_File_Name;
    case TTarget::Bank1: return job.project_dir / "bin" / "bank1.bin";
    case TTarget::Bank2: return job.project_dir / "bin" / "bank2.bin";
    }
    return {};
}

// With empty text the element is still written, but with no content, e.g. <Ope_IP_Address/>.
void Add(pugi::xml_node parent, const char* name, const std::string& text)
{
    pugi::xml_node child = parent.append_child(name);
    if (!text.empty()) child.text().set(text.c_str());
}

// A firmware operation gets 16 elements and a bank gets 20, the extra four being the internal-data
// group. The updater's check expects that group only when Ope_Write_Internal_Data is present, and
// treats Ope_Bank_Type "1" as firmware.
void Add_Operation(pugi::xml_node operations, TTarget target, const TUpdate_Job& job, bool last)
{
    const TOperation_Values values = Values_Of(target);
    pugi::xml_node op = operations.append_child("Operation");
    Add(op, "Ope_Protection_Enabled", "");
    Add(op, "Ope_GoToBoot_Before", "0");
    Add(op, "Ope_GoToApp_Before", "0");
    Add(op, "Ope_IP_Address", "");
    Add(op, "Ope_Port", "2008");
    Add(op, "Ope_Port_Sec", "2007");
    Add(op, "Ope_Erase_Memory", "0");
    Add(op, "Ope_FileName", File_Of(target, job).string());
    Add(op, "Ope_Start_Address", values.start_address);
    Add(op, "Ope_Memory_Type", "0");
    Add(op, "Ope_Bank_Type", values.bank_type);
    Add(op, "Ope_Read_Back", job.read_back ? "1" : "0");
    Add(op, "Ope_Write_CSS", values.write_css);
    Add(op, "Ope_Address_CSS", values.address_css);
    Add(op, "Ope_Command_CSS", "0x0B");
    if (target != TTarget::Firmware) {
        Add(op, "Ope_Write_Internal_Data", "0");
        Add(op, "Ope_WID_Address", "0x78200");
        Add(op, "Ope_WID_Command", "0x0B");
        Add(op, "Ope_WID_Data", "0x00, 0x00, 0x00, 0x01");
    }
    // The updater returns the converter to its application after the last operation only.
    Add(op, "Ope_GoToApp_After", last ? "1" : "0");
}

}  // namespace

// Index 1 and 2 pick one part; 0, 3 or -1 all give both.
TUpdate_Option Update_Option_From_Index(int index)
{
    switch (index) {
    case 1: return TUpdate_Option::Firmware;
    case 2: return TUpdate_Option::Configuration;
    default: return TUpdate_Option::Firmware_And_Configuration;
    }
}

// The folders are copied into the job, so changing the workspace afterwards does not alter a job
// already made.
TUpdate_Job Update_Job_For(const TWorkspace& workspace, std::string ip_address, int option_index, bool read_back)
{
    TUpdate_Job job;
    job.ip_address = std::move(ip_address);
    job.option = Update_Option_From_Index(option_index);
    job.read_back = read_back;
    job.master_dir = workspace.Master_Dir;
    job.project_dir = workspace.Project_Dir;
    return job;
}

void Build_Update_Job(const TUpdate_Job& job, pugi::xml_document& doc)
{
    // Clearing first means a document reused across calls holds only this job.
    doc.reset();
    pugi::xml_node root = doc.append_child("Ethernet_Update");
    Add(root, "Version", "1000");
    Add(root, "Title", "Velmorin - CFG4K21 Ethernet Update");
    Add(root, "IP_Address_Dev", job.ip_address);
    Add(root, "Application_Port", "5000");
    Add(root, "Boot_Port", "2008");
    Add(root, "Boot_Port_Sec", "2007");
    Add(root, "Address_Protection", "0x78000");
    Add(root.append_child("Protections"), "Protection", "0x23E");

    // Example: option Configuration gives {Bank1, Bank2}; Firmware gives {Firmware}; both gives
    // all three, firmware first.
    std::vector<TTarget> targets;
    if (job.option != TUpdate_Option::Configuration) targets.push_back(TTarget::Firmware);
    if (job.option != TUpdate_Option::Firmware) {
        targets.push_back(TTarget::Bank1);
        targets.push_back(TTarget::Bank2);
    }
    pugi::xml_node operations = root.append_child("Operations");
    // Only the final entry gets last = true, e.g. Bank2 when banks are written, Firmware when it
    // is alone.
    for (size_t i = 0; i < targets.size(); ++i) Add_Operation(operations, targets[i], job, i + 1 == targets.size());
}

std::string Update_Job_Text(const TUpdate_Job& job)
{
    // A fresh document per call, so no earlier job leaks into the text.
    pugi::xml_document doc;
    Build_Update_Job(job, doc);
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

std::string Compile_XML_Parameter(const TWorkspace& workspace, const TUpdate_Job& job)
{
    pugi::xml_document doc;
    Build_Update_Job(job, doc);
    // The message from Save_Xml_Atomically is returned unchanged.
    return Save_Xml_Atomically(doc, workspace.Work_Dir / Update_Job_File_Name);
}

std::filesystem::path Updater_Program(const std::filesystem::path& program_dir)
{
    const std::filesystem::path beside = program_dir / Updater_File_Name;
    const std::filesystem::path installed = program_dir.parent_path() / "lib" / "cfg4k21" / Updater_File_Name;
    std::error_code ec;
    // exists reports false when it fails with an error, so an unreadable location counts as
    // absent. Example: program_dir /a/bin falls back to /a/lib/cfg4k21/Ethernet_Update.exe.
    if (!std::filesystem::exists(beside, ec) && std::filesystem::exists(installed, ec)) return installed;
    return beside;
}

std::string Updater_Parameters(const TWorkspace& workspace, const std::filesystem::path& updater)
{
    std::error_code ec;
    // If either folder cannot be compared, equivalent reports false and the path is passed
    // explicitly.
    if (std::filesystem::equivalent(updater.parent_path(), workspace.Work_Dir, ec)) return "";
    // The quotes keep a path with spaces as one argument.
    return '"' + (workspace.Work_Dir / Update_Job_File_Name).string() + '"';
}

// Stand-in for the maker's updater program. It reads the update job beside itself (or the job
// file named as its one argument), checks it the way the real updater must before touching a
// converter, and lists the operations it would perform. It talks to no device.
// What it says goes to standard output and to "Ethernet_Update.log" beside the job file.
// Exit status: 0 job accepted, 1 job refused, 2 job file missing or unreadable.
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/icmp_echo.h"
#include "platform/system_paths.h"
#include "common/converters.h"
#include "common/number_rule.h"
#include "update/update_job.h"

namespace fs = std::filesystem;

namespace {

// problems refuse the job. plan is built up during the check but is printed only when no problem
// was found.
struct TCheck {
    std::vector<std::string> problems;
    std::vector<std::string> notes;  // said, but the job stays good
    std::ostringstream plan;
    // Messages read "where: what", e.g. "Operation 2: Ope_Port_Sec "x" is not a port number".
    void Fail(const std::string& where, const std::string& what) { problems.push_back(where + ": " + what); }
};

bool Is_Flag(const std::string& text) { return text == "0" || text == "1"; }

// Text with surrounding spaces is refused outright rather than trimmed. The parsed value is
// narrowed to 32 bits before the range test, so ranges apply to that unsigned form.
bool Is_Number(const std::string& text, int64_t low, int64_t high)
{
    if (text.empty() || text != Trim(text)) return false;
    const auto value = Parse_Number(text);
    if (!value) return false;
    const int64_t unsigned_value = static_cast<uint32_t>(*value);
    return unsigned_value >= low && unsigned_value <= high;
}

// Only validity counts; the parsed address is thrown away.
bool Is_IPv4(const std::string& text)
{
    uint32_t ignored = 0;
    return Parse_Dotted_IPv4(text, ignored);
}

// The element `name` of `parent`, reported when missing.
pugi::xml_node Need(TCheck& check, pugi::xml_node parent, const char* name, const std::string& where)
{
    // The null node is still returned, so callers must test it before reading it.
    pugi::xml_node node = parent.child(name);
    if (!node) check.Fail(where, std::string("element ") + name + " is missing");
    return node;
}

// A missing node yields empty text, so the plan lines below can read optional elements without
// testing them.
std::string Text_Of(pugi::xml_node node) { return node.text().get(); }

enum class TKind { Flag, Optional_Flag, Port, Address, Optional_Address, Byte, Bank, Number, Bytes, File };

struct TField {
    const char* name;
    TKind kind;
    bool internal_data;  // belongs to the group a configuration bank carries
};

// The table sets the order in which fields are checked and is also the full list of names an
// Operation may hold. It has 20 entries, 4 of them in the internal-data group.
const TField operation_fields[] = {
    {"Ope_Protection_Enabled", TKind::Optional_Flag, false},
    {"Ope_GoToBoot_Before", TKind::Flag, false},
    {"Ope_GoToApp_Before", TKind::Flag, false},
    {"Ope_IP_Address", TKind::Optional_Address, false},
    {"Ope_Port", TKind::Port, false},
    {"Ope_Port_Sec", TKind::Port, false},
    {"Ope_Erase_Memory", TKind::Flag, false},
    {"Ope_FileName", TKind::File, false},
    {"Ope_Start_Address", TKind::Address, false},
    {"Ope_Memory_Type", TKind::Number, false},
    {"Ope_Bank_Type", TKind::Bank, false},
    {"Ope_Read_Back", TKind::Flag, false},
    {"Ope_Write_CSS", TKind::Flag, false},
    {"Ope_Address_CSS", TKind::Address, false},
    {"Ope_Command_CSS", TKind::Byte, false},
    {"Ope_Write_Internal_Data", TKind::Flag, true},
    {"Ope_WID_Address", TKind::Address, true},
    {"Ope_WID_Command", TKind::Byte, true},
    {"Ope_WID_Data", TKind::Bytes, true},
    {"Ope_GoToApp_After", TKind::Flag, false},
};

// Splits on commas and trims each part, so "0x00, 0x00, 0x00, 0x01" gives four bytes. Empty text
// gives no parts and is refused.
bool Is_Byte_List(const std::string& text)
{
    std::stringstream parts(text);
    std::string part;
    int count = 0;
    while (std::getline(parts, part, ',')) {
        if (!Is_Number(Trim(part), 0, 255)) return false;
        ++count;
    }
    return count > 0;
}

void Check_Value(TCheck& check, const TField& field, const std::string& value, const std::string& where,
                 bool firmware)
{
    // The message names the field and shows the offending value in quotes.
    const std::string name = std::string(field.name) + " \"" + value + "\"";
    switch (field.kind) {
    case TKind::Flag:
        if (!Is_Flag(value)) check.Fail(where, name + " is not 0 or 1");
        break;
    case TKind::Optional_Flag:
        if (!value.empty() && !Is_Flag(value)) check.Fail(where, name + " is not empty, 0 or 1");
        break;
    case TKind::Port:
        if (!Is_Number(value, 1, 65535)) check.Fail(where, name + " is not a port number");
        break;
    case TKind::Address:
        if (!Is_Number(value, 0, 0xFFFFFFFF)) check.Fail(where, name + " is not an address");
        break;
    case TKind::Optional_Address:
        if (!value.empty() && !Is_IPv4(value)) check.Fail(where, name + " is not an IPv4 address");
        break;
    case TKind::Byte:
        if (!Is_Number(value, 0, 255)) check.Fail(where, name + " is not a byte");
        break;
    case TKind::Bank:
        if (value != "1" && value != "2") check.Fail(where, name + " is not 1 or 2");
        break;
    case TKind::Number:
        if (!Is_Number(value, 0, 0xFFFFFFFF)) check.Fail(where, name + " is not a number");
        break;
    case TKind::Bytes:
        if (!Is_Byte_List(value)) check.Fail(where, name + " is not a list of bytes");
        break;
    case TKind::File: {
        std::error_code ec;
        // The firmware image comes from the maker and is not part of a configuration: a workspace
        // may well lack it. Say so and go on; a missing configuration image is a bad job.
        if (value.empty())
            check.Fail(where, "Ope_FileName is empty");
        else if (!fs::is_regular_file(fs::path(value), ec) && firmware)
            check.notes.push_back(where + ": the firmware image " + value + " does not exist");
        else if (!fs::is_regular_file(fs::path(value), ec))
            check.Fail(where, "the file " + value + " does not exist");
        // The same test runs twice, so a missing configuration image fails on the second branch
        // after the firmware branch is skipped.
        break;
    }
    }
}

void Check_Operation(TCheck& check, pugi::xml_node op, int number)
{
    const std::string where = "Operation " + std::to_string(number);
    // Firmware is told apart by Ope_Bank_Type alone. This decides whether a missing image is only
    // a note or a failure.
    const bool firmware = Text_Of(op.child("Ope_Bank_Type")) == "1";
    // The group is enabled by the presence of the element, not its value: "0" still requires the
    // other three WID fields.
    const bool has_internal_data = static_cast<bool>(op.child("Ope_Write_Internal_Data"));
    for (const TField& field : operation_fields) {
        if (field.internal_data && !has_internal_data) {
            // Group fields appearing without the enabling element are refused rather than ignored.
            if (op.child(field.name)) check.Fail(where, std::string(field.name) + " without Ope_Write_Internal_Data");
            continue;
        }
        pugi::xml_node node = Need(check, op, field.name, where);
        if (node) Check_Value(check, field, Text_Of(node), where, firmware);
    }
    // Second pass: any child not named in the table is refused, and a repeated known name is not
    // reported here.
    for (pugi::xml_node child : op.children()) {
        bool known = false;
        for (const TField& field : operation_fields) known = known || std::string(child.name()) == field.name;
        if (!known) check.Fail(where, std::string("unknown element ") + child.name());
    }

    // The plan line is written even for a faulty operation, but it is printed only if the whole
    // job passes.
    check.plan << where << ": write " << (firmware ? "firmware " : "configuration ") << Text_Of(op.child("Ope_FileName"));
    std::error_code ec;
    // The size is shown only when it can be read, so a missing firmware image just omits it.
    const auto size = fs::file_size(fs::path(Text_Of(op.child("Ope_FileName"))), ec);
    if (!ec) check.plan << " (" << size << " bytes)";
    check.plan << " to " << Text_Of(op.child("Ope_Start_Address")) << " in bank type " << Text_Of(op.child("Ope_Bank_Type"))
               << ", memory type " << Text_Of(op.child("Ope_Memory_Type"))
               << (Text_Of(op.child("Ope_Erase_Memory")) == "1" ? ", erasing first" : "")
               << (Text_Of(op.child("Ope_Read_Back")) == "1" ? ", reading back" : ", no read back");
    // Example line: "Operation 1: write firmware F (N bytes) to A in bank type 1, memory type 0,
    // reading back, checksum to C with command 0x0B".
    if (Text_Of(op.child("Ope_Write_CSS")) == "1")
        check.plan << ", checksum to " << Text_Of(op.child("Ope_Address_CSS")) << " with command "
                   << Text_Of(op.child("Ope_Command_CSS"));
    // Only the value "1" adds the data clause, even though the group's presence alone made it
    // mandatory.
    if (Text_Of(op.child("Ope_Write_Internal_Data")) == "1")
        check.plan << ", data " << Text_Of(op.child("Ope_WID_Data")) << " to " << Text_Of(op.child("Ope_WID_Address"));
    if (Text_Of(op.child("Ope_GoToApp_After")) == "1") check.plan << ", then start the application";
    check.plan << "\n";
}

void Check_Job(TCheck& check, const pugi::xml_document& doc)
{
    pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "Ethernet_Update") {
        check.Fail("Job", "the root element is not Ethernet_Update");
        // With the wrong root nothing else is checked, so this is the only problem reported.
        return;
    }
    const std::string where = "Job";
    if (auto node = Need(check, root, "Version", where); node && Text_Of(node) != "1000")
        check.Fail(where, "unknown Version \"" + Text_Of(node) + "\"");
    // Title must exist, but any content is accepted.
    Need(check, root, "Title", where);
    // Stays empty if IP_Address_Dev is missing, and the plan line then shows no device.
    std::string device;
    if (auto node = Need(check, root, "IP_Address_Dev", where)) {
        device = Text_Of(node);
        if (!Is_IPv4(device)) check.Fail(where, "IP_Address_Dev \"" + device + "\" is not an IPv4 address");
    }
    for (const char* port : {"Application_Port", "Boot_Port", "Boot_Port_Sec"})
        if (auto node = Need(check, root, port, where); node && !Is_Number(Text_Of(node), 1, 65535))
            check.Fail(where, std::string(port) + " \"" + Text_Of(node) + "\" is not a port number");
    if (auto node = Need(check, root, "Address_Protection", where); node && !Is_Number(Text_Of(node), 0, 0xFFFFFFFF))
        check.Fail(where, "Address_Protection \"" + Text_Of(node) + "\" is not an address");
    if (auto node = Need(check, root, "Protections", where)) {
        // At least one Protection is required, and every one present must be a number.
        if (!node.child("Protection")) check.Fail(where, "Protections holds no Protection");
        for (pugi::xml_node protection : node.children("Protection"))
            if (!Is_Number(Text_Of(protection), 0, 0xFFFFFFFF))
                check.Fail(where, "Protection \"" + Text_Of(protection) + "\" is not a number");
    }
    check.plan << "Device " << device << ", boot port " << Text_Of(root.child("Boot_Port")) << "\n";
    pugi::xml_node operations = Need(check, root, "Operations", where);
    // Without Operations there is nothing more to check; the missing element has already been
    // recorded.
    if (!operations) return;
    int number = 0;
    // Stray children are reported but do not stop the loop. Only Operation elements are numbered,
    // so "Operation 2" is the second Operation even with a stray element before it.
    for (pugi::xml_node op : operations.children()) {
        if (std::string(op.name()) != "Operation") {
            check.Fail(where, std::string("unknown element ") + op.name() + " in Operations");
            continue;
        }
        Check_Operation(check, op, ++number);
    }
    // An Operations element that is empty or holds only stray elements is refused.
    if (number == 0) check.Fail(where, "there is no Operation");
}

// The job file name is taken in the folder of the path Executable_Path gives for argv0.
fs::path Beside_Me(const char* argv0) { return Executable_Path(argv0).parent_path() / Update_Job_File_Name; }

int Run(const fs::path& job_path, std::ostream& out)
{
    out << "Ethernet update (stand-in: no device is contacted)\nJob: " << job_path.string() << "\n";
    pugi::xml_document doc;
    // Opened in binary so the parser gets the file's bytes unchanged.
    std::ifstream in(job_path, std::ios::binary);
    if (!in) {
        out << "The job file " << job_path.string() << " cannot be read.\n";
        // Only an unreadable file gives 2; broken XML below counts as a refused job and gives 1.
        return 2;
    }
    // The offset in the message is the parser's byte position in the file.
    const pugi::xml_parse_result parsed = doc.load(in);
    if (!parsed) {
        out << "The job file " << job_path.string() << " is not well-formed XML: " << parsed.description()
            << " at offset " << parsed.offset << ".\n";
        return 1;
    }
    TCheck check;
    Check_Job(check, doc);
    // Any single problem refuses the job; notes alone never do.
    if (!check.problems.empty()) {
        out << "Job refused:\n";
        for (const auto& problem : check.problems) out << "  " << problem << "\n";
        return 1;
    }
    out << check.plan.str();
    // Notes come after the plan, so a missing firmware image is still reported for an accepted
    // job.
    for (const auto& note : check.notes) out << "Note: " << note << "\n";
    out << "Job accepted.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // Usage errors go only to standard error and write no log.
    if (argc > 2) {
        std::cerr << "Usage: " << argv[0] << " [JOB_FILE]\n";
        return 2;
    }
    const fs::path job_path = argc == 2 ? fs::path(argv[1]) : Beside_Me(argv[0]);
    // The report is gathered once so the console and the log receive identical text.
    std::ostringstream report;
    const int status = Run(job_path, report);
    std::cout << report.str() << std::flush;
    // The log sits beside the job file and is overwritten on each run. For a bare file name the
    // parent is empty, so the log lands in the current folder.
    std::ofstream log(job_path.parent_path() / "Ethernet_Update.log", std::ios::binary | std::ios::trunc);
    log << report.str();
    return status;
}

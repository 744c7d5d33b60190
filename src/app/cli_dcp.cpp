// cfg4k21-cli dcp ...: finds and names PROFINET devices on one network interface (DCP), and
// compares what answers with a configuration's network. One device a line.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/cli_command.h"
#include "catalog/catalog_loader.h"
#include "common/printable_text.h"
#include "online/dcp_assignment.h"
#include "online/dcp_match.h"
#include "online/online_texts.h"
#include "common/text_table.h"
#include "shell/workspace.h"

namespace {

constexpr const char* Usage =
    "usage: cfg4k21-cli dcp scan IFACE [--timeout MS] [--catalog FOLDER]\n"
    "       cfg4k21-cli dcp set-name IFACE MAC NAME\n"
    "       cfg4k21-cli dcp set-ip IFACE MAC IP MASK GATEWAY\n"
    "       cfg4k21-cli dcp blink IFACE MAC\n"
    "       cfg4k21-cli dcp reset IFACE MAC\n"
    "       cfg4k21-cli dcp compare IFACE PROJECT_DIR [--timeout MS]\n";

int usage()
{
    std::fputs(Usage, stderr);
    return 2;
}

std::string quoted(const std::string& text) { return "\"" + Printable(text) + "\""; }

// Bits 0 to 3 of role name the roles in that order, joined with '+', so role 0x03 gives "IO
// device+IO controller". Higher bits are ignored, so 0 or 0x10 gives "none".
std::string role_text(uint8_t role)
{
    static const char* const names[] = {"IO device", "IO controller", "IO multidevice", "IO supervisor"};
    std::string out;
    for (int bit = 0; bit < 4; ++bit)
        if (role & (1 << bit)) out += (out.empty() ? "" : "+") + std::string(names[bit]);
    return out.empty() ? "none" : out;
}

std::string device_line(const Dcp_Device& device)
{
    // snprintf cuts the text at the end of the buffer instead of writing past it.
    char identity[48];
    std::snprintf(identity, sizeof identity, "vendor 0x%04x device 0x%04x", device.Vendor_Id, device.Device_Id);
    // Texts the device sends are escaped by Printable and quoted, while addresses are formatted by
    // Mac_Text and Ipv4_Text.
    return Mac_Text(device.Mac) + " name " + quoted(device.Name_Of_Station) + " ip " + Ipv4_Text(device.Ip) + " mask " +
           Ipv4_Text(device.Netmask) + " gateway " + Ipv4_Text(device.Gateway) +
           (device.Ip_Set ? " (set)" : " (not set)") + " " + identity + " role " + quoted(role_text(device.Role)) +
           " type " + quoted(device.Type_Of_Station);
}

// Reads "--timeout MS" and "--catalog FOLDER" from args[from..]; false for anything else.
bool options(const std::vector<std::string>& args, size_t from, std::chrono::milliseconds& timeout, std::string* catalog)
{
    // Options come as pairs, and an option in last place has no value, which fails the whole
    // parse. --catalog is accepted only when the caller passes somewhere to keep it; compare
    // passes nullptr, so there it is refused.
    for (size_t i = from; i < args.size(); ++i) {
        if (i + 1 >= args.size()) return false;
        if (args[i] == "--timeout") {
            char* end = nullptr;
            const long ms = std::strtol(args[i + 1].c_str(), &end, 10);
            // The value must be all digits, from 100 to 60000 ms: "50" is too short, and "2s"
            // leaves *end at 's', so both fail.
            if (*end || ms < 100 || ms > 60000) return false;
            timeout = std::chrono::milliseconds(ms);
        } else if (args[i] == "--catalog" && catalog) {
            *catalog = args[i + 1];
        } else {
            return false;
        }
        // Skips the value just read.
        ++i;
    }
    return true;
}

int scan(Dcp_Client& client, const std::vector<std::string>& args)
{
    std::chrono::milliseconds timeout = Default_Scan_Time;
    std::string catalog_dir;
    // Options follow "scan IFACE", so they start at index 2.
    if (!options(args, 2, timeout, &catalog_dir)) return usage();
    TPROFINET_Catalog catalog;
    // Without --catalog no catalog is loaded, and lines carry no catalog part.
    if (!catalog_dir.empty()) Load_Catalog(catalog_dir, catalog);
    const Dcp_Scan_Result result = client.Identify_All(timeout);
    // Unreadable answers are reported on standard error and do not change the status.
    for (const std::string& rejected : result.Rejected) std::fprintf(stderr, "unreadable answer from %s\n", Printable(rejected).c_str());
    for (const Dcp_Device& device : result.Devices) {
        std::string line = device_line(device);
        if (!catalog_dir.empty()) {
            // One vendor and device ID pair can match several description files, and each is
            // appended.
            const auto matches = Catalog_Matches(catalog, device.Vendor_Id, device.Device_Id);
            if (matches.empty()) line += " catalog none";
            for (const TCatalog_Match& match : matches) line += " catalog " + quoted(match.Document->FGSDML_FileName);
        }
        std::printf("%s\n", line.c_str());
    }
    // An empty scan still returns status 0.
    if (result.Devices.empty()) std::printf("no device answered\n");
    return 0;
}

int compare(Dcp_Client& client, const std::vector<std::string>& args)
{
    std::chrono::milliseconds timeout = Default_Scan_Time;
    // The size test comes first because args[2] is the folder, and options start after it, at
    // index 3.
    if (args.size() < 3 || !options(args, 3, timeout, nullptr)) return usage();
    TWorkspace ws;
    ws.Project_Dir = args[2];
    ws.Set_Files();
    std::error_code ec;
    if (!std::filesystem::is_directory(ws.Project_Dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli dcp: %s is not a configuration folder\n", Printable(args[2]).c_str());
        return 1;
    }
    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(ws.File_PROFINET_Network, GSDML_Folder(ws.Project_Dir));
    // Only a malformed network file stops the comparison; other statuses go on with the devices
    // loaded.
    if (loaded.Status == TNetwork_Load_Status::Malformed) {
        std::fprintf(stderr, "cfg4k21-cli dcp: %s\n", Printable(loaded.Message).c_str());
        return 1;
    }
    const Dcp_Scan_Result result = client.Identify_All(timeout);
    // Each line pairs a configured device and a found one by index, where a negative index means
    // that side has none; the label uses the configured device when there is one.
    const auto lines = Match_Configuration(loaded.Devices, result.Devices);
    for (const TMatch_Line& line : lines) {
        std::string text;
        if (line.Configured >= 0) {
            const TPROFINET_Device& device = loaded.Devices[static_cast<size_t>(line.Configured)];
            text = "device " + std::to_string(line.Configured) + " " + quoted(device.FNameOfStation) + ": ";
        } else {
            text = "found " + quoted(result.Devices[static_cast<size_t>(line.Found)].Name_Of_Station) + ": ";
        }
        text += Printable(Match_Text(line));
        // The MAC is added only when some device answered for the line.
        if (line.Found >= 0) text += " (" + Mac_Text(result.Devices[static_cast<size_t>(line.Found)].Mac) + ")";
        std::printf("%s\n", text.c_str());
    }
    // The status is 0 only when Configuration_Found holds for the lines.
    return Configuration_Found(lines) ? 0 : 1;
}

int assign(Dcp_Client& client, const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    Mac_Address mac{};
    // args[1] is the interface, already opened by the caller, and args[2] must be a MAC that
    // Parse_Mac reads.
    if (args.size() < 3 || !Parse_Mac(args[2], mac)) return usage();
    std::optional<TNetwork_Failure> failure;
    // Each action needs its exact count: set-name needs 4, set-ip needs 6 (the action, then IFACE
    // MAC IP MASK GATEWAY), and blink and reset need 3. Any other count gives usage.
    if (command == "set-name" && args.size() == 4) failure = Assign_Name_Of_Station(client, mac, args[3]);
    else if (command == "set-ip" && args.size() == 6) failure = Assign_Ip_Parameter(client, mac, args[3], args[4], args[5]);
    else if (command == "blink" && args.size() == 3) failure = Flash_Led(client, mac);
    else if (command == "reset" && args.size() == 3) failure = Reset_To_Factory(client, mac);
    else return usage();
    if (failure) {
        std::fprintf(stderr, "cfg4k21-cli dcp %s: %s\n", command.c_str(), Printable(Failure_Text(*failure)).c_str());
        return 1;
    }
    std::printf("%s: %s\n", Mac_Text(mac).c_str(), Printable(Text(Text_Done)).c_str());
    return 0;
}

int run_dcp(const std::vector<std::string>& args)
{
    // At least the action and the interface are required.
    if (args.size() < 2) return usage();
    const std::string& command = args[0];
    // The action is checked before Dcp_Client opens the interface, so a mistyped action gives
    // usage without touching it.
    if (command != "scan" && command != "compare" && command != "set-name" && command != "set-ip" &&
        command != "blink" && command != "reset")
        return usage();
    // A Packet_Error from opening the interface or from any action ends with status 1; other
    // exceptions are not caught here.
    try {
        Dcp_Client client(args[1]);
        if (command == "scan") return scan(client, args);
        if (command == "compare") return compare(client, args);
        return assign(client, args);
    } catch (const Packet_Error& error) {
        std::fprintf(stderr, "cfg4k21-cli dcp: %s\n", Printable(error.what()).c_str());
        return 1;
    }
}

const CliRegistration registration({"dcp", "scan|set-name|set-ip|blink|reset|compare IFACE ...",
                                    "find, name and address PROFINET devices on an interface (DCP)", run_dcp});

}  // namespace

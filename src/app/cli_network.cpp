// cfg4k21-cli network PROJECT_DIR [--resave]: loads the configuration's network file through the
// network editor's loader and prints every device with its timing, the network checks' marks, and
// its slots and subslots; --resave writes the file back through the editor's save.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/cli_command.h"
#include "common/number_rule.h"
#include "common/printable_text.h"
#include "network/network_checks.h"
#include "network/network_edits.h"
#include "network/network_file.h"
#include "pargen/pargen_data.h"
#include "shell/workspace.h"

namespace {

// Quoting after Printable keeps an empty value visible as "" instead of leaving a gap in the line.
std::string in_quotes(const std::string& text) { return "\"" + Printable(text) + "\""; }
const char* yes_no(bool b) { return b ? "Y" : "N"; }

void print_parameters(const TPROFINET_Subslot& subslot)
{
    for (const TParametersGroup& group : subslot.ParametersList) {
        std::printf("      record %s index %d length %d\n", in_quotes(group.FGroupName).c_str(), group.FInd, group.FLength);
        for (const TParam& param : group.Parameters_List) {
            std::string shown = in_quotes(param.FValue);
            // A parameter with a discrete list also shows the label for its value, parsed with
            // Number_Rule. An empty value is skipped, so nothing is looked up for an unset
            // parameter.
            if (!param.DiscreteList.empty() && !param.FValue.empty())
                shown += " (" + Printable(param.GetDiscreteByValue(Number_Rule(param.FValue, 0))) + ")";
            std::printf("        %s = %s default %s mnemonic %s\n", in_quotes(param.FName).c_str(), shown.c_str(),
                        in_quotes(param.FDefaultValue).c_str(), in_quotes(param.FMnemonic).c_str());
        }
    }
}

void print_slots(const TPROFINET_Device& device)
{
    // A slot without a selected module prints "(no module)" and its subslots are skipped. A
    // subslot without a submodule is still listed with its parameters.
    for (const auto& slot : device.SlotList) {
        const TPROFINET_Module* module = slot->Selected_Module;
        std::printf("  slot %d: %s\n", slot->FSlotNum,
                    module ? (in_quotes(module->FName) + " (" + Printable(module->FID) + ")").c_str() : "(no module)");
        if (!module) continue;
        for (const auto& subslot : slot->SubSlotList) {
            const TPROFINET_Submodule* submodule = subslot->Selected_SubModule;
            std::printf("    subslot %d %s: %s", subslot->FSubslotNum, in_quotes(subslot->FSubSlotName).c_str(),
                        submodule ? (in_quotes(submodule->FName) + " (" + Printable(submodule->FID) + ")").c_str()
                                  : "(no submodule)");
            // FStatus and FWord_Pos are printed under the labels "Map Only Data" and "Different
            // Word".
            if (submodule)
                std::printf(" in %d out %d, Map Only Data %s, Different Word %s, mnemonic %s", submodule->FDataLenIn,
                            submodule->FDataLenOut, yes_no(subslot->FStatus), yes_no(subslot->FWord_Pos),
                            in_quotes(subslot->FMnemonic).c_str());
            std::printf("\n");
            print_parameters(*subslot);
        }
    }
}

void print_device(size_t number, const TPROFINET_Device& device, const std::vector<std::string>& marks)
{
    // FUpdateTime indexes UpdateTimeVal, and a negative value cast to size_t becomes huge, so both
    // checks below are needed. For example, index 2 with four entries shows entry 2 plus " ms",
    // while index -1 or 4 shows "none".
    const auto update_index = static_cast<size_t>(device.FUpdateTime);
    const std::string update_time =
        device.FUpdateTime >= 0 && update_index < device.UpdateTimeVal.size() ? device.UpdateTimeVal[update_index] + " ms" : "none";
    // A device without a description file prints "" as its name.
    std::printf("device %zu: %s\n", number, in_quotes(device.FGSDML ? device.FGSDML->FGSDML_FileName : "").c_str());
    std::printf("  access point %s, name of station %s, IP address %s, new session on SPI %s\n",
                in_quotes(device.FDeviceName).c_str(), in_quotes(device.FNameOfStation).c_str(),
                in_quotes(device.FIPAddress).c_str(), yes_no(device.FNewSessionSPI));
    std::printf("  update time index %d (%s, send clock %d, reduction ratio %d), answer index %d (factor %d, %s ms)\n",
                device.FUpdateTime, update_time.c_str(), device.FSendClock, device.FReductionRadio, device.FAnswerTime,
                device.FAnswerTime + First_Answer_Factor, Answer_Time_Text(device).c_str());
    if (marks.empty()) std::printf("  marks: none\n");
    for (const std::string& mark : marks) std::printf("  mark: %s\n", Printable(mark).c_str());
    print_slots(device);
}

int run_network(const std::vector<std::string>& args)
{
    // The call takes one or two arguments, and a second one is accepted only when it is
    // "--resave".
    const bool resave = args.size() == 2 && args[1] == "--resave";
    if (args.empty() || args.size() > 2 || (args.size() == 2 && !resave)) {
        std::fprintf(stderr, "Usage: cfg4k21-cli network PROJECT_DIR [--resave]\n");
        return 2;
    }
    TWorkspace ws;
    ws.Project_Dir = args[0];
    // Set_Files is called after Project_Dir is set and before the network and ParGen file paths
    // below are used.
    ws.Set_Files();
    std::error_code ec;
    if (!std::filesystem::is_directory(ws.Project_Dir, ec)) {
        std::fprintf(stderr, "cfg4k21-cli network: %s is not a configuration folder\n", Printable(args[0]).c_str());
        return 1;
    }

    const TNetwork_Load_Result loaded = Load_PROFINET_Network_Project(ws.File_PROFINET_Network, GSDML_Folder(ws.Project_Dir));
    // Only a malformed file stops the run. A missing file goes on with no devices after the note
    // below.
    if (loaded.Status == TNetwork_Load_Status::Malformed) {
        std::fprintf(stderr, "cfg4k21-cli network: %s\n", Printable(loaded.Message).c_str());
        return 1;
    }
    if (loaded.Status == TNetwork_Load_Status::Missing)
        std::printf("no network file %s: no device\n", Printable(ws.File_PROFINET_Network.string()).c_str());
    if (!loaded.Dropped.empty())
        std::printf("%s\n", Printable(Dropped_Devices_Text(ws.File_PROFINET_Network, loaded.Dropped)).c_str());
    for (const std::string& note : loaded.Not_Restored) std::printf("not restored: %s\n", Printable(note).c_str());
    // The count passed is the kept devices plus the dropped ones, and a line is printed only when
    // the text is not empty.
    if (const std::string left_out = Devices_Left_Out_Text(loaded.Devices.size() + loaded.Dropped.size());
        !left_out.empty())
        std::printf("%s\n", left_out.c_str());

    // print_device reads marks[i] in step with Devices[i], one list of marks per device. Devices
    // are numbered from 0.
    const auto marks = Check_Network(loaded.Devices, Load_ParGen(ws.File_ParGen).Data);
    for (size_t i = 0; i < loaded.Devices.size(); ++i) print_device(i, loaded.Devices[i], marks[i]);

    if (resave) {
        // Unlike the editor, no one is here to see what would go: refuse rather than delete.
        if (!loaded.Dropped.empty() || !loaded.Not_Restored.empty()) {
            // When devices were dropped and choices were also not restored, the message names only
            // the dropped devices.
            std::fprintf(stderr, "cfg4k21-cli network: not saved, since %s\n",
                         loaded.Dropped.empty() ? "choices were not restored" : "devices were left out");
            return 1;
        }
        // The devices are saved exactly as loaded, so --resave writes back what the load produced.
        if (const std::string error = Save_PROFINET_Netword_Project(ws.File_PROFINET_Network, loaded.Devices);
            !error.empty()) {
            std::fprintf(stderr, "cfg4k21-cli network: %s\n", Printable(error).c_str());
            return 1;
        }
        std::printf("saved %s\n", Printable(ws.File_PROFINET_Network.string()).c_str());
    }
    return 0;
}

const CliRegistration registration({"network", "PROJECT_DIR [--resave]",
                                    "print the network's devices, slots and checks; --resave writes the file back",
                                    run_network});

}  // namespace

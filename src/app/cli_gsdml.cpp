// cfg4k21-cli gsdml FILE...: decodes device description files and prints what the configurator
// takes from each: vendor and families, access points, modules and submodules. Texts from the
// files (and the file names) are printed with their control characters escaped.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/cli_command.h"
#include "common/printable_text.h"
#include "gsdml/document.h"

namespace {

// The requires-expression picks the branch at compile time. A records type with
// ParameterRecordDataItemList counts its items plus one for a safety record, so 3 items and a
// safety record give "4"; any other type prints "?".
template <class R> std::string record_count(const R& records)
{
    // The safety parameter record, when there is one, is a record like the others.
    if constexpr (requires { records.ParameterRecordDataItemList.size(); })
        return std::to_string(records.ParameterRecordDataItemList.size() + (records.F_ParameterRecordDataItem ? 1 : 0));
    else
        return "?";
}

std::string records_of(const std::unique_ptr<TRecordDataList>& records)
{
    // A missing record list counts as "0".
    return records ? record_count(*records) : "0";
}

void print_submodule(const TSubmoduleEntry& e, const char* indent)
{
    // An entry that As_Submodule turns into a submodule prints with its IO data and records; any
    // other entry prints as a port with only its ID and ident number.
    if (const TSubmoduleItemBase* s = e.As_Submodule()) {
        std::printf("%ssubmodule %s ident 0x%08X API %u in %d out %d records %s\n", indent, Printable(s->FID).c_str(),
                    s->FSubmoduleIdentNumber, s->FAPI, s->IOData.Get_Input(), s->IOData.Get_Output(),
                    records_of(s->RecordDataList).c_str());
    } else {
        std::printf("%sport %s ident 0x%08X\n", indent, Printable(e.FID).c_str(), e.FSubmoduleIdentNumber);
    }
}

void print_document(const TGSDML& doc, const std::string& file)
{
    const TProfileBody& body = doc.ProfileBody;
    const TApplicationProcess& ap = body.ApplicationProcess;
    // The file is named as given on the command line.
    std::printf("file %s\n", Printable(file).c_str());
    std::printf("  vendor \"%s\" VendorID 0x%04X DeviceID 0x%04X family \"%s\" / \"%s\"\n",
                Printable(body.DeviceIdentity.FVendorName).c_str(), body.DeviceIdentity.FVendorID,
                body.DeviceIdentity.FDeviceID, Printable(body.DeviceFunction.Family.FMainFamily).c_str(),
                Printable(body.DeviceFunction.Family.FProductFamily).c_str());
    for (const TDeviceAccessPointItem& dap : ap.DeviceAccessPointList->DevAccPointItemList) {
        // Names and categories are references, turned into text by GetString_ExternalTextList.
        std::printf("  access point %s \"%s\" category \"%s\" ident 0x%08X fixed slot %s physical slots %s\n",
                    Printable(dap.FID).c_str(), Printable(doc.GetString_ExternalTextList(dap.ModuleInfo.FName)).c_str(),
                    Printable(doc.GetString_ExternalTextList(dap.ModuleInfo.FCategoryRef)).c_str(),
                    dap.FModuleIdentNumber, Printable(dap.FFixedInSlots).c_str(),
                    Printable(dap.FPhysicalSlots).c_str());
        // The submodule lists, the module list and the pluggable list are each skipped when
        // absent.
        if (dap.VirtualSubmoduleList)
            for (const TVirtualSubmoduleItem& s : dap.VirtualSubmoduleList->VirtualSubmoduleItelList)
                print_submodule(s, "    ");
    }
    if (ap.ModuleList)
        for (const TModuleItem& m : ap.ModuleList->ModuleItemList) {
            std::printf("  module %s ident 0x%08X \"%s\"\n", Printable(m.FID).c_str(), m.FModuleIdentNumber,
                        Printable(doc.GetString_ExternalTextList(m.ModuleInfo.FName)).c_str());
            if (m.VirtualSubmoduleList)
                for (const TVirtualSubmoduleItem& s : m.VirtualSubmoduleList->VirtualSubmoduleItelList)
                    print_submodule(s, "    ");
        }
    // The indent doubles as a label, giving lines such as "  pluggable submodule ...".
    if (ap.SubmoduleList)
        for (const auto& e : ap.SubmoduleList->SubmoduleList) print_submodule(*e, "  pluggable ");
}

int run_gsdml(const std::vector<std::string>& args)
{
    if (args.empty()) {
        std::fprintf(stderr, "usage: cfg4k21-cli gsdml FILE...\n");
        return 2;
    }
    int failures = 0;
    for (const std::string& arg : args) {
        // u8path reads the argument as UTF-8.
        const std::filesystem::path path = std::filesystem::u8path(arg);
        std::string folder = path.parent_path().string();
        // Decode_GSDML takes the folder and the file name separately. The folder ends in the
        // platform separator, as "dir/" for "dir/a.xml", and stays empty for a bare file name.
        if (!folder.empty()) folder += static_cast<char>(std::filesystem::path::preferred_separator);
        TGSDML doc;
        if (doc.Decode_GSDML(folder, path.filename().string())) {
            print_document(doc, arg);
        } else {
            // A file that cannot be decoded is reported on standard output with the decoder's
            // Last_Error, and the remaining files are still read.
            std::printf("file %s: not decoded: %s\n", Printable(arg).c_str(), Printable(doc.Last_Error).c_str());
            ++failures;
        }
    }
    // The status is 1 when any file failed.
    return failures == 0 ? 0 : 1;
}

const CliRegistration registration({"gsdml", "FILE...", "decode device description files and list their contents",
                                    &run_gsdml});

}  // namespace

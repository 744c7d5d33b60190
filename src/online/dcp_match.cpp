#include "online/dcp_match.h"

#include <algorithm>
#include <cstdio>

#include "common/text_table.h"
#include "network/network_checks.h"
#include "network/network_edits.h"
#include "online/online_texts.h"

namespace {

std::string Identity_Text(uint16_t vendor, uint16_t device)
{
    char text[48];
    std::snprintf(text, sizeof text, "vendor 0x%04x device 0x%04x", vendor, device);
    return text;
}

TMatch_Line Compare(const TPROFINET_Device& configured, const Dcp_Device& found)
{
    TMatch_Line line;
    if (configured.FGSDML) {
        const TDeviceIdentity& identity = configured.FGSDML->ProfileBody.DeviceIdentity;
        if (identity.FVendorID != found.Vendor_Id || identity.FDeviceID != found.Device_Id) {
            line.State = TMatch_State::Identity_Differs;
            line.Detail = Identity_Text(found.Vendor_Id, found.Device_Id) + " answers, the description has " +
                          Identity_Text(identity.FVendorID, identity.FDeviceID);
            return line;
        }
    }
    if (Address_Value(configured.FIPAddress) != found.Ip) {
        line.State = TMatch_State::Address_Differs;
        line.Detail = Ipv4_Text(found.Ip) + " answers, configured " + configured.FIPAddress;
        return line;
    }
    line.State = TMatch_State::As_Configured;
    return line;
}

}  // namespace

std::vector<TCatalog_Match> Catalog_Matches(const TPROFINET_Catalog& catalog, uint16_t vendor_id, uint16_t device_id)
{
    std::vector<TCatalog_Match> matches;
    for (const auto& family : catalog.MainFamily_list)
        for (const auto& vendor : family->Vendor_List)
            for (const auto& product : vendor->ProductFamily_List)
                for (const auto& entry : product->GSDML_List) {
                    const TGSDML* document = entry->GSDML.get();
                    const TDeviceIdentity& identity = document->ProfileBody.DeviceIdentity;
                    if (identity.FVendorID != vendor_id || identity.FDeviceID != device_id) continue;
                    TCatalog_Match match{document, {}, {}};
                    if (const auto& list = document->ProfileBody.ApplicationProcess.DeviceAccessPointList)
                        for (const TDeviceAccessPointItem& item : list->DevAccPointItemList) {
                            match.Access_Points.push_back(document->GetString_ExternalTextList(item.ModuleInfo.FName));
                            match.Categories.push_back(document->GetString_ExternalTextList(item.ModuleInfo.FCategoryRef));
                        }
                    matches.push_back(std::move(match));
                }
    return matches;
}

std::vector<TMatch_Line> Match_Configuration(const TDevice_List& configured, const std::vector<Dcp_Device>& found)
{
    std::vector<TMatch_Line> lines;
    std::vector<bool> claimed(found.size(), false);
    for (size_t c = 0; c < configured.size(); ++c) {
        TMatch_Line line;
        for (size_t f = 0; f < found.size(); ++f) {
            if (claimed[f] || found[f].Name_Of_Station != configured[c].FNameOfStation) continue;
            line = Compare(configured[c], found[f]);
            line.Found = static_cast<int>(f);
            claimed[f] = true;
            break;
        }
        line.Configured = static_cast<int>(c);
        lines.push_back(std::move(line));
    }
    for (size_t f = 0; f < found.size(); ++f)
        if (!claimed[f]) lines.push_back({TMatch_State::Not_Configured, -1, static_cast<int>(f), {}});
    return lines;
}

bool Configuration_Found(const std::vector<TMatch_Line>& lines)
{
    return std::all_of(lines.begin(), lines.end(), [](const TMatch_Line& line) {
        return line.State == TMatch_State::As_Configured || line.State == TMatch_State::Not_Configured;
    });
}

std::string Match_Text(const TMatch_Line& line)
{
    switch (line.State) {
    case TMatch_State::As_Configured: return Text(Text_Match_As_Configured);
    case TMatch_State::Address_Differs: return Text(Text_Match_Address_Differs) + line.Detail;
    case TMatch_State::Identity_Differs: return Text(Text_Match_Identity_Differs) + line.Detail;
    case TMatch_State::Not_Found: return Text(Text_Match_Not_Found);
    case TMatch_State::Not_Configured: return Text(Text_Match_Not_Configured);
    }
    return {};
}

std::string Add_Found_Device(TDevice_List& devices, const std::filesystem::path& gsdml_dir,
                             const TPROFINET_Catalog& catalog, const Dcp_Device& found)
{
    if (const auto refused = Check_Room_For_Device(devices)) return Text(refused->Text_Index);
    const auto matches = Catalog_Matches(catalog, found.Vendor_Id, found.Device_Id);
    if (matches.empty() || matches[0].Access_Points.empty()) return Text(Text_Not_In_Catalog);
    const TGSDML& document = *matches[0].Document;
    const TCatalog_Choice choice{document.FGSDML_Path, document.FGSDML_FileName, matches[0].Access_Points[0],
                                 matches[0].Categories[0]};
    if (std::string error = Add_Device(devices, gsdml_dir, choice); !error.empty()) return error;
    devices.back().FNameOfStation = found.Name_Of_Station;
    devices.back().FIPAddress = Ipv4_Text(found.Ip);
    return {};
}

/*
 * Compares a DCP scan with the catalog and with the configured devices. Catalog_Matches walks the
 * catalog tree for descriptions with the scanned vendor and device ID. Match_Configuration pairs
 * configured and found devices by name of station, and Compare decides the state of each pair.
 * Configuration_Found and Match_Text then read the resulting lines.
 */
#include "online/dcp_match.h"

#include <algorithm>
#include <cstdio>

#include "common/converters.h"
#include "common/number_rule.h"
#include "common/text_table.h"
#include "online/online_texts.h"

namespace {

std::string Identity_Text(uint16_t vendor, uint16_t device)
{
    char text[48];
    std::snprintf(text, sizeof text, "vendor 0x%04x device 0x%04x", vendor, device);
    return text;
}

// The configured address as a number; false when it is not a dotted address.
bool Configured_Address(const std::string& text, uint32_t& address)
{
    const TIP_Parts split = Split_IP_Address(text);
    if (!split.valid) return false;
    address = 0;
    for (const std::string& part : split.parts) address = address << 8 | static_cast<uint32_t>(Decimal_Number(part, 0) & 0xFF);
    return true;
}

TMatch_Line Compare(const TPROFINET_Device& configured, const Dcp_Device& found)
{
    TMatch_Line line;
    // Without a description the identity is not checked, and only the address decides.
    if (configured.FGSDML) {
        const TDeviceIdentity& identity = configured.FGSDML->ProfileBody.DeviceIdentity;
        // Identity is checked before the address, so a device that differs in both is reported
        // only as Identity_Differs.
        if (identity.FVendorID != found.Vendor_Id || identity.FDeviceID != found.Device_Id) {
            line.State = TMatch_State::Identity_Differs;
            line.Detail = Identity_Text(found.Vendor_Id, found.Device_Id) + " answers, the description has " +
                          Identity_Text(identity.FVendorID, identity.FDeviceID);
            return line;
        }
    }
    uint32_t address = 0;
    // A configured address that does not parse also counts as Address_Differs, and its text is
    // shown as configured.
    if (!Configured_Address(configured.FIPAddress, address) || address != found.Ip) {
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
                    // Access_Points stays empty when the description has no access point list.
                    TCatalog_Match match{document, {}};
                    if (const auto& list = document->ProfileBody.ApplicationProcess.DeviceAccessPointList)
                        for (const TDeviceAccessPointItem& item : list->DevAccPointItemList) match.Access_Points.push_back(item.FID);
                    matches.push_back(std::move(match));
                }
    return matches;
}

std::vector<TMatch_Line> Match_Configuration(const TDevice_List& configured, const std::vector<Dcp_Device>& found)
{
    std::vector<TMatch_Line> lines;
    // claimed keeps a found device from serving two configured devices. With two configured
    // devices of the same name, the second gets the next found device of that name or stays
    // Not_Found.
    std::vector<bool> claimed(found.size(), false);
    for (size_t c = 0; c < configured.size(); ++c) {
        // When no unclaimed found device has the name, the line stays at its defaults: Not_Found
        // with Found -1.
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
    // Configured [a, b] and found [b, x] give a as Not_Found (Configured 0), b compared
    // (Configured 1, Found 0), then x as Not_Configured (Found 1).
    for (size_t f = 0; f < found.size(); ++f)
        if (!claimed[f]) lines.push_back({TMatch_State::Not_Configured, -1, static_cast<int>(f), {}});
    return lines;
}

bool Configuration_Found(const std::vector<TMatch_Line>& lines)
{
    // An empty list of lines counts as found.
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
    // Reached only for a value outside the listed states, and gives an empty text.
    return {};
}

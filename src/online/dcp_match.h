#pragma once
// What a scan means for the catalog and the open configuration: the descriptions that fit each
// device found, and, by name of station, which configured devices answer as configured, answer
// differently, or are missing, and which found devices no configured device names.
#include <string>
#include <vector>

#include "catalog/catalog.h"
#include "network/network_file.h"
#include "pnio/dcp_frame.h"

// A description in the catalog with the device's vendor and device ID, and its access points.
struct TCatalog_Match {
    const TGSDML* Document = nullptr;
    std::vector<std::string> Access_Points;  // IDs
};
std::vector<TCatalog_Match> Catalog_Matches(const TPROFINET_Catalog& catalog, uint16_t vendor_id, uint16_t device_id);

enum class TMatch_State {
    As_Configured,     // found under its name, same identity and address
    Address_Differs,   // found under its name, same identity, another address
    Identity_Differs,  // found under its name, but its description's identity is not what answers
    Not_Found,         // configured, no device answers to its name
    Not_Configured,    // found under a name no configured device has
};

struct TMatch_Line {
    TMatch_State State = TMatch_State::Not_Found;
    int Configured = -1;  // position in the device list; -1 for Not_Configured
    int Found = -1;       // position in the scan's devices; -1 for Not_Found
    std::string Detail;   // for the differences: what answers against what is configured
};

// One line per configured device, in list order, then one per found device that no configured
// device names, in scan order.
std::vector<TMatch_Line> Match_Configuration(const TDevice_List& configured, const std::vector<Dcp_Device>& found);
// True when every configured device is found as configured (found devices beyond them are fine).
bool Configuration_Found(const std::vector<TMatch_Line>& lines);
// The state's words and its detail, in the run's language.
std::string Match_Text(const TMatch_Line& line);

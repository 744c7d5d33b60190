#pragma once
// What the catalog tells about one device leaf: the facts a user checks before picking it.
#include <cstdint>
#include <string>

#include "catalog/catalog.h"

struct TCatalog_Device_Info {
    std::string Device_Name;
    std::string File_Name;
    std::string Vendor;
    std::string Order_Number;
    std::string Info_Text;       // the access point's, resolved
    std::string Vendor_Ident;    // "0x002A"
    std::string Device_Ident;    // "0x0A01"
    std::string Schema_Version;  // "V2.35"
};

// The facts of a device leaf; all empty for any other node.
TCatalog_Device_Info Device_Info(const TCatalog_Tree_Node& node);

// An ident number as engineers write it: "0x" and four upper-case hex digits.
std::string Ident_Hex(uint16_t ident);

// The schema version a description was written for: the one its file name carries by the naming
// rule ("GSDML-V2.35-vendor-device-date.xml"), else the access point's required schema version.
std::string Schema_Version(const std::string& file_name, const TDeviceAccessPointItem& dap);

/*
 * Collects the facts shown for one device leaf from its document and access point. Ident numbers
 * are formatted as hex, and the schema version is taken from the file name when that name follows
 * the naming rule.
 */
#include "catalog/device_info.h"

#include <cctype>
#include <cstdio>

std::string Ident_Hex(uint16_t ident)
{
    char text[8];
    // Eight bytes hold "0x", at most four digits for a 16-bit value, and the terminator; for
    // example, 42 gives "0x002A".
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(ident));
    return text;
}

std::string Schema_Version(const std::string& file_name, const TDeviceAccessPointItem& dap)
{
    const size_t first = file_name.find('-');
    if (first != std::string::npos) {
        const size_t second = file_name.find('-', first + 1);
        // For "GSDML-V2.35-a-b.xml" the dashes are at 5 and 11, so the part is substr(6, 5) =
        // "V2.35". With no second dash the length is 0, the part is empty, and the access point's
        // version is used.
        const std::string part = file_name.substr(first + 1, second == std::string::npos ? 0 : second - first - 1);
        if (part.size() >= 2 && (part[0] == 'V' || part[0] == 'v') && std::isdigit(static_cast<unsigned char>(part[1])))
            return part;
    }
    return dap.FRequiredSchemaVersion;
}

TCatalog_Device_Info Device_Info(const TCatalog_Tree_Node& node)
{
    TCatalog_Device_Info info;
    // Group nodes, and leaves missing either pointer, give all-empty facts.
    if (node.Image != TCatalog_Tree_Node::Image_Device || !node.Document || !node.Access_Point) return info;
    const TGSDML& doc = *node.Document;
    const TDeviceAccessPointItem& dap = *node.Access_Point;
    const TDeviceIdentity& identity = doc.ProfileBody.DeviceIdentity;
    info.Device_Name = doc.GetString_ExternalTextList(dap.ModuleInfo.FName);
    info.File_Name = doc.FGSDML_FileName;
    info.Vendor = identity.FVendorName;
    info.Order_Number = dap.ModuleInfo.FOrderNumber;
    info.Info_Text = doc.GetString_ExternalTextList(dap.ModuleInfo.FInfoText);
    info.Vendor_Ident = Ident_Hex(identity.FVendorID);
    info.Device_Ident = Ident_Hex(identity.FDeviceID);
    info.Schema_Version = Schema_Version(doc.FGSDML_FileName, dap);
    return info;
}

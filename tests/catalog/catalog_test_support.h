#pragma once
// Small descriptions for catalog tests, written as files: families, vendor, ident numbers and
// access points with their names, categories and order numbers.
#include <filesystem>
#include <string>
#include <vector>

namespace catalog_test {

struct Access_Point {
    std::string name;  // resolved through the text list (text identifier "T_" + name)
    std::string category;
    std::string sub_category;
    std::string order_number;
};

struct Description {
    std::string main_family = "I/O";
    std::string vendor = "Acme";
    std::string product_family = "Blocks";
    std::string device_id = "0x0A01";
    std::vector<Access_Point> access_points = {{"Block 8DI", "", "", ""}};
};

inline std::string Xml(const Description& d)
{
    std::string daps, texts;
    int n = 0;
    for (const Access_Point& ap : d.access_points) {
        std::string info = "<ModuleInfo";
        if (!ap.category.empty()) info += " CategoryRef=\"" + ap.category + "\"";
        if (!ap.sub_category.empty()) info += " SubCategory1Ref=\"" + ap.sub_category + "\"";
        info += "><Name TextId=\"T_" + ap.name + "\"/><InfoText TextId=\"I_" + ap.name + "\"/>";
        if (!ap.order_number.empty()) info += "<OrderNumber Value=\"" + ap.order_number + "\"/>";
        info += "</ModuleInfo>";
        daps += "<DeviceAccessPointItem ID=\"DAP" + std::to_string(++n) + "\">" + info + "<IOConfigData/></DeviceAccessPointItem>";
        texts += "<Text TextId=\"T_" + ap.name + "\" Value=\"" + ap.name + "\"/>";
        texts += "<Text TextId=\"I_" + ap.name + "\" Value=\"About " + ap.name + "\"/>";
    }
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ISO15745Profile><ProfileHeader/><ProfileBody>"
           "<DeviceIdentity VendorID=\"0x002A\" DeviceID=\"" + d.device_id + "\"><VendorName Value=\"" + d.vendor +
           "\"/></DeviceIdentity><DeviceFunction><Family MainFamily=\"" + d.main_family + "\" ProductFamily=\"" +
           d.product_family + "\"/></DeviceFunction><ApplicationProcess><DeviceAccessPointList>" + daps +
           "</DeviceAccessPointList><ExternalTextList><PrimaryLanguage>" + texts +
           "</PrimaryLanguage></ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>";
}

// Well-formed XML that is not a usable description (no access point list).
inline const std::string Not_A_Description =
    "<ISO15745Profile><ProfileHeader/><ProfileBody><DeviceIdentity/><DeviceFunction><Family/></DeviceFunction>"
    "<ApplicationProcess/></ProfileBody></ISO15745Profile>";

// Copies the real descriptions of the shared folder (when there) into `folder`, writable as an
// installed catalog is: the shared copies are read-only, which the catalog skips.
inline void Copy_Real_Descriptions(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(SHARED_GSDML_DIR, ec)) {
        std::filesystem::copy_file(e.path(), folder / e.path().filename());
        std::filesystem::permissions(folder / e.path().filename(), std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
    }
}

// Not XML at all: cut off in the middle of an element.
inline const std::string Not_Well_Formed = "<ISO15745Profile><ProfileHeader><Prof";

}  // namespace catalog_test

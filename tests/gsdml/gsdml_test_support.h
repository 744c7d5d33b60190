#pragma once
// Small helpers for building descriptions inline.
#include <string>

#include <pugixml.hpp>

#include "gsdml/document.h"

namespace gsdml_test {

// A usable description frame; the pieces go into the access point, the application process
// (after the access point list) and the primary language.
inline std::string Description(const std::string& access_points, const std::string& lists = "",
                               const std::string& texts = "")
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ISO15745Profile><ProfileHeader/><ProfileBody>"
           "<DeviceIdentity VendorID=\"1\" DeviceID=\"2\"/><DeviceFunction><Family MainFamily=\"I/O\"/>"
           "</DeviceFunction><ApplicationProcess><DeviceAccessPointList>" +
           access_points + "</DeviceAccessPointList>" + lists +
           "<ExternalTextList><PrimaryLanguage>" + texts +
           "</PrimaryLanguage></ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>";
}

// A minimal usable access point with extra attributes and children.
inline std::string Access_Point(const std::string& attributes, const std::string& children = "",
                                const std::string& name = "T_DAP")
{
    return "<DeviceAccessPointItem " + attributes + "><ModuleInfo><Name TextId=\"" + name +
           "\"/><InfoText TextId=\"I\"/></ModuleInfo><IOConfigData/>" + children + "</DeviceAccessPointItem>";
}

inline const std::string Default_Access_Point = Access_Point("ID=\"DAP\"");

inline bool Decode(TGSDML& doc, const std::string& xml) { return doc.Decode_GSDML_Buffer(xml.data(), xml.size()); }

// Parses `xml` and hands its root element to a reader.
struct Element {
    explicit Element(const std::string& xml) { doc.load_string(xml.c_str()); }
    pugi::xml_node node() const { return doc.document_element(); }
    pugi::xml_document doc;
};

}  // namespace gsdml_test

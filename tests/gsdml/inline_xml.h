#pragma once
// Small helpers for reader tests: read one element of an inline XML text with a class's reader,
// or wrap application-process sections into a minimal description document.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

// Parses `xml` and runs `reader` on its root element. The tree keeps copies of every text, so
// the parsed document may go once the reader returns.
template <class T> bool Read_Xml(T& obj, bool (T::*reader)(pugi::xml_node), const std::string& xml)
{
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(xml.c_str());
    EXPECT_TRUE(parsed) << parsed.description() << " in " << xml;
    return (obj.*reader)(doc.document_element());
}

// A minimal well-formed description: one usable access point with `access_point_extra` after its
// IOConfigData, and `process_extra` among the application process's lists.
inline std::string Description_With(const std::string& process_extra, const std::string& access_point_extra = "")
{
    return "<ISO15745Profile><ProfileHeader/><ProfileBody>"
           "<DeviceIdentity VendorID=\"1\" DeviceID=\"2\"/>"
           "<DeviceFunction><Family MainFamily=\"I/O\" ProductFamily=\"Test\"/></DeviceFunction>"
           "<ApplicationProcess><DeviceAccessPointList>"
           "<DeviceAccessPointItem ID=\"DAP\"><ModuleInfo><Name TextId=\"N\"/><InfoText TextId=\"I\"/></ModuleInfo>"
           "<IOConfigData/>" +
           access_point_extra +
           "</DeviceAccessPointItem></DeviceAccessPointList>" + process_extra +
           "<ExternalTextList><PrimaryLanguage><Text TextId=\"N\" Value=\"Device\"/></PrimaryLanguage>"
           "</ExternalTextList></ApplicationProcess></ProfileBody></ISO15745Profile>";
}

// Real description files from other makers, when the shared folder is present. Tests skip only
// when the folder is absent: a file missing from a present folder fails them.
inline std::filesystem::path Shared_Gsdml(const char* name) { return std::filesystem::path(SHARED_GSDML_DIR) / name; }
inline bool Shared_Gsdml_Present() { return std::filesystem::is_directory(SHARED_GSDML_DIR); }

#pragma once
// The configuration's XML files (general parameters, network, SNMP tables), read with one rule for
// what a usable file is and one wording for what went wrong, naming the file.
#include <filesystem>
#include <string>
#include <string_view>

#include <pugixml.hpp>

struct TProject_File_Bytes {
    bool Exists = false;
    std::string Bytes;
    std::string Error;  // the file exists but cannot be read: "The file X cannot be read: why"
};

// The whole file. A missing file is no error; a folder, a device or a file the system will not
// open for reading is, with the system's reason.
TProject_File_Bytes Read_Project_File(const std::filesystem::path& path);

// Parses `bytes` into `doc`. Empty on success; else "The file <label> is not well-formed XML: why
// (at byte N)". A document needs exactly one root element: a second one is not well-formed either.
std::string Parse_Project_Xml(pugi::xml_document& doc, std::string_view bytes, const std::string& label,
                              unsigned options = pugi::parse_default,
                              pugi::xml_encoding encoding = pugi::encoding_auto);

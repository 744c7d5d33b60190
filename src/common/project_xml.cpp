/*
 * Loads a configuration file's bytes and parses bytes into a pugixml document, each failure worded
 * with a file name. The two functions share no state; Parse_Project_Xml only sees the bytes and
 * the label it is given.
 */
#include "common/project_xml.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

TProject_File_Bytes Read_Project_File(const fs::path& path)
{
    TProject_File_Bytes file;
    const auto unreadable = [&](const std::string& why) {
        file.Error = "The file " + path.string() + " cannot be read: " + why;
        return file;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Any status error other than absence still counts as an existing file, so callers report it
    // instead of treating the file as missing.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        file.Exists = true;
        return unreadable(ec.message());
    }
    if (!fs::exists(status)) return file;
    file.Exists = true;
    if (!fs::is_regular_file(status)) return unreadable("it is not a regular file");
    // errno is cleared so a value left by earlier calls is not reported as this open's reason.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable(errno ? std::strerror(errno) : "it cannot be opened");
    file.Bytes.assign(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return unreadable(errno ? std::strerror(errno) : "reading failed");
    return file;
}

std::string Parse_Project_Xml(pugi::xml_document& doc, std::string_view bytes, const std::string& label,
                              unsigned options, pugi::xml_encoding encoding)
{
    const auto not_well_formed = [&](const std::string& why, ptrdiff_t offset) {
        doc.reset();
        return "The file " + label + " is not well-formed XML: " + why + " (at byte " + std::to_string(offset) + ")";
    };
    const pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), options, encoding);
    // Running out of memory is reported as unreadable rather than as malformed XML.
    if (parsed.status == pugi::status_out_of_memory)
        return "The file " + label + " cannot be read: " + parsed.description();
    if (!parsed) return not_well_formed(parsed.description(), parsed.offset);
    bool root_seen = false;
    for (pugi::xml_node node : doc.children()) {
        if (node.type() != pugi::node_element) continue;
        // The parser keeps the offset of the element's name: its "<" is one byte before.
        if (root_seen) return not_well_formed("more than one root element", node.offset_debug() - 1);
        root_seen = true;
    }
    return {};
}

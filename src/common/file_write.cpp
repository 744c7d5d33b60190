#include "common/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

namespace fs = std::filesystem;

namespace {

std::string Failure(const fs::path& path, const std::string& reason)
{
    return "Cannot write the file " + path.string() + ": " + reason;
}

}  // namespace

std::string Check_Writable_Target(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    // Append mode changes nothing in the file.
    std::FILE* target = std::fopen(path.c_str(), "ab");
    if (!target) return Failure(path, std::strerror(errno));
    std::fclose(target);
    return {};
}

std::string Replace_File(const fs::path& staged, const fs::path& target)
{
    std::error_code ec;
    const fs::file_status old_status = fs::status(target, ec);
    if (!ec && fs::is_regular_file(old_status)) {
        fs::permissions(staged, old_status.permissions(), ec);
        if (ec) return Failure(target, ec.message());
    }
    fs::rename(staged, target, ec);
    if (ec) return Failure(target, ec.message());
    return {};
}

std::string Write_File_Atomically(const fs::path& path, std::string_view bytes)
{
    if (std::string refusal = Check_Writable_Target(path); !refusal.empty()) return refusal;

    const fs::path tmp = path.parent_path() / (path.filename().string() + ".tmp");
    const auto drop_tmp = [&tmp] {
        std::error_code ignore;
        fs::remove(tmp, ignore);
    };
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return Failure(path, std::strerror(errno));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            const std::string reason = std::strerror(errno);
            out.close();
            drop_tmp();
            return Failure(path, reason);
        }
    }
    std::string failure = Replace_File(tmp, path);
    if (!failure.empty()) drop_tmp();
    return failure;
}

std::string Save_Xml_Atomically(const pugi::xml_document& doc, const fs::path& path)
{
    std::ostringstream text;
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return Write_File_Atomically(path, text.str());
}

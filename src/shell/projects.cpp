#include "shell/projects.h"

#include <algorithm>
#include <system_error>

#include "common/converters.h"

namespace fs = std::filesystem;

fs::path Utf8_Path(const std::string& text) { return fs::path(std::u8string(text.begin(), text.end())); }

std::string Path_Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool Is_Plain_Configuration_Name(const std::string& name)
{
    // A leading "." ("." and ".." among them) makes a hidden folder, which Open never lists.
    if (name.empty() || name.front() == '.') return false;
    // A drive prefix ("C:x") would replace PROJECTS when joined, on systems that have drives.
    if (Utf8_Path(name).has_root_path()) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
    });
}

int Create_Project(TWorkspace& ws, const std::string& name)
{
    if (name.empty()) return 107;
    // A name that is not one plain folder name could reach outside PROJECTS (or, with a NUL byte,
    // silently name a different folder): refuse it before touching the disk.
    if (!Is_Plain_Configuration_Name(name)) return 105;
    const fs::path dir = ws.Projects_Dir / Utf8_Path(name);
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return 106;
    const bool created = fs::create_directory(dir, ec);
    if (ec) return 105;
    if (!created) return 106;  // appeared between the check and the creation
    fs::create_directories(dir / "bin", ec);
    if (ec) {
        // Leave nothing half-made behind.
        std::error_code ignore;
        fs::remove_all(dir, ignore);
        return 105;
    }
    ws.Project_Name = name;
    ws.Project_Dir = dir;
    ws.Set_Files();
    return 0;
}

std::vector<std::string> List_Configurations(const fs::path& projects_dir)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(projects_dir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code status_ec;
        if (!it->is_directory(status_ec) || it->is_symlink(status_ec)) continue;
        std::string name = Path_Utf8(it->path().filename());
        if (!Is_Plain_Configuration_Name(name)) continue;  // hidden, or could not be opened
        names.push_back(std::move(name));
    }
    return names;
}

int Search_Open_Conf(const std::vector<std::string>& list, const std::string& name)
{
    const std::string wanted = Upper_Ascii(name);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (Upper_Ascii(list[i]) == wanted) return static_cast<int>(i);
    return -1;
}

std::string Active_Configuration_Name(const TWorkspace& ws)
{
    if (ws.Project_Dir.empty()) return {};
    return Path_Utf8(ws.Project_Dir.lexically_relative(ws.Projects_Dir));
}

void Activate_Configuration(TWorkspace& ws, const std::string& name)
{
    ws.Project_Name = name;
    ws.Project_Dir = Is_Plain_Configuration_Name(name) ? ws.Projects_Dir / Utf8_Path(name) : fs::path();
    ws.Set_Files();
}

/*
 * Finds the running program's file and the current user's home folder; each falls back to an empty
 * path when the system gives nothing.
 */
#include "platform/system_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

fs::path Executable_Path(const char* argv0)
{
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return self;
}

fs::path Home_Folder_Of_User()
{
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? fs::path(entry->pw_dir) : fs::path();
}

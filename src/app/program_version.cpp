/*
 * Builds the --version text and the workspace paragraph of --help for both programs. A
 * compile-time check keeps the build system's version equal to the program's own.
 */
#include "app/program_version.h"

#include <string_view>

#include "build_revision.h"
#include "common/product.h"
#include "shell/projects.h"
#include "shell/workspace_place.h"

// The build stops here if the two versions differ.
static_assert(std::string_view(CFG_PROJECT_VERSION) == TProduct::Software_Version,
              "the CMake project version and the program's own version differ");

std::string Version_Text(const std::string& program, const std::filesystem::path& program_dir)
{
    std::string text = program + " " + TProduct::Software_Version;
    // The git suffix is added only when the build recorded a revision.
    if (const std::string_view revision = CFG_BUILD_REVISION; !revision.empty())
        text += " (git " + std::string(revision) + ")";
    // The workspace is chosen from program_dir and the environment, the same inputs a run uses.
    const TWorkspace_Place place = Choose_Workspace(program_dir, System_Environment);
    return text + "\nWorkspace: " + Path_Utf8(place.Dir) + " (" + Workspace_Kind_Text(place.Kind) + ")\n";
}

std::string Workspace_Help()
{
    return "Workspace (MASTER, PROJECTS, LANGUAGE, PROFINET_Catalog and the settings):\n"
           "  the executables' folder when it may be written (a build folder); for an installed copy\n"
           "  or a folder that may not be written, $XDG_DATA_HOME/cfg4k21 (~/.local/share/cfg4k21\n"
           "  by default), one per user; the variable " +
           std::string(Workspace_Variable) + " names another folder.\n  --version shows which.\n";
}

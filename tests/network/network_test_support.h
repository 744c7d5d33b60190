#pragma once
// A configuration folder with description copies, for the network file and editor tests.
#include <filesystem>
#include <string>

#include "../temp_dir.h"
#include "device_test_support.h"
#include "network/network_file.h"

namespace network_test {

inline const std::filesystem::path& Fixture_Dir()
{
    static const std::filesystem::path dir = std::filesystem::path(FIXTURES_DIR) / "network";
    return dir;
}

// A project folder whose GSDML folder holds copies of the two fixture descriptions.
class Project : public TempDir {
public:
    Project()
    {
        std::filesystem::create_directories(Gsdml());
        for (const char* name : {"tiny_device.xml", "modular_device.xml"})
            std::filesystem::copy_file(Fixture_Dir() / name, Gsdml() / name);
    }
    std::filesystem::path Gsdml() const { return GSDML_Folder(path()); }
    std::filesystem::path Network_File() const { return path() / "PROFINET_Master_Network.xml"; }

    // A device built from the copy of `file` in this project, as the editor builds one.
    TPROFINET_Device Device(const std::string& file, const std::string& name, const std::string& category = "") const
    {
        return device_test::Build(device_test::Decode_File(Gsdml(), file), name, category);
    }
    TPROFINET_Device Tiny() const { return Device("tiny_device.xml", "Tiny Head"); }
    TPROFINET_Device Modular() const { return Device("modular_device.xml", "Modular Head", "CAT_HEAD"); }

    TNetwork_Load_Result Load_Text(const std::string& text) const
    {
        return Load_PROFINET_Network_Text(text, Gsdml(), "test.xml");
    }
};

// `text` with the first occurrence of `from` replaced by `to`; fails the test when absent.
inline std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace network_test

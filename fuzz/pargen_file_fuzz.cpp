// A ParGen.xml can be edited by hand: any bytes must load without a crash into a whole record,
// and a record that loaded must save and load back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "pargen/pargen_data.h"

namespace {
const std::filesystem::path& scratch_dir()
{
    // Never destroyed, so the clean-up at exit can still name it.
    static const auto* path = [] {
        auto* p = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("cfg_pargen_fuzz_" + std::to_string(::getpid())));
        std::filesystem::create_directories(*p);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch_dir(), ec);
        });
        return p;
    }();
    return *path;
}

// XML turns a written carriage return into a line feed on reading; such values cannot come
// back byte for byte, so the round trip is only asked of records without one.
bool Has_Carriage_Return(const TParGen_Data& d)
{
    bool found = false;
    const auto look = [&](const std::string& s) { found = found || s.find('\r') != std::string::npos; };
    for (const TOctets* group : {&d.FPROFINET_Master_IP, &d.FPROFINET_Master_SM, &d.FPROFINET_Master_GAT,
                                 &d.FSNMP_Agent_IP, &d.FSNMP_Agent_SM, &d.FSNMP_Agent_GAT})
        for (const std::string& octet : *group) look(octet);
    for (const std::string* text : {&d.FPROFINET_Master_Name_Station, &d.FSNMP_Agent_Name_Station,
                                    &d.FSNMP_Agent_Contact, &d.FSNMP_Agent_Location, &d.FSNMP_Agent_User,
                                    &d.FSNMP_Agent_Authority, &d.FSNMP_Agent_Privacy})
        look(*text);
    return found;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::filesystem::path in = scratch_dir() / "in.xml";
    const std::filesystem::path out = scratch_dir() / "out.xml";
    {
        std::ofstream file(in, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const TParGen_Load_Result loaded = Load_ParGen(in);
    if (loaded.Status == TParGen_Load_Status::Malformed) {
        if (loaded.Message.empty() || !(loaded.Data == TParGen_Data())) std::abort();
        return 0;
    }
    if (Has_Carriage_Return(loaded.Data)) return 0;
    if (!Save_ParGen(out, loaded.Data).empty()) std::abort();
    const TParGen_Load_Result again = Load_ParGen(out);
    if (again.Status != TParGen_Load_Status::Ok || !(again.Data == loaded.Data)) std::abort();
    return 0;
}

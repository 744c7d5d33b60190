#include "catalog/add_device.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "catalog/catalog_folder.h"
#include "common/file_write.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<TGSDML> Decode(const fs::path& file)
{
    auto doc = std::make_unique<TGSDML>();
    if (!doc->Decode_GSDML(Folder_With_Separator(file.parent_path()), file.filename().string())) return nullptr;
    return doc;
}

}  // namespace

TAdd_Device_Result Add_Device(const fs::path& chosen, const fs::path& catalog_dir, TPROFINET_Catalog& catalog,
                              const std::function<bool()>& confirm_overwrite)
{
    TAdd_Device_Result result;
    if (!Decode(chosen)) return result;

    const fs::path target = catalog_dir / chosen.filename();
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec)) && !(confirm_overwrite && confirm_overwrite())) {
        result.Outcome = TAdd_Device_Outcome::Declined;
        return result;
    }

    // Written whole through a temporary file, so a full disk never leaves half a description in
    // the folder; the copy is the user's own file, writable and loaded at the next start.
    std::ifstream in(chosen, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!in && !in.eof()) {
        result.Outcome = TAdd_Device_Outcome::Copy_Failed;
        result.Error = "Cannot read the file " + chosen.string();
        return result;
    }
    result.Error = Write_File_Atomically(target, bytes);
    if (!result.Error.empty()) {
        result.Outcome = TAdd_Device_Outcome::Copy_Failed;
        return result;
    }

    result.Outcome = TAdd_Device_Outcome::Added;
    if (std::unique_ptr<TGSDML> doc = Decode(target)) catalog.Insert_in_Catalog(std::move(doc));
    return result;
}

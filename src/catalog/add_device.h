#pragma once
// Installing a description file into the catalog folder and filing it.
#include <filesystem>
#include <functional>
#include <string>

#include "catalog/catalog.h"

enum class TAdd_Device_Outcome {
    Not_Usable,   // the chosen file is not a usable description: nothing copied or filed
    Declined,     // a file of that name was there and the user kept it
    Copy_Failed,  // the copy could not be written: see Error; nothing filed
    Added,        // copied; filed unless the same file was already filed under the same families
};

struct TAdd_Device_Result {
    TAdd_Device_Outcome Outcome = TAdd_Device_Outcome::Not_Usable;
    std::string Error;  // names the file
};

// The overwrite question, asked when the catalog folder already holds a file of the chosen name.
inline constexpr const char* Overwrite_Question = "File already present in Catalog. Do you wanto to overwrite?";

// Decodes `chosen`; when usable, asks `confirm_overwrite` (true = Yes) if `catalog_dir` already
// holds a file of its name, copies it there whole (a failed copy leaves no partial file), decodes
// the copy and files it with Insert_in_Catalog.
TAdd_Device_Result Add_Device(const std::filesystem::path& chosen, const std::filesystem::path& catalog_dir,
                              TPROFINET_Catalog& catalog, const std::function<bool()>& confirm_overwrite);

#pragma once
// Finding a device in the catalog tree by part of its name, file name, vendor, order number or
// device ident number.
#include <string>
#include <string_view>

#include "catalog/catalog.h"

// `text` with the letters of ASCII and Latin-1 in lower case, for comparisons that ignore case.
std::string Fold_Case(std::string_view text);

// Shows only the device leaves whose device name, file name, vendor, order number or device ident
// number ("0x0A01") contains `text` without regard to case, with the nodes above them. A blank
// `text` shows the whole tree.
void Filter_Catalog_Tree(TCatalog_Tree_Node& root, std::string_view text);

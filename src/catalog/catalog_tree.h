#pragma once
// The catalog as a tree down to the devices (access points): built from the index, read back on a
// click, and listed line by line.
#include <string>
#include <vector>

#include "catalog/catalog.h"

// Rebuilds `catalog.Tree` and every document's category and device entries: main families,
// vendors and product families as grouping nodes; under a product family each document's access
// points, grouped by their category and sub-category (per document), as leaves "name (file)".
void Show_Catalog(TPROFINET_Catalog& catalog);

// What a click on a node chooses: the device entry whose leaf it is, searched through every filed
// document's device, category and sub-category entries. Empty for any other node or none.
struct TCatalog_Choice {
    const TGSDML* Selected_GSDML = nullptr;
    std::string Selected_Device;
    std::string Selected_CategoryRef;
};
TCatalog_Choice Choose_Device(const TPROFINET_Catalog& catalog, const TCatalog_Tree_Node* node);

// The shown nodes below `root`, depth first, one line each: two spaces per level, then the text.
struct TCatalog_Tree_Line {
    int depth;
    std::string text;
};
std::vector<TCatalog_Tree_Line> Catalog_Tree_Lines(const TCatalog_Tree_Node& root);

#pragma once
// The device catalog's index: main family, vendor, product family and the decoded descriptions,
// plus the tree a screen (or the command line) shows of it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gsdml/document.h"

// The first entry of `list` whose `field` equals `key` exactly; null when none.
template <class T, class Key>
T* Find_By_Key(const std::vector<std::unique_ptr<T>>& list, Key T::*field, std::string_view key)
{
    for (const auto& entry : list)
        if ((*entry).*field == key) return entry.get();
    return nullptr;
}

// One node of the catalog tree, as plain data: the screen mirrors it in its tree widget and the
// command line prints it.
struct TCatalog_Tree_Node {
    static constexpr int Image_Group = 0;
    static constexpr int Image_Device = 1;

    std::string Text;
    int Image = Image_Group;
    bool Shown = true;  // false while a filter hides it
    TCatalog_Tree_Node* Parent = nullptr;
    std::vector<std::unique_ptr<TCatalog_Tree_Node>> Children;
    // Device leaves only: the description and the access point the leaf stands for.
    const TGSDML* Document = nullptr;
    const TDeviceAccessPointItem* Access_Point = nullptr;

    TCatalog_Tree_Node& Add_Child(std::string text, int image);
};

// A device entry of the tree: the access point's resolved name and category, and its leaf.
struct TCat_Node {
    std::string FModuleName;
    std::string FCategoryRef;
    TCatalog_Tree_Node* Node = nullptr;
};

struct TCat_SubCategory1Ref {
    std::string FSubCategory1Ref;
    std::vector<std::unique_ptr<TCat_Node>> List_Node_Device;
    TCatalog_Tree_Node* Node = nullptr;
};

struct TCat_CategoryRef {
    std::string FCategoryRef;
    std::vector<std::unique_ptr<TCat_SubCategory1Ref>> SubCategory1RefList;
    std::vector<std::unique_ptr<TCat_Node>> List_Node_Device;
    TCatalog_Tree_Node* Node = nullptr;
};

struct TCat_GSDML {
    std::unique_ptr<TGSDML> GSDML;
    // The tree's view of this description, rebuilt with the tree.
    std::vector<std::unique_ptr<TCat_CategoryRef>> CategoryRefList;
    std::vector<std::unique_ptr<TCat_Node>> List_Node_Device;
};

struct TCat_ProductFamily {
    std::string FProductFamily;
    std::vector<std::unique_ptr<TCat_GSDML>> GSDML_List;
    TCatalog_Tree_Node* Node = nullptr;
    TCat_GSDML* SearchGSDML(std::string_view Name_GSDML) const;
};

struct TCat_Vendor {
    std::string FVendor;
    std::vector<std::unique_ptr<TCat_ProductFamily>> ProductFamily_List;
    TCatalog_Tree_Node* Node = nullptr;
    TCat_ProductFamily* SearchProductFamily(std::string_view ProductFamily) const;
};

struct TCat_MainFamily {
    std::string FMainFamily;
    std::vector<std::unique_ptr<TCat_Vendor>> Vendor_List;
    TCatalog_Tree_Node* Node = nullptr;
    TCat_Vendor* SearchVendor(std::string_view Vendor) const;
};

class TPROFINET_Catalog {
public:
    TPROFINET_Catalog() = default;
    TPROFINET_Catalog(const TPROFINET_Catalog&) = delete;
    TPROFINET_Catalog& operator=(const TPROFINET_Catalog&) = delete;

    TCat_MainFamily* SearchMainFamily(std::string_view MainFamily) const;
    // Files a decoded document under its main family, vendor and product family (keys compared
    // exactly, empty keys allowed). False, and the document is dropped, when a document of the same
    // file name is already filed under the same three keys.
    bool Insert_in_Catalog(std::unique_ptr<TGSDML> app_GSDML);
    // Number of filed documents.
    size_t Document_Count() const;

    std::vector<std::unique_ptr<TCat_MainFamily>> MainFamily_list;
    // The latest tree built by Show_Catalog; the entries' Node fields point into it.
    TCatalog_Tree_Node Tree;
};

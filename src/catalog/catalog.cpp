/*
 * Files decoded descriptions into a four-level tree: main family, vendor, product family and then
 * the description files. Each level is a vector of owned nodes searched by key. Insert_in_Catalog
 * creates any missing level on the way down before filing the file.
 */
#include "catalog/catalog.h"

namespace {

template <class T>
T& Append(std::vector<std::unique_ptr<T>>& list)
{
    // Returns the new element; the unique_ptr keeps its address stable while the vector grows.
    return *list.emplace_back(std::make_unique<T>());
}

}  // namespace

TCatalog_Tree_Node& TCatalog_Tree_Node::Add_Child(std::string text, int image)
{
    auto& child = Children.emplace_back(std::make_unique<TCatalog_Tree_Node>());
    child->Text = std::move(text);
    child->Image = image;
    // Parent points back to this node, whose address stays fixed because its owner holds it
    // through a unique_ptr.
    child->Parent = this;
    return *child;
}

TCat_GSDML* TCat_ProductFamily::SearchGSDML(std::string_view Name_GSDML) const
{
    // Files are matched by file name only, with a linear search.
    for (const auto& entry : GSDML_List)
        if (entry->GSDML->FGSDML_FileName == Name_GSDML) return entry.get();
    return nullptr;
}

TCat_ProductFamily* TCat_Vendor::SearchProductFamily(std::string_view ProductFamily) const
{
    return Find_By_Key(ProductFamily_List, &TCat_ProductFamily::FProductFamily, ProductFamily);
}

TCat_Vendor* TCat_MainFamily::SearchVendor(std::string_view Vendor) const
{
    return Find_By_Key(Vendor_List, &TCat_Vendor::FVendor, Vendor);
}

TCat_MainFamily* TPROFINET_Catalog::SearchMainFamily(std::string_view MainFamily) const
{
    return Find_By_Key(MainFamily_list, &TCat_MainFamily::FMainFamily, MainFamily);
}

bool TPROFINET_Catalog::Insert_in_Catalog(std::unique_ptr<TGSDML> app_GSDML)
{
    const TFamily& family = app_GSDML->ProfileBody.DeviceFunction.Family;
    const std::string& vendor_name = app_GSDML->ProfileBody.DeviceIdentity.FVendorName;

    // A duplicate can only be found under levels that already existed, so a rejected file never
    // leaves new empty nodes behind.
    TCat_MainFamily* main = SearchMainFamily(family.FMainFamily);
    if (!main) {
        main = &Append(MainFamily_list);
        main->FMainFamily = family.FMainFamily;
    }
    TCat_Vendor* vendor = main->SearchVendor(vendor_name);
    if (!vendor) {
        vendor = &Append(main->Vendor_List);
        vendor->FVendor = vendor_name;
    }
    TCat_ProductFamily* product = vendor->SearchProductFamily(family.FProductFamily);
    if (!product) {
        product = &Append(vendor->ProductFamily_List);
        product->FProductFamily = family.FProductFamily;
    }
    // The same file name under the same families is rejected with false, and the description is
    // destroyed on return. Under other families it is filed again.
    if (product->SearchGSDML(app_GSDML->FGSDML_FileName)) return false;
    Append(product->GSDML_List).GSDML = std::move(app_GSDML);
    return true;
}

// Only the description files at the leaves are counted, not the family or vendor nodes.
size_t TPROFINET_Catalog::Document_Count() const
{
    size_t count = 0;
    for (const auto& main : MainFamily_list)
        for (const auto& vendor : main->Vendor_List)
            for (const auto& product : vendor->ProductFamily_List) count += product->GSDML_List.size();
    return count;
}

/*
 * Builds the catalog tree from the index and maps its leaves back to device entries. Show_Catalog
 * drops each document's category and device entries with the old tree, then walks main family,
 * vendor, product family, document and access point, and Add_Device creates category and
 * sub-category nodes as it needs them. Entries and index levels keep raw pointers to tree nodes,
 * so the tree and the entries must always be rebuilt together. Choose_Device finds a leaf's entry
 * by comparing those pointers, and Catalog_Tree_Lines lists only nodes whose Shown flag is set.
 */
#include "catalog/catalog_tree.h"

#include <memory>

namespace {

// Hangs one access point's leaf under the product family node, or under its category and
// sub-category nodes of this document.
void Add_Device(TCat_GSDML& filed, TCatalog_Tree_Node& product_node, const TDeviceAccessPointItem& dap)
{
    const TGSDML& doc = *filed.GSDML;
    const TModuleInfo& info = dap.ModuleInfo;
    auto entry = std::make_unique<TCat_Node>();
    entry->FModuleName = doc.GetString_ExternalTextList(info.FName);
    // Categories are matched by this resolved text, not by the raw reference, so two references
    // that resolve to the same text share one category node.
    entry->FCategoryRef = doc.GetString_ExternalTextList(info.FCategoryRef);

    TCatalog_Tree_Node* parent = &product_node;
    std::vector<std::unique_ptr<TCat_Node>>* devices = &filed.List_Node_Device;
    // A sub-category is only looked at inside a category, so an access point with a sub-category
    // reference but no category reference hangs directly under the product family.
    if (!info.FCategoryRef.empty()) {
        TCat_CategoryRef* category = Find_By_Key(filed.CategoryRefList, &TCat_CategoryRef::FCategoryRef, entry->FCategoryRef);
        if (!category) {
            category = filed.CategoryRefList.emplace_back(std::make_unique<TCat_CategoryRef>()).get();
            category->FCategoryRef = entry->FCategoryRef;
            category->Node = &product_node.Add_Child(entry->FCategoryRef, TCatalog_Tree_Node::Image_Group);
        }
        parent = category->Node;
        devices = &category->List_Node_Device;
        if (!info.FSubCategory1Ref.empty()) {
            const std::string sub_text = doc.GetString_ExternalTextList(info.FSubCategory1Ref);
            TCat_SubCategory1Ref* sub =
                Find_By_Key(category->SubCategory1RefList, &TCat_SubCategory1Ref::FSubCategory1Ref, sub_text);
            if (!sub) {
                sub = category->SubCategory1RefList.emplace_back(std::make_unique<TCat_SubCategory1Ref>()).get();
                sub->FSubCategory1Ref = sub_text;
                sub->Node = &category->Node->Add_Child(sub_text, TCatalog_Tree_Node::Image_Group);
            }
            parent = sub->Node;
            devices = &sub->List_Node_Device;
        }
    }
    // The leaf text is the resolved name followed by the file name in brackets, for example
    // "Coupler (GSDML-V2.3-a-b.xml)".
    TCatalog_Tree_Node& leaf =
        parent->Add_Child(entry->FModuleName + " (" + doc.FGSDML_FileName + ")", TCatalog_Tree_Node::Image_Device);
    // These pointers lead into the document owned by filed.GSDML and stay valid only while that
    // document stays filed.
    leaf.Document = &doc;
    leaf.Access_Point = &dap;
    entry->Node = &leaf;
    // The entry goes to the list of whichever level holds the leaf (document, category or
    // sub-category), which is why Find_Device_Entry has to search all three.
    devices->push_back(std::move(entry));
}

const TCat_Node* Find_In(const std::vector<std::unique_ptr<TCat_Node>>& entries, const TCatalog_Tree_Node* node)
{
    // The match is by node address, a linear scan over the entries.
    for (const auto& entry : entries)
        if (entry->Node == node) return entry.get();
    return nullptr;
}

// The device entry of `leaf` in one filed document: its own entries, then its categories', then
// its sub-categories'.
const TCat_Node* Find_Device_Entry(const TCat_GSDML& filed, const TCatalog_Tree_Node* leaf)
{
    if (const TCat_Node* found = Find_In(filed.List_Node_Device, leaf)) return found;
    for (const auto& category : filed.CategoryRefList)
        if (const TCat_Node* found = Find_In(category->List_Node_Device, leaf)) return found;
    for (const auto& category : filed.CategoryRefList)
        for (const auto& sub : category->SubCategory1RefList)
            if (const TCat_Node* found = Find_In(sub->List_Node_Device, leaf)) return found;
    return nullptr;
}

void Add_Lines(const TCatalog_Tree_Node& node, int depth, std::vector<TCatalog_Tree_Line>& lines)
{
    for (const auto& child : node.Children) {
        // Skipping a hidden node also skips its whole subtree. The root's children are at depth 0.
        if (!child->Shown) continue;
        lines.push_back({depth, child->Text});
        Add_Lines(*child, depth + 1, lines);
    }
}

}  // namespace

void Show_Catalog(TPROFINET_Catalog& catalog)
{
    // The entries point into the old tree: drop them with it.
    for (const auto& main : catalog.MainFamily_list)
        for (const auto& vendor : main->Vendor_List)
            for (const auto& product : vendor->ProductFamily_List)
                for (const auto& filed : product->GSDML_List) {
                    filed->CategoryRefList.clear();
                    filed->List_Node_Device.clear();
                }
    // Destroys the whole old tree. The main family, vendor and product family Node fields dangle
    // until the loop below reassigns every one of them. The screen clears its widget items, which
    // hold node addresses, before calling this.
    catalog.Tree.Children.clear();

    for (const auto& main : catalog.MainFamily_list) {
        // Every main family, vendor and product family gets a node, even one with no document or
        // access point under it, so empty groups still appear.
        main->Node = &catalog.Tree.Add_Child(main->FMainFamily, TCatalog_Tree_Node::Image_Group);
        for (const auto& vendor : main->Vendor_List) {
            vendor->Node = &main->Node->Add_Child(vendor->FVendor, TCatalog_Tree_Node::Image_Group);
            for (const auto& product : vendor->ProductFamily_List) {
                product->Node = &vendor->Node->Add_Child(product->FProductFamily, TCatalog_Tree_Node::Image_Group);
                for (const auto& filed : product->GSDML_List) {
                    const auto& access_points = filed->GSDML->ProfileBody.ApplicationProcess.DeviceAccessPointList;
                    // A document without an access point list adds no leaves, but its product
                    // family node stays.
                    if (!access_points) continue;
                    for (const TDeviceAccessPointItem& dap : access_points->DevAccPointItemList)
                        Add_Device(*filed, *product->Node, dap);
                }
            }
        }
    }
}

TCatalog_Choice Choose_Device(const TPROFINET_Catalog& catalog, const TCatalog_Tree_Node* node)
{
    TCatalog_Choice choice;
    // Group nodes and null give the empty choice.
    if (!node || node->Image != TCatalog_Tree_Node::Image_Device) return choice;
    for (const auto& main : catalog.MainFamily_list)
        for (const auto& vendor : main->Vendor_List)
            for (const auto& product : vendor->ProductFamily_List)
                for (const auto& filed : product->GSDML_List)
                    if (const TCat_Node* entry = Find_Device_Entry(*filed, node)) {
                        // The pointer refers to the document owned by the catalog, so it is only
                        // good while that document stays filed.
                        choice.Selected_GSDML = filed->GSDML.get();
                        choice.Selected_Device = entry->FModuleName;
                        choice.Selected_CategoryRef = entry->FCategoryRef;
                        return choice;
                    }
    return choice;
}

std::vector<TCatalog_Tree_Line> Catalog_Tree_Lines(const TCatalog_Tree_Node& root)
{
    std::vector<TCatalog_Tree_Line> lines;
    Add_Lines(root, 0, lines);
    return lines;
}

/*
 * Filters the catalog tree without regard to case. The search text is trimmed and folded once,
 * each device leaf's facts are folded and searched for it, and each group node's Shown flag
 * follows whether any child stays shown.
 */
#include "catalog/catalog_filter.h"

#include "catalog/device_info.h"
#include "common/converters.h"
#include "common/unicode_text.h"

std::string Fold_Case(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const std::optional<char32_t> cp = Next_Utf8(text, i);
        if (!cp) {
            out.push_back(text[i++]);  // a stray byte stays as it is
            continue;
        }
        char32_t c = *cp;
        // Lowers A-Z and the Latin-1 upper-case letters U+00C0 to U+00DE by adding 0x20, skipping
        // U+00D7, which is not a letter; for example U+00C9 becomes U+00E9.
        if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) c += 0x20;
        Append_Utf8(out, c);
    }
    return out;
}

namespace {

bool Device_Matches(const TCatalog_Tree_Node& leaf, const std::string& folded)
{
    const TCatalog_Device_Info info = Device_Info(leaf);
    for (const std::string* field : {&info.Device_Name, &info.File_Name, &info.Vendor, &info.Order_Number, &info.Device_Ident})
        if (Fold_Case(*field).find(folded) != std::string::npos) return true;
    return false;
}

// Marks `node` and its subtree; true when something below it (or it) stays shown.
bool Mark(TCatalog_Tree_Node& node, const std::string& folded)
{
    if (node.Image == TCatalog_Tree_Node::Image_Device) {
        node.Shown = folded.empty() || Device_Matches(node, folded);
        return node.Shown;
    }
    bool any = false;
    // Uses |= rather than a short-circuit test, so every child is marked even after one has
    // matched and no stale flag is left deeper down.
    for (auto& child : node.Children) any |= Mark(*child, folded);
    node.Shown = folded.empty() || any;
    return node.Shown;
}

}  // namespace

void Filter_Catalog_Tree(TCatalog_Tree_Node& root, std::string_view text)
{
    const std::string folded = Fold_Case(Trim(text));
    Mark(root, folded);
    // The root stays shown even when nothing matches, so only its children carry the filter's
    // result.
    root.Shown = true;
}

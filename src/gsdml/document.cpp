/*
 * Decodes a device description, from a file or from a memory buffer, into the TGSDML object tree.
 * Each element reader passes its node and constexpr tables of attribute and child rules to the
 * shared Read_Element. A decode checks the size, passes the bytes through an encoding step that
 * may convert them to UTF-8, parses them in place with pugixml, and then reads the tree from the
 * ISO15745Profile element down. Running out of memory anywhere turns into a false result with the
 * tree reset. After each decode, the primary-language texts get a hash index once there are more
 * than sixteen of them.
 */
#include "gsdml/document.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>

#include "gsdml/description_text.h"
#include "gsdml/reading.h"
#include "common/converters.h"
#include "common/number_rule.h"

using namespace gsdml;

namespace {

// ---- header ---------------------------------------------------------------------------------

constexpr Child<TISO15745Reference> iso_reference_children[] = {
    child_text<&TISO15745Reference::FISO15745Part>("ISO15745Part"),
    child_text<&TISO15745Reference::FISO15745Edition>("ISO15745Edition"),
    child_text<&TISO15745Reference::FISO15745Technology>("ProfileTechnology"),
};

// Runs for each IASInterfaceType child through the List row below; it appends the element's text,
// an empty string when there is none, and never fails.
bool append_interface_type(TProfileHeader& h, pugi::xml_node n)
{
    h.IASInterfaceType.emplace_back(n.text().get());
    return true;
}

// Rows are matched by child element name; the interface types go through the custom function above
// instead of a member template.
constexpr Child<TProfileHeader> profile_header_children[] = {
    child_text<&TProfileHeader::FProfileIdentification>("ProfileIdentification"),
    child_text<&TProfileHeader::FProfileRevision>("ProfileRevision"),
    child_text<&TProfileHeader::FProfileName>("ProfileName"),
    child_text<&TProfileHeader::FProfileSource>("ProfileSource"),
    child_text<&TProfileHeader::FProfileClassID>("ProfileClassID"),
    child_text<&TProfileHeader::FProfileDate>("ProfileDate"),
    child<&TProfileHeader::ISO15745Reference, &TISO15745Reference::Read_ISO15745Reference>(
        "ISO15745Reference", Optional, Ignored),
    {"IASInterfaceType", nullptr, Need::List, Ignored, &append_interface_type},
};

// ---- body -----------------------------------------------------------------------------------

constexpr Attribute<TDeviceIdentity> device_identity_attributes[] = {
    number<&TDeviceIdentity::FVendorID>("VendorID"),
    number<&TDeviceIdentity::FDeviceID, 1>("DeviceID"),
};
constexpr Child<TDeviceIdentity> device_identity_children[] = {
    child_attribute<&TDeviceIdentity::FInfoText>("InfoText"),
    child_attribute<&TDeviceIdentity::FVendorName, Value>("VendorName"),
};

constexpr Child<TDeviceFunction> device_function_children[] = {
    child<&TDeviceFunction::Family, &TFamily::Read_Family>("Family", Required, Chained),
};

constexpr Child<TProfileBody> profile_body_children[] = {
    child<&TProfileBody::DeviceIdentity, &TDeviceIdentity::Read_DeviceIdentity>("DeviceIdentity", Required, Chained),
    child<&TProfileBody::DeviceFunction, &TDeviceFunction::Read_DeviceFunction>("DeviceFunction", Required, Chained),
    child<&TProfileBody::ApplicationProcess, &TApplicationProcess::Read_ApplicationProcess>(
        "ApplicationProcess", Required, Chained),
};

using AP = TApplicationProcess;
// Only DeviceAccessPointList and ExternalTextList are Required. The members are unique_ptrs, so
// users test them before use, as Find_Text does for ExternalTextList.
constexpr Child<AP> application_process_children[] = {
    child<&AP::DeviceAccessPointList, &TDeviceAccessPointList::Read_DeviceAccessPointList>(
        "DeviceAccessPointList", Required, Chained),
    child<&AP::ModuleList, &TModuleList::Read_ModuleList>("ModuleList", Optional, Chained),
    child<&AP::SubmoduleList, &TSubmoduleList::Read_SubModuleList>("SubmoduleList", Optional, Chained),
    child<&AP::ValueList, &TValueList::Read_ValueList>("ValueList", Optional, Chained),
    child<&AP::ChannelDiagList, &TChannelDiagList::Read_ChannelDiagList>("ChannelDiagList", Optional, Chained),
    child<&AP::ChannelProcessAlarmList, &TChannelProcessAlarmList::Read_ChannelProcessAlarmList>(
        "ChannelProcessAlarmList", Optional, Chained),
    child<&AP::UnitDiagTypeList, &TUnitDiagTypeList::Read_UnitDiagTypeList>("UnitDiagTypeList", Optional, Chained),
    child<&AP::LogBookEntryList, &TLogBookEntryList::Read_LogBookEntryList>("LogBookEntryList", Optional, Chained),
    child<&AP::GraphicsList, &TGraphicsList::Read_GraphicsList>("GraphicsList", Optional, Chained),
    child<&AP::CategoryList, &TCategoryList::Read_CategoryList>("CategoryList", Optional, Chained),
    child<&AP::ExternalTextList, &TExternalTextList::Read_ExternalTextList>("ExternalTextList", Required, Chained),
};

// ---- texts ----------------------------------------------------------------------------------

constexpr Attribute<TTextItem> text_item_attributes[] = {
    text<&TTextItem::FTextId>("TextId"),
    text<&TTextItem::FValue>("Value"),
};
constexpr Child<TPrimaryLanguage> primary_language_children[] = {
    list<&TPrimaryLanguage::TextList, &TTextItem::Read_TextItem>("Text"),
};
constexpr Attribute<TLanguage> language_attributes[] = {
    text<&TLanguage::FLang>("xml:lang"),
};
constexpr Child<TLanguage> language_children[] = {
    list<&TLanguage::TextList, &TTextItem::Read_TextItem>("Text"),
};
// Only the PrimaryLanguage texts are indexed and searched by Find_Text; the Language lists are
// only stored.
constexpr Child<TExternalTextList> external_text_list_children[] = {
    child<&TExternalTextList::PrimaryLanguage, &TPrimaryLanguage::Read_PrimaryLanguage>(
        "PrimaryLanguage", Optional, Ignored),
    list<&TExternalTextList::LanguageList, &TLanguage::Read_Language>("Language"),
};

// ---- value lists, categories, graphics ------------------------------------------------------

constexpr Attribute<TAssign> assign_attributes[] = {
    text<&TAssign::FTextId>("TextId"),
    text<&TAssign::FContent>("Content"),
};
constexpr Attribute<TValueItem> value_item_attributes[] = {
    text<&TValueItem::FID>("ID"),
};
constexpr Child<TValueItem> value_item_children[] = {
    child_attribute<&TValueItem::FHelp>("Help"),
    list_in<&TValueItem::AssignmentsList, &TAssign::Read_Assign>("Assignments", "Assign"),
};
constexpr Child<TValueList> value_list_children[] = {
    list<&TValueList::ValueItemList, &TValueItem::Read_ValueItem>("ValueItem"),
};

constexpr Attribute<TCategoryItem> category_item_attributes[] = {
    text<&TCategoryItem::FID>("ID"),
    text<&TCategoryItem::FTextId>("TextId"),
    text<&TCategoryItem::FInfoText>("InfoText"),
};
constexpr Child<TCategoryList> category_list_children[] = {
    list<&TCategoryList::CategoryList, &TCategoryItem::Read_CategoryItem>("CategoryItem"),
};

constexpr Attribute<TGraphicItem> graphic_item_attributes[] = {
    text<&TGraphicItem::FID>("ID"),
    text<&TGraphicItem::FGraphicFile>("GraphicFile"),
};
constexpr Child<TGraphicsList> graphics_list_children[] = {
    list<&TGraphicsList::GraphicsList, &TGraphicItem::Read_GraphicItem>("GraphicItem"),
};

// Build a Schema with one side empty, for elements that have only attributes or only children.
template <class T> Schema<T> attrs(std::span<const Attribute<T>> a) { return {a, {}}; }
template <class T> Schema<T> kids(std::span<const Child<T>> c) { return {{}, c}; }

}  // namespace

bool TISO15745Reference::Read_ISO15745Reference(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TISO15745Reference>(iso_reference_children));
}
bool TProfileHeader::Read_ProfileHeader(pugi::xml_node n)
{
    // Read_Element's result is ignored and the method always returns true, so Decode_Parsed fails
    // on the header only when the element is absent.
    Read_Element(*this, n, kids<TProfileHeader>(profile_header_children));
    return true;
}
bool TDeviceIdentity::Read_DeviceIdentity(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TDeviceIdentity>{device_identity_attributes, device_identity_children});
}
bool TDeviceFunction::Read_DeviceFunction(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TDeviceFunction>(device_function_children));
}
bool TProfileBody::Read_ProfileBody(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TProfileBody>(profile_body_children));
}
bool TApplicationProcess::Read_ApplicationProcess(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<AP>(application_process_children));
}
bool TTextItem::Read_TextItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TTextItem>(text_item_attributes));
}
bool TPrimaryLanguage::Read_PrimaryLanguage(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TPrimaryLanguage>(primary_language_children));
}
bool TLanguage::Read_Language(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TLanguage>{language_attributes, language_children});
}
bool TExternalTextList::Read_ExternalTextList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TExternalTextList>(external_text_list_children));
}
bool TAssign::Read_Assign(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TAssign>(assign_attributes));
}
bool TValueItem::Read_ValueItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TValueItem>{value_item_attributes, value_item_children});
}
bool TValueList::Read_ValueList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TValueList>(value_list_children));
}
bool TCategoryItem::Read_CategoryItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TCategoryItem>(category_item_attributes));
}
bool TCategoryList::Read_CategoryList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TCategoryList>(category_list_children));
}
bool TGraphicItem::Read_GraphicItem(pugi::xml_node n)
{
    return Read_Element(*this, n, attrs<TGraphicItem>(graphic_item_attributes));
}
bool TGraphicsList::Read_GraphicsList(pugi::xml_node n)
{
    return Read_Element(*this, n, kids<TGraphicsList>(graphics_list_children));
}

// ---- the document ---------------------------------------------------------------------------

bool TGSDML::Decode_GSDML(const std::string& GSDML_Path, const std::string& GSDML_FileName)
{
    // Both public entry points run inside Within_Memory, so a std::bad_alloc from the parser or
    // the tree readers becomes a false result.
    return Within_Memory([&] { return Decode_File(GSDML_Path, GSDML_FileName); });
}

bool TGSDML::Decode_GSDML_Buffer(const void* data, size_t size)
{
    return Within_Memory([&] { return Decode_Memory(data, size); });
}

template <class Decode> bool TGSDML::Within_Memory(Decode decode)
{
    // The catalog decodes hundreds of files in one process: a file too big for the memory left
    // fails alone, and gives back what its tree had taken.
    try {
        return decode();
    } catch (const std::bad_alloc&) {
        // Assigning fresh objects frees everything the partly built tree held.
        ProfileHeader = TProfileHeader{};
        ProfileBody = TProfileBody{};
        // Swapping with an empty map frees its buckets, which clear() would keep; its entries also
        // point into the tree that was just freed.
        std::unordered_map<std::string_view, const TTextItem*>().swap(Text_Index);
        Last_Error = "out of memory";
        return false;
    }
}

bool TGSDML::Decode_File(const std::string& GSDML_Path, const std::string& GSDML_FileName)
{
    namespace fs = std::filesystem;
    // Plain concatenation, with u8path reading the joined name as UTF-8.
    const fs::path full = fs::u8path(GSDML_Path + GSDML_FileName);
    std::error_code ec;
    // The error_code overload gives false for a missing path or a permission error instead of
    // throwing.
    if (!fs::is_regular_file(full, ec)) {
        Last_Error = "no such file";
        return false;
    }
    // Stored once the file exists, so they stay set even if a later size or read check fails.
    FGSDML_FileName = GSDML_FileName;
    FGSDML_Path = GSDML_Path;

    const auto size = fs::file_size(full, ec);
    if (ec) {
        Last_Error = "cannot read the file: " + ec.message();
        return false;
    }
    // Checked before allocating, so an oversized file is refused without touching memory; 64u <<
    // 20 is 67108864 bytes.
    if (size > Max_File_Size) {
        Last_Error = "file too large";
        return false;
    }
    // The bytes go straight into a buffer the parser takes over: no clearing, no second copy.
    Parser_Buffer buffer(static_cast<size_t>(size));
    // data is null when the parser's allocation function fails, so this is the out-of-memory path,
    // not a throw.
    if (!buffer.data) {
        Last_Error = "out of memory";
        return false;
    }
    {
        std::ifstream in(full, std::ios::binary);
        // A short read, for instance when the file shrinks after file_size, sets failbit and also
        // ends here.
        if (!in || !in.read(buffer.data, static_cast<std::streamsize>(buffer.size))) {
            Last_Error = "cannot read the file";
            return false;
        }
    }
    return Decode_Bytes(buffer);
}

bool TGSDML::Decode_Memory(const void* data, size_t size)
{
    if (size > Max_File_Size) {
        Last_Error = "file too large";
        return false;
    }
    Parser_Buffer buffer(size);
    if (!buffer.data) {
        Last_Error = "out of memory";
        return false;
    }
    // Skips the copy for empty input, where data may be null.
    if (size) std::memcpy(buffer.data, data, size);
    return Decode_Bytes(buffer);
}

// A zero size still requests one byte, so an empty input is not mistaken for an allocation
// failure; size stays 0.
TGSDML::Parser_Buffer::Parser_Buffer(size_t n)
    : data(static_cast<char*>(pugi::get_memory_allocation_function()(n ? n : 1))), size(n)
{
}

TGSDML::Parser_Buffer::~Parser_Buffer()
{
    // Frees only what it still owns; Decode_Bytes sets data to null once the document has the
    // block.
    if (data) pugi::get_memory_deallocation_function()(data);
}

bool TGSDML::Decode_Bytes(Parser_Buffer& buffer)
{
    // Refused ends the decode with its message, Converted means text.utf8 holds the text to parse
    // instead, and any other form parses the original bytes.
    TDescription_Text text = Prepare_Description_Text(std::string_view(buffer.data, buffer.size));
    if (text.form == TDescription_Text::Form::Refused) {
        Last_Error = std::move(text.error);
        return false;
    }
    if (text.form == TDescription_Text::Form::Converted) {
        Parser_Buffer converted(text.utf8.size());
        if (!converted.data) {
            Last_Error = "out of memory";
            return false;
        }
        if (!text.utf8.empty()) std::memcpy(converted.data, text.utf8.data(), text.utf8.size());
        // After the swaps, converted holds the old bytes and frees them at the end of this block,
        // while buffer owns the UTF-8 copy.
        std::swap(buffer.data, converted.data);
        std::swap(buffer.size, converted.size);
    }
    pugi::xml_document doc;  // held only while decoding
    // The document owns the buffer from here on, whatever the parse gives.
    char* bytes = buffer.data;
    // Clearing data keeps ~Parser_Buffer from freeing the block the document now owns.
    buffer.data = nullptr;
    pugi::xml_parse_result parsed =
        doc.load_buffer_inplace_own(bytes, buffer.size, pugi::parse_default, pugi::encoding_utf8);
    // Tested before the general failure so that running out of memory is reported as such.
    if (parsed.status == pugi::status_out_of_memory) {
        Last_Error = "out of memory";
        return false;
    }
    if (!parsed) {
        // The offset counts bytes of the parsed buffer, so after a conversion it refers to the
        // UTF-8 copy, not the original file.
        Last_Error = std::string("not well-formed XML: ") + parsed.description() + " at byte " +
                     std::to_string(parsed.offset);
        return false;
    }
    return Decode_Parsed(doc);
}

bool TGSDML::Decode_Parsed(pugi::xml_document& doc)
{
    // Cleared first; each failure path below sets it again.
    Last_Error.clear();
    pugi::xml_node root;
    // Takes the first top-level element named ISO15745Profile, skipping declarations, comments and
    // other elements; the loop stops once root is set.
    for (pugi::xml_node n = doc.first_child(); n && !root; n = n.next_sibling())
        if (n.type() == pugi::node_element && std::strcmp(n.name(), "ISO15745Profile") == 0) root = n;
    if (!root) {
        Last_Error = "not a device description (no ISO15745Profile element)";
        return false;
    }
    pugi::xml_node header = First_Child(root, "ProfileHeader");
    if (!header || !ProfileHeader.Read_ProfileHeader(header)) {
        Last_Error = "no ProfileHeader";
        return false;
    }
    pugi::xml_node body = First_Child(root, "ProfileBody");
    if (!body) {
        Last_Error = "no ProfileBody";
        return false;
    }
    // The body's result is kept, not acted on at once, so the index below is still rebuilt over
    // whatever text list was read before the failure is reported.
    const bool ok = ProfileBody.Read_ProfileBody(body);
    // Cleared because its keys and pointers refer to the text list that the read above may have
    // replaced.
    Text_Index.clear();
    if (const auto& texts = ProfileBody.ApplicationProcess.ExternalTextList) {
        const auto& list = texts->PrimaryLanguage.TextList;
        // Short lists stay unindexed and Find_Text scans them: with 17 texts the map is built,
        // with 16 it is not.
        if (list.size() > 16) {
            Text_Index.reserve(list.size());
            // Keys are string_views into each item's FTextId, so the index is valid only while
            // that vector stays unchanged; keeping the first duplicate gives the same answer as
            // the scan in Find_Text.
            for (const TTextItem& t : list) Text_Index.try_emplace(t.FTextId, &t);  // first one wins
        }
    }
    if (!ok) Last_Error = "not a usable description (a required element is missing or invalid)";
    return ok;
}

const TTextItem* TGSDML::Find_Text(std::string_view id) const
{
    // A non-empty index means the list had more than 16 texts; an empty one falls back to the
    // linear scan.
    if (!Text_Index.empty()) {
        auto it = Text_Index.find(id);
        return it == Text_Index.end() ? nullptr : it->second;
    }
    const auto& texts = ProfileBody.ApplicationProcess.ExternalTextList;
    if (!texts) return nullptr;
    for (const TTextItem& t : texts->PrimaryLanguage.TextList)
        if (t.FTextId == id) return &t;
    return nullptr;
}

std::string TGSDML::GetString_ExternalTextList(std::string_view Str) const
{
    const TTextItem* t = Find_Text(Str);
    // An unknown identifier comes back unchanged, so a caller cannot tell it from a text equal to
    // its own id.
    return t ? t->FValue : std::string(Str);
}

// Cuts at each space and trims both the token and the rest, so runs of spaces collapse: "1  2 -3"
// gives the tokens "1", "2" and "-3". Number_Rule gets -1 as its second argument, and only results
// of 0 or more are kept, so the result here is {1, 2}.
std::vector<int32_t> Values_From_Value_List(std::string_view ValueList)
{
    std::vector<int32_t> values;
    std::string rest(ValueList);
    while (!rest.empty()) {
        std::string token;
        size_t space = rest.find(' ');
        if (space == std::string::npos) {
            token = Trim(rest);
            rest.clear();
        } else {
            token = Trim(std::string_view(rest).substr(0, space));
            rest = Trim(std::string_view(rest).substr(space + 1));
        }
        const int32_t v = Number_Rule(token, -1);
        if (v >= 0) values.push_back(v);
    }
    return values;
}

bool TGSDML::GetValuesFromValueList(std::string_view ValueList)
{
    // Replaces ArrValueList entirely rather than appending to it.
    ArrValueList = Values_From_Value_List(ValueList);
    return true;
}

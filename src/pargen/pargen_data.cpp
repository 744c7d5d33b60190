#include "pargen/pargen_data.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <type_traits>

#include <pugixml.hpp>

#include "common/converters.h"
#include "common/file_write.h"
#include "common/project_xml.h"
#include "common/text_encoding.h"
#include "common/unicode_text.h"
#include "shell/workspace.h"

namespace {

// Calls visit(key, field) for every key of the file, in file order. The one place that ties
// key names to fields; loading and saving both walk it.
template <class Data, class Visit>
void Visit_Keys(Data& d, Visit&& visit)
{
    static constexpr const char* master_ip[] = {"PROFINET_Master_IP1", "PROFINET_Master_IP2", "PROFINET_Master_IP3", "PROFINET_Master_IP4"};
    static constexpr const char* master_sm[] = {"PROFINET_Master_SM1", "PROFINET_Master_SM2", "PROFINET_Master_SM3", "PROFINET_Master_SM4"};
    static constexpr const char* master_gat[] = {"PROFINET_Master_GAT1", "PROFINET_Master_GAT2", "PROFINET_Master_GAT3", "PROFINET_Master_GAT4"};
    static constexpr const char* agent_ip[] = {"SNMP_Agent_IP1", "SNMP_Agent_IP2", "SNMP_Agent_IP3", "SNMP_Agent_IP4"};
    static constexpr const char* agent_sm[] = {"SNMP_Agent_SM1", "SNMP_Agent_SM2", "SNMP_Agent_SM3", "SNMP_Agent_SM4"};
    static constexpr const char* agent_gat[] = {"SNMP_Agent_GAT1", "SNMP_Agent_GAT2", "SNMP_Agent_GAT3", "SNMP_Agent_GAT4"};
    const auto octets = [&](const char* const(&keys)[4], auto& fields) {
        for (size_t i = 0; i < 4; ++i) visit(keys[i], fields[i]);
    };

    octets(master_ip, d.FPROFINET_Master_IP);
    octets(master_sm, d.FPROFINET_Master_SM);
    octets(master_gat, d.FPROFINET_Master_GAT);
    visit("PROFINET_Master_EN_GAT", d.FPROFINET_Master_EN_GAT);
    visit("PROFINET_Master_NAME_STA", d.FPROFINET_Master_Name_Station);
    octets(agent_ip, d.FSNMP_Agent_IP);
    octets(agent_sm, d.FSNMP_Agent_SM);
    octets(agent_gat, d.FSNMP_Agent_GAT);
    visit("SNMP_Agent_EN_GAT", d.FSNMP_Agent_EN_GAT);
    visit("SNMP_Agent_Name_of_Station", d.FSNMP_Agent_Name_Station);
    visit("SNMP_Agent_Contact", d.FSNMP_Agent_Contact);
    visit("SNMP_Agent_Location", d.FSNMP_Agent_Location);
    visit("SNMP_Agent_VERSION1", d.FSNMP_Agent_Version1);
    visit("SNMP_Agent_VERSION2", d.FSNMP_Agent_Version2);
    visit("SNMP_Agent_VERSION3", d.FSNMP_Agent_Version3);
    visit("SNMP_Agent_VER3_USER", d.FSNMP_Agent_User);
    visit("SNMP_Agent_VER3_SECURITY_LEVEL", d.FSNMP_Agent_Security_Level);
    visit("SNMP_Agent_VER3_AUTHORITY", d.FSNMP_Agent_Authority);
    visit("SNMP_Agent_VER3_AUTHORITY_MODE", d.FSNMP_Agent_Authority_Mode);
    visit("SNMP_Agent_VER3_PRIVACY", d.FSNMP_Agent_Privacy);
    visit("SNMP_Agent_VER3_PRIVACY_MODE", d.FSNMP_Agent_Privacy_Mode);
}

// The text of an element that holds text only; nothing when it holds child elements.
bool Element_Text(pugi::xml_node element, std::string& text)
{
    std::string collected;
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) return false;
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) collected += child.value();
    }
    // A numeric character reference can name a lone surrogate, which the parser writes out as bytes
    // that are no UTF-8; no text leaves here invalid.
    text = Find_Invalid_Utf8(collected) == std::string_view::npos ? std::move(collected) : Replace_Invalid_Utf8(collected);
    return true;
}

enum class TFile_Encoding { As_Parsed, Windows1252, Unreadable };

// A hand-edited file may be in an 8-bit Western code page: declared windows-1252 or ISO-8859-1, or
// undeclared (or still declared UTF-8) with bytes that are no UTF-8. Those are read as windows-1252,
// through the table the description reader uses. Another declared 8-bit encoding whose bytes are no
// UTF-8 cannot be read.
TFile_Encoding Encoding_Of(std::string_view bytes, std::string& declared)
{
    const auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    // UTF-16 and UTF-32, marked or not, are the parser's own.
    if (starts("\xFE\xFF") || starts("\xFF\xFE") || bytes.find('\0') != std::string_view::npos)
        return TFile_Encoding::As_Parsed;
    if (Is_Western_8bit_Buffer(bytes)) return TFile_Encoding::Windows1252;
    if (Find_Invalid_Utf8(bytes) == std::string_view::npos) return TFile_Encoding::As_Parsed;
    declared = Declared_Encoding(bytes);
    if (declared.empty() || declared == "utf-8" || declared == "utf8" || Is_Western_8bit(declared))
        return TFile_Encoding::Windows1252;
    return TFile_Encoding::Unreadable;
}

int Clamp_Index(int index, int count) { return index >= 0 && index < count ? index : 0; }

}  // namespace

const std::array<std::string_view, 39>& ParGen_Keys()
{
    static const std::array<std::string_view, 39> keys = [] {
        std::array<std::string_view, 39> list{};
        size_t n = 0;
        TParGen_Data scratch;
        Visit_Keys(scratch, [&](const char* key, auto&) { list[n++] = key; });
        return list;
    }();
    return keys;
}

TParGen_Load_Result Load_ParGen(const std::filesystem::path& path)
{
    TParGen_Load_Result result;
    const TProject_File_Bytes file = Read_Project_File(path);
    if (!file.Exists) {
        result.Status = TParGen_Load_Status::Missing;
        return result;
    }
    if (!file.Error.empty()) {
        result.Status = TParGen_Load_Status::Malformed;
        result.Message = file.Error;
        return result;
    }
    std::string bytes = file.Bytes;
    pugi::xml_encoding encoding = pugi::encoding_auto;
    std::string declared;
    switch (Encoding_Of(bytes, declared)) {
    case TFile_Encoding::As_Parsed: break;
    case TFile_Encoding::Windows1252:
        if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);  // a UTF-8 mark on 8-bit bytes says nothing
        bytes = Windows1252_To_Utf8(bytes);
        encoding = pugi::encoding_utf8;
        break;
    case TFile_Encoding::Unreadable:
        result.Status = TParGen_Load_Status::Malformed;
        result.Message = "The file " + path.string() + " cannot be read: its encoding " + declared + " is not supported";
        return result;
    }

    pugi::xml_document doc;
    // A value of blanks only is still a value; keep it.
    if (std::string error = Parse_Project_Xml(doc, bytes, path.string(),
                                              pugi::parse_default | pugi::parse_ws_pcdata_single, encoding);
        !error.empty()) {
        result.Status = TParGen_Load_Status::Malformed;
        result.Message = std::move(error);
        return result;
    }

    result.Status = TParGen_Load_Status::Ok;
    // The first node is the root, whatever its name. The parser keeps no declaration, comment or
    // processing instruction, so a hand-edited file that starts with one still reads its values.
    const pugi::xml_node root = doc.first_child();
    if (root.type() != pugi::node_element) return result;

    Visit_Keys(result.Data, [&](const char* key, auto& field) {
        const pugi::xml_node element = root.child(key);
        std::string text;
        if (!element || !Element_Text(element, text)) return;
        using Field = std::remove_reference_t<decltype(field)>;
        if constexpr (std::is_same_v<Field, std::string>)
            field = std::move(text);
        else if constexpr (std::is_same_v<Field, bool>)
            field = text == "1";
        else if constexpr (std::is_same_v<Field, TSecurity_Level>)
            field = static_cast<TSecurity_Level>(SNMP_Security_Level_Index(text));
        else if constexpr (std::is_same_v<Field, TAuth_Mode>)
            field = static_cast<TAuth_Mode>(SNMP_Auth_Mode_Index(text));
        else
            field = static_cast<TPrivacy_Mode>(SNMP_Privacy_Mode_Index(text));
    });
    return result;
}

std::string Save_ParGen(const std::filesystem::path& path, const TParGen_Data& data)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Par_Gen");
    doc.append_child(pugi::node_comment).set_value((std::string("SW_VERSION = ") + TWorkspace::Software_Version).c_str());

    Visit_Keys(data, [&](const char* key, const auto& field) {
        using Field = std::remove_cvref_t<decltype(field)>;
        std::string text;
        if constexpr (std::is_same_v<Field, std::string>)
            text = field;
        else if constexpr (std::is_same_v<Field, bool>)
            text = field ? "1" : "0";
        else if constexpr (std::is_same_v<Field, TSecurity_Level>)
            text = Security_Level_Texts[static_cast<size_t>(Clamp_Index(static_cast<int>(field), 3))];
        else if constexpr (std::is_same_v<Field, TAuth_Mode>)
            text = Auth_Mode_Texts[static_cast<size_t>(Clamp_Index(static_cast<int>(field), 2))];
        else
            text = Privacy_Mode_Texts[static_cast<size_t>(Clamp_Index(static_cast<int>(field), 2))];
        pugi::xml_node element = root.append_child(key);
        if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
    });
    return Save_Xml_Atomically(doc, path);
}

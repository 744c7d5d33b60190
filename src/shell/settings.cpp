#include "shell/settings.h"

#include <pugixml.hpp>

#include "common/file_write.h"

namespace {

const char* const Default_IP_Address = "192.168.2.205";
const char* const Default_Language = "English";

// Text of root/group/item, or `fallback` when the path is missing. Taken verbatim.
std::string Read_Text(const pugi::xml_node& root, const char* group, const char* item, const char* fallback)
{
    const pugi::xml_node node = root.child(group).child(item);
    return node ? std::string(node.text().get()) : std::string(fallback);
}

bool Read_Flag(const pugi::xml_node& root, const char* item)
{
    return Read_Text(root, "lastinternet", item, "0") == "1";
}

void Add_Text(pugi::xml_node parent, const char* name, const std::string& value)
{
    parent.append_child(name).text().set(value.c_str());
}

}  // namespace

std::filesystem::path Settings_Path(const TWorkspace& ws) { return ws.Work_Dir / Settings_File_Name; }

void Read_Settings(TWorkspace& ws)
{
    pugi::xml_document doc;
    // A file that is missing or not well-formed leaves an empty root: every setting takes its default.
    // Whitespace-only texts are kept so that every value is read verbatim.
    pugi::xml_node root;
    if (doc.load_file(Settings_Path(ws).c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single))
        root = doc.first_child();

    ws.Project_Name = Read_Text(root, "lastproj", "projectname", "");
    ws.Last_IP_Address = Read_Text(root, "lastipadd", "ipaddress", Default_IP_Address);
    ws.Language = Read_Text(root, "lastlang", "language", Default_Language);
    ws.Enable_Internet = Read_Flag(root, "enable_internet");
    ws.Enable_Update = Read_Flag(root, "enable_update");
    ws.Enable_Jump_Field_Tables = Read_Flag(root, "enable_jump_field_tables");
    ws.Enable_DblClick_AutoSize = Read_Flag(root, "Double_Click_Auto_Size");
    ws.Dcp_Interface = Read_Text(root, "lastdcp", "interface", "");
}

std::string Save_Setting(const TWorkspace& ws)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Add_Text(root.append_child("lastproj"), "projectname", ws.Project_Name);
    Add_Text(root.append_child("lastipadd"), "ipaddress", ws.Last_IP_Address);
    Add_Text(root.append_child("lastlang"), "language", ws.Language);
    pugi::xml_node options = root.append_child("lastinternet");
    Add_Text(options, "enable_internet", ws.Enable_Internet ? "1" : "0");
    Add_Text(options, "enable_update", ws.Enable_Update ? "1" : "0");
    Add_Text(options, "enable_jump_field_tables", ws.Enable_Jump_Field_Tables ? "1" : "0");
    Add_Text(options, "Double_Click_Auto_Size", ws.Enable_DblClick_AutoSize ? "1" : "0");
    // Our own addition, written only once a scan has chosen an interface.
    if (!ws.Dcp_Interface.empty()) Add_Text(root.append_child("lastdcp"), "interface", ws.Dcp_Interface);
    return Save_Xml_Atomically(doc, Settings_Path(ws));
}

/*
 * Converts SNMP_Trap.xml to and from TSNMP_Tables with pugixml. Reading fills each table from the
 * children of its named element under the root. Each row starts as the caller's fallback row, and
 * children past SNMP_Table_Rows are counted instead of loaded. Writing builds one document from
 * the used rows of both tables and either returns it as text or passes it to Save_Xml_Atomically.
 * Table_Elements and Table_Kinds are parallel arrays, so index 0 is the read table and 1 the write
 * table in both directions.
 */
#include "snmp/snmp_trap_file.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include <pugixml.hpp>

#include "common/file_write.h"
#include "common/project_xml.h"
#include "common/product.h"

namespace {

constexpr const char* Table_Elements[] = {"SNMP_Trap_Read", "SNMP_Trap_Write"};
constexpr TSNMP_Table_Kind Table_Kinds[] = {TSNMP_Table_Kind::Read, TSNMP_Table_Kind::Write};

TSNMP_Load_Result Unusable(const std::filesystem::path& path, const std::string& why)
{
    TSNMP_Load_Result result;
    result.Status = TSNMP_Load_Status::Unusable;
    // The why text starts with a verb, giving for example "The file X has no SNMP_Trap_Write
    // element".
    result.Problem = "The file " + path.string() + " " + why;
    return result;
}

// Fills up to SNMP_Table_Rows rows from the element children of `element`; answers how many
// children were left over.
int Read_Table(pugi::xml_node element, TSNMP_Table_Kind kind, const TSNMP_Row& missing, TSNMP_Table& rows)
{
    int dropped = 0;
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        // Text, comments and other non-element nodes between rows are not rows.
        if (child.type() != pugi::node_element) continue;
        // Overflow children are counted, not parsed, so the message can say how many were left
        // out.
        if (static_cast<int>(rows.size()) == SNMP_Table_Rows) {
            ++dropped;
            continue;
        }
        TSNMP_Row row = missing;
        for (const TSNMP_Column& column : SNMP_Columns(kind))
            if (const pugi::xml_attribute attribute = child.attribute(column.Attribute)) row.*column.Field = attribute.value();
        rows.push_back(std::move(row));
    }
    return dropped;
}

void Build_Document(const TSNMP_Tables& tables, pugi::xml_document& doc)
{
    pugi::xml_node root = doc.append_child("SNMP_Trap");
    // Appended to the document, not to the root, so the comment follows the root element.
    doc.append_child(pugi::node_comment).set_value((std::string("SW_VERSION = ") + TProduct::Software_Version).c_str());
    for (size_t t = 0; t < 2; ++t) {
        const TSNMP_Table& table = tables[Table_Kinds[t]];
        pugi::xml_node element = root.append_child(Table_Elements[t]);
        const int used = Used_Row_Count(table);
        // Rows after the first blank community name are not written, and every column's attribute
        // is written, empty or not.
        for (int r = 0; r < used; ++r) {
            pugi::xml_node row = element.append_child("row");
            for (const TSNMP_Column& column : SNMP_Columns(Table_Kinds[t]))
                row.append_attribute(column.Attribute).set_value((table[static_cast<size_t>(r)].*column.Field).c_str());
        }
    }
}

}  // namespace

std::string TSNMP_Load_Result::Dropped_Rows_Message(const std::filesystem::path& path) const
{
    if (!Dropped_Rows()) return {};
    std::string message = "The file " + path.string() + " holds more rows than the " +
                          std::to_string(SNMP_Table_Rows) + " of a table; only the first " +
                          std::to_string(SNMP_Table_Rows) + " were loaded (left out:";
    // With 3 read rows and 1 write row left out, the message ends "(left out: 3 rows of SNMP Read,
    // 1 row of SNMP Write)."
    const auto rows = [](int n) { return " " + std::to_string(n) + (n == 1 ? " row" : " rows"); };
    if (Dropped_Read_Rows > 0) message += rows(Dropped_Read_Rows) + " of SNMP Read";
    if (Dropped_Read_Rows > 0 && Dropped_Write_Rows > 0) message += ",";
    if (Dropped_Write_Rows > 0) message += rows(Dropped_Write_Rows) + " of SNMP Write";
    return message + ").";
}

TSNMP_Load_Result Parse_SNMP_Trap(std::string_view bytes, const std::filesystem::path& path, const TSNMP_Row& missing)
{
    pugi::xml_document doc;
    // No whitespace conversion or end-of-line folding: attribute texts come back as they were written.
    if (std::string error = Parse_Project_Xml(doc, bytes, path.string(), pugi::parse_minimal | pugi::parse_escapes);
        !error.empty()) {
        TSNMP_Load_Result result;
        result.Status = TSNMP_Load_Status::Unusable;
        result.Problem = std::move(error);
        return result;
    }

    // The first node is the root, whatever its name; the parser keeps no declaration or comment.
    const pugi::xml_node root = doc.first_child();
    TSNMP_Load_Result result;
    result.Status = TSNMP_Load_Status::Ok;
    int* dropped[] = {&result.Dropped_Read_Rows, &result.Dropped_Write_Rows};
    for (size_t t = 0; t < 2; ++t) {
        const pugi::xml_node element = root.child(Table_Elements[t]);
        // The read table is looked for first; a missing element throws away any rows already read,
        // and the result carries no tables.
        if (!element) return Unusable(path, std::string("has no ") + Table_Elements[t] + " element");
        *dropped[t] = Read_Table(element, Table_Kinds[t], missing, result.Tables[Table_Kinds[t]]);
    }
    return result;
}

TSNMP_Load_Result Read_SNMP_Trap_File(const std::filesystem::path& path, const TSNMP_Row& missing)
{
    const TProject_File_Bytes file = Read_Project_File(path);
    // A default result: Status Missing, no problem text, empty tables.
    if (!file.Exists) return {};
    if (!file.Error.empty()) {
        TSNMP_Load_Result result;
        result.Status = TSNMP_Load_Status::Unusable;
        result.Problem = file.Error;
        return result;
    }
    return Parse_SNMP_Trap(file.Bytes, path, missing);
}

std::string SNMP_Trap_Text(const TSNMP_Tables& tables)
{
    pugi::xml_document doc;
    Build_Document(tables, doc);
    std::ostringstream text;
    // Raw output with no declaration and no indentation.
    doc.save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return text.str();
}

std::string Write_SNMP_Trap_File(const std::filesystem::path& path, const TSNMP_Tables& tables)
{
    pugi::xml_document doc;
    Build_Document(tables, doc);
    return Save_Xml_Atomically(doc, path);
}

#pragma once
// One decoded device description file as an object tree: header, identity, the application
// process with its lists, and the text and value lists every user of the tree needs.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <pugixml.hpp>

#include "gsdml/modules.h"
#include "gsdml/other_sections.h"

struct TISO15745Reference {
    std::string FISO15745Part;
    std::string FISO15745Edition;
    std::string FISO15745Technology;
    bool Read_ISO15745Reference(pugi::xml_node node);
};

struct TProfileHeader {
    std::string FProfileIdentification;
    std::string FProfileRevision;
    std::string FProfileName;
    std::string FProfileSource;
    std::string FProfileClassID;
    std::string FProfileDate;
    std::vector<std::string> IASInterfaceType;
    TISO15745Reference ISO15745Reference;
    bool Read_ProfileHeader(pugi::xml_node node);
};

struct TDeviceIdentity {
    uint16_t FVendorID = 0;
    uint16_t FDeviceID = 1;
    std::string FInfoText;  // text identifier
    std::string FVendorName;
    bool Read_DeviceIdentity(pugi::xml_node node);
};

struct TDeviceFunction {
    TFamily Family;
    bool Read_DeviceFunction(pugi::xml_node node);
};

// ---- texts ----------------------------------------------------------------------------------

struct TTextItem {
    std::string FTextId;
    std::string FValue;
    bool Read_TextItem(pugi::xml_node node);
};

struct TPrimaryLanguage {
    std::vector<TTextItem> TextList;
    bool Read_PrimaryLanguage(pugi::xml_node node);
};

struct TLanguage {
    std::string FLang;
    std::vector<TTextItem> TextList;
    bool Read_Language(pugi::xml_node node);
};

struct TExternalTextList {
    TPrimaryLanguage PrimaryLanguage;
    std::vector<TLanguage> LanguageList;
    bool Read_ExternalTextList(pugi::xml_node node);
};

// ---- value lists, categories, graphics ------------------------------------------------------

struct TAssign {
    std::string FTextId;
    std::string FContent;
    bool Read_Assign(pugi::xml_node node);
};

struct TValueItem {
    std::string FID;
    std::string FHelp;  // text identifier
    std::vector<TAssign> AssignmentsList;
    bool Read_ValueItem(pugi::xml_node node);
};

struct TValueList {
    std::vector<TValueItem> ValueItemList;
    bool Read_ValueList(pugi::xml_node node);
};

struct TCategoryItem {
    std::string FID;
    std::string FTextId;
    std::string FInfoText;
    bool Read_CategoryItem(pugi::xml_node node);
};

struct TCategoryList {
    std::vector<TCategoryItem> CategoryList;
    bool Read_CategoryList(pugi::xml_node node);
};

struct TGraphicItem {
    std::string FID;
    std::string FGraphicFile;
    bool Read_GraphicItem(pugi::xml_node node);
};

struct TGraphicsList {
    std::vector<TGraphicItem> GraphicsList;
    bool Read_GraphicsList(pugi::xml_node node);
};

// ---- body -----------------------------------------------------------------------------------

struct TApplicationProcess {
    std::unique_ptr<TDeviceAccessPointList> DeviceAccessPointList;
    std::unique_ptr<TModuleList> ModuleList;
    std::unique_ptr<TSubmoduleList> SubmoduleList;
    std::unique_ptr<TValueList> ValueList;
    std::unique_ptr<TChannelDiagList> ChannelDiagList;
    std::unique_ptr<TChannelProcessAlarmList> ChannelProcessAlarmList;
    std::unique_ptr<TUnitDiagTypeList> UnitDiagTypeList;
    std::unique_ptr<TLogBookEntryList> LogBookEntryList;
    std::unique_ptr<TGraphicsList> GraphicsList;
    std::unique_ptr<TCategoryList> CategoryList;
    std::unique_ptr<TExternalTextList> ExternalTextList;
    bool Read_ApplicationProcess(pugi::xml_node node);
};

struct TProfileBody {
    TDeviceIdentity DeviceIdentity;
    TDeviceFunction DeviceFunction;
    TApplicationProcess ApplicationProcess;
    bool Read_ProfileBody(pugi::xml_node node);
};

// ---- the document ---------------------------------------------------------------------------

// The integers of a space-separated value list such as "1 2 4 8"; negative and invalid entries
// are dropped.
std::vector<int32_t> Values_From_Value_List(std::string_view ValueList);

class TGSDML {
public:
    TGSDML() = default;
    TGSDML(const TGSDML&) = delete;
    TGSDML& operator=(const TGSDML&) = delete;

    // Reads the file `GSDML_Path` + `GSDML_FileName` (the folder ends with its separator).
    // False when the file is missing, unreadable, too large, not text in its encoding, not XML,
    // not a usable description, or too big for the memory left; Last_Error says which.
    bool Decode_GSDML(const std::string& GSDML_Path, const std::string& GSDML_FileName);
    // The same from bytes in memory (UTF-8, UTF-16, UTF-32, or the 8-bit encoding declared).
    bool Decode_GSDML_Buffer(const void* data, size_t size);

    // Text of the primary language for the identifier `Str`, or `Str` itself when it has none.
    std::string GetString_ExternalTextList(std::string_view Str) const;
    // Splits a space-separated list of integers into ArrValueList (negative and invalid
    // entries dropped). Always true.
    bool GetValuesFromValueList(std::string_view ValueList);

    std::string FGSDML_FileName;
    std::string FGSDML_Path;
    TProfileHeader ProfileHeader;
    TProfileBody ProfileBody;
    std::vector<int32_t> ArrValueList;

    // Why the last decode failed, in one line (empty after success).
    std::string Last_Error;

    // Largest description file accepted.
    static constexpr size_t Max_File_Size = 64u << 20;  // the largest real ones are a few tens of MB

private:
    // Memory from the parser's allocation function, released unless handed to the parser.
    struct Parser_Buffer {
        explicit Parser_Buffer(size_t n);
        ~Parser_Buffer();
        Parser_Buffer(const Parser_Buffer&) = delete;
        Parser_Buffer& operator=(const Parser_Buffer&) = delete;
        char* data;
        size_t size;
    };
    // Runs one of the two below; running out of memory makes it false, never ends the program.
    template <class Decode> bool Within_Memory(Decode decode);
    bool Decode_File(const std::string& GSDML_Path, const std::string& GSDML_FileName);
    bool Decode_Memory(const void* data, size_t size);
    bool Decode_Bytes(Parser_Buffer& buffer);  // parses in place; the parser takes the buffer
    bool Decode_Parsed(pugi::xml_document& doc);
    const TTextItem* Find_Text(std::string_view id) const;

    std::unordered_map<std::string_view, const TTextItem*> Text_Index;
};

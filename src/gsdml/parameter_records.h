#pragma once
// Parameter records of submodules, interfaces and ports: the ordinary records with their constant
// bytes and parameter references, and the safety record with its fixed set of F-parameters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

// ---- ordinary records -----------------------------------------------------------------------

// One parameter inside a record.
struct TRecordDataReference {
    std::string FID;
    std::string FTextId;  // text identifier
    std::string FValueItemTarget;
    uint32_t FByteOffset = 0;
    int32_t FBitOffset = 0;
    std::string FDataType;
    uint16_t FLength = 0;
    int32_t FBitLength = 0;
    std::string FDefaultValue;
    std::string FAllowedValues;  // value-range text as in the file
    bool FChangeable = true;
    bool FVisible = true;
    bool Read_RecordDataReference(pugi::xml_node node);
};

struct TParameterRecordDataItem {
    uint16_t FIndex_ = 0;
    uint16_t FTransferSequence = 0;
    bool FChangeableWithBump = false;
    int32_t FLength = 0;
    std::string FName;       // text identifier
    std::string FConstData;  // comma-separated byte values, unchanged
    int32_t FByteOffset = 0;
    std::vector<TRecordDataReference> RecordDataReferenceList;
    bool Read_ParameterRecordDataItem(pugi::xml_node node);
};

// ---- the F-parameter family -----------------------------------------------------------------

// What every F-parameter has; members differ only in the type of the default value and in the
// constructor's Changeable / Visible defaults.
template <class V> struct TF_Parameter {
    TF_Parameter(bool changeable, bool visible) : FChangeable(changeable), FVisible(visible) {}
    V FDefaultValue{};
    std::string FAllowedValues;
    bool FChangeable;
    bool FVisible;

protected:
    bool Read_F_Parameter(pugi::xml_node node);
};

struct TF_Check_iPar : TF_Parameter<std::string> {
    TF_Check_iPar() : TF_Parameter(false, false) {}
    bool Read_F_Check_iPar(pugi::xml_node node);
};
struct TF_SIL : TF_Parameter<std::string> {
    TF_SIL() : TF_Parameter(true, true) {}
    bool Read_F_SIL(pugi::xml_node node);
};
struct TF_CRC_Length : TF_Parameter<std::string> {
    TF_CRC_Length() : TF_Parameter(false, false) {}
    bool Read_F_CRC_Length(pugi::xml_node node);
};
struct TF_CRC_Seed : TF_Parameter<std::string> {
    TF_CRC_Seed() : TF_Parameter(false, true) {}
    bool Read_F_CRC_Seed(pugi::xml_node node);
};
struct TF_Passivation : TF_Parameter<std::string> {
    TF_Passivation() : TF_Parameter(false, true) {}
    bool Read_F_Passivation(pugi::xml_node node);
};
struct TF_Block_ID : TF_Parameter<int32_t> {
    TF_Block_ID() : TF_Parameter(false, true) {}
    bool Read_F_Block_ID(pugi::xml_node node);
};
struct TF_Par_Version : TF_Parameter<int32_t> {
    TF_Par_Version() : TF_Parameter(false, true) {}
    bool Read_F_Par_Version(pugi::xml_node node);
};
struct TF_Source_Add : TF_Parameter<uint16_t> {
    TF_Source_Add() : TF_Parameter(true, true) {}
    bool Read_F_Source_Add(pugi::xml_node node);
};
struct TF_Dest_Add : TF_Parameter<uint16_t> {
    TF_Dest_Add() : TF_Parameter(true, true) {}
    bool Read_F_Dest_Add(pugi::xml_node node);
};
struct TF_WD_Time : TF_Parameter<uint16_t> {
    TF_WD_Time() : TF_Parameter(true, true) {}
    bool Read_F_WD_Time(pugi::xml_node node);
};
struct TF_Par_CRC : TF_Parameter<uint16_t> {
    TF_Par_CRC() : TF_Parameter(true, true) {}
    bool Read_F_Par_CRC(pugi::xml_node node);
};
struct TF_iPar_CRC : TF_Parameter<uint32_t> {
    TF_iPar_CRC() : TF_Parameter(true, true) {}
    bool Read_F_iPar_CRC(pugi::xml_node node);
};

// The safety record. Required parameters exist from the start; optional ones only when read.
struct TF_ParameterRecordDataItem {
    uint16_t FF_ParamDescCRC = 0;
    std::string FF_SupportedParameters;
    uint16_t FIndex = 0;
    uint16_t FTransferSequence = 0;
    bool FChangeableWithBump = false;
    TF_Check_iPar F_Check_iPar;
    TF_SIL F_SIL;
    TF_CRC_Length F_CRC_Length;
    std::unique_ptr<TF_CRC_Seed> F_CRC_Seed;
    std::unique_ptr<TF_Passivation> F_Passivation;
    TF_Block_ID F_Block_ID;
    TF_Par_Version F_Par_Version;
    TF_Source_Add F_Source_Add;
    TF_Dest_Add F_Dest_Add;
    TF_WD_Time F_WD_Time;
    TF_Par_CRC F_Par_CRC;
    std::unique_ptr<TF_iPar_CRC> F_iPar_CRC;
    bool Read_F_ParameterRecordDataItem(pugi::xml_node node);
};

// ---- the record list ------------------------------------------------------------------------

struct TRecordDataList {
    std::unique_ptr<TF_ParameterRecordDataItem> F_ParameterRecordDataItem;
    std::vector<TParameterRecordDataItem> ParameterRecordDataItemList;
    // False only when an ordinary record fails; a faulty safety record is not counted.
    bool Read_RecordDataList(pugi::xml_node node);
};

/*
 * Declares, as constant tables, the attributes and child elements that each parameter-record class
 * takes, and hands each table pair to the generic Read_Element as a Schema. Read_RecordDataList
 * reads an optional safety record and every ordinary record in document order. An ordinary record
 * takes its attributes, the TextId of its Name child, Data and ByteOffset of its first Const
 * child, and each Ref as a TRecordDataReference. The safety record reads its attributes and then
 * twelve F-parameters in table order. Each F-parameter goes through a thin public reader into the
 * shared TF_Parameter<V>::Read_F_Parameter.
 */
#include "gsdml/parameter_records.h"

#include <type_traits>

#include "gsdml/reading.h"

using namespace gsdml;

namespace {

using REF = TRecordDataReference;
// With twelve entries, more than small_table, Read_Attributes walks the element's attributes
// itself, each search starting after the last match. Numbers are cut to the field's width, so a
// Length that the number rule yields as 70000 is stored in the uint16_t as 4464.
constexpr Attribute<REF> reference_attributes[] = {
    text<&REF::FID>("ID"),
    text<&REF::FTextId>("TextId"),
    text<&REF::FValueItemTarget>("ValueItemTarget"),
    number<&REF::FByteOffset>("ByteOffset"),
    number<&REF::FBitOffset>("BitOffset"),
    text<&REF::FDataType>("DataType"),
    number<&REF::FLength>("Length"),
    number<&REF::FBitLength>("BitLength"),
    text<&REF::FDefaultValue>("DefaultValue"),
    text<&REF::FAllowedValues>("AllowedValues"),
    boolean<&REF::FChangeable>("Changeable"),
    boolean<&REF::FVisible>("Visible"),
};

using PR = TParameterRecordDataItem;
// Every apply here returns true, so the attribute step never fails the record. Fields absent from
// the element keep their defaults.
constexpr Attribute<PR> record_attributes[] = {
    number<&PR::FIndex_>("Index"),
    number<&PR::FTransferSequence>("TransferSequence"),
    boolean<&PR::FChangeableWithBump>("ChangeableWithBump"),
    number<&PR::FLength>("Length"),
};
// Data and offset both come from the first `Const` child; later ones are not looked at.
constexpr Attribute<PR> const_attributes[] = {
    text<&PR::FConstData>("Data"),
    number<&PR::FByteOffset>("ByteOffset"),
};
// Name and Const are each found as the first child of that name, in one pass before any reader
// runs. Ref items are then appended in document order, and an item that fails is dropped and ends
// the record with false.
constexpr Child<PR> record_children[] = {
    child_attribute<&PR::FName>("Name"),
    custom<PR>("Const", Optional, Chained,
               [](PR& o, pugi::xml_node n) { return Read_Attributes<PR>(o, n, const_attributes); }),
    list<&PR::RecordDataReferenceList, &REF::Read_RecordDataReference>("Ref"),
};

using FP = TF_ParameterRecordDataItem;
// Five entries, so these are also matched by walking the attributes rather than by lookup.
constexpr Attribute<FP> safety_record_attributes[] = {
    number<&FP::FF_ParamDescCRC>("F_ParamDescCRC"),
    text<&FP::FF_SupportedParameters>("F_SupportedParameters"),
    number<&FP::FIndex>("Index"),
    number<&FP::FTransferSequence>("TransferSequence"),
    boolean<&FP::FChangeableWithBump>("ChangeableWithBump"),
};
// Children are read in this order, and the first Required one that is absent ends the read with
// false. Fields earlier in the table are already set by then. For example, a file without
// F_Block_ID still gets F_CRC_Seed and F_Passivation, but F_Par_Version and everything after it
// keep their defaults. The three Optional ones are unique_ptr fields created only when their
// element exists, and their result is ignored.
constexpr Child<FP> safety_record_children[] = {
    child<&FP::F_Check_iPar, &TF_Check_iPar::Read_F_Check_iPar>("F_Check_iPar", Required, Chained),
    child<&FP::F_SIL, &TF_SIL::Read_F_SIL>("F_SIL", Required, Chained),
    child<&FP::F_CRC_Length, &TF_CRC_Length::Read_F_CRC_Length>("F_CRC_Length", Required, Chained),
    child<&FP::F_CRC_Seed, &TF_CRC_Seed::Read_F_CRC_Seed>("F_CRC_Seed", Optional, Ignored),
    child<&FP::F_Passivation, &TF_Passivation::Read_F_Passivation>("F_Passivation", Optional, Ignored),
    child<&FP::F_Block_ID, &TF_Block_ID::Read_F_Block_ID>("F_Block_ID", Required, Chained),
    child<&FP::F_Par_Version, &TF_Par_Version::Read_F_Par_Version>("F_Par_Version", Required, Chained),
    child<&FP::F_Source_Add, &TF_Source_Add::Read_F_Source_Add>("F_Source_Add", Required, Chained),
    child<&FP::F_Dest_Add, &TF_Dest_Add::Read_F_Dest_Add>("F_Dest_Add", Required, Chained),
    child<&FP::F_WD_Time, &TF_WD_Time::Read_F_WD_Time>("F_WD_Time", Required, Chained),
    child<&FP::F_Par_CRC, &TF_Par_CRC::Read_F_Par_CRC>("F_Par_CRC", Required, Chained),
    child<&FP::F_iPar_CRC, &TF_iPar_CRC::Read_F_iPar_CRC>("F_iPar_CRC", Optional, Ignored),
};

using RDL = TRecordDataList;
// The safety record is Ignored: a failed read does not fail the list. The object stays allocated
// with whatever it read, because child creates it before calling the reader.
constexpr Child<RDL> record_list_children[] = {
    child<&RDL::F_ParameterRecordDataItem, &FP::Read_F_ParameterRecordDataItem>(
        "F_ParameterRecordDataItem", Optional, Ignored),
    list<&RDL::ParameterRecordDataItemList, &PR::Read_ParameterRecordDataItem>("ParameterRecordDataItem"),
};

// if constexpr keeps number<> from being instantiated for std::string, which its static_assert
// would reject. The string default stays text, and the integer defaults go through the number
// rule.
template <class V> constexpr Attribute<TF_Parameter<V>> default_value_attribute()
{
    using P = TF_Parameter<V>;
    if constexpr (std::is_same_v<V, std::string>) return text<&P::FDefaultValue>("DefaultValue");
    else return number<&P::FDefaultValue>("DefaultValue");
}

// One table per value type; its four entries exceed small_table, so the walking path is used.
template <class V> constexpr Attribute<TF_Parameter<V>> f_parameter_attributes[] = {
    default_value_attribute<V>(),
    text<&TF_Parameter<V>::FAllowedValues>("AllowedValues"),
    boolean<&TF_Parameter<V>::FChangeable>("Changeable"),
    boolean<&TF_Parameter<V>::FVisible>("Visible"),
};

}  // namespace

// No children are read; constructor defaults for Changeable and Visible remain unless the
// attributes are present.
template <class V> bool TF_Parameter<V>::Read_F_Parameter(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<TF_Parameter<V>>{f_parameter_attributes<V>, {}});
}
// The member template is defined only in this file, so each value type used by an F-parameter
// class must be instantiated here.
template struct TF_Parameter<std::string>;
template struct TF_Parameter<int32_t>;
template struct TF_Parameter<uint16_t>;
template struct TF_Parameter<uint32_t>;

// Read_F_Parameter is protected, so the child tables cannot name it directly; each public reader
// forwards to it.
bool TF_Check_iPar::Read_F_Check_iPar(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_SIL::Read_F_SIL(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_CRC_Length::Read_F_CRC_Length(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_CRC_Seed::Read_F_CRC_Seed(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Passivation::Read_F_Passivation(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Block_ID::Read_F_Block_ID(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Par_Version::Read_F_Par_Version(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Source_Add::Read_F_Source_Add(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Dest_Add::Read_F_Dest_Add(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_WD_Time::Read_F_WD_Time(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_Par_CRC::Read_F_Par_CRC(pugi::xml_node n) { return Read_F_Parameter(n); }
bool TF_iPar_CRC::Read_F_iPar_CRC(pugi::xml_node n) { return Read_F_Parameter(n); }

bool TRecordDataReference::Read_RecordDataReference(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<REF>{reference_attributes, {}});
}

bool TParameterRecordDataItem::Read_ParameterRecordDataItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<PR>{record_attributes, record_children});
}

bool TF_ParameterRecordDataItem::Read_F_ParameterRecordDataItem(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<FP>{safety_record_attributes, safety_record_children});
}

// No attributes, only the two child entries; the empty span makes Read_Attributes return true at
// once.
bool TRecordDataList::Read_RecordDataList(pugi::xml_node n)
{
    return Read_Element(*this, n, Schema<RDL>{{}, record_list_children});
}

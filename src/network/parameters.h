#pragma once
// The parameter records of a configured subslot: groups (one per record), their parameters and the
// selectable values of a parameter. Plain values: every copy is a deep copy.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One allowed value of a parameter.
struct TDiscreteItem {
    int32_t FValue = -1;
    std::string FText;
};

// One parameter of a parameter record.
struct TParam {
    int32_t FByteOffset = 0;
    int32_t FBitOffset = 0;
    int32_t FBitLength = 0;
    std::string FName;
    int32_t FLength = 0;
    std::string FDataType;
    std::string FDefaultValue;
    std::string FAllowedValues;
    std::string FValue;  // the user's value; empty stands for the default
    std::string FMomentaryValue;
    std::string FMnemonic;
    std::string FMomentaryMnemonic;
    std::vector<TDiscreteItem> DiscreteList;
    std::vector<std::string> DiscreteSL;  // FText of each discrete item, same order

    // Text of the first discrete item with this value; empty when none.
    std::string GetDiscreteByValue(int32_t value) const;
    // Value of the first discrete item with exactly this text; -1 when none.
    int32_t GetValueByDiscrete(std::string_view text) const;
    void Clear_DiscreteList();
};

// One parameter record.
struct TParametersGroup {
    std::string FGroupName;
    int32_t FInd = 0;
    std::string FDataConst;
    int32_t FDataByteOffset = 0;
    int32_t FLength = 0;
    std::vector<TParam> Parameters_List;

    void Clear_Parameters_List();
};

using TParametersGroupList = std::vector<TParametersGroup>;

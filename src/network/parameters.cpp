/*
 * Linear lookups between a parameter's discrete values and texts, plus list clearing; with
 * duplicate values or texts, the first item wins and later ones are never found.
 */
#include "network/parameters.h"

std::string TParam::GetDiscreteByValue(int32_t value) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FValue == value) return item.FText;
    return {};
}

int32_t TParam::GetValueByDiscrete(std::string_view text) const
{
    for (const TDiscreteItem& item : DiscreteList)
        if (item.FText == text) return item.FValue;
    return -1;
}

void TParam::Clear_DiscreteList()
{
    DiscreteList.clear();
    // DiscreteSL is cleared too, so it stays in step with DiscreteList.
    DiscreteSL.clear();
}

void TParametersGroup::Clear_Parameters_List() { Parameters_List.clear(); }

#pragma once
// Parameter records of submodules, interfaces and ports.
#include <pugixml.hpp>

class TRecordDataList {
public:
    TRecordDataList() = default;
    bool Read_RecordDataList(pugi::xml_node node);
};

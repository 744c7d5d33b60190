#include "gsdml/parameter_records.h"

bool TRecordDataList::Read_RecordDataList(pugi::xml_node) { return true; }

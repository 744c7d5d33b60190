/*
 * Default English texts as index and text pairs, served as a span over one static array.
 */
#include "shell/english_texts.h"

#include <array>

namespace {
const std::pair<int, const char*> texts[] = {
    {0, "Begin"},
    {18, "Error! Project not Valid"},
};
}  // namespace

std::span<const std::pair<int, const char*>> English_Texts() { return texts; }

#pragma once
#include <span>
#include <utility>

// The built-in English texts, as (index, UTF-8 text) pairs. Indices not listed hold a single blank.
std::span<const std::pair<int, const char*>> English_Texts();

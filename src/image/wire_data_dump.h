#pragma once
// The wire data of the expected-submodule and IO relation entries spelled out field by field,
// so two images can be compared by reading rather than by counting hex bytes.
#include <cstdint>
#include <span>
#include <string>

// "name.API[i] = ..." lines for one expected-submodule entry's Data holding `apis` blocks.
std::string Describe_Expected_Submodules(std::span<const uint8_t> data, uint32_t apis, const std::string& name);

// "name.API[i]..." lines for one IO communication relation's Data holding `apis` blocks.
std::string Describe_IO_Relation(std::span<const uint8_t> data, uint32_t apis, const std::string& name);

#pragma once
// The maker's data that the MIB module names: its organisation, contact and private enterprise
// number (the arc of "velmorin" below enterprises). Kept here alone so that it changes in one
// place.
#include "common/product.h"

namespace mib_maker {

inline constexpr const char* Organization = Maker_Host;
inline constexpr const char* Street = "Via dei Mestieri 7";
inline constexpr const char* Postal_Town_Province = "36100 Vicenza (VI)";
inline constexpr const char* Country = "Italy";
inline constexpr const char* Email = "support@velmorin.com";
inline constexpr unsigned Enterprise_Number = 61427;

}  // namespace mib_maker

// The kinds of venue stand along the street, and their names as the saved keys spell them.
#pragma once

#include <cstdint>

enum class venueType : std::int32_t { none = 0, character = 1 };

// "none", "character"; an unknown value reads as "none".
const char* venueTypeName(venueType t);

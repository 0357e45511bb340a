// The four kinds of city ornament the player buys, and their names as the saved keys spell them.
#pragma once

#include <cstdint>

enum class Ornamental : std::int32_t { none = 0, Ballon = 1, SnackCar = 2, Security = 3, Tree = 4 };

// "none", "Ballon", "SnackCar", "Security", "Tree"; an unknown value reads as "none".
const char* OrnamentalName(Ornamental o);
// Ballon .. Tree: the kinds that can be bought.
bool IsOrnament(Ornamental o);

// The kinds that can be bought, in the order the street and the popup list them.
inline constexpr Ornamental kOrnaments[4] = {Ornamental::Ballon, Ornamental::SnackCar,
                                             Ornamental::Security, Ornamental::Tree};

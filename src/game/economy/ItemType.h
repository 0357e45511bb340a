// The three upgrade kinds of a world, one per upgrade button of the main panel: tools
// (capacity), speed (queue) and garbage (tickets).
#pragma once

enum class ItemType { m_iToolslv = 0, m_iSpeedlv = 1, m_iGarbagelv = 2 };

#pragma once
// Lock bits of the master-data categories (settings field PWWert, context LockedMasterPages).
// The password window sets them; the master-data window keeps the locked pages read-only.
#include <QString>
#include <array>

namespace vnx {

enum class MasterDataLockBit : int {
    Vereine = 1,
    Vereinsadressen = 2,
    Spielgemeinschaften = 4,
    Spieler = 8,
    Schiedsrichter = 16,
    Plaetze = 32,
    Adressen = 64,
    Verbaende = 128,
    Kreise = 256,
};

struct MasterDataLockBits {
    static constexpr int Count = 9;
    // Bit of category i (0-based, CheckBox1 .. CheckBox9): 1, 2, 4, ... 256.
    static constexpr int bit(int i) { return 1 << i; }
    // Caption of category i as the password window shows it.
    static QString caption(int i);

    // One flag per category, counted down from 256 with the remainder carried, as the
    // password window shows a stored value.
    static std::array<bool, Count> decode(int value);
    // Sum of the bits of the flagged categories.
    static int encode(const std::array<bool, Count>& flags);
    static bool isLocked(int value, MasterDataLockBit category);
};

} // namespace vnx

/*
 * Converts between the stored lock number and one flag per master-data category. The index of a
 * category is also the position of its bit, so captions, flags and bits must keep the same order.
 */
#include "core/MasterLock.h"

namespace vnx {

QString MasterDataLockBits::caption(int i)
{
    static const char* const captions[Count] = {"Vereine",        "Vereinsadressen", "Spielgemeinschaften",
                                                "Spieler",        "Schiedsrichter",  "Plätze",
                                                "Adressen",       "Verbände",        "Kreise"};
    return (i >= 0 && i < Count) ? QString::fromUtf8(captions[i]) : QString();
}

std::array<bool, MasterDataLockBits::Count> MasterDataLockBits::decode(int value)
{
    std::array<bool, Count> flags{};
    int rest = value;
    for (int i = Count - 1; i >= 0; --i) {
        const int b = bit(i);
        // For 5, the bits 256 to 8 are skipped, 4 is set and leaves 1, and 1 is set last. A
        // negative value sets no flag.
        if (rest >= b) {
            flags[size_t(i)] = true;
            rest %= b;
        }
    }
    return flags;
}

int MasterDataLockBits::encode(const std::array<bool, Count>& flags)
{
    int sum = 0;
    for (int i = 0; i < Count; ++i)
        if (flags[size_t(i)])
            sum += bit(i);
    return sum;
}

bool MasterDataLockBits::isLocked(int value, MasterDataLockBit category)
{
    const int b = int(category);
    for (int i = 0; i < Count; ++i)
        if (bit(i) == b)
            return decode(value)[size_t(i)];
    return false;
}

} // namespace vnx

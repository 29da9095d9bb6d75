#pragma once

#include <cstdint>
#include <initializer_list>

// A small set of enumerators, the way layouts and mouse events name flags.
template <class Enum> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<Enum> items)
    {
        for (Enum item : items)
            bits_ |= Bit(item);
    }

    constexpr bool Contains(Enum item) const { return (bits_ & Bit(item)) != 0; }
    constexpr TSet& operator<<(Enum item)
    {
        bits_ |= Bit(item);
        return *this;
    }

    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr uint32_t Bit(Enum item) { return uint32_t(1) << unsigned(item); }

    uint32_t bits_ = 0;
};

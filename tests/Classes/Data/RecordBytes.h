// The bytes of records laid end to end, as a list answer from the servers carries them.
#pragma once

#include "Data/Payload.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

template <WireRecord T>
std::vector<std::uint8_t> bytesOf(std::initializer_list<T> records)
{
    std::vector<std::uint8_t> bytes;
    for (const T& record : records)
    {
        const auto view = Payload::of(record).bytes();
        bytes.insert(bytes.end(), view.begin(), view.end());
    }
    return bytes;
}

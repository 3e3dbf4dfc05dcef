// The one way between bytes on the wire and records: checked copies in, views out, and bounded text fields.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

static_assert(std::endian::native == std::endian::little, "wire records are little-endian and copied as they are");

/// A number, or a struct declared under #pragma pack(1). A packed field may be misaligned: copy it before handing it
/// to something that takes a reference, such as std::min or a map's operator[].
template <class T>
concept WireRecord = std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                     (std::is_class_v<T> && std::is_trivially_copyable_v<T> && alignof(T) == 1);

/// A view of the bytes that follow a packet's head. It is valid only during the call that it is handed to.
class Payload
{
public:
    Payload() = default;
    Payload(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    Payload(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    /// The bytes of a record, for sending.
    template <WireRecord T>
    static Payload of(const T& record)
    {
        return std::span(reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
    }

    std::span<const std::uint8_t> bytes() const { return m_bytes; }
    std::size_t size() const { return m_bytes.size(); }
    bool empty() const { return m_bytes.empty(); }

    /// The record, if the payload is just that.
    template <WireRecord T>
    std::optional<T> exactly() const
    {
        return size() == sizeof(T) ? leading<T>() : std::nullopt;
    }

    /// The record that the payload begins with, if it is long enough.
    template <WireRecord T>
    std::optional<T> leading() const
    {
        return size() >= sizeof(T) ? std::optional(padded<T>()) : std::nullopt;
    }

    /// A record that may be sent short: what is missing reads as zero.
    template <WireRecord T>
    T padded() const
    {
        T record{};
        std::copy_n(m_bytes.data(), std::min(size(), sizeof record), reinterpret_cast<std::uint8_t*>(&record));
        return record;
    }

    /// The records, if the payload is a whole number of them.
    template <WireRecord T>
    std::optional<std::vector<T>> array() const
    {
        if (size() % sizeof(T) != 0)
            return std::nullopt;
        std::vector<T> records(size() / sizeof(T));
        std::ranges::copy(m_bytes, reinterpret_cast<std::uint8_t*>(records.data()));
        return records;
    }

    /// The first bytes, or as many as there are.
    Payload first(std::size_t count) const { return m_bytes.first(std::min(count, size())); }
    /// What follows the first bytes; empty if nothing does.
    Payload after(std::size_t count) const { return m_bytes.subspan(std::min(count, size())); }

    /// The bytes up to the first zero, or all of them.
    std::string text() const { return {m_bytes.begin(), std::ranges::find(m_bytes, 0)}; }

private:
    std::span<const std::uint8_t> m_bytes;
};

/// The text of a fixed field, which need not end in a zero.
template <std::size_t Width>
std::string fieldText(const char (&field)[Width])
{
    return {field, std::find(field, field + Width, '\0')};
}

/// Fills a fixed field, leaving room for a zero and cutting between UTF-8 characters.
template <std::size_t Width>
void setFieldText(char (&field)[Width], std::string_view text)
{
    std::size_t length = std::min(text.size(), Width - 1);
    while (length > 0 && length < text.size() && (text[length] & 0xC0) == 0x80)
        --length;
    std::fill(std::copy_n(text.data(), length, field), field + Width, '\0');
}

/*
 * Hashes a message piece by piece: MD5Update folds each full 64-byte block into the four words of
 * state and leaves the rest in buffer, at the offset that count implies. MD5Final pads through
 * that same MD5Update, writes out state and resets the object. CMD5Encrypt wraps one such run and
 * spells the digest in hexadecimal.
 */
#include "Core/MD5.h"

#include <algorithm>
#include <bit>

namespace
{

constexpr std::size_t BlockSize = 64;
// Where the bit count starts in the last block.
constexpr std::size_t CountOffset = 56;

constexpr std::array<std::uint32_t, 4> InitialState = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};

// The shift amounts of the four rounds, four to a round.
constexpr std::array<int, 16> Shifts = {7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

// 2^32 times the absolute sine of i + 1, in radians.
constexpr std::array<std::uint32_t, 64> Sines = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

}

void CMD5::MD5Init()
{
    count = {0, 0};
    state = InitialState;
    // Padding is a single 0x80 followed by zeros, so the clearing has to come first. buffer needs
    // no reset, as a count of zero marks it as empty.
    MD5_memset(PADDING);
    PADDING[0] = 0x80;
}

void CMD5::MD5Update(std::span<const std::uint8_t> input)
{
    // count is in bits, so the shift gives bytes: after 100 bytes count[0] is 800 and index is 36.
    // The low word suffices, as it wraps at a multiple of 64 bytes.
    std::size_t index = (count[0] >> 3) % BlockSize;
    const auto bits = static_cast<std::uint64_t>(input.size()) << 3;
    const std::uint32_t low = count[0] + static_cast<std::uint32_t>(bits);
    // The low sum has wrapped exactly when it is smaller than the old low word; a one then carries
    // into the high word.
    count[1] += static_cast<std::uint32_t>(bits >> 32) + (low < count[0] ? 1 : 0);
    count[0] = low;

    const std::size_t partLength = BlockSize - index;
    std::size_t taken = 0;
    // With 10 bytes waiting and 150 arriving, 54 complete the buffer, 64 are hashed straight from
    // the input and the last 32 go to the start of buffer.
    if (input.size() >= partLength)
    {
        MD5_memcpy(std::span(buffer).subspan(index), input.first(partLength));
        MD5Transform1(state, Block(buffer));
        for (taken = partLength; taken + BlockSize <= input.size(); taken += BlockSize)
            MD5Transform1(state, input.subspan(taken).first<BlockSize>());
        index = 0;
    }
    MD5_memcpy(std::span(buffer).subspan(index), input.subspan(taken));
}

CMD5::Digest CMD5::MD5Final()
{
    // Taken before the padding, which passes through MD5Update and so raises count too.
    std::array<std::uint8_t, 8> bits;
    Encode(bits, count);

    const std::size_t index = (count[0] >> 3) % BlockSize;
    // Pads by 1 to 64 bytes so that the eight count bytes end a block: a 3-byte message gets 53,
    // while one of 60 bytes has no room left for the count and gets 60, reaching into another
    // block.
    const std::size_t padLength = index < CountOffset ? CountOffset - index : BlockSize + CountOffset - index;
    MD5Update(std::span(PADDING).first(padLength));
    // Fills the block, which makes MD5Update run the last transform; only then does state hold the
    // digest.
    MD5Update(bits);

    Digest digest;
    Encode(digest, state);
    MD5_memset(state);
    MD5_memset(count);
    MD5_memset(buffer);
    MD5_memset(PADDING);
    MD5Init();
    return digest;
}

void CMD5::MD5Transform1(std::array<std::uint32_t, 4>& words, Block block)
{
    std::array<std::uint32_t, 16> x;
    Decode(x, block);

    auto [a, b, c, d] = words;
    for (std::size_t i = 0; i < 64; ++i)
    {
        const std::size_t round = i / 16;
        std::uint32_t mixed;
        std::size_t word;
        // Each round reads all 16 words once, in its own order: the second starts with words 1, 6,
        // 11, 0 and the third with 5, 8, 11, 14.
        switch (round)
        {
        case 0: mixed = (b & c) | (~b & d), word = i; break;
        case 1: mixed = (b & d) | (c & ~d), word = (5 * i + 1) % 16; break;
        case 2: mixed = b ^ c ^ d, word = (3 * i + 5) % 16; break;
        default: mixed = c ^ (b | ~d), word = (7 * i) % 16; break;
        }
        const std::uint32_t rotated = std::rotl(a + mixed + x[word] + Sines[i], Shifts[round * 4 + i % 4]);
        // The roles move one place each step; b changes last, because c needs its old value.
        a = d;
        d = c;
        c = b;
        b += rotated;
    }
    words[0] += a;
    words[1] += b;
    words[2] += c;
    words[3] += d;

    // The message is not to linger on the stack.
    MD5_memset(x);
}

// Writes words low byte first on any machine, so 0x67452301 becomes 01 23 45 67, and stops before
// a word that would not fit whole.
void CMD5::Encode(std::span<std::uint8_t> output, std::span<const std::uint32_t> input)
{
    for (std::size_t i = 0; i < input.size() && 4 * i + 3 < output.size(); ++i)
        for (std::size_t byte = 0; byte < 4; ++byte)
            output[4 * i + byte] = static_cast<std::uint8_t>(input[i] >> (8 * byte));
}

void CMD5::Decode(std::span<std::uint32_t> output, std::span<const std::uint8_t> input)
{
    // The top byte is widened first, since it would otherwise be shifted as a signed int and reach
    // the sign bit.
    for (std::size_t i = 0; i < output.size() && 4 * i + 3 < input.size(); ++i)
        output[i] = input[4 * i] | input[4 * i + 1] << 8 | input[4 * i + 2] << 16 |
                    static_cast<std::uint32_t>(input[4 * i + 3]) << 24;
}

void CMD5::MD5_memcpy(std::span<std::uint8_t> output, std::span<const std::uint8_t> input)
{
    std::copy_n(input.begin(), std::min(input.size(), output.size()), output.begin());
}

template <class Words>
void CMD5::MD5_memset(Words& output)
{
    // Through volatile references, so that clearing what is about to die is not optimised away.
    for (volatile auto& element : output)
        element = 0;
}

std::string CMD5Encrypt::EncryptData(std::string_view text)
{
    static constexpr char Digits[] = "0123456789abcdef";
    CMD5 md5;
    md5.MD5Update({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    std::string out;
    for (const std::uint8_t byte : md5.MD5Final())
    {
        out += Digits[byte >> 4];
        out += Digits[byte & 0x0F];
    }
    return out;
}

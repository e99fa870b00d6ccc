// Conversion between UTF-8 and the single-byte code page 437 texts the program prints.
#include "platform/internal/cp437.h"

#include <algorithm>
#include <array>

namespace tessal::platform {
namespace {

// Bytes 80h to FFh.
constexpr std::array<char32_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The same characters the other way: each with its byte, in increasing order of the character,
// for a binary search.
struct Entry {
  char32_t character;
  unsigned char byte;
};
// Built at compile time from kHigh, so the two directions cannot disagree. Characters below 80h
// are absent because Cp437FromUnicode answers them before it searches.
constexpr std::array<Entry, 128> kByCharacter = [] {
  std::array<Entry, 128> entries{};
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    entries[i] = Entry{kHigh[i], static_cast<unsigned char>(0x80 + i)};
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.character < b.character; });
  return entries;
}();

// Decodes one UTF-8 character at text[i], moving i past it; malformed bytes give U+FFFD.
char32_t Decode(std::string_view text, std::size_t& i) {
  // The lead byte is consumed before it is judged, so malformed input still moves i forward and
  // the caller's loop ends.
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  // A byte from 80h to BFh can only continue a character, so as a lead it is malformed.
  int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the lead's own bits: five, four or three of them for one, two or three more bytes. C3 A9
  // starts with 3, and the loop makes it 3 * 64 + 29h, which is U+00E9.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so the next call reads it as a new lead:
    // C3 41 gives U+FFFD and then the letter A.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return c;
}

// Three bytes are the longest form needed, as c comes from UnicodeFromCp437 and the highest
// character in kHigh is U+25A0.
void Encode(char32_t c, std::string& out) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

}  // namespace

std::optional<unsigned char> Cp437FromUnicode(char32_t c) {
  if (c < 0x80) return static_cast<unsigned char>(c);
  const auto found = std::lower_bound(
      kByCharacter.begin(), kByCharacter.end(), c,
      [](const Entry& entry, char32_t wanted) { return entry.character < wanted; });
  // The search stops at the first character not below c, which may be a different one, so equality
  // is checked too.
  if (found == kByCharacter.end() || found->character != c) return std::nullopt;
  return found->byte;
}

char32_t UnicodeFromCp437(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : kHigh[byte - 0x80];
}

std::string Cp437FromUtf8(std::string_view utf8, std::optional<char> replacement) {
  std::string out;
  out.reserve(utf8.size());  // a character is one byte here, one to four there
  for (std::size_t i = 0; i < utf8.size();) {
    // Decode moves i, which is why the loop has no step of its own. U+FFFD is not in the table, so
    // malformed bytes are replaced or dropped like characters the code page lacks.
    if (auto byte = Cp437FromUnicode(Decode(utf8, i))) {
      out.push_back(static_cast<char>(*byte));
    } else if (replacement) {
      out.push_back(*replacement);
    }
  }
  return out;
}

std::string Utf8FromCp437(std::string_view cp437) {
  std::string out;
  // Byte DBh is entry 5Bh of kHigh, U+2588, and leaves as E2 96 88.
  for (char b : cp437) Encode(UnicodeFromCp437(static_cast<unsigned char>(b)), out);
  return out;
}

}  // namespace tessal::platform

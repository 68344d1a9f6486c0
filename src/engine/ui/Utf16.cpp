/*
 * Converts between UTF-8 text and UTF-16 units. A surrogate without its partner is kept in the
 * text as a three-byte sequence, so units can arrive one at a time and be joined later. DecodeAt
 * does the reading for all the conversions, and its length tells each loop how far to advance.
 */
#include "engine/ui/Utf16.h"

#include <cstdint>

namespace engine::ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IsLowSurrogate(char32_t c) {
  return c >= 0xDC00 && c <= 0xDFFF;
}
bool IsSurrogate(char32_t c) {
  return c >= 0xD800 && c <= 0xDFFF;
}

std::uint8_t Byte(std::string_view s, std::size_t i) {
  return static_cast<std::uint8_t>(s[i]);
}

// One sequence at `at`: its code point (a lone surrogate included) and its byte length. A byte that
// starts no valid sequence is one byte of U+FFFD.
struct Decoded {
  char32_t code;
  std::size_t length;
};

// Needs at to be inside the text. Example: E2 82 AC gives 2, then 0x82, then 0x20AC, with length
// 3. A failure consumes one byte, so decoding resumes at the very next one and the loops always
// advance.
Decoded DecodeAt(std::string_view s, std::size_t at) {
  const std::uint8_t lead = Byte(s, at);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t code = 0;
  // The smallest code point that needs this many bytes. C0 80 decodes to 0, below 0x80, and is
  // rejected as overlong.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, least = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  // Checked before the continuation bytes are read, so a sequence cut off by the end of the text
  // is not read past it.
  if (at + length > s.size()) return {kReplacement, 1};
  for (std::size_t i = 1; i < length; ++i) {
    const std::uint8_t b = Byte(s, at + i);
    if ((b & 0xC0) != 0x80) return {kReplacement, 1};
    code = (code << 6) | (b & 0x3F);
  }
  // Overlong forms and values past the last plane are not text.
  if (code < least || code > 0x10FFFF) return {kReplacement, 1};
  return {code, length};
}

// Surrogates are not refused: they take the three-byte branch, the form AppendUtf16Unit looks for.
void Encode(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

void AppendUnits(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
    return;
  }
  // Example: U+1F600 leaves 0xF600, which splits into D83D and DE00.
  const char32_t v = c - 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
}

}  // namespace

std::u16string Utf16Units(std::string_view text) {
  std::u16string units;
  // Enough for any input, since no sequence yields more units than it has bytes.
  units.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    AppendUnits(units, d.code);
    at += d.length;
  }
  return units;
}

// Matches the size of Utf16Units for the same text without building the string.
std::size_t Utf16Length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    n += d.code >= 0x10000 ? 2 : 1;
    at += d.length;
  }
  return n;
}

// A high surrogate is first stored alone. When its low half follows, those three bytes are removed
// and the joined character is written as four: D83D then DE00 becomes U+1F600.
void AppendUtf16Unit(std::string& text, char16_t unit) {
  if (IsLowSurrogate(unit) && text.size() >= 3) {
    const std::size_t at = text.size() - 3;
    // A continuation byte cannot start a sequence, so a three-byte result here is a whole
    // character and not the tail of a longer one.
    const Decoded last = DecodeAt(text, at);
    if (last.length == 3 && IsHighSurrogate(last.code)) {
      const char32_t joined = 0x10000 + ((last.code - 0xD800) << 10) + (unit - 0xDC00);
      text.resize(at);
      Encode(text, joined);
      return;
    }
  }
  Encode(text, unit);
}

std::string FromUtf16(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (char16_t unit : units) AppendUtf16Unit(text, unit);
  return text;
}

std::string WithoutLoneSurrogates(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Decoded d = DecodeAt(text, at);
    // Malformed bytes are copied unchanged, not replaced; only three-byte surrogates are left out.
    if (!(d.length == 3 && IsSurrogate(d.code))) out.append(text.substr(at, d.length));
    at += d.length;
  }
  return out;
}

}  // namespace engine::ui

#pragma once
// Text counted in 16-bit units, the way a typewriter effect steps through it. Labels hold UTF-8; a
// character outside the basic plane is two units (a surrogate pair). Between the two halves of such a
// pair a label holds a lone surrogate: it is kept in generalised UTF-8 (the surrogate's own three-byte
// form, as WTF-8 writes it), so it reads back as the same unit and joins the second half into the
// proper four-byte character when that is appended.

#include <string>
#include <string_view>

namespace engine::ui {

// The units of the text; a byte that starts no valid sequence reads as U+FFFD.
std::u16string Utf16Units(std::string_view text);
// The number of units Utf16Units gives.
std::size_t Utf16Length(std::string_view text);
// Appends one unit to UTF-8 text: a low surrogate after a lone high one completes the character.
void AppendUtf16Unit(std::string& text, char16_t unit);
// The text of a run of units (Utf16Units' inverse for well-formed input).
std::string FromUtf16(std::u16string_view units);
// The text with every lone surrogate removed, for drawing.
std::string WithoutLoneSurrogates(std::string_view text);

}  // namespace engine::ui

// SPDX-License-Identifier: MIT
#include "source_name.hh"

#include <algorithm>
#include <array>

namespace gbw {

namespace {

// The words of C (to C23) and C++ that name no array: a header is included from either.
// clang-format off
constexpr std::array<std::string_view, 109> keywords{
    "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool", "_Complex", "_Decimal128",
    "_Decimal32", "_Decimal64", "_Generic", "_Imaginary", "_Noreturn", "_Static_assert",
    "_Thread_local", "alignas", "alignof", "and", "and_eq", "asm", "auto", "bitand",
    "bitor", "bool", "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t",
    "class", "co_await", "co_return", "co_yield", "compl", "concept", "const", "const_cast",
    "consteval", "constexpr", "constinit", "continue", "decltype", "default", "delete",
    "do", "double", "dynamic_cast", "else", "enum", "explicit", "export", "extern", "false",
    "float", "for", "friend", "goto", "if", "inline", "int", "long", "mutable", "namespace",
    "new", "noexcept", "not", "not_eq", "nullptr", "operator", "or", "or_eq", "private",
    "protected", "public", "register", "reinterpret_cast", "requires", "restrict", "return",
    "short", "signed", "sizeof", "static", "static_assert", "static_cast", "struct",
    "switch", "template", "this", "thread_local", "throw", "true", "try", "typedef",
    "typeid", "typename", "typeof", "typeof_unqual", "union", "unsigned", "using",
    "virtual", "void", "volatile", "wchar_t", "while", "xor", "xor_eq",
};
// clang-format on

bool is_letter(char c) {
    // Plain ASCII ranges keep the answer independent of the locale and shut out the bytes of UTF-8
    // characters beyond ASCII.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

bool is_utf8_continuation(char c) {
    // Bytes 80h to BFh, the ones that follow the lead byte of a longer character.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool is_keyword(std::string_view text) {
    // The match is exact and depends on case: "int" is found, "Int" is not.
    return std::ranges::find(keywords, text) != keywords.end();
}

} // namespace

bool is_identifier(std::string_view text) {
    // The empty test comes first because front() needs at least one character.
    if (text.empty() || is_digit(text.front())) return false;
    for (const char c : text)
        if (!is_letter(c) && !is_digit(c)) return false;
    return !is_keyword(text);
}

std::string identifier_from(std::string_view base_name) {
    // Different base names can give the same identifier: "a-b" and "a b" both become "a_b".
    std::string name;
    // The underscore has to go in before the loop: "3d" becomes "_3d", and an empty base name
    // becomes "_".
    if (base_name.empty() || is_digit(base_name.front())) name += '_';
    for (const char c : base_name) {
        // The lead byte has already given the underscore, so the two bytes of "é" yield one.
        if (is_utf8_continuation(c)) continue; // one underscore for a whole UTF-8 character
        name += is_letter(c) || is_digit(c) ? c : '_';
    }
    // Tested on the finished name, since the replacements can make a keyword: "static-cast" turns
    // into "static_cast" and leaves as "static_cast_". No keyword in the table ends in an
    // underscore, so one is enough.
    if (is_keyword(name)) name += '_';
    return name;
}

} // namespace gbw

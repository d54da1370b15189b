#pragma once

#include <QString>
#include <QStringView>

#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Pure text routines of the Format data window, the text pages and the export: no window, no file.
namespace core::text {

// A text written through a raw pointer into room made ahead: the loop that writes asks for room
// once per block or line and checks none per character.
class TextWriter {
public:
    explicit TextWriter(qsizetype estimate);
    char16_t* start() const { return begin; }
    // Room for at least more characters after o; returns where o now stands.
    char16_t* room(char16_t* o, qsizetype more) { return end - o >= more ? o : grow(o, more); }
    // The text written up to o.
    QString take(char16_t* o);

private:
    char16_t* grow(char16_t* o, qsizetype more);
    QString text;
    char16_t* begin;
    char16_t* end;
};

// Copies the characters from p on to o up to the first of Stops or up to end, and returns how many
// it copied: eight at a time where the processor can compare eight at once, so o needs room for
// eight characters more than it copies.
template <char16_t... Stops>
qsizetype copyUntil(const char16_t* p, const char16_t* end, char16_t* o)
{
    const char16_t* const from = p;
#if defined(__SSE2__)
    for (; end - p >= 8; p += 8, o += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i hit = _mm_setzero_si128();
        ((hit = _mm_or_si128(hit, _mm_cmpeq_epi16(v, _mm_set1_epi16(short(Stops))))), ...);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
        if (const unsigned mask = unsigned(_mm_movemask_epi8(hit)))
            return p - from + std::countr_zero(mask) / 2;
    }
#endif
    for (; p != end && ((*p != Stops) && ...); ++p)
        *o++ = *p;
    return p - from;
}

// Every occurrence of find replaced by with, in one pass from left to right (non-overlapping,
// exact comparison). Linear in the length of the text however many occurrences there are.
QString replaceAll(const QString& text, QStringView find, QStringView with);

// The text without blanks (U+0020 only) at either end; other white space stays.
QString trimBlanks(const QString& text);

// An index line's part: mata cut after the first blank at or after position tam (counted from 1),
// or after tam characters when no blank follows, with "..." appended; a text of at most tam
// characters stays as it is. Fails for tam below 1 when the text is longer.
QString beBor(const QString& mata, int tam);

// The normalised form of an input text: its small markup turned into blanks and line breaks,
// blanks at line breaks trimmed, alef maksura unified to yeh, a right-to-left mark after ".", "!"
// and ":".
QString rep(const QString& mata);

}

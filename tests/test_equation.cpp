// The planes of an entry against the class table, position by position: every code unit,
// every length around a word's edges, and the two ways of finding the base classes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "equation.h"

namespace lirn {
namespace {

// Every class of every position as the table gives it, and none at 0 or past the end.
void ExpectPlanesOf(const std::u16string& text) {
    const Equation e(text);
    ASSERT_EQ(e.size(), static_cast<Pos>(text.size()));
    for (const CharClass& cls : detail::kAllClasses) {
        for (Pos i = 0; i <= e.size() + 2; ++i) {
            const bool expected = i >= 1 && i <= e.size() && In(cls, text[static_cast<std::size_t>(i - 1)]);
            ASSERT_EQ(e.Is(i, cls), expected) << "position " << i << " of " << text.size() << ", unit "
                                              << (i >= 1 && i <= e.size() ? int{text[i - 1]} : -1);
        }
    }
    EXPECT_EQ(e.HasBlanks(), text.find(u' ') != std::u16string::npos);
    const auto equals = text.find(u'=');
    EXPECT_EQ(e.EqualsPos(), equals == std::u16string::npos ? 0 : static_cast<Pos>(equals) + 1);
}

TEST(Equation, EveryCodeUnitHasTheTablesClassesWhereverItFalls) {
    std::u16string all;
    for (unsigned v = 0; v < 0x10000; ++v) all += static_cast<char16_t>(v);
    ExpectPlanesOf(all);
    ExpectPlanesOf(u"x" + all);  // each unit one place on, so across other word edges
    // The class characters and their neighbours in Latin-1 and past it, the base table's edges.
    std::u16string edges;
    for (const char16_t c : std::u16string_view(u" ()+-.0123456789:=ABCDEFGHKxyz/\\\u00B7")) {
        for (const char16_t d : {char16_t(c - 1), c, char16_t(c + 1), char16_t(c + 0x100), char16_t(c + 0xFF00)})
            edges += d;
    }
    for (std::size_t shift = 0; shift < 64; ++shift) ExpectPlanesOf(std::u16string(shift, u'1') + edges);
}

TEST(Equation, EveryLengthAroundTheWordEdgesAndALongerTextBefore) {
    std::mt19937 random(18);
    const std::u16string_view chars = u"x0123456789.+-\u00B7:/\\=() Ay\u0128\u0100";
    Equation reused;
    for (std::size_t n = 0; n <= 200; ++n) {
        std::u16string text;
        for (std::size_t i = 0; i < n; ++i) text += chars[random() % chars.size()];
        ExpectPlanesOf(text);
        // The buffer keeps what a longer text wrote: none of it may show.
        reused.Assign(std::u16string(300, u'('));
        reused.Assign(text);
        for (Pos i = reused.size() + 1; i <= reused.size() + 2; ++i) EXPECT_FALSE(reused.Is(i, OpeningParen));
        EXPECT_EQ(reused.Is(n == 0 ? 1 : static_cast<Pos>(n), OpeningParen), n > 0 && text[n - 1] == u'(');
    }
}

// The plain words, which a machine without SSE2 takes for every word inside a text,
// against the edge words, which read a character at a time and place each byte by a
// shift: on either byte order, every code unit at every place in the word.
TEST(Equation, PlainWordsAndOneCharacterAtATimeAgree) {
    std::u16string block(kWordBits, u'0');
    for (unsigned v = 0; v < 0x10000; ++v) {
        for (std::size_t j = 0; j < kWordBits; ++j) block[j] = static_cast<char16_t>((v + j * 977) & 0xFFFF);
        Word plain[8];
        Word edge[8];
        detail::BaseWordsPlain(block.data(), plain);
        detail::EdgeBaseWordsPlain(block, 0, edge);
        ASSERT_EQ(std::memcmp(plain, edge, sizeof plain), 0) << "from unit " << v;
    }
}

#if LIRN_VECTOR_CLASSES
// The machine's vectors, of either width, and the plain words find the same base classes.
TEST(Equation, VectorsAndPlainWordsAgree) {
    const bool wide = detail::HasWide();
    char16_t block[kWordBits];
    for (unsigned v = 0; v < 0x10000; ++v) {
        for (std::size_t j = 0; j < kWordBits; ++j) block[j] = static_cast<char16_t>((v + j * 977) & 0xFFFF);
        Word plain[8];
        Word vector[8];
        detail::BaseWordsPlain(block, plain);
        detail::BaseWordsVector(block, vector);
        ASSERT_EQ(std::memcmp(plain, vector, sizeof plain), 0) << "from unit " << v;
        if (wide) {
            detail::BaseWordsWide(block, vector);
            ASSERT_EQ(std::memcmp(plain, vector, sizeof plain), 0) << "wide, from unit " << v;
        }
    }
    if (!wide) GTEST_SKIP() << "this processor has no AVX2";
}

// A text shorter than a word, read by loads that leave out what lies past it, against
// the plain words: every length, every code unit at every place, the text at the end of
// its buffer, so that a read past it would show under the address sanitizer.
TEST(Equation, ShortTextsByVectorsAndPlainWordsAgree) {
    if (!detail::HasWide()) GTEST_SKIP() << "this processor has no AVX2";
    for (std::size_t n = 1; n < static_cast<std::size_t>(kWordBits); ++n) {
        std::vector<char16_t> buffer(n);
        for (unsigned v = 0; v < 0x10000; v += n % 7 == 0 ? 1 : 61) {
            for (std::size_t j = 0; j < n; ++j) buffer[j] = static_cast<char16_t>((v + j * 977) & 0xFFFF);
            const std::u16string_view text(buffer.data(), n);
            Word plain[8];
            Word vector[8];
            detail::EdgeBaseWordsPlain(text, static_cast<std::size_t>(-1), plain);
            detail::ShortBaseWordsWide(text, vector);
            ASSERT_EQ(std::memcmp(plain, vector, sizeof plain), 0) << "length " << n << ", from unit " << v;
        }
    }
}
#endif

}  // namespace
}  // namespace lirn

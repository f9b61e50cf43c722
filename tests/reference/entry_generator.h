// Entries for comparing checkers: well-formed equations, the same equations with a few edits, and short
// random strings. Deterministic for a given seed, on every platform (no std distributions).
#pragma once

#include <cstdint>
#include <string>

namespace lirn::reference {

class EntryGenerator {
public:
    explicit EntryGenerator(std::uint64_t seed);

    // One entry of a mix of the kinds below, weighted so that every message of the run turns up.
    std::u16string Next();

    // An equation with one x, nesting up to depth 4, leading signs, and now and then one of the shapes
    // the parenthesis rules look for: ((…)), (-(…)), (((…)+5)), (5), (-5), and halves that close
    // parentheses too early and reopen them later, which gives depths below 1.
    std::u16string WellFormedEquation();

    // The text after one to three edits: insert, delete, replace, double or move a character.
    std::u16string Mutated(std::u16string text);

    // An equation nested 8 to 12 deep, so that depths of 10 and more occur; about 60 characters.
    std::u16string DeepEquation();

    // Up to eight characters of the 21 permitted ones, often with one "=" and one x among them.
    std::u16string RandomString();

private:
    std::uint64_t Bits();
    std::uint64_t Below(std::uint64_t bound);  // 0 .. bound-1
    bool Chance(unsigned percent);
    char16_t PickFrom(std::u16string_view chars);

    std::u16string Operand();
    std::u16string Expression(int depth, int& budget, int minTerms);
    std::u16string Term(int depth, int& budget, char16_t kind, bool group);
    std::u16string Half(int& budget);
    void PlaceUnknown(std::u16string& half);

    std::uint64_t state_;
};

}  // namespace lirn::reference

#include "equation.h"

namespace lirn {

void Equation::Assign(std::u16string_view text) {
    text_ = text;
    bits_.assign(text.size() + 3, 0);
    ClassBits* bits = bits_.data() + 1;
    equalsPos_ = 0;
    for (std::size_t i = 0; i < text.size(); ++i) bits[i] = BitsOf(text[i]);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (bits[i] & EqualsChar.bit()) {
            equalsPos_ = static_cast<Pos>(i) + 1;
            break;
        }
    }
}

}  // namespace lirn

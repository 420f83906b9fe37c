#include "ui/keys.h"

#include "pcsim/keyboard.h"

namespace vantor {

Key read_key() {
    const int c = pcsim::getch();
    if (c != 0) return Key{false, static_cast<int16_t>(c)};
    return Key{true, static_cast<int16_t>(pcsim::getch())};
}

}  // namespace vantor

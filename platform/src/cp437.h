// Code page 437, the PC's character set, against Unicode: the file formats' table, which the
// layer's text, keys and trace use as the files do.
#pragma once

#include "formats/cp437.h"

namespace pcsim::detail {

using formats::append_utf8;
using formats::cp437_to_unicode;
using formats::cp437_to_utf8;
using formats::next_utf8;
using formats::unicode_to_cp437;

}  // namespace pcsim::detail

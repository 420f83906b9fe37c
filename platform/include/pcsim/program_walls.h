// Force-included into every program source: the standard headers a program may use come
// first, then the names that would reach past the PC layer to the host are poisoned, so the
// programs keep to the layer (and a headless run stays repeatable).
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cctype>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "pcsim/pcsim.h"

#pragma GCC poison printf vprintf puts putchar getchar scanf gets fopen freopen tmpfile
#pragma GCC poison system getenv rand srand time clock sleep usleep nanosleep
#pragma GCC poison exit _Exit quick_exit atexit
#pragma GCC poison cout cerr cin clog ifstream ofstream fstream
#pragma GCC poison steady_clock system_clock high_resolution_clock random_device

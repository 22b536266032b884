// Everything of the address arithmetic core.
#pragma once

#include "tessar/ipv4.hpp"
#include "tessar/ipv6.hpp"
#include "tessar/overlap.hpp"
#include "tessar/subnet.hpp"
#include "tessar/supernet.hpp"
#include "tessar/text.hpp"
#include "tessar/u128.hpp"
#include "tessar/vlsm.hpp"

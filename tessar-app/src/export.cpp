/*
 * This definition of export_subnet_table ignores its arguments and does nothing.
 */
#include "export.hpp"

namespace tessar::app {

void export_subnet_table(const TextTable&, std::span<const Network>, bool) {}

}  // namespace tessar::app

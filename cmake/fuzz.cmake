# The fuzzer build (the `fuzz` preset, clang): every target gets libFuzzer's coverage
# instrumentation; the fuzz targets themselves link libFuzzer's main (tessar-core/fuzz).
# Included from the top CMakeLists.txt when TESSAR_BUILD_FUZZ is on, before the targets.

include_guard(GLOBAL)
include(CheckCXXSourceCompiles)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSAR_BUILD_FUZZ needs clang (libFuzzer); use the fuzz preset")
endif()

add_compile_options(-fsanitize=fuzzer-no-link)

# libstdc++ 12 offers std::expected only to a compiler that claims the full C++20 concepts
# feature (__cpp_concepts >= 202002L); clang 14 and 16 do not claim it yet, although they compile
# the parsers' results (all trivially destructible) fine. Claim it for this build when needed.
set(CMAKE_REQUIRED_FLAGS "-std=c++2b")
check_cxx_source_compiles("#include <expected>
std::expected<int, int> probe_value;
int main() { return probe_value.value_or(0); }" TESSAR_HAS_STD_EXPECTED)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT TESSAR_HAS_STD_EXPECTED)
    add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-builtin-macro-redefined;-U__cpp_concepts;-D__cpp_concepts=202002L>")
endif()

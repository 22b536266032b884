#!/usr/bin/env bash
# Checks the facts of a Windows program that no test can run here:
#   - the processor it is built for (the PE machine field);
#   - a GUI program (no console window), large-address-aware, without debug sections and without
#     a COFF symbol table (linked stripped);
#   - it imports only DLLs that a stock Windows 10 or 11 has (so no C++ runtime, libunwind or
#     threading DLL has to lie beside it);
#   - its resources: the manifest, the icon with its six images, the version information.
# Usage: scripts/check_pe.sh EXE MACHINE        MACHINE: AMD64, I386 or ARM64
# Needs llvm-readobj-16 (Debian's llvm-16).
set -euo pipefail

[[ $# -eq 2 ]] || { echo "usage: $0 EXE AMD64|I386|ARM64" >&2; exit 2; }
exe="$1" machine="$2"
[[ -f "$exe" ]] || { echo "check_pe.sh: $exe does not exist" >&2; exit 1; }

# Part of every Windows installation: the system DLLs the program's libraries link against, and
# the Universal C Runtime's API sets.
readonly SYSTEM_DLLS='^(advapi32|comctl32|comdlg32|dwmapi|gdi32|imm32|kernel32|msvcrt|ole32|oleaut32|opengl32|shell32|shlwapi|user32|uxtheme|version|api-ms-win-crt-[a-z0-9-]+-l1-1-0)\.dll$'

failures=0
fail() { printf 'check_pe.sh: %s: %s\n' "$exe" "$*" >&2; failures=$((failures + 1)); }

headers="$(llvm-readobj-16 --file-headers "$exe")"
grep -q "Machine: IMAGE_FILE_MACHINE_${machine} " <<<"$headers" \
    || fail "machine is $(sed -n 's/^ *Machine: //p' <<<"$headers"), not $machine"
grep -q "Subsystem: IMAGE_SUBSYSTEM_WINDOWS_GUI " <<<"$headers" \
    || fail "not a GUI program: $(sed -n 's/^ *Subsystem: //p' <<<"$headers")"
grep -q "IMAGE_FILE_LARGE_ADDRESS_AWARE" <<<"$headers" || fail "not large-address-aware"

symbol_table="$(sed -n 's/^ *PointerToSymbolTable: *//p' <<<"$headers")"
symbol_count="$(sed -n 's/^ *SymbolCount: *//p' <<<"$headers")"
[[ -n "$symbol_table" && -n "$symbol_count" ]] || fail "the file header tells no symbol table pointer or count"
[[ "$symbol_table" =~ ^0x0+$|^0$ && "$symbol_count" == 0 ]] \
    || fail "has a COFF symbol table ($symbol_count symbols at $symbol_table): not linked stripped"

debug_sections="$(llvm-readobj-16 --sections "$exe" | sed -n 's/^ *Name: \(\.debug[^ ]*\).*/\1/p')"
[[ -z "$debug_sections" ]] || fail "has debug sections: $(tr '\n' ' ' <<<"$debug_sections")"

imports="$(llvm-readobj-16 --coff-imports "$exe" | sed -n 's/^ *Name: \([^ ]*\.[dD][lL][lL]\)$/\1/p' | sort -uf)"
[[ -n "$imports" ]] || fail "imports no DLL at all (could not read the import table)"
while IFS= read -r dll; do
    [[ -z "$dll" ]] || grep -qiE "$SYSTEM_DLLS" <<<"$dll" || fail "imports $dll, which Windows does not have"
done <<<"$imports"

# The resource directory: for each type, its ID and how many entries it holds.
resources="$(llvm-readobj-16 --coff-resources "$exe" | awk '
    /^ *Type: / { type = $2; next }
    type != "" && /Number of ID Entries/ { print type, $NF; type = "" }')"
count_of() { awk -v t="$1" '$1 == t { print $2 }' <<<"$resources"; }
[[ "$(count_of MANIFEST)" == 1 ]] || fail "has no manifest resource"
[[ "$(count_of GROUP_ICON)" == 1 ]] || fail "has no icon resource"
[[ "$(count_of ICON)" == 6 ]] || fail "its icon has $(count_of ICON) images, not 6 (16, 24, 32, 48, 64, 256 px)"
[[ "$(count_of VERSIONINFO)" == 1 ]] || fail "has no version information"
# The version block's texts are UTF-16.
version_texts="$(strings -e l "$exe")"
grep -qx "Tessarine" <<<"$version_texts" || fail "the version information names no product Tessarine"
grep -qx "Brisvane" <<<"$version_texts" || fail "the version information names no maker Brisvane"

size="$(stat -c %s "$exe")"
if [[ $failures -gt 0 ]]; then
    exit 1
fi
printf '%s: %s, GUI, %s bytes, imports %s\n' "$exe" "$machine" "$size" "$(tr '\n' ' ' <<<"$imports" | sed 's/ $//')"

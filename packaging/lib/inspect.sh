# shellcheck shell=bash disable=SC2154  # root, work and suffix are packaging/release's
# What a released binary is, as readelf, nm, hardening-check and objdump show it.

# What readelf shows of a released ELF binary: linked statically or dynamically as
# LINKING says, stripped, with no compiler identification, read-only relocations, a stack
# that cannot be executed and, where it is position-independent, immediate binding.
# Position independence is required but for a static binary of a target whose C library
# has no static-pie start file: elf_facts FILE static|dynamic
elf_facts() {
  local file=$1 linking=$2 program dynamic sections
  program="$(readelf -lW "$file")" dynamic="$(readelf -dW "$file")" sections="$(readelf -SW "$file")"
  if [ "$linking" = static ]; then
    ! grep -q 'INTERP' <<<"$program" || { echo "it has a program interpreter"; return 1; }
    ! grep -q '(NEEDED)' <<<"$dynamic" || { echo "it needs a shared library"; return 1; }
    echo "no program interpreter, no shared library"
  else
    grep '(NEEDED)' <<<"$dynamic"
  fi
  if grep -q 'Elf file type is DYN' <<<"$program"; then
    grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || { echo "a DYN file but no PIE"; return 1; }
    grep -Eq '\(FLAGS_1\).*\bNOW\b|\(BIND_NOW\)|\(FLAGS\).*\bBIND_NOW\b' <<<"$dynamic" ||
      { echo "relocations are not bound at start"; return 1; }
    echo "position-independent executable, relocations bound at start"
  elif [ "$linking" = static ]; then
    echo "not position-independent: the target's C library has no static-pie start file"
  else
    echo "not a position-independent executable"
    return 1
  fi
  grep -q 'GNU_RELRO' <<<"$program" || { echo "no read-only relocations"; return 1; }
  grep -E 'GNU_STACK' <<<"$program" | grep -Eq ' RW  ' || { echo "the stack is executable"; return 1; }
  echo "read-only relocations, a stack that cannot be executed"
  ! grep -q ' .symtab ' <<<"$sections" || { echo "it is not stripped"; return 1; }
  ! grep -q ' .comment ' <<<"$sections" || { echo "it has a .comment section"; return 1; }
  echo "stripped, no .comment"
}

# The oldest Linux kernel that an ELF binary runs on, from its ABI note, such as 3.2.0.
minimum_kernel() {
  readelf -nW "$1" | sed -n 's/.*OS: Linux, ABI: *\([0-9.]*\).*/\1/p'
}

# Each DOCUMENT says, on the line that names the download NAME (such as linux-riscv64),
# that it needs the kernel that the binary FILE needs, as "Linux 4.15.0 or newer":
# kernel_stated FILE NAME DOCUMENT...
kernel_stated() {
  local file=$1 name=$2 kernel document
  shift 2
  kernel="$(minimum_kernel "$file")"
  [ -n "$kernel" ] || { echo "no ABI note names a kernel"; return 1; }
  echo "needs Linux $kernel or newer"
  for document in "$@"; do
    grep -F -- "$name" "$document" | grep -qF "Linux $kernel or newer" ||
      { echo "$(basename "$document") does not say 'Linux $kernel or newer' for $name"; return 1; }
  done
}

# The program's own objects, as the release build in FOLDER compiled them, call the stack
# protector and fortified C library functions. A static binary carries the C library's
# own calls of both whatever the flags, so the objects are where the flags show.
protected_objects() {
  local folder=$1 undefined
  undefined="$(nm -u "$folder"/CMakeFiles/sorvane.dir/frontend/*.o \
    "$folder"/libsorvane_frontend.a "$folder"/libsorvane_tree.a)"
  grep -q '__stack_chk_fail' <<<"$undefined" || { echo "no stack protector"; return 1; }
  grep -oE '__[a-z]+_chk$' <<<"$undefined" | sort -u | tr '\n' ' ' | grep . ||
    { echo "no fortified function"; return 1; }
  echo "stack protector: __stack_chk_fail"
}

# hardening-check on a dynamically linked binary: yes for each of these.
hardened() {
  local report fact
  report="$(hardening-check "$1")"
  echo "$report"
  for fact in "Position Independent Executable" "Stack protected" "Fortify Source functions" \
              "Read-only relocations" "Immediate binding"; do
    grep -q "$fact: yes" <<<"$report" || return 1
  done
}

# What objdump shows of a released Windows binary: no DLL but the system's, ASLR (with
# high-entropy addresses for a 64-bit one), DEP, and no time stamp.
pe_facts() {
  local file=$1 headers dlls flags=(DYNAMIC_BASE NX_COMPAT) flag
  headers="$(objdump -p "$file")"
  dlls="$(grep 'DLL Name:' <<<"$headers" | awk '{print $3}' | sort | tr '\n' ' ')"
  echo "imports: $dlls"
  [ "$dlls" = "KERNEL32.dll msvcrt.dll " ] || return 1
  ! grep -Eq '^Magic.*\(PE32\+\)' <<<"$headers" || flags+=(HIGH_ENTROPY_VA)
  for flag in "${flags[@]}"; do
    grep -qw "$flag" <<<"$headers" || { echo "no $flag"; return 1; }
  done
  echo "DllCharacteristics: ${flags[*]}"
  grep -q 'Time/Date.*Thu Jan  1 00:00:00 1970' <<<"$headers" || { echo "a time stamp"; return 1; }
  echo "no time stamp"
}

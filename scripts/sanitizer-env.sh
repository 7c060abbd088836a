# Sourced by scripts/sanitize.sh and scripts/fuzz.sh: how the sanitized
# programs run. Headless Qt, SDL's dummy driver, and a session bus address
# that says "none" (without one SDL forks dbus-launch, which can hang under
# ASan). scripts/lsan.supp names the one leak that is not ours.
_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export QT_QPA_PLATFORM=offscreen
export SDL_AUDIODRIVER=dummy
export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$_here/lsan.supp:print_suppressions=0}
unset _here

# What the kernel tells of a running program, for the end-to-end tests that
# must know it has taken its keys or blocks (Linux /proc). Source it.
#
# Only what the kernel's interface promises is read: the bytes a process has
# read (/proc/PID/io) and the system call it is blocked in (the first field of
# /proc/PID/syscall). The kernel's own names for where a process sleeps change
# from one release to the next, so no test reads them.

# syscall_number NAME: the number of the system call on this machine, from
# its own headers (empty where the machine has no such call, as aarch64 has
# no poll).
syscall_number() {
  local number
  number=$(printf '#include <sys/syscall.h>\nSYS_%s\n' "$1" | "${E2E_CPP:-g++}" -E -P -x c - 2>/dev/null | tail -n 1)
  [[ $number =~ ^[0-9]+$ ]] && echo "$number"
}
# The program waits for a key in poll (ppoll where the C library has no
# poll), and a write to a stopped terminal blocks in write.
SYSCALLS_KEY_WAIT=" $(syscall_number poll) $(syscall_number ppoll) "
SYSCALLS_WRITE=" $(syscall_number write) "
[[ $SYSCALLS_KEY_WAIT =~ [0-9] && $SYSCALLS_WRITE =~ [0-9] ]] ||
  { echo "process.sh: no system call numbers from <sys/syscall.h> (is g++ installed?)" >&2; exit 2; }

# process_reads PID: the bytes the process has read so far, of files and keys.
process_reads() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
# process_blocks_in PID NUMBERS: the process is blocked in one of the system
# calls whose numbers the blank-separated list holds (the file says
# "running" while it runs, and nothing once it has gone).
process_blocks_in() {
  local call
  call=$(cut -d ' ' -f 1 "/proc/$1/syscall" 2>/dev/null) || return 1
  [[ $call =~ ^[0-9]+$ && $2 == *" $call "* ]]
}
process_waits_for_key() { process_blocks_in "$1" "$SYSCALLS_KEY_WAIT"; }
process_blocks_writing() { process_blocks_in "$1" "$SYSCALLS_WRITE"; }

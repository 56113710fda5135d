# What the kernel tells of a running program, for the end-to-end tests that
# must know it has taken its keys or blocks (Linux /proc). Source it.

# process_reads PID: the bytes the process has read so far, of files and keys.
process_reads() { awk '$1 == "rchar:" { print $2 }' "/proc/$1/io"; }
# process_sleeps_in PID PATTERN: the process sleeps where the kernel's name
# for it (/proc/PID/wchan) matches: poll_schedule_timeout* while it waits for
# a key, wait_woken while its write to a stopped terminal waits.
process_sleeps_in() {
  # shellcheck disable=SC2053  # the pattern is one
  [[ $(cat "/proc/$1/wchan" 2>/dev/null) == $2 ]]
}
process_waits_for_key() { process_sleeps_in "$1" 'poll_schedule_timeout*'; }

#!/usr/bin/env bash
# The data file on the real file system, with keys on standard input: the
# bytes of a saved file, names found without regard to case, and each error
# the file system gives, with the report line and, after a failed save, the
# earlier file byte for byte as it was and nothing else left beside it.
# Cases that need what the machine does not allow (mounting a file system,
# another user) are skipped with status 77 and a message.
#
#   data_files.sh PATH-TO-PLINAR CASE
set -euo pipefail

source "$(dirname "$0")/redirected_lib.sh"

mounted=
cleanup() {
  cd /
  [[ -z $mounted ]] || umount "$mounted" 2>/dev/null || true
  chmod -R u+rwx "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir "$work/dir"
cd "$work/dir"

skip() {
  echo "SKIP: $*"
  exit 77
}

no_report() {
  ! grep -aq ' in module PLINAR   at address ' "$work/transcript" || fail "the run ended with a report"
}

# The pairs (1, 2.5), (2, 3.9), (3, 6.1) typed in, in the data-entry menu.
EXAMPLE=$(pair_keys "1 2 3" "2.5 3.9 6.1")
printf ' 3 \r\n 1             2.5 \r\n 2             3.9 \r\n 3             6.1 \r\n 5             5             1 \r\n' \
  >"$work/example"
EARLIER=$' 1 \r\n 7             7 \r\n 5             5             1 \r\n'

# An earlier DATOS.DAT in DIR; after the run it must be as it was and alone.
earlier() {
  printf '%s' "$EARLIER" >"$1/DATOS.DAT"
  cp "$1/DATOS.DAT" "$work/earlier"
}
earlier_intact() {
  cmp -s "$work/earlier" "$1/DATOS.DAT" || fail "the earlier file changed: $(od -c "$1/DATOS.DAT" | head -n 5)"
  local left
  left=$(ls -A "$1")
  [[ $left == "${2:-DATOS.DAT}" ]] || fail "the directory holds \"$left\", not only the earlier file"
}

# play_bounded KEYS: play, with 64 MB of address space for the run: a
# load of any file fits in it.
play_bounded() {
  command -v prlimit >/dev/null || skip "bounding the run's memory needs prlimit"
  play "$1" prlimit --as=$((64 << 20))
}

# A file of 200 pairs in the very bytes a save of them writes.
two_hundred_pairs() {
  printf ' 200 \r\n'
  local i
  for i in $(seq 200); do printf '%-14s%s\r\n' " $i " " $((2 * i)) "; done
  printf ' 5             5             1 \r\n'
}

# The run as another user, for the cases where root's rights would hide
# what is checked; sets RUNNER. Skips when the machine cannot.
as_nobody() {
  [[ $(id -u) == 0 ]] || skip "making a file of another user's needs root"
  command -v setpriv >/dev/null || skip "running as another user needs setpriv"
  chmod 755 "$work"
  RUNNER=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  "${RUNNER[@]}" test -x "$PLINAR" || skip "the program cannot be run as user 65534 from $PLINAR"
}

# saves_killed SIGNAL: runs of 200-pair saves ended by the signal at random
# moments, until the deadline. After each the directory holds the earlier or
# the new file whole and nothing else. Against SIGKILL, which no handler
# sees, the new file has no name until it is complete and then is renamed at
# once: only a kill between those two steps leaves its name. Saves back to
# back, as here, spend a few hundredths of their time there; an ordinary save
# named the file for all of its writing (most of the runs here left it).
saves_killed() {
  two_hundred_pairs >"$work/pairs"
  cp "$work/pairs" PARES.DAT
  local keys='1\r8\rPARES\r' i
  for i in $(seq 300); do keys+='7\rDATOS\r'; done
  printf '%b' "$keys" >"$work/keys"
  local deadline=$((SECONDS + 20)) runs=0 new=0 left=0 pid listing
  # With job control a job in the background keeps SIGINT as it is; without
  # it the shell starts the job with SIGINT ignored.
  set -m
  while ((SECONDS < deadline)); do
    earlier .
    "$PLINAR" <"$work/keys" >/dev/null 2>&1 &
    pid=$!
    # A moment of up to 50 ms: before the first save ends, or in a later one.
    sleep "0.0$((RANDOM % 50))"
    kill -0 "$pid" 2>/dev/null || fail "the run ended before the signal"
    kill -s "$1" "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    runs=$((runs + 1))
    listing=$(ls -A)
    if [[ $1 == KILL && $listing == $'DATOS.DAT\nDATOS.DAT.plinar-'$pid-*$'\nPARES.DAT' ]]; then
      left=$((left + 1))
      rm -f DATOS.DAT.plinar-*
      listing=$(ls -A)
    fi
    [[ $listing == $'DATOS.DAT\nPARES.DAT' ]] || fail "after $runs runs, SIG$1 left: $listing"
    if cmp -s DATOS.DAT "$work/pairs"; then
      new=$((new + 1))
    elif ! cmp -s DATOS.DAT "$work/earlier"; then
      fail "after $runs runs, SIG$1 left DATOS.DAT neither old nor new: $(od -c DATOS.DAT | tail -n 3)"
    fi
  done
  ((runs >= 20)) || fail "only $runs runs within the deadline"
  ((left * 10 <= runs)) || fail "SIGKILL left the temporary file in $left of $runs runs"
  echo "$runs runs ended by SIG$1, $new with the new file, $left with the temporary left"
}

# A small file system of its own, for the cases that need one.
mount_tmpfs() {
  [[ $(id -u) == 0 ]] || skip "mounting a small file system needs root"
  mkdir "$work/small"
  mount -t tmpfs -o "size=$1,mode=0755" plinar-e2e "$work/small" 2>/dev/null ||
    skip "this machine does not allow mounting a tmpfs"
  mounted=$work/small
}

case $CASE in
  save-example)
    play "${EXAMPLE}7\\rdatos\\r"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT is not the 101 bytes of the example: $(od -c DATOS.DAT)"
    [[ $(ls -A) == DATOS.DAT ]] || fail "the directory holds $(ls -A)"
    ;;
  save-replaces)
    earlier .
    chmod 640 DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    [[ $(stat -c %a DATOS.DAT) == 640 ]] || fail "the permissions became $(stat -c %a DATOS.DAT), not 640"
    [[ $(ls -A) == DATOS.DAT ]] || fail "the directory holds $(ls -A)"
    ;;
  case-insensitive)
    mkdir Sub
    cp "$work/example" Sub/datos.dat
    play '1\r8\rsub\\DATOS\r6\rx7\rSUB/Datos\r'
    no_report
    grep -aqx ' 2             2             3.9 ' "$work/transcript" || fail "the listing does not show the loaded pairs"
    [[ $(ls -A Sub) == datos.dat ]] || fail "Sub holds $(ls -A Sub), not only datos.dat"
    cmp -s "$work/example" Sub/datos.dat || fail "Sub/datos.dat is not the saved example"
    ;;
  bad-name)
    play "${EXAMPLE}7\\rMEDIDAS2024\\r"
    report "Bad file name"
    [[ -z $(ls -A) ]] || fail "something was written: $(ls -A)"
    ;;
  missing-directory)
    play "${EXAMPLE}7\\rNADA\\\\DATOS\\r"
    report "Path not found"
    ;;
  directory-name)
    mkdir datos.dat
    play "${EXAMPLE}7\\rDATOS\\r"
    report "Path/File access error"
    [[ $(ls -A) == datos.dat ]] || fail "the directory holds $(ls -A)"
    ;;
  read-only-file)
    earlier .
    chmod 444 DATOS.DAT
    play "${EXAMPLE}7\\rdatos\\r"
    report "Path/File access error"
    earlier_intact .
    ;;
  read-only-directory)
    earlier .
    runner=()
    if [[ $(id -u) == 0 ]]; then
      # Root writes into any directory: the run is made as nobody's.
      command -v setpriv >/dev/null || skip "running as root without setpriv to run as another user"
      chmod 755 "$work"
      chown -R 65534:65534 .
      runner=(setpriv --reuid=65534 --regid=65534 --clear-groups)
      "${runner[@]}" test -x "$PLINAR" || skip "the program cannot be run as user 65534 from $PLINAR"
    fi
    chmod 555 .
    play "${EXAMPLE}7\\rDATOS\\r" "${runner[@]}"
    report "Permission denied"
    earlier_intact .
    ;;
  read-only-file-system)
    mount_tmpfs 64k
    earlier "$mounted"
    mount -o remount,ro "$mounted" || skip "this machine does not allow remounting read-only"
    cd "$mounted"
    play "${EXAMPLE}7\\rDATOS\\r"
    report "Permission denied"
    earlier_intact "$mounted"
    ;;
  disk-full)
    # Two pages: the earlier file takes one, a filler the other.
    mount_tmpfs 8k
    earlier "$mounted"
    dd if=/dev/zero of="$mounted/FILLER" bs=4096 count=1 status=none 2>/dev/null || true
    cd "$mounted"
    play "${EXAMPLE}7\\rDATOS\\r"
    report "Disk full"
    earlier_intact "$mounted" $'DATOS.DAT\nFILLER'
    ;;
  too-many-files)
    # Once the program runs, it may open no file more.
    earlier .
    mkfifo "$work/fifo"
    "$PLINAR" <"$work/fifo" >"$work/transcript" 2>"$work/stderr" &
    pid=$!
    exec 3>"$work/fifo"
    printf '%b' "$EXAMPLE" >&3
    for _ in $(seq 100); do grep -aq '10)Menú Principal' "$work/transcript" && break; sleep 0.05; done
    prlimit --pid "$pid" --nofile=3:3 || skip "prlimit cannot limit the open files here"
    printf '7\rDATOS\r' >&3
    exec 3>&-
    wait "$pid" || fail "exit status $?, not 0"
    report "Too many files"
    earlier_intact .
    ;;
  load-missing)
    play '1\r8\rDATOS\r'
    report "File not found"
    ;;
  load-missing-directory)
    play '1\r8\rNADA\\DATOS\r'
    report "Path not found"
    ;;
  load-directory)
    mkdir DATOS.DAT
    play '1\r8\rdatos\r'
    report "Path/File access error"
    ;;
  load-short)
    printf '3\r\n1,2\r\n3,4\r\n' >DATOS.DAT
    play '1\r8\rDATOS\r'
    report "Input past end of file"
    ;;
  load-overflow)
    printf '40000\r\n' >DATOS.DAT
    play '1\r8\rDATOS\r'
    report "Overflow"
    ;;
  load-fifo)
    # Nobody writes into it: opening it to read would wait for ever.
    mkfifo DATOS.DAT
    play '1\r8\rDATOS\r'
    report "Path/File access error"
    ;;
  load-device)
    # Zeros for ever, through a link.
    ln -s /dev/zero DATOS.DAT
    play_bounded '1\r8\rDATOS\r'
    report "Path/File access error"
    ;;
  load-socket)
    perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => "DATOS.DAT") or exit 1' ||
      skip "perl cannot make a socket here"
    play '1\r8\rDATOS\r'
    report "Path/File access error"
    ;;
  load-huge)
    # 2 GB of nothing but NUL characters, which hold no item; then the end.
    truncate -s 2G DATOS.DAT
    play_bounded '1\r8\rDATOS\r'
    report "Input past end of file"
    ;;
  load-long-item)
    # A count of 200 MB, all but its first digit no part of a number.
    { printf '1'; head -c $((200 << 20)) /dev/zero | tr '\0' x; printf '\r\n 7 7 5 5 1 \r\n'; } >DATOS.DAT
    play_bounded '1\r8\rDATOS\r6\r'
    no_report
    grep -aqx ' 1             7             7 ' "$work/transcript" || fail "the listing does not show the pair"
    ;;
  save-fifo)
    # A pipe is no file to be replaced: it stays as it was.
    mkfifo DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    report "Path/File access error"
    [[ -p DATOS.DAT && $(ls -A) == DATOS.DAT ]] || fail "the pipe was replaced: $(ls -lA)"
    ;;
  save-not-writable)
    # Another user's file, in a directory where anybody may make and remove
    # files: the rename could replace it; this user may not write it.
    as_nobody
    earlier .
    chmod 644 DATOS.DAT
    chmod 777 .
    play "${EXAMPLE}7\\rDATOS\\r" "${RUNNER[@]}"
    report "Path/File access error"
    earlier_intact .
    [[ $(stat -c %u DATOS.DAT) == 0 ]] || fail "DATOS.DAT now belongs to user $(stat -c %u DATOS.DAT)"
    ;;
  save-writable-by-group)
    # The same, where the file's group may write and the user is in it.
    as_nobody
    earlier .
    chgrp 65534 DATOS.DAT
    chmod 664 DATOS.DAT
    chmod 777 .
    play "${EXAMPLE}7\\rDATOS\\r" "${RUNNER[@]}"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    # nobody may not give a file to root: the file is written in place.
    [[ $(stat -c %u:%g:%a DATOS.DAT) == 0:65534:664 ]] || fail "DATOS.DAT is now $(stat -c %U:%G:%a DATOS.DAT)"
    [[ $(ls -A) == DATOS.DAT ]] || fail "the directory holds $(ls -A)"
    ;;
  save-in-place-disk-full)
    # Root's file that user nobody may write through its group: nobody may
    # not make a new file of root's, so the save writes the old one in
    # place; with no room for the new contents it stays as it was.
    as_nobody
    mount_tmpfs 8k
    earlier "$mounted"
    chgrp 65534 "$mounted/DATOS.DAT"
    chmod 664 "$mounted/DATOS.DAT"
    dd if=/dev/zero of="$mounted/FILLER" bs=4096 count=1 status=none 2>/dev/null || true
    chmod 777 "$mounted"
    two_hundred_pairs >"$work/PARES.DAT"
    cd "$mounted"
    play '1\r8\r..\\PARES\r7\rDATOS\r' "${RUNNER[@]}"
    report "Disk full"
    earlier_intact "$mounted" $'DATOS.DAT\nFILLER'
    [[ $(stat -c %u:%g:%a DATOS.DAT) == 0:65534:664 ]] || fail "DATOS.DAT is now $(stat -c %U:%G:%a DATOS.DAT)"
    ;;
  save-stale-temporary)
    # A run of the same process id (in a container, say) left the name this
    # run tries first: it is passed over, and stays.
    earlier .
    printf '%b' "${EXAMPLE}7\\rDATOS\\r" >"$work/keys"
    timeout 30 bash -c 'printf stale >DATOS.DAT.plinar-$$-0; printf stale >DATOS.DAT.plinar-$$-1; exec "$0"' "$PLINAR" \
      <"$work/keys" >"$work/transcript" 2>"$work/stderr" || fail "exit status $?, not 0"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    names=$(ls -A)
    [[ $names == $'DATOS.DAT\nDATOS.DAT.plinar-'*$'-0\nDATOS.DAT.plinar-'*-1 ]] || fail "the directory holds $names"
    for stale in DATOS.DAT.plinar-*; do
      [[ $(cat "$stale") == stale ]] || fail "$stale changed"
    done
    ;;
  save-planted-link | load-planted-link)
    # In a sticky folder that anybody may write, user nobody links DATOS.DAT
    # to a file only root may read and write. Root's save or load does not
    # follow it.
    as_nobody
    printf '%s' "$EARLIER" >"$work/victim"
    chmod 600 "$work/victim"
    cp "$work/victim" "$work/earlier"
    chmod 1777 .
    "${RUNNER[@]}" ln -s "$work/victim" DATOS.DAT
    if [[ $CASE == save-* ]]; then
      play "${EXAMPLE}7\\rDATOS\\r"
    else
      play '1\r8\rDATOS\r6\r'
    fi
    report "Path/File access error"
    cmp -s "$work/earlier" "$work/victim" || fail "the file the link leads to changed"
    [[ -L DATOS.DAT && $(ls -A) == DATOS.DAT ]] || fail "the link was replaced: $(ls -lA)"
    ;;
  save-keeps-owner)
    # Root replaces nobody's file: it stays nobody's, who may still read it.
    as_nobody
    earlier .
    chown 65534:65534 DATOS.DAT
    chmod 640 DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    [[ $(stat -c %u:%g:%a DATOS.DAT) == 65534:65534:640 ]] || fail "DATOS.DAT is now $(stat -c %U:%G:%a DATOS.DAT)"
    "${RUNNER[@]}" cat DATOS.DAT >/dev/null || fail "its owner can no longer read DATOS.DAT"
    ;;
  save-set-ids)
    # Set-user-id and set-group-id are never given to the new contents.
    as_nobody
    earlier .
    chown 65534:65534 DATOS.DAT
    chmod 6777 DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    [[ $(stat -c %u:%g:%a DATOS.DAT) == 65534:65534:777 ]] || fail "DATOS.DAT is now $(stat -c %U:%G:%a DATOS.DAT)"
    ;;
  save-link-loop-self | save-link-loop-pair | save-link-loop-chain)
    # Links that go round, or 42 of them (the host follows 40): a save
    # refuses them as a load does, and they stay as they were.
    earlier .
    mv DATOS.DAT REAL.DAT
    case ${CASE#save-link-loop-} in
      self) ln -s DATOS.DAT DATOS.DAT ;;
      pair) ln -s OTRO.DAT DATOS.DAT && ln -s DATOS.DAT OTRO.DAT ;;
      chain)
        ln -s L1 DATOS.DAT
        for i in $(seq 40); do ln -s "L$((i + 1))" "L$i"; done
        ln -s REAL.DAT L41
        ;;
    esac
    before=$(ls -l --time-style=+ | sort)
    play "${EXAMPLE}7\\rDATOS\\r"
    report "File not found"
    [[ $(ls -l --time-style=+ | sort) == "$before" ]] || fail "the links changed: $(ls -lA)"
    cmp -s "$work/earlier" REAL.DAT || fail "REAL.DAT changed"
    play '1\r8\rDATOS\r'
    report "File not found"
    ;;
  save-long-link-target)
    # The new file is made beside the file of 250 characters' name.
    long=$(printf 'A%.0s' $(seq 250))
    ln -s "$long" DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    cmp -s "$work/example" "$long" || fail "the file the link leads to is not the saved example"
    [[ -L DATOS.DAT && $(ls -A | wc -l) == 2 ]] || fail "left behind: $(ls -A)"
    ;;
  save-symbolic-link)
    mkdir REAL
    earlier REAL
    ln -s REAL/DATOS.DAT DATOS.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    [[ -L DATOS.DAT && $(readlink DATOS.DAT) == REAL/DATOS.DAT ]] || fail "the link was replaced: $(ls -lA)"
    cmp -s "$work/example" REAL/DATOS.DAT || fail "the file the link leads to was not replaced"
    [[ $(ls -A REAL) == DATOS.DAT && $(ls -A) == $'DATOS.DAT\nREAL' ]] || fail "left behind: $(ls -AR)"
    ;;
  save-hard-link)
    earlier .
    ln DATOS.DAT OTRO.DAT
    play "${EXAMPLE}7\\rDATOS\\r"
    no_report
    cmp -s "$work/example" DATOS.DAT || fail "DATOS.DAT was not replaced"
    cmp -s "$work/earlier" OTRO.DAT || fail "the other name of the file changed"
    ;;
  saves-killed-*)
    saves_killed "${CASE#saves-killed-}"
    ;;
  *)
    echo "unknown case $CASE" >&2
    exit 2
    ;;
esac
echo "PASS: data files $CASE"

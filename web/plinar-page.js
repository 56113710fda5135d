// The page around the program: the terminal (xterm.js with Sixel pictures),
// the typed bytes handed to the program as it asks for them, the files of
// the run (web/plinar-files.js), and a new run once a run has ended.
'use strict';

(function () {

  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16, cursorBlink: false,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
  });
  term.loadAddon(new ImageAddon.ImageAddon({ sixelSupport: true }));
  term.open(document.getElementById('terminal'));
  window.plinarTerminal = term;

  // The bytes typed and not yet taken, in pieces of at most PIECE bytes, and
  // the program's wait for them. Each byte is taken in constant time, and a
  // long paste is handed over in slices of SLICE_MS, each in a task of its
  // own: between two the page paints and takes events, however long the
  // paste and whatever the program does with it.
  const PIECE = 256;
  const SLICE_MS = 20;
  let pieces = [];
  let first = 0;  // the piece being taken
  let at = 0;     // the next byte in it
  let sliceStart = 0;
  let resting = false;  // a slice over, the next one for the next task
  let waiter = null;
  const encoder = new TextEncoder();
  const nextTask = new MessageChannel();
  nextTask.port1.onmessage = () => {
    resting = false;
    sliceStart = performance.now();
    if (waiter) waiter();
  };
  term.onData((text) => {
    sliceStart = performance.now();
    const bytes = encoder.encode(text);
    for (let start = 0; start < bytes.length; start += PIECE) pieces.push(bytes.subarray(start, start + PIECE));
    if (waiter) waiter();
  });

  function takeByte() {
    const piece = pieces[first];
    const byte = piece[at++];
    if (at === piece.length) {
      pieces[first++] = null;
      at = 0;
      if (first === pieces.length) {
        pieces = [];
        first = 0;
      } else if (performance.now() - sliceStart > SLICE_MS) {
        resting = true;
        nextTask.port2.postMessage(null);
      }
    }
    return byte;
  }

  function dropTyped() {
    pieces = [];
    first = at = 0;
  }

  let audio = null;
  window.plinarBells = 0;
  term.onBell(() => {
    window.plinarBells++;
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (e) { /* a page without sound rings silently */ }
  });

  const files = PlinarFiles.create('/plinar', 'IMPRESOR.TXT', () => term.focus());

  function cellSize() {
    const screen = document.querySelector('#terminal .xterm-screen');
    return {
      width: Math.max(1, Math.floor(screen.clientWidth / term.cols)),
      height: Math.max(1, Math.floor(screen.clientHeight / term.rows)),
    };
  }

  function nextByte(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      const take = () => {
        if (first === pieces.length || resting) return false;
        waiter = null;
        if (timer !== null) clearTimeout(timer);
        resolve(takeByte());
        return true;
      };
      if (take()) return;
      // The rest of a paste has arrived, even while it waits for its task.
      if (timeoutMs === 0 && !resting) return resolve(-1);
      waiter = take;
      if (timeoutMs > 0) {
        timer = setTimeout(() => { waiter = null; resolve(-1); }, timeoutMs);
      }
    });
  }

  function runEnded() {
    document.getElementById('ended').hidden = false;
    window.plinarRunEnded = true;
  }

  function start() {
    dropTyped();
    waiter = null;
    window.plinarRunEnded = false;
    document.getElementById('ended').hidden = true;
    term.reset();
    const page = { write: (bytes) => term.write(bytes), nextByte, cellSize, keepFile: files.keep, runEnded,
                   dropTyped };
    createPlinar({
      plinarPage: page,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      preRun: [(instance) => {
        // The program's folder is filled from the browser's storage before
        // the run starts.
        instance.addRunDependency('plinar-storage');
        files.fill(instance.FS).then(() => instance.removeRunDependency('plinar-storage'));
      }],
    });
    term.focus();
  }

  document.getElementById('again').addEventListener('click', start);
  start();
})();

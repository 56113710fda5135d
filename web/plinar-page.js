// The page around the program: the terminal (xterm.js with Sixel pictures)
// sized to the window, the typed bytes handed to the program as it asks for
// them, copying beside the break key, the keys a phone lacks, the picture
// kept as a PNG file, the files of the run (web/plinar-files.js), a new run
// once a run has ended, and the worker that keeps the page offline.
'use strict';

(function () {

  const READER_KEY = 'plinar-screen-reader';
  const readerBox = document.getElementById('screen-reader');
  readerBox.checked = localStorage.getItem(READER_KEY) === '1';
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, fontSize: 16, cursorBlink: false,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
    screenReaderMode: readerBox.checked,
  });
  term.loadAddon(new ImageAddon.ImageAddon({ sixelSupport: true }));
  const termBox = document.getElementById('terminal');
  term.open(termBox);
  window.plinarTerminal = term;
  // The rows reach assistive technology in the terminal's screen-reader
  // mode, switched from the page and remembered.
  readerBox.addEventListener('change', () => {
    term.options.screenReaderMode = readerBox.checked;
    localStorage.setItem(READER_KEY, readerBox.checked ? '1' : '0');
  });

  // The bytes typed and not yet taken, in the pieces they came in, and the
  // program's wait for them. The program takes all that have arrived at once
  // (takeTyped), and a long paste is handed over in slices of SLICE_MS of
  // the program's time, each in a task of its own: between two the page
  // paints and takes events, however long the paste and whatever the program
  // does with it.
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
  function type(text) {
    sliceStart = performance.now();
    const bytes = encoder.encode(text);
    if (bytes.length > 0) pieces.push(bytes);
    if (waiter) waiter();
  }
  term.onData(type);

  // Ctrl+C (or Cmd+C) copies a selection and leaves the run alone; without
  // one it is the break. Ctrl+Shift+C always copies.
  term.attachCustomKeyEventHandler((event) => {
    if (event.code !== 'KeyC' || !(event.ctrlKey || event.metaKey) || event.altKey) return true;
    const copies = event.shiftKey || term.hasSelection();
    if (event.type === 'keydown') {
      if (copies) {
        if (term.hasSelection()) document.execCommand('copy');
      } else if (event.metaKey) {
        type('\x03');
      }
    }
    if (copies || event.metaKey) {
      event.preventDefault();
      return false;
    }
    return true;
  });

  // Whether a byte typed may be taken now: the slice of a long paste that is
  // over waits for its task.
  function arrived() {
    return first < pieces.length && !resting;
  }

  // Up to most of the bytes typed, taken now; none once the program has had
  // its slice since the page last ran.
  function takeTyped(most) {
    if (!arrived()) return new Uint8Array(0);
    if (performance.now() - sliceStart > SLICE_MS) {
      resting = true;
      nextTask.port2.postMessage(null);
      return new Uint8Array(0);
    }
    const taken = new Uint8Array(most);
    let size = 0;
    while (size < most && first < pieces.length) {
      const piece = pieces[first];
      const count = Math.min(most - size, piece.length - at);
      taken.set(piece.subarray(at, at + count), size);
      size += count;
      at += count;
      if (at === piece.length) {
        pieces[first++] = null;
        at = 0;
      }
    }
    if (first === pieces.length) {
      pieces = [];
      first = 0;
    }
    return taken.subarray(0, size);
  }

  // Whether a byte may be taken, after letting the page run until one may,
  // for up to timeoutMs (for ever when negative, for a moment when 0). The
  // rest of a paste has arrived even while it waits for its task: the wait
  // ends with that task, whatever the time.
  function waitTyped(timeoutMs) {
    return new Promise((resolve) => {
      let timer = null;
      const done = () => {
        if (resting) return;
        waiter = null;
        if (timer !== null) clearTimeout(timer);
        sliceStart = performance.now();
        resolve(first < pieces.length ? 1 : 0);
      };
      if (arrived() && timeoutMs !== 0) return done();
      waiter = done;
      if (timeoutMs >= 0) timer = setTimeout(done, timeoutMs);
    });
  }

  function dropTyped() {
    pieces = [];
    first = at = 0;
  }

  // The bell rings after the terminal has shown what came with it.
  let audio = null;
  window.plinarBells = 0;
  function ring() {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.type = 'square';
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    } catch (e) { /* a page without sound rings silently */ }
  }
  term.onBell(() => {
    window.plinarBells++;
    setTimeout(ring, 0);
  });

  const files = PlinarFiles.create('/plinar', 'IMPRESOR.TXT', () => term.focus());

  // The terminal as wide as the window lets it be, and no taller than the
  // window below the help: the font size whose cells are a whole number of
  // pixels wide (so that the picture, drawn cell by cell, lies exactly over
  // the text) and whose 80 x 25 cells fit.
  function fitTerminal() {
    const screen = termBox.querySelector('.xterm-screen');
    const box = () => screen.getBoundingClientRect();
    const room = termBox.parentElement.clientWidth - (termBox.offsetWidth - screen.offsetWidth);
    // Below the help, when that leaves the terminal most of the window.
    const top = termBox.getBoundingClientRect().top + window.scrollY;
    const height = Math.max(window.innerHeight * 0.6, window.innerHeight - top - 8 -
      (termBox.offsetHeight - screen.offsetHeight) - document.getElementById('keys').offsetHeight);
    let size = term.options.fontSize;
    // The cells grow with the font size nearly in proportion.
    const tall = box().height / 25 / (box().width / 80);
    for (let width = Math.max(3, Math.floor(Math.min(room / 80, height / 25 / tall))); width >= 3; width--) {
      for (let step = 0; step < 8 && Math.round(box().width) !== 80 * width; step++) {
        size = Math.max(3, size * (80 * width - 0.25) / box().width);
        term.options.fontSize = size;
      }
      if (box().width <= room + 0.5 && box().height <= height) break;
    }
  }
  let fitting = false;
  window.addEventListener('resize', () => {
    if (fitting) return;
    fitting = true;
    requestAnimationFrame(() => { fitting = false; fitTerminal(); });
  });
  fitTerminal();

  // A tap on the terminal brings up a touch screen's keyboard; the row of
  // keys that a phone lacks types them.
  termBox.addEventListener('click', () => term.focus());
  for (const key of document.querySelectorAll('#keys button')) {
    key.addEventListener('mousedown', (event) => event.preventDefault());
    key.addEventListener('click', () => {
      type(JSON.parse('"' + key.dataset.bytes + '"'));
      term.focus();
    });
  }

  function cellSize() {
    const screen = termBox.querySelector('.xterm-screen');
    return {
      width: Math.max(1, Math.round(screen.clientWidth / term.cols)),
      height: Math.max(1, Math.round(screen.clientHeight / term.rows)),
    };
  }

  // The picture on the screen as a PNG file, offered while it is shown.
  let picture = null;
  const pictureLink = document.getElementById('picture-download');
  function keepPicture(png) {
    picture = png.length > 0 ? png : null;
    pictureLink.hidden = picture === null;
  }
  pictureLink.addEventListener('click', (event) => {
    event.preventDefault();
    if (picture) PlinarFiles.download('GRAFICA.PNG', picture);
    term.focus();
  });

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
    keepPicture(new Uint8Array(0));
    const page = { write: (bytes) => term.write(bytes), takeTyped, waitTyped, cellSize, keepFile: files.keep, runEnded,
                   keepPicture, dropTyped };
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

  // The page and its files are kept by a worker of their own: after the
  // first visit the page opens with the network off.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('plinar-worker.js').catch((error) =>
      console.error('PLINAR: the page cannot be kept offline', error));
  }
})();

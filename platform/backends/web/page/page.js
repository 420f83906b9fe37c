// The page of one program: reads the settings from the page's address, sets up the
// program's folders and the layer's settings before the program starts, and holds the
// object `Kalvemont` through which the layer (backends/web) reaches the page: the screen,
// the keys and the mouse, the speaker, the shared folder and the printer. The page's
// address takes the layer's settings:
//   keys=SCRIPT  a key script, typed before the live keyboard (script=uploaded: the one
//                uploaded on this page)
//   seed=N adapter=NAME mouse=1|0 idle_ms=N printer_status=ready|offline|paperout
//   virtual=1    the headless machine's virtual clock: the script gives the same screens as
//                headless, and the run ends when it is used up
//   args=WORDS   the program's arguments (dravimor.html?args=--run)
'use strict';

var Module;

(function () {
  const program = document.body.dataset.program;
  const query = new URLSearchParams(location.search);
  const settingNames = {
    seed: 'PCSIM_SEED', adapter: 'PCSIM_ADAPTER', mouse: 'PCSIM_MOUSE',
    idle_ms: 'PCSIM_IDLE_MS', printer_status: 'PCSIM_PRINTER_STATUS',
  };
  const uploadedScriptKey = 'kalvemont-keys-' + program;
  const params = {
    virtualClock: query.get('virtual') === '1',
    keys: query.get('script') === 'uploaded' ? sessionStorage.getItem(uploadedScriptKey) : query.get('keys'),
    args: (query.get('args') || '').split(' ').filter((word) => word !== ''),
  };
  const folders = { files: '/files', data: '/data', printer: '/printer', run: '/run' };
  const dataFiles = document.body.dataset.dataFiles.split(' ').filter((name) => name !== '');

  const canvas = document.getElementById('screen');
  const messages = document.getElementById('messages');
  function say(text) {
    messages.append(kalvemontElement('p', {}, text));
  }

  // Events for the layer, four numbers each (backends/web/page_bridge.h): 1 a DOS byte,
  // 2 the mouse (x, y, buttons), 3 a typed character (its code point).
  const input = {
    queue: [],
    wake: null,           // ends the program's current wait for input
    waiting: false,       // the program is waiting for input
    waitingListeners: [],

    push(kind, a, b = 0, c = 0) {
      this.queue.push(kind, a, b, c);
      if (this.wake) this.wake();
    },

    take(heap, index, capacity) {
      const count = Math.min(capacity, this.queue.length / 4);
      heap.set(this.queue.splice(0, count * 4), index);
      return count;
    },

    wait(ms, wakeOnInput) {
      return new Promise((resolve) => {
        const done = () => {
          clearTimeout(timer);
          this.wake = null;
          this.waiting = false;
          resolve();
        };
        const timer = setTimeout(done, ms);
        if (!wakeOnInput) return;
        if (this.queue.length) return done();
        this.wake = done;
        this.waiting = true;
        const listeners = this.waitingListeners;
        this.waitingListeners = [];
        listeners.forEach((f) => f());
      });
    },

    // A turn for the page without the timers' lower bound: a message to itself.
    yieldTurn() {
      if (!this.channel) {
        this.channel = new MessageChannel();
        this.channel.port1.onmessage = () => this.resume();
      }
      return new Promise((resolve) => {
        this.resume = resolve;
        this.channel.port2.postMessage(0);
      });
    },
  };

  const screen = new KalvemontScreen(canvas, document.getElementById('screen-area'));
  const speaker = new KalvemontSpeaker();
  // A page under a class server's address works on the server's folder; elsewhere on the
  // folder the pages share in this browser.
  const serverAddress = KalvemontServerFolder.addressOf(location.pathname);
  const folder = serverAddress ? new KalvemontServerFolder(folders.files, () => Module.FS, serverAddress)
                               : new KalvemontFolder(folders.files, () => Module.FS);
  const printer = new KalvemontPrinterPanel(document.getElementById('printer-panel'));
  let endedListeners = [];

  window.Kalvemont = {
    program: program,
    params: params,
    input: input,
    screen: screen,
    speaker: speaker,
    folder: folder,
    printer: printer,
    classPanel: null,  // set below on a student's page
    status: null,  // the exit status once the program has ended
    startedMs: null, endedMs: null,  // the page's clock when the program started and ended

    runEnded(status) {
      this.status = status;
      this.endedMs = performance.now();
      document.body.classList.add('ended');
      document.getElementById('ended-status').textContent = String(status);
      endedListeners.forEach((f) => f(status));
      endedListeners = [];
    },

    // For tests and measurements: the screen as colour numbers (base64, one byte a pixel,
    // at the mode's own size) with its 16 colours, as the layer holds it.
    framebuffer() {
      const at = Module._kalvemont_screen() >>> 2;
      const [width, height, pixels, palette] = Module.HEAP32.subarray(at, at + 4);
      const bytes = Module.HEAPU8.subarray(pixels >>> 0, (pixels >>> 0) + width * height);
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { width: width, height: height, pixels: btoa(text),
               palette: Array.from(Module.HEAPU8.subarray(palette >>> 0, (palette >>> 0) + 48)) };
    },
    whenEnded() {
      return this.status !== null ? Promise.resolve(this.status) : new Promise((resolve) => endedListeners.push(resolve));
    },
    // Resolves once the program waits for input with none left to take.
    whenWaitingForInput() {
      if (input.waiting && !input.queue.length) return Promise.resolve();
      return new Promise((resolve) => input.waitingListeners.push(resolve));
    },
  };

  document.title = program + ' · Kalvemont';

  // The keyboard: while the screen has the focus, every key the program gets is kept from
  // the browser.
  canvas.addEventListener('keydown', (event) => {
    speaker.start();
    const key = KalvemontKeys.translate(event);
    if (!key) return;
    event.preventDefault();
    if (key.character !== undefined) input.push(3, key.character);
    else key.bytes.forEach((b) => input.push(1, b));
  });

  // The mouse, in pixels of the shown picture; the layer takes it to the mode's pixels.
  const mouse = (event) => {
    const [x, y] = screen.pixelAt(event);
    input.push(2, x, y, event.buttons & 7);
  };
  canvas.addEventListener('pointermove', mouse);
  canvas.addEventListener('pointerdown', (event) => {
    speaker.start();
    canvas.focus();
    canvas.setPointerCapture(event.pointerId);
    mouse(event);
    event.preventDefault();
  });
  canvas.addEventListener('pointerup', mouse);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The key bar: keys by click, also those the browser keeps for itself.
  for (const button of document.querySelectorAll('#keybar button')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());  // the screen keeps the focus
    button.addEventListener('click', () => {
      speaker.start();
      button.dataset.bytes.split(' ').forEach((b) => input.push(1, Number(b)));
      canvas.focus();
    });
  }

  document.getElementById('fullscreen').addEventListener('click', () => screen.fullscreen(document.getElementById('machine')));
  document.getElementById('screenshot').addEventListener('click', () => screen.download(program + '.png'));
  document.getElementById('restart').addEventListener('click', () => location.reload());
  document.getElementById('ended-restart').addEventListener('click', () => location.reload());
  document.getElementById('script-upload').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    if (!file) return;
    sessionStorage.setItem(uploadedScriptKey, await file.text());
    const next = new URLSearchParams(location.search);
    next.delete('keys');
    next.set('script', 'uploaded');
    location.search = next.toString();
  });

  const filesPanel = document.getElementById('files-panel');
  let classPanel = null;
  if (serverAddress) {
    filesPanel.querySelector('.about').textContent = serverAddress.teacher
      ? 'Your own folder on the class server; a copy is kept in this browser.'
      : 'Your folder on the class server; a copy is kept in this browser.';
    if (!serverAddress.teacher) classPanel = new KalvemontClassPanel(document.getElementById('class-panel'), folder);
  }
  Kalvemont.classPanel = classPanel;
  new KalvemontFilesPanel(filesPanel, folder, classPanel ? (name) => classPanel.handIn(name) : null);

  // The folders and settings the layer starts with; the data files and the shared folder
  // are in place before the program starts.
  function prepare() {
    const FS = Module.FS, ENV = Module.ENV;
    Object.values(folders).forEach((path) => FS.mkdir(path));
    FS.chdir(folders.files);
    ENV.PCSIM_DATA = folders.data;
    ENV.PCSIM_PRINTER = 'text:' + folders.printer + '/printouts.txt';  // read by the printer panel
    for (const [param, variable] of Object.entries(settingNames))
      if (query.has(param)) ENV[variable] = query.get(param);
    if (params.keys !== null && params.keys !== undefined) {
      FS.writeFile(folders.run + '/keys.txt', params.keys);
      ENV.PCSIM_KEYS = folders.run + '/keys.txt';
    }
    Module.addRunDependency('kalvemont-folders');
    const data = dataFiles.map(async (name) => {
      const response = await fetch('data/' + name);
      if (!response.ok) return;  // a program that needs it says so itself
      FS.writeFile(folders.data + '/' + name, new Uint8Array(await response.arrayBuffer()));
    });
    Promise.all([...data, folder.refresh()]).then(
      () => {
        Kalvemont.startedMs = performance.now();
        Module.removeRunDependency('kalvemont-folders');
      },
      (error) => say('The program cannot start: ' + error));
  }

  Module = {
    arguments: params.args,
    preRun: [prepare],
    // Called when main returns to the page. That happens at the program's first wait too
    // (Asyncify has put its stack aside then; the layer reports the real end itself), and
    // when the program stops before its machine starts (a setting the layer refuses).
    quit: (status, toThrow) => {
      const waiting = typeof Asyncify !== 'undefined' && Asyncify.currData;
      if (!waiting && Kalvemont.status === null) Kalvemont.runEnded(status);
      throw toThrow;
    },
    print: (text) => console.log(text),
    printErr: (text) => {
      console.error(text);
      say(text);
    },
  };
  canvas.focus();
})();

// The folder of a class server, for a page opened under a student's address (/s/TOKEN/) or
// under the teacher's own folder (/teacher/suite/). The server's folder is the true one: it
// is fetched when the page starts and whenever the program reads the folder, and each save
// or removal is sent at once, naming the version it replaced (X-Base-Version). A copy stays
// in the browser's storage (its own per address), so what is saved while the server cannot
// be reached is kept there, marked as waiting, and sent once the server answers again; the
// page says so until then. A save over a version newer than the one it replaced (another
// tab or device saved meanwhile) is kept by the server beside it as NAME~K, and the page
// says so. One record per file: { name, data, stamp, time, version (the server's version
// the data is, or is based on; 0 for a file the server never had), pending ('put',
// 'delete' or null) }.
'use strict';

class KalvemontServerFolder extends KalvemontFolder {
  // The server's folder the page's address names, or null for the shared folder of a
  // static site: { base, api, teacher }.
  static addressOf(path) {
    const student = /^\/s\/([^/]+)\//.exec(path);
    if (student) return { base: student[0], api: student[0] + 'api/', teacher: false };
    if (path.startsWith('/teacher/suite/')) return { base: '/teacher/suite/', api: '/teacher/api/', teacher: true };
    return null;
  }

  constructor(root, fs, address) {
    super(root, fs, { database: 'kalvemont ' + address.base, lock: 'kalvemont-folder ' + address.base,
                      channel: 'kalvemont-folder ' + address.base });
    this.address = address;
    this.offline = false;
    this.waiting = 0;      // saves and removals not yet on the server
    this.notes = [];       // what the page says of single files (kept beside, refused)
    this.retryTimer = null;
    this.csrf = null;
    if (typeof window !== 'undefined') window.addEventListener('online', () => this.retry());
  }

  // --- the program's steps

  async refresh() {
    await this.guarded(() => this.locked(async () => {
      await this.synchronize();
      await this.bringCopyUpToDate();
      await this.send();  // a file of the copy the storage never had
    }));
    this.told();
  }

  async keep(path) {
    const name = this.nameOf(path);
    if (name === null || !this.isFile(name)) return;
    await this.guarded(() => this.locked(async () => {
      await this.store(name);
      await this.send();
    }));
    this.changed();
  }

  async forget(path) {
    const name = this.nameOf(path);
    if (name === null) return;
    await this.guarded(() => this.locked(async () => {
      await this.removeRecord(name);
      await this.send();
    }));
    this.known.delete(name);
    this.changed();
  }

  // --- the panel's steps

  // [{ name, size, time, waiting }]
  async list() {
    const records = await this.locked(() => this.records());
    return records
      .map((r) => ({ name: r.name, size: r.data.length, time: r.time, waiting: r.pending === 'put' }))
      .sort((a, b) => a.name.toLowerCase().localeCompare(b.name.toLowerCase()) || (a.name < b.name ? -1 : 1));
  }

  async read(name) {
    const record = await this.locked(() => this.transact('readonly', (store) => store.get(name)));
    return record && record.pending !== 'delete' ? record.data : null;
  }

  async upload(name, data) {
    await this.locked(async () => {
      await this.put(name, data);
      await this.send();
    });
    this.changed();
  }

  async remove(name) {
    await this.locked(async () => {
      await this.removeRecord(name);
      await this.send();
    });
    this.changed();
  }

  // Every waiting save sent now, when the server answers: true when none is left waiting.
  async flush() {
    await this.locked(() => this.send());
    this.told();
    return this.waiting === 0;
  }

  // The server's answer to a request of the page's own (the student's hand-in, status),
  // with the teacher's CSRF token where the folder is the teacher's.
  async request(method, path, body, headers = {}) {
    const all = { ...headers };
    if (this.address.teacher && method !== 'GET') {
      const token = await this.csrfToken();
      if (!token) return KalvemontServerFolder.answer(401, 'Log in as the teacher first (/teacher/login).');
      all['X-CSRF-Token'] = token;
    }
    const controller = new AbortController();
    const timer = setTimeout(() => controller.abort(), 15000);  // a network that swallows requests
    try {
      return await fetch(this.address.api + path, { method: method, body: body, headers: all,
                                                    credentials: 'same-origin', cache: 'no-store',
                                                    signal: controller.signal });
    } finally {
      clearTimeout(timer);
    }
  }

  // --- inside

  records() {
    return this.transact('readonly', (store) => store.getAll())
      .then((records) => records.filter((r) => r.pending !== 'delete'));
  }

  allRecords() {
    return this.transact('readonly', (store) => store.getAll());
  }

  // The program's file into the storage, waiting to be sent.
  async store(name) {
    const stamp = await this.put(name, this.fs().readFile(this.root + '/' + name));
    this.known.set(name, stamp);
  }

  async put(name, data) {
    const stamp = KalvemontFolder.newStamp();
    await this.change(name, (record) => ({ name: name, data: data, stamp: stamp, time: Date.now(),
                                           version: record ? record.version : 0, pending: 'put' }));
    return stamp;
  }

  // A removed file stays as a mark until the server has removed it too.
  removeRecord(name) {
    return this.change(name, (record) => {
      if (!record || !record.version) return null;  // never on the server
      return { ...record, data: new Uint8Array(0), pending: 'delete' };
    });
  }

  // One record read and replaced (or deleted: null) in one storage transaction.
  async change(name, update) {
    const db = await this.database();
    return new Promise((resolve, reject) => {
      const tx = db.transaction('files', 'readwrite');
      const store = tx.objectStore('files');
      const get = store.get(name);
      get.onsuccess = () => {
        const next = update(get.result);
        if (next) store.put(next);
        else store.delete(name);
      };
      tx.oncomplete = () => resolve();
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  // The waiting saves sent, then the server's folder fetched into the storage.
  async synchronize() {
    if (await this.send()) await this.fetchFolder();
  }

  // Sends what waits, one file at a time; false when the server cannot be reached.
  async send() {
    const waiting = (await this.allRecords()).filter((r) => r.pending);
    this.waiting = waiting.length;
    for (const record of waiting) {
      const name = encodeURIComponent(record.name);
      const headers = { 'X-Base-Version': String(record.version || 0) };
      const answer = await this.reach(() => record.pending === 'put'
        ? this.request('PUT', 'files/' + name, record.data, { ...headers, 'Content-Type': 'application/octet-stream' })
        : this.request('DELETE', 'files/' + name, undefined, headers));
      if (!answer) return false;
      await this.settle(record, answer);
      this.waiting -= 1;
    }
    return true;
  }

  // What the server said of a waiting save or removal, kept in the storage.
  async settle(record, answer) {
    const body = await answer.json().catch(() => ({}));
    const unchanged = (r) => r && r.stamp === record.stamp;
    if (record.pending === 'delete') {
      if (!answer.ok && answer.status !== 404)
        this.note(record.name + ' was not removed from the server: ' + KalvemontServerFolder.reason(body, answer));
      // Either way the mark goes; a file the server kept comes back with the next fetch.
      await this.change(record.name, (r) => (unchanged(r) ? null : r));
      return;
    }
    if (answer.status === 401 || answer.status === 403) {  // the session ended: it waits for the next one
      this.csrf = null;
      this.note(record.name + ' waits in this browser: ' + KalvemontServerFolder.reason(body, answer));
      return;
    }
    if (!answer.ok) {
      this.note(record.name + ' is kept in this browser only: ' + KalvemontServerFolder.reason(body, answer));
      await this.change(record.name, (r) => (unchanged(r) ? { ...r, pending: null } : r));
      return;
    }
    if (body.conflict && body.name !== record.name) {
      this.note('Your save of ' + record.name + ' was kept as ' + body.name + ': the server held a newer ' +
                record.name + ' (saved in another tab or on another device), which stays as it was.');
      await this.change(body.name, () => ({ name: body.name, data: record.data, stamp: KalvemontFolder.newStamp(),
                                            time: record.time, version: body.version, pending: null }));
      // This page's version is fetched afresh: the server's newer one.
      await this.change(record.name, (r) => (unchanged(r) ? { ...r, pending: null, version: -1 } : r));
      return;
    }
    await this.change(record.name, (r) => (unchanged(r) ? { ...r, pending: null, version: body.version } : r));
  }

  // The server's list, and each file whose version this browser does not hold.
  async fetchFolder() {
    const answer = await this.reach(() => this.request('GET', 'files'));
    if (!answer || !answer.ok) return;
    const listing = await answer.json();
    const local = new Map((await this.allRecords()).map((r) => [r.name, r]));
    const onServer = new Set();
    for (const file of listing) {
      onServer.add(file.name);
      const record = local.get(file.name);
      if (record && (record.pending || record.version === file.version)) continue;
      const got = await this.reach(() => this.request('GET', 'files/' + encodeURIComponent(file.name)));
      if (!got) return;
      if (!got.ok) continue;  // removed meanwhile
      const data = new Uint8Array(await got.arrayBuffer());
      const version = Number(got.headers.get('X-Version')) || file.version;
      await this.change(file.name, (r) => (r && r.pending ? r : { name: file.name, data: data,
                                           stamp: KalvemontFolder.newStamp(), time: Date.now(),
                                           version: version, pending: null }));
    }
    // Removed on the server (in another tab or on another device).
    for (const record of local.values())
      if (!onServer.has(record.name) && !record.pending && record.version)
        await this.change(record.name, (r) => (r && r.stamp === record.stamp ? null : r));
  }

  // The answer of a request, or null when the server cannot be reached (no network, or a
  // proxy whose server is down); the page then retries a little later.
  async reach(request) {
    let answer = null;
    try {
      answer = await request();
      if (answer.status === 502 || answer.status === 503 || answer.status === 504) answer = null;
    } catch (error) {
      answer = null;
    }
    this.offline = answer === null;
    if (this.offline) this.retryLater();
    return answer;
  }

  retryLater() {
    if (this.retryTimer) return;
    this.retryTimer = setTimeout(() => {
      this.retryTimer = null;
      this.retry();
    }, 3000);
  }

  async retry() {
    await this.guarded(() => this.locked(async () => {
      await this.synchronize();
      if (!this.offline) await this.bringCopyUpToDate();
    }));
    this.changed();
  }

  // The teacher's session's token, or null when no teacher is logged in.
  async csrfToken() {
    if (!this.csrf) {
      const answer = await fetch('/teacher/api/session', { credentials: 'same-origin', cache: 'no-store' });
      if (answer.status === 401) return null;
      if (!answer.ok) throw new Error('the server answered ' + answer.status);
      this.csrf = (await answer.json()).csrf;
    }
    return this.csrf;
  }

  static answer(status, error) {
    return new Response(JSON.stringify({ error: error }), { status: status, headers: { 'Content-Type': 'application/json' } });
  }

  note(text) {
    this.notes.push({ time: Date.now(), text: text });
  }

  // The listeners told of a change of this page's own (the state of the sending).
  told() {
    this.listeners.forEach((f) => f());
  }

  // What the page says of the folder as a whole, or '' when all is on the server.
  stateText() {
    if (this.offline) {
      const saves = this.waiting === 1 ? '1 save is' : this.waiting + ' saves are';
      return this.waiting
        ? 'The server cannot be reached: ' + saves + ' kept in this browser and will be sent when it is back.'
        : 'The server cannot be reached: the files shown are the copy kept in this browser.';
    }
    return this.waiting ? 'Sending ' + this.waiting + ' to the server…' : '';
  }

  static reason(body, answer) {
    return (body && body.error) || 'the server answered ' + answer.status + '.';
  }
}

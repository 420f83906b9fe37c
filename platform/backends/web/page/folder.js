// The programs' shared folder, kept in the browser's storage (IndexedDB, one record a file)
// and shared by the five pages. Each page holds a copy in its program's folder (Emscripten's
// file system in memory): before a file is opened, looked for or listed the copy is brought
// up to date from the storage, and each file the program saves or removes goes to the
// storage at once, one record at a time, so pages open at once never undo each other's
// files. The steps are taken one at a time across the pages (Web Locks, where the page's
// address allows them; each step is also one storage transaction).
'use strict';

class KalvemontFolder {
  // `root`: the program's folder; `fs`: a function giving Emscripten's FS; `storage`: the
  // names of the storage, the lock and the channel (a server's folder has its own).
  constructor(root, fs, storage = { database: 'kalvemont', lock: 'kalvemont-folder', channel: 'kalvemont-folder' }) {
    this.root = root;
    this.fs = fs;
    this.storage = storage;
    this.known = new Map();  // file name -> stamp of the version this page's copy holds
    this.listeners = [];
    this.failure = null;
    this.channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(storage.channel) : null;
    if (this.channel) this.channel.onmessage = () => this.listeners.forEach((f) => f());
  }

  // Called with no arguments whenever this page or another one changed the folder.
  onChange(listener) { this.listeners.push(listener); }

  // --- the program's steps (never throw: a storage that fails leaves the copy in memory)

  async refresh() {
    await this.guarded(() => this.locked(() => this.bringCopyUpToDate()));
  }

  // The copy made the same as the storage; a file of the copy the storage never had is
  // stored (inside the lock).
  async bringCopyUpToDate() {
    const records = await this.records();
    const stored = new Set();
    for (const record of records) {
      stored.add(record.name);
      if (this.known.get(record.name) === record.stamp && this.isFile(record.name)) continue;
      this.writeCopy(record.name, record.data);
      this.known.set(record.name, record.stamp);
    }
    for (const name of this.copyNames()) {
      if (stored.has(name)) continue;
      if (this.known.has(name)) {  // removed by another page (or in the panel)
        this.fs().unlink(this.root + '/' + name);
        this.known.delete(name);
      } else {  // written here other than by a save (a screenshot): kept as well
        await this.store(name);
      }
    }
  }

  async keep(path) {
    const name = this.nameOf(path);
    if (name === null || !this.isFile(name)) return;
    await this.guarded(() => this.locked(() => this.store(name)));
    this.changed();
  }

  async forget(path) {
    const name = this.nameOf(path);
    if (name === null) return;
    await this.guarded(() => this.locked(() => this.transact('readwrite', (store) => store.delete(name))));
    this.known.delete(name);
    this.changed();
  }

  // --- the panel's steps

  // [{ name, size, time }], sorted by name without regard to case.
  async list() {
    const records = await this.locked(() => this.records());
    return records
      .map((r) => ({ name: r.name, size: r.data.length, time: r.time }))
      .sort((a, b) => a.name.toLowerCase().localeCompare(b.name.toLowerCase()) || (a.name < b.name ? -1 : 1));
  }

  async read(name) {
    const record = await this.locked(() => this.transact('readonly', (store) => store.get(name)));
    return record ? record.data : null;
  }

  async upload(name, data) {
    await this.locked(() => this.transact('readwrite', (store) =>
      store.put({ name: name, data: data, stamp: KalvemontFolder.newStamp(), time: Date.now() })));
    this.changed();
  }

  async remove(name) {
    await this.locked(() => this.transact('readwrite', (store) => store.delete(name)));
    this.changed();
  }

  // --- inside

  // The files of the storage: [{ name, data, stamp, time }].
  records() {
    return this.transact('readonly', (store) => store.getAll());
  }

  async store(name) {
    const data = this.fs().readFile(this.root + '/' + name);
    const stamp = KalvemontFolder.newStamp();
    await this.transact('readwrite', (store) => store.put({ name: name, data: data, stamp: stamp, time: Date.now() }));
    this.known.set(name, stamp);
  }

  changed() {
    if (this.channel) this.channel.postMessage('changed');
    this.listeners.forEach((f) => f());
  }

  async guarded(step) {
    try {
      await step();
    } catch (error) {
      if (!this.failure) {
        this.failure = error;
        console.error('The shared folder cannot be kept in this browser:', error, error.errno, error.stack);
      }
    }
  }

  locked(task) {
    if (navigator.locks) return navigator.locks.request(this.storage.lock, task);
    return task();
  }

  database() {
    if (!this.opening) {
      this.opening = new Promise((resolve, reject) => {
        const request = indexedDB.open(this.storage.database, 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files', { keyPath: 'name' });
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    }
    return this.opening;
  }

  // Runs one request in a transaction of its own; its result once the transaction is done.
  async transact(mode, request) {
    const db = await this.database();
    return new Promise((resolve, reject) => {
      const tx = db.transaction('files', mode);
      const r = request(tx.objectStore('files'));
      tx.oncomplete = () => resolve(r.result);
      tx.onerror = tx.onabort = () => reject(tx.error);
    });
  }

  // The file's name inside the folder ("a.des", "sub/b.des"), or null outside it.
  nameOf(path) {
    const absolute = path.startsWith('/') ? path : this.fs().cwd() + '/' + path;
    const parts = [];
    for (const part of absolute.split('/')) {
      if (part === '' || part === '.') continue;
      if (part === '..') parts.pop();
      else parts.push(part);
    }
    const full = '/' + parts.join('/');
    return full.startsWith(this.root + '/') ? full.slice(this.root.length + 1) : null;
  }

  isFile(name) {
    const FS = this.fs();
    try {
      return FS.isFile(FS.stat(this.root + '/' + name).mode);
    } catch (e) {
      return false;
    }
  }

  writeCopy(name, data) {
    const FS = this.fs();
    const slash = name.lastIndexOf('/');
    if (slash > 0) FS.mkdirTree(this.root + '/' + name.slice(0, slash));
    FS.writeFile(this.root + '/' + name, data);
  }

  // The files of the copy, in its subfolders too; a save in progress (its temporary) is
  // no file of the user's.
  copyNames(folder = '') {
    const FS = this.fs();
    const names = [];
    for (const entry of FS.readdir(this.root + (folder ? '/' + folder : ''))) {
      if (entry === '.' || entry === '..' || entry.startsWith('.pcsim-save-')) continue;
      const name = folder ? folder + '/' + entry : entry;
      const mode = FS.stat(this.root + '/' + name).mode;
      if (FS.isDir(mode)) names.push(...this.copyNames(name));
      else if (FS.isFile(mode)) names.push(name);
    }
    return names;
  }

  static newStamp() {
    return Date.now().toString(36) + '-' + Math.random().toString(36).slice(2);
  }
}

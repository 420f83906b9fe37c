// What the teacher's pages share: their requests to the server's API (JSON both ways; the
// session's CSRF token on every request that changes something), and small helpers for
// building the page without inline script or style.
'use strict';

const KalvemontTeacher = {
  csrf: null,

  // The answer's JSON body (or text for a non-JSON answer); throws an Error with the
  // server's message when the status is not 2xx. No session: to the log-in page.
  async call(method, path, body) {
    const headers = {};
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (method !== 'GET' && this.csrf) headers['X-CSRF-Token'] = this.csrf;
    const answer = await fetch(path, { method: method, headers: headers, credentials: 'same-origin', cache: 'no-store',
                                       body: body === undefined ? undefined : JSON.stringify(body) });
    const text = await answer.text();
    let value = text;
    try {
      value = text ? JSON.parse(text) : null;
    } catch (error) {
      // not JSON: the text itself
    }
    if (answer.status === 401 && !path.endsWith('/login') && !path.startsWith('/setup/')) {
      location.assign('/teacher/login');
      throw new Error('Your session has ended: log in again.');
    }
    if (!answer.ok) {
      const error = new Error((value && value.error) || 'The server answered ' + answer.status + '.');
      error.status = answer.status;
      error.retryAfter = answer.headers.get('Retry-After');
      throw error;
    }
    return value;
  },

  element(tag, attributes, ...children) {
    const e = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes || {})) {
      if (name.startsWith('on')) e.addEventListener(name.slice(2), value);
      else if (value !== null && value !== undefined && value !== false) e.setAttribute(name, value === true ? '' : value);
    }
    for (const child of children) if (child !== null && child !== undefined) e.append(child);
    return e;
  },

  // A date as the teacher reads it (their browser's time zone).
  when(iso) {
    if (!iso) return '';
    const date = new Date(iso);
    return isNaN(date) ? String(iso) : date.toLocaleString();
  },

  // A message in the element `target` ('error' or 'done').
  say(target, kind, text) {
    target.className = 'message ' + kind;
    target.textContent = text;
  },
};

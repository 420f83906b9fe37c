// A student's panel on a class server: what they handed in and when (the last hand-in
// before the deadline counts), the answer to a hand-in, and once the teacher has revealed
// it, the student's true model and the report on their counting hand-in.
'use strict';

class KalvemontClassPanel {
  constructor(element, folder) {
    this.element = element;
    this.folder = folder;
    this.heading = element.querySelector('h2');
    this.deadline = element.querySelector('.deadline');
    this.answer = element.querySelector('.answer');
    this.list = element.querySelector('ol');
    this.revealed = element.querySelector('.revealed');
    this.model = element.querySelector('pre.model');
    this.report = element.querySelector('pre.report');
    element.hidden = false;
    this.load();
  }

  async load() {
    let status;
    try {
      const answer = await this.folder.request('GET', 'status');
      if (!answer.ok) return;
      status = await answer.json();
    } catch (error) {
      return;  // the server cannot be reached: the folder's panel says so
    }
    this.heading.textContent = 'Hand-ins of ' + status.name;
    this.deadline.textContent = status.deadline
      ? 'Hand in by ' + KalvemontClassPanel.when(status.deadline) + '; the last hand-in before then counts.'
      : 'There is no deadline; your last hand-in counts.';
    this.list.replaceChildren(...status.handins.map((h) => kalvemontElement('li', { class: h.counting ? 'counting' : '' },
      h.file + ', ' + KalvemontClassPanel.when(h.at) + (h.late ? ' (late)' : '') + (h.counting ? ': this one counts' : ''))));
    this.revealed.hidden = !status.revealed;
    this.model.textContent = status.model || '';
    this.report.textContent = status.report || '';
  }

  // The Files panel's "Hand in": the file goes to the server first when it waits to be sent.
  async handIn(name) {
    this.answer.className = 'answer';
    if (!(await this.folder.flush())) {
      this.say('error', name + ' is not on the server yet (it cannot be reached). Hand it in once the page says all is sent.');
      return;
    }
    this.say('', 'Handing in ' + name + '…');
    let answer, body;
    try {
      answer = await this.folder.request('POST', 'handin', JSON.stringify({ name: name }),
                                         { 'Content-Type': 'application/json' });
      body = await answer.json().catch(() => ({}));
    } catch (error) {
      this.say('error', name + ' was not handed in: the server cannot be reached.');
      return;
    }
    if (answer.ok) {
      this.say('done', name + ' was handed in at ' + KalvemontClassPanel.when(body.at) +
               (body.late ? ', after the deadline: it is kept, marked late.' : '.'));
    } else {
      this.say('error', body.error || name + ' was not handed in: the server answered ' + answer.status + '.');
    }
    await this.load();
  }

  say(kind, text) {
    this.answer.className = 'answer ' + kind;
    this.answer.textContent = text;
  }

  static when(iso) {
    const date = new Date(iso);
    return isNaN(date) ? String(iso) : date.toLocaleString();
  }
}

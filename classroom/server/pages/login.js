// The log-in page: on success to the dashboard; a refusal and the server's limit on tries
// are said as the server words them.
'use strict';

(function () {
  const form = document.getElementById('login-form');
  const message = document.getElementById('message');
  const submit = document.getElementById('submit');
  // The form is sent by this script only (never by the browser, which would put the
  // password into the address): its button works once the script is here.
  submit.disabled = false;

  form.addEventListener('submit', async (event) => {
    event.preventDefault();
    submit.disabled = true;
    try {
      await KalvemontTeacher.call('POST', '/teacher/api/login', {
        name: document.getElementById('name').value.trim(),
        password: document.getElementById('password').value,
      });
      location.assign('/teacher/');
      return;
    } catch (error) {
      let text = error.message;
      if (error.status === 429 && error.retryAfter) text += ' Try again in ' + error.retryAfter + ' s.';
      KalvemontTeacher.say(message, 'error', text);
    }
    submit.disabled = false;
  });
})();
